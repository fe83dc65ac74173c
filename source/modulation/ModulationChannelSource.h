#pragma once

// The source of a modulation block whose channels are computed when first
// read rather than up front, so a modulator nothing reads costs nothing. Every
// reader asks for a channel before it reads it.
class ModulationChannelSource
{
public:
    virtual ~ModulationChannelSource() = default;

    // Makes channel c (source c + 1) of the current block hold its values.
    virtual void prepareChannel (int channel) noexcept = 0;

    // The largest of the first `length` values of prepared channel c, at
    // `samples`: many readers take the same channel's peak in one block.
    virtual float channelPeak (int channel, const float* samples, int length) noexcept = 0;
};
