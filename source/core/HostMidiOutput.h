#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

// Hands each block's output to the host's MidiBuffer without growing it on
// the audio thread. The host's buffer is given storage of ours, sized for the
// most a block writes, by exchange; while it keeps that storage the output is
// written into it directly. Two such stores let a host replace its buffer's
// storage once and still get one of ours.
class HostMidiOutput
{
public:
    // Input passed through per block; a larger flood is not passed on.
    static constexpr size_t thruBytes = 4096 * 9;

    explicit HostMidiOutput (size_t generatedBytes);

    // Audio thread. `midi` holds the block's input; afterwards it holds the
    // input when `thru` is set, the generated events, and with thru the
    // program change, if one is given.
    void deliver (juce::MidiBuffer& midi, const juce::MidiBuffer& generated, bool thru,
                  const juce::MidiMessage* programChange, int programChangePosition);

private:
    bool isOwn (const juce::MidiBuffer& buffer) const noexcept;
    bool add (juce::MidiBuffer& midi, const juce::uint8* data, int numBytes, int position) const;

    const size_t capacity;
    std::array<juce::MidiBuffer, 2> stores;
    std::array<const juce::uint8*, 2> ownStorage {};

    JUCE_DECLARE_NON_COPYABLE (HostMidiOutput)
};
