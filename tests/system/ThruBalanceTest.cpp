#include "RandomSession.h"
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

namespace
{
// One block as a VST3 host gets it: JUCE's wrapper hands on the first 2,048
// events of the buffer and drops the rest unseen.
void playBlockThroughVst3 (BlockRunner& runner, const juce::MidiBuffer& input, std::vector<Message>& out,
                           int& mostInABlock, int n = 512)
{
    std::vector<Message> block;
    playBlock (runner, input, block, n);
    mostInABlock = juce::jmax (mostInABlock, (int) block.size());
    if (block.size() > (size_t) HostMidiOutput::vst3EventsPerBlock)
        block.resize ((size_t) HostMidiOutput::vst3EventsPerBlock);
    out.insert (out.end(), block.begin(), block.end());
}

// Every key of every channel at one sample, 2,048 messages.
juce::MidiBuffer everyKey (bool on, int position)
{
    juce::MidiBuffer buffer;
    for (int channel = 1; channel <= 16; ++channel)
        for (int key = 0; key < 128; ++key)
            buffer.addEvent (on ? juce::MidiMessage::noteOn (channel, key, (juce::uint8) 100)
                                : juce::MidiMessage::noteOff (channel, key), position);
    return buffer;
}

// 2,048 Note Offs at one sample, none of them on the pattern's key 48 of channel 1.
juce::MidiBuffer strayNoteOffs (int position)
{
    juce::MidiBuffer buffer;
    for (const auto meta : everyKey (false, position))
        if (meta.data[0] != 0x80 || meta.data[1] != 48)
            buffer.addEvent (meta.data, meta.numBytes, position);
    buffer.addEvent (juce::MidiMessage::noteOff (16, 127), position);
    return buffer;
}
} // namespace

// A VST3 host sees at most 2,048 events a block. The output keeps within
// that, so nothing is cut unseen: every note that reaches the host ends, and
// no key starts again while it sounds. (The input's own stray Note Offs pass
// as they came, where they fit, so only the other two rules are checked.)
TEST (ThruBalance, AVst3BlockNeverHoldsMoreThanTheWrapperPasses)
{
    struct Case
    {
        const char* what;
        bool pressEveryKey;   // 2,048 played notes at sample 0, released a block later
        bool strayNoteOffs;   // 2,048 Note Offs of keys nobody holds where the pattern's first note ends
    };

    for (const auto& c : { Case { "every key pressed at one sample", true, false },
                           Case { "stray Note Offs at a generated Note Off", false, true } })
    {
        auto p = makeSystem (48000.0, 512);
        p->setOutputEventLimit (HostMidiOutput::vst3EventsPerBlock);
        // As after a host's load: a silence of channel 1 leads the first block.
        zqtest::loadState (*p, zqtest::stateOf (*p));
        p->midiThruEnabled = true;
        BlockRunner runner (*p, 512);

        std::vector<Message> all;
        int most = 0;
        for (int b = 0; b < 40; ++b)
        {
            juce::MidiBuffer input;
            if (c.pressEveryKey && b == 0)
                input = everyKey (true, 0);
            if (c.pressEveryKey && b == 1)
                input = everyKey (false, 100);
            // The default pattern's first note ends at sample 2993, in block 5.
            if (c.strayNoteOffs && b == 5)
                input = strayNoteOffs (2993 - 5 * 512);
            playBlockThroughVst3 (runner, input, all, most);
        }

        // While the transport runs only the pattern's own note may sound: a
        // channel's silence at the stop would hide any other left behind.
        NoteLedger running;
        for (const auto& m : all)
            running.add (m, false);
        EXPECT_LE (running.sounding(), 1) << c.what << ": " << running.describeSounding();

        runner.head.playing = false;
        for (int b = 0; b < 8; ++b)
            playBlockThroughVst3 (runner, {}, all, most);

        EXPECT_LE (most, HostMidiOutput::vst3EventsPerBlock) << c.what;
        NoteLedger ledger;
        for (const auto& m : all)
            ledger.add (m, false);
        EXPECT_GE (ledger.noteOns, 3) << c.what;   // the pattern played on
        EXPECT_EQ (ledger.stackedNoteOns, 0) << c.what << ": " << ledger.firstStackedNoteOn.describe();
        EXPECT_EQ (ledger.sounding(), 0) << c.what << ": " << ledger.describeSounding();
    }
}

namespace
{
// The host stops, plays a block of what it still had to send, lets go of
// every key it holds (as many Note Offs as it sent Note Ons), and plays on for
// longer than the silence countdown.
void stopAndLetGo (BlockRunner& runner, std::array<std::array<int, 128>, 16>& held, std::vector<Message>& out)
{
    runner.head.playing = false;
    playBlock (runner, {}, out, 8192);

    juce::MidiBuffer release;
    for (int channel = 0; channel < 16; ++channel)
        for (int key = 0; key < 128; ++key)
            for (; held[(size_t) channel][(size_t) key] > 0; --held[(size_t) channel][(size_t) key])
                release.addEvent (juce::MidiMessage::noteOff (channel + 1, key), 0);
    playBlock (runner, release, out);

    for (int played = 0; played < ZelQuin2_MainEngine::stopCountdownStart + 2 * 8192; played += 512)
        playBlock (runner, {}, out);
}

// Nothing sounds, whether the receiver ends a key with one Note Off or counts
// the notes of a key pressed again.
void expectNothingSounds (const std::vector<Message>& all, const juce::String& context)
{
    for (auto burst : { NoteLedger::Burst::endsChannel, NoteLedger::Burst::endsOneNoteOfEachKey })
    {
        NoteLedger ledger (burst);
        for (const auto& m : all)
            ledger.add (m, false);
        ledger.finish();
        EXPECT_EQ (ledger.sounding(), 0) << context << (burst == NoteLedger::Burst::endsChannel ? "" : ", notes counted")
                                         << ": " << ledger.describeSounding();
    }
}
} // namespace

// The player presses a key twice before letting go; thru passes both Note
// Ons as they came. The stop's silence ends both notes, so the player's Note
// Offs, which come after it, are not passed.
TEST (ThruBalance, AKeyPressedTwiceEndsAtTheStopsSilence)
{
    auto p = makeSystem (48000.0, 8192);
    p->midiThruEnabled = true;
    BlockRunner runner (*p, 8192);

    std::vector<Message> all;
    juce::MidiBuffer press;
    press.addEvent (juce::MidiMessage::noteOn (1, 0, (juce::uint8) 112), 4);
    press.addEvent (juce::MidiMessage::noteOn (1, 0, (juce::uint8) 112), 4);
    playBlock (runner, press, all, 48);

    std::array<std::array<int, 128>, 16> held {};
    held[0][0] = 2;
    stopAndLetGo (runner, held, all);
    expectNothingSounds (all, "key 0 pressed twice");
}

// Drawn sessions with thru: the player presses and lets go of keys on the
// pattern's channel and others, the pattern's own keys too, and presses some
// again before letting go; some of those keys are the MIDI trigger's; the
// transport starts, stops and jumps, the tempo changes, thru is switched,
// block sizes are 1 to 8,192. After a stop and every key let go, nothing
// sounds.
TEST (ThruBalance, DrawnSessionsEndEveryNoteAfterAStopAndEveryKeyLetGo)
{
    for (juce::int64 seed = 1; seed <= 24; ++seed)
    {
        juce::Random random (randomsession::scramble (seed));
        const double rates[] = { 44100.0, 48000.0, 96000.0 };
        auto p = makeSystem (rates[random.nextInt (3)], 8192);
        const int keys[] = { 0, 0, 1, 36, 48, 60, 127 };
        set (*p, "seq_mode", (float) random.nextInt (6));
        // A third of the sessions play through the MIDI trigger on one of the player's keys.
        set (*p, "miditrig_onoff", random.nextInt (3) == 0 ? 1.0f : 0.0f);
        set (*p, "miditrig_mode", (float) random.nextInt (3));
        set (*p, "miditrig_glblcl", 1.0f);
        set (*p, "miditrig_localnote", (float) keys[random.nextInt (7)]);
        p->midiThruEnabled = random.nextBool();
        BlockRunner runner (*p, 8192);
        runner.head.playing = random.nextBool();
        randomsession::Session plan;
        plan.blockSize = 0;
        plan.blockSeed = seed;
        randomsession::BlockPlan blocks (plan);

        const int channels[] = { 1, 1, 2, 16 };
        std::array<std::array<int, 128>, 16> held {};
        std::vector<Message> all;

        for (int b = 0; b < 80; ++b)
        {
            const int n = blocks.next();
            // The player's messages in the order played: a key is let go only after it was pressed.
            juce::MidiBuffer input;
            for (int e = random.nextInt (4), at = 0; --e >= 0;)
            {
                const int channel = channels[random.nextInt (4)], key = keys[random.nextInt (7)];
                auto& count = held[(size_t) channel - 1][(size_t) key];
                at += random.nextInt (n - at);
                if (count > 0 && random.nextBool())
                {
                    --count;
                    input.addEvent (juce::MidiMessage::noteOff (channel, key), at);
                }
                else
                {
                    ++count;
                    input.addEvent (juce::MidiMessage::noteOn (channel, key, (juce::uint8) (1 + random.nextInt (127))), at);
                }
            }

            const int change = random.nextInt (40);
            if (change == 0)
                runner.head.playing = ! runner.head.playing;
            else if (change == 1)
                runner.head.ppq = random.nextDouble() * 64.0;
            else if (change == 2)
                runner.head.bpm = 40.0 + random.nextDouble() * 200.0;
            else if (change == 3)
                p->midiThruEnabled = ! p->midiThruEnabled;

            playBlock (runner, input, all, n);
        }

        stopAndLetGo (runner, held, all);
        expectNothingSounds (all, "seed " + juce::String (seed));
    }
}
