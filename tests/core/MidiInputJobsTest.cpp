#include "ProcessorTestSupport.h"

#include <algorithm>

using namespace zqtest;
using P = ZelQuintara2AudioProcessor;

// Incoming MIDI through processBlock, then the message-thread jobs the timer
// runs: what the sort hands over becomes parameter changes.
namespace
{
class MidiInputJobs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p = makeProcessor();
        p->prepareToPlay (48000.0, 512);
        p->setPlayHead (&head);
        pumpMessages (5);
    }

    void TearDown() override
    {
        p->setPlayHead (nullptr);
        p.reset();
    }

    float value (const char* id) const { return p->getParameterByIndex (indexOf (*p, id)); }
    float value (int index) const { return p->getParameterByIndex (index); }
    void set (const char* id, float v) { p->setParameterByIndex (indexOf (*p, id), v); }

    // One block with the messages at consecutive samples, then the jobs it
    // armed, run at once as the timer would run them after their delays.
    void play (std::initializer_list<juce::MidiMessage> messages)
    {
        juce::MidiBuffer midi;
        int position = 0;

        for (auto& m : messages)
            midi.addEvent (m, position++);

        runBlock (*p, midi, 64);
        runMidiInputJobs (*p);
    }

    FakePlayHead head = FakePlayHead::playing();
    std::unique_ptr<TestProcessor> p;
};
} // namespace

TEST_F (MidiInputJobs, TransposeKeysSetTheTransposeInArrivalOrder)
{
    set ("fx_tp_midictrl", 1.0f);

    for (auto [key, expected] : { std::pair { 60, -12.0f }, { 72, 0.0f }, { 84, 12.0f }, { 61, -11.0f } })
    {
        play ({ noteOn (key, 90, 5) });
        EXPECT_EQ (value ("fx_tp"), expected) << key;
    }

    // Several in one block: each in turn, the last one stays.
    play ({ noteOn (70), noteOn (80), noteOn (66) });
    EXPECT_EQ (value ("fx_tp"), -6.0f);

    // Releases and zero-velocity presses change nothing.
    play ({ noteOff (84), noteOn (84, 0) });
    EXPECT_EQ (value ("fx_tp"), -6.0f);
}

TEST_F (MidiInputJobs, SnapshotKeysSelectTheSnapshotAndTheCurrentOneChangesNothing)
{
    set ("snapshot_snapmidi", 1.0f);

    play ({ noteOn (40) });
    EXPECT_EQ (value ("snapshot_snap"), 4.0f);

    pumpMessages (50);
    p->getUndoManager().clearUndoHistory();
    play ({ noteOn (40) });
    EXPECT_EQ (value ("snapshot_snap"), 4.0f);
    EXPECT_FALSE (p->getUndoManager().canUndo());

    play ({ noteOn (47) });
    EXPECT_EQ (value ("snapshot_snap"), 11.0f);
}

TEST_F (MidiInputJobs, TheNoteMapDecidesWhichRangeAKeyFallsIn)
{
    // Transpose range 60..84 covers the snapshot range 62..73 moved under it.
    set ("fx_tp_midictrl", 1.0f);
    set ("snapshot_snapmidi", 1.0f);
    p->midiMapTree.setProperty ("midimap_snap", 62, nullptr);
    p->applyMidiMapSetting();

    play ({ noteOn (64) });
    EXPECT_EQ (value ("fx_tp"), -8.0f);
    EXPECT_EQ (value ("snapshot_snap"), 0.0f);

    // With transpose by MIDI off, the same key selects a snapshot.
    set ("fx_tp_midictrl", 0.0f);
    play ({ noteOn (64) });
    EXPECT_EQ (value ("snapshot_snap"), 2.0f);
    EXPECT_EQ (value ("fx_tp"), -8.0f);

    // The note map reached the settings file.
    EXPECT_EQ (juce::XmlDocument::parse (PluginSettingState::getSettingsFile())
                   ->getChildByAttribute ("name", "midimap_snap")->getStringAttribute ("val"), "62");
}

TEST_F (MidiInputJobs, TriggerKeysChangeNoParameter)
{
    set ("miditrig_onoff", 1.0f);
    pumpMessages (50);
    const auto before = parameterValues (*p);

    play ({ noteOn (48), noteOff (48) });

    EXPECT_EQ (p->seam.lastEvents.size(), 2u);
    EXPECT_EQ (parameterValues (*p), before);
}

TEST_F (MidiInputJobs, StepRecordingWritesPitchAndOctaveOfTheTargetStep)
{
    FakeEditor editor (*p);
    p->stepRecordActive = true;

    struct Case { int key, pitch, octave; };
    const std::vector<Case> cases { { 84, 12, 2 }, { 96, 12, 2 }, { 85, 1, 2 }, { 60, 0, 1 },
                                    { 47, 11, -1 }, { 35, 11, -2 }, { 0, 0, -2 } };

    for (size_t n = 0; n < cases.size(); ++n)
    {
        play ({ noteOn (cases[n].key, 100, 3) });
        EXPECT_EQ (value (ParameterIndex::acidPitch1 + (int) n), (float) cases[n].pitch) << cases[n].key;
        EXPECT_EQ (value (ParameterIndex::acidOct1 + (int) n), (float) cases[n].octave) << cases[n].key;
    }

    EXPECT_EQ (p->stepRecordTargetStep, 7);
    EXPECT_EQ (editor.commands, std::vector<int> (cases.size(), 11));

    // Ten more wrap past step 16 in M5816 mode.
    set ("seq_mode", 2.0f);
    pumpMessages (20);

    for (int n = 0; n < 10; ++n)
        play ({ noteOn (62 + n) });

    EXPECT_EQ (p->stepRecordTargetStep, 1);
    EXPECT_EQ (value (ParameterIndex::m5816Pitch1 + 15), 10.0f);
    EXPECT_EQ (value (ParameterIndex::m5816Pitch1), 11.0f);

    // In Dark mode the notes are dropped, the target stays, the editor still hears.
    set ("seq_mode", 1.0f);
    pumpMessages (20);
    editor.commands.clear();
    const auto before = parameterValues (*p);
    play ({ noteOn (70), noteOn (71) });

    EXPECT_EQ (parameterValues (*p), before);
    EXPECT_EQ (p->stepRecordTargetStep, 1);
    EXPECT_EQ (editor.commands, std::vector<int> { 11 });
}

TEST_F (MidiInputJobs, LearnedControllersSweepTheRangeAndActOnlyOn127)
{
    p->setCcMapEntry (10, "seq_pshift");
    p->setCcMapEntry (11, "rndtrig1");
    p->setCcMapEntry (12, "rndtrig3");
    p->setCcMapEntry (13, "rndtrigall");
    p->setCcMapEntry (14, "steparrow1");
    p->setCcMapEntry (15, "steparrow2");

    play ({ controller (10, 0) });
    EXPECT_EQ (value ("seq_pshift"), -24.0f);
    play ({ controller (10, 127, 9) });
    EXPECT_EQ (value ("seq_pshift"), 24.0f);

    // Acid: give the pitches a value no draw can give, lock step 2.
    for (int s = 0; s < 16; ++s)
        p->setParameterByIndex (ParameterIndex::acidPitch1 + s, 12.0f);
    p->setParameterByIndex (ParameterIndex::acidLock1 + 1, 1.0f);
    pumpMessages (50);
    auto before = parameterValues (*p);

    play ({ controller (12, 127), controller (11, 126) });
    EXPECT_EQ (parameterValues (*p), before) << "rndtrig3 does nothing in Acid, below 127 nothing acts";

    play ({ controller (11, 127) });
    EXPECT_EQ (value (ParameterIndex::acidPitch1 + 1), 12.0f);

    for (int s = 0; s < 16; ++s)
        EXPECT_TRUE (s == 1 || value (ParameterIndex::acidPitch1 + s) < 12.0f) << s;

    // M5816 with every step locked: "all" does nothing.
    set ("seq_mode", 2.0f);
    for (int s = 0; s < 16; ++s)
        p->setParameterByIndex (ParameterIndex::m5816Lock1 + s, 1.0f);
    pumpMessages (50);
    before = parameterValues (*p);
    play ({ controller (13, 127) });
    EXPECT_EQ (parameterValues (*p), before);
}

// The mode changes above close undo transactions, whose button refresh (10)
// may reach the editor at any point on a slow machine.
static std::vector<int> withoutUndoRefresh (std::vector<int> commands)
{
    commands.erase (std::remove (commands.begin(), commands.end(), 10), commands.end());
    return commands;
}

TEST_F (MidiInputJobs, StepArrowsNeedAnOpenEditor)
{
    p->setCcMapEntry (14, "steparrow1");
    p->setCcMapEntry (15, "steparrow2");

    // Dark: rotating moves the one raised pitch to a neighbouring step.
    set ("seq_mode", 1.0f);
    p->setParameterByIndex (ParameterIndex::darkPitch1 + 4, 1.0f);
    pumpMessages (50);
    const auto before = parameterValues (*p);

    play ({ controller (14, 127), controller (15, 127) });
    EXPECT_EQ (parameterValues (*p), before);

    FakeEditor editor (*p);
    play ({ controller (15, 127) });
    EXPECT_EQ (value (ParameterIndex::darkPitch1 + 4), 0.0f);
    EXPECT_TRUE (value (ParameterIndex::darkPitch1 + 3) == 1.0f || value (ParameterIndex::darkPitch1 + 5) == 1.0f);
    EXPECT_TRUE (withoutUndoRefresh (editor.commands).empty());

    struct Case { float mode; int controllerNumber; int command; };

    for (auto c : { Case { 0.0f, 14, 2 }, Case { 0.0f, 15, 3 }, Case { 2.0f, 14, 6 }, Case { 2.0f, 15, 7 },
                    Case { 3.0f, 14, 8 }, Case { 3.0f, 15, 9 } })
    {
        set ("seq_mode", c.mode);
        pumpMessages (20);
        editor.commands.clear();
        play ({ controller (c.controllerNumber, 127), controller (c.controllerNumber, 100) });
        EXPECT_EQ (withoutUndoRefresh (editor.commands), std::vector<int> { c.command })
            << c.mode << " " << c.controllerNumber;
    }
}
