#pragma once

#include "midifx/MidiFxProcBase.h"

#include <array>

class MidiFxMidiCtrlData;
class MidiFxCcData;

// The controller effects' send clock: evaluates about every 11 ms of audio,
// at once in the first block. The countdown never falls below minus one
// interval, so blocks longer than the interval cannot run it out of range.
struct MidiFxSendClock
{
    int interval = 1100;
    int countdown = 0;

    void prepare (double sampleRate) noexcept
    {
        interval = std::isfinite (sampleRate) ? juce::jlimit (1, 1 << 24, (int) (sampleRate * 0.011)) : 1100;
    }

    void reset() noexcept { countdown = 0; }

    // The sample of this block at which the countdown ran out, or -1.
    int advance (int blockLength) noexcept
    {
        countdown -= blockLength;
        if (countdown > 0)
            return -1;
        const int position = juce::jlimit (0, juce::jmax (0, blockLength - 1), countdown + blockLength);
        countdown = juce::jmax (countdown, -interval) + interval;
        return position;
    }
};

// Midi Ctrl: mod wheel (controller 1), channel pressure and pitch bend from
// three modulatable values, each sent only when it changed.
class ZelMidiFX_MidiCtrlEngine : public ZelMidiFxProcBase
{
public:
    explicit ZelMidiFX_MidiCtrlEngine (MidiFxMidiCtrlData* model) : data (model) {}

    void prepare (const juce::dsp::ProcessSpec& spec) override { clock.prepare (spec.sampleRate); }
    void reset() override;

    void processNotes (juce::MidiBuffer&, StepEvents&, Notes&, Notes&, const juce::dsp::AudioBlock<float>&,
                       const std::vector<MidiInputEvent>&, double, int, int) override;

    // The 14-bit pitch-bend value of an output -1..1 (8192 the centre).
    static int pitchBendValue (float out) noexcept;

    MidiFxSendClock clock;

private:
    MidiFxMidiCtrlData* data;
    float lastModWheel = 0.0f, lastAftertouch = 0.0f, lastPitchBend = 0.0f;
};

// Midi CC: eight controller slots, each sent only when its value changed.
class ZelMidiFX_CCEngine : public ZelMidiFxProcBase
{
public:
    static constexpr int numSlots = 8;

    explicit ZelMidiFX_CCEngine (MidiFxCcData* model) : data (model) {}

    void prepare (const juce::dsp::ProcessSpec& spec) override { clock.prepare (spec.sampleRate); }
    void reset() override;

    void processNotes (juce::MidiBuffer&, StepEvents&, Notes&, Notes&, const juce::dsp::AudioBlock<float>&,
                       const std::vector<MidiInputEvent>&, double, int, int) override;

    MidiFxSendClock clock;

private:
    MidiFxCcData* data;
    std::array<float, numSlots> lastValue {};
};
