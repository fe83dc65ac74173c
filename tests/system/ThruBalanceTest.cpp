#include "SystemTestSupport.h"

#include <set>
#include <utility>

// With MIDI thru on, the player's notes and the plug-in's own share one
// output, and it stays strictly balanced across both: a channel and key
// sounds one note at a time, whoever started it.
using namespace systest;

namespace
{
// One block with `input` as the host's MIDI; appends what came out.
void playBlock (BlockRunner& runner, const juce::MidiBuffer& input, std::vector<Message>& out, int n = 512)
{
    juce::AudioBuffer<float> audio (2, n);
    runner.midi.clear();
    runner.midi.addEvents (input, 0, -1, 0);
    runner.p.processBlock (audio, runner.midi);
    runner.collect (out);
    runner.advance (n);
}

void expectStrictlyBalanced (const std::vector<Message>& all, const juce::String& context)
{
    NoteLedger ledger;
    for (const auto& m : all)
        ledger.add (m, false);

    EXPECT_EQ (ledger.stackedNoteOns, 0) << context;
    EXPECT_EQ (ledger.silentNoteOffs, 0) << context;
    EXPECT_EQ (ledger.sounding(), 0) << context << ": " << ledger.describeSounding();
}
} // namespace

TEST (ThruBalance, PlayedAndGeneratedNotesOnOneKeyNeverStack)
{
    auto p = makeSystem (48000.0, 512);
    p->midiThruEnabled = true;
    BlockRunner runner (*p, 512);

    // The keys the pattern plays, on its own channel.
    auto all = runner.play (96000, 512);
    std::set<std::pair<int, int>> keys;
    for (const auto& m : noteOns (all))
        keys.insert ({ m.channel() + 1, m.data1 });
    ASSERT_FALSE (keys.empty());

    // Two bars of the player pressing and releasing those very keys at
    // places that fall inside and around the pattern's notes.
    int pressed = 0;
    for (int b = 0; b < 376; ++b)
    {
        juce::MidiBuffer input;
        int i = 0;
        for (const auto& [channel, key] : keys)
        {
            const int at = (b * 37 + i * 101) % 512;
            if ((b + i) % 3 == 0)
            {
                input.addEvent (juce::MidiMessage::noteOn (channel, key, (juce::uint8) 100), at);
                ++pressed;
            }
            else if ((b + i) % 3 == 2)
            {
                input.addEvent (juce::MidiMessage::noteOff (channel, key), at);
            }
            ++i;
        }
        playBlock (runner, input, all);
    }

    // Every press reached the output.
    int outputOns = 0;
    for (const auto& m : noteOns (all))
        outputOns += keys.count ({ m.channel() + 1, m.data1 }) != 0 ? 1 : 0;
    EXPECT_GE (outputOns, pressed);

    // The player lets go; the transport stops for good.
    juce::MidiBuffer release;
    for (const auto& [channel, key] : keys)
        release.addEvent (juce::MidiMessage::noteOff (channel, key), 0);
    playBlock (runner, release, all);
    runner.head.playing = false;
    for (int b = 0; b < 8; ++b)
        playBlock (runner, {}, all);

    expectStrictlyBalanced (all, "thru on while the pattern plays");
}

TEST (ThruBalance, APlayedNoteEndsWhenThruIsSwitchedOff)
{
    auto p = makeSystem (48000.0, 512);
    p->midiThruEnabled = true;
    BlockRunner runner (*p, 512);
    runner.head.playing = false;

    std::vector<Message> all;
    juce::MidiBuffer press;
    press.addEvent (juce::MidiMessage::noteOn (3, 90, (juce::uint8) 100), 10);
    playBlock (runner, press, all);
    ASSERT_EQ (noteOns (all).size(), 1u);

    // Its Note Off will never pass now: the note ends at the next block.
    p->midiThruEnabled = false;
    playBlock (runner, {}, all);
    ASSERT_FALSE (all.empty());
    EXPECT_EQ (all.back().sample, 512);
    expectStrictlyBalanced (all, "thru switched off");

    // The player's later Note Off does not pass either way.
    juce::MidiBuffer release;
    release.addEvent (juce::MidiMessage::noteOff (3, 90), 0);
    const auto before = all.size();
    playBlock (runner, release, all);
    EXPECT_EQ (all.size(), before);
}
