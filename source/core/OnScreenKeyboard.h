#pragma once

#include "core/SpscQueue.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

// The step recorder's on-screen keyboard and the audio thread, with no lock
// between them. The keyboard component presses keys in a MidiKeyboardState
// on the message thread, which holds the state's lock while it allocates and
// tells its listeners: the presses go on to the audio thread through a
// lock-free queue, and the host's keys come back through another for the
// keyboard to show. The audio thread never touches the state.
// (Header only: a new source file would regroup the library's unity batches.)
class OnScreenKeyboard : private juce::MidiKeyboardState::Listener
{
public:
    static constexpr int capacity = 256;

    OnScreenKeyboard() { state.addListener (this); }
    ~OnScreenKeyboard() override { state.removeListener (this); }

    // What the keyboard component draws and presses (message thread).
    juce::MidiKeyboardState& getState() noexcept { return state; }

    // Audio thread: queues the host's key presses and releases of the block
    // for the keyboard to show, then adds to the block the keys pressed on
    // screen since the last, placed across its samples as they were pressed
    // in time. True when host keys wait to be shown (showHostKeys).
    bool processBlock (juce::MidiBuffer& midi, int numSamples) noexcept
    {
        bool played = false;

        for (const auto meta : midi)
        {
            const int status = meta.numBytes >= 3 ? (meta.data[0] & 0xf0) : 0;

            if (status == 0x80 || status == 0x90)
                played = hostKeys.push ({ { meta.data[0], meta.data[1], meta.data[2] }, 0 }) || played;
        }

        int count = 0;

        while (count < capacity && pressedKeys.pop (block[(size_t) count]))
            ++count;

        if (count > 0 && numSamples > 0)
        {
            const auto first = block[0].timeMs;
            const double scale = numSamples / (double) (block[(size_t) count - 1].timeMs + 1 - first);

            for (int i = 0; i < count; ++i)
            {
                const auto& key = block[(size_t) i];
                const int at = juce::jlimit (0, numSamples - 1, juce::roundToInt ((key.timeMs - first) * scale));
                midi.addEvent (key.bytes, 3, at);
            }
        }

        return played;
    }

    // Message thread: shows on the keyboard the keys the host played.
    void showHostKeys()
    {
        const juce::ScopedValueSetter<bool> fromHost (showingHostKeys, true);
        Key key;

        while (hostKeys.pop (key))
            state.processNextMidiEvent (juce::MidiMessage (key.bytes[0], key.bytes[1], key.bytes[2]));
    }

private:
    struct Key
    {
        juce::uint8 bytes[3];
        juce::uint32 timeMs;
    };

    // Told under the state's lock, for the component's presses and for the
    // host's keys shown; only the component's go to the audio thread.
    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        press (juce::MidiMessage::noteOn (channel, note, velocity));
    }

    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float) override
    {
        press (juce::MidiMessage::noteOff (channel, note));
    }

    void press (const juce::MidiMessage& message)
    {
        if (showingHostKeys)
            return;

        const auto* data = message.getRawData();
        pressedKeys.push ({ { data[0], data[1], data[2] }, juce::Time::getMillisecondCounter() });
    }

    juce::MidiKeyboardState state;
    SpscQueue<Key> pressedKeys { capacity }, hostKeys { capacity };
    std::array<Key, capacity> block {};   // audio thread only
    bool showingHostKeys = false;         // message thread only
};
