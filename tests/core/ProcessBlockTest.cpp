/*
 * Sends single blocks through the processor and checks what becomes of their audio and MIDI. The
 * seam records what the engine was handed, such as sorted events, position, length and prepare
 * spec, and adds scripted events as if the engine had generated them. What a block passes to the
 * message thread is left in queues and pending jobs, which the tests pop or run by hand. Held
 * program changes, armed learning, step recording and queued events carry over from one block to
 * the next in the same processor, so the order of blocks within a test matters.
 */
#include "ProcessorTestSupport.h"

#include <cstring>
#include <future>
#include <limits>
#include <thread>

using namespace zqtest;

namespace
{
class ProcessBlock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p = makeProcessor();
        // Blocks of up to 512 samples fit this preparation; a longer one makes the processor
        // prepare again.
        p->prepareToPlay (48000.0, 512);
        p->setPlayHead (&head);
    }

    void TearDown() override
    {
        // The processor holds only a pointer to the play head, so it is detached before the
        // processor goes.
        p->setPlayHead (nullptr);
        p.reset();
    }

    void setSwitch (const char* id, bool on) { p->setParameterByIndex (indexOf (*p, id), on ? 1.0f : 0.0f); }

    // Writing the tree alone is not enough here: loadMidiMapNotes takes the three keys over from
    // it, so it has to come last.
    void setNoteMap (int transpose, int snapshot, int trigger)
    {
        p->midiMapTree.setProperty ("midimap_tp", transpose, nullptr);
        p->midiMapTree.setProperty ("midimap_snap", snapshot, nullptr);
        p->midiMapTree.setProperty ("midimap_trig", trigger, nullptr);
        p->loadMidiMapNotes();
    }

    // Puts each message at the sample equal to its place in the list, so an event's position tells
    // which message it came from. The list must stay shorter than the 64-sample block.
    std::vector<MidiInputEvent> sortedEventsOf (std::initializer_list<juce::MidiMessage> messages)
    {
        juce::MidiBuffer midi;
        int position = 0;

        for (auto& m : messages)
            midi.addEvent (m, position++);

        runBlock (*p, midi, 64);
        return p->seam.lastEvents;
    }

    // Declared before the processor, so it is destroyed after it.
    FakePlayHead head = FakePlayHead::playing();
    std::unique_ptr<TestProcessor> p;
};
} // namespace

TEST_F (ProcessBlock, ClearsTheAudioAndHandsTheEngineTheBlock)
{
    juce::AudioBuffer<float> audio (2, 256);

    // Starts from a non-zero signal, since silent input would pass even if nothing were cleared.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 256; ++i)
            audio.setSample (ch, i, 0.5f);

    juce::MidiBuffer midi;
    p->processBlock (audio, midi);

    EXPECT_EQ (audio.getMagnitude (0, 256), 0.0f);
    EXPECT_EQ (p->seam.lastNumSamples, 256);
    EXPECT_TRUE (p->seam.lastHadPosition);

    // Without a play head the engine must be told that there is no position, not be given the last
    // one.
    p->setPlayHead (nullptr);
    runBlock (*p, midi, 256);
    EXPECT_FALSE (p->seam.lastHadPosition);
}

// A host's wrapper hands over its own channels in a buffer made for the
// block; whatever they hold, every sample leaves as a plain 0.
TEST_F (ProcessBlock, LeavesEveryOutputSampleAPlainZero)
{
    struct Case
    {
        const char* what;
        int length, channel, sample;
        float value;
    };

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The lengths matter as much as the values: 13 is one whole group of eight plus five, with the
    // changed sample last among the five, and 7 has no whole group at all.
    const std::vector<Case> cases = {
        { "already silent", 256, 0, 0, 0.0f },
        { "a negative zero", 256, 1, 100, -0.0f },
        { "a NaN in the last sample", 256, 0, 255, nan },
        { "a denormal in the first sample", 256, 1, 0, std::numeric_limits<float>::denorm_min() },
        { "a full-scale sample", 256, 0, 17, 1.0f },
        { "past the last whole eight of an odd length", 13, 1, 12, -0.0f },
        { "a block shorter than eight", 7, 0, 3, 0.25f },
    };

    std::vector<float> storage (2 * 256);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::fill (storage.begin(), storage.end(), 0.0f);
        // The channels lie back to back, c.length apart. For length 13 they take up the first 26
        // floats, and the check over the whole storage also notices a non-zero value written
        // behind them.
        float* channels[] = { storage.data(), storage.data() + c.length };
        channels[c.channel][c.sample] = c.value;

        juce::AudioBuffer<float> audio (channels, 2, c.length);
        juce::MidiBuffer midi;
        p->processBlock (audio, midi);

        for (size_t i = 0; i < storage.size(); ++i)
        {
            // Compares bits because -0.0f == 0.0f holds, so a float comparison would let a
            // negative zero through.
            std::uint32_t bits;
            std::memcpy (&bits, &storage[i], sizeof (bits));
            ASSERT_EQ (bits, 0u) << "sample " << i;
        }
    }
}

TEST_F (ProcessBlock, SortsNoteMapKeysFirstMatchWins)
{
    struct Case
    {
        const char* what;
        bool transposeByMidi, snapshotByMidi, triggerOn, triggerLocal;
        int transposeBase, snapshotBase, triggerKey;
        std::vector<juce::MidiMessage> input;
        // An event reads as kind (0 transpose, 1 snapshot, 2 trigger), sample position, 1 for a
        // press or 0 for a release, and key.
        std::vector<MidiInputEvent> expected;
    };

    // With base 60 the transpose range takes keys 60 to 84, both ends included; with base 36 the
    // snapshot range takes 36 to 47. Ranges are tried in the order transpose, snapshot, trigger,
    // and a note-on with velocity 0 counts as a release. The local switch listens to key 63 in
    // place of the mapped trigger key.
    const std::vector<Case> cases = {
        { "transpose range ends", true, false, false, false, 60, 36, 48,
          { noteOn (60), noteOn (84), noteOn (85), noteOn (59) },
          { { 0, 0, 1, 60 }, { 0, 1, 1, 84 } } },
        { "releases and silent presses on range keys give nothing", true, true, false, false, 60, 36, 48,
          { noteOff (72), noteOn (72, 0), noteOff (40), noteOn (40, 0) },
          {} },
        { "snapshot range", false, true, false, false, 60, 36, 48,
          { noteOn (36), noteOn (47), noteOn (48), noteOn (35) },
          { { 1, 0, 1, 36 }, { 1, 1, 1, 47 } } },
        { "transpose wins over an overlapping snapshot range", true, true, false, false, 60, 55, 48,
          { noteOn (62), noteOn (58) },
          { { 0, 0, 1, 62 }, { 1, 1, 1, 58 } } },
        { "with transpose off its keys go to the snapshot range", false, true, false, false, 60, 55, 48,
          { noteOn (62) },
          { { 1, 0, 1, 62 } } },
        { "snapshot range wins over the trigger key", false, true, true, false, 60, 36, 40,
          { noteOn (40) },
          { { 1, 0, 1, 40 } } },
        { "trigger key press and release", false, false, true, false, 60, 36, 48,
          { noteOn (48), noteOff (48), noteOn (48, 0) },
          { { 2, 0, 1, 48 }, { 2, 1, 0, 48 }, { 2, 2, 0, 48 } } },
        { "trigger off: no trigger events", false, false, false, false, 60, 36, 48,
          { noteOn (48) },
          {} },
        { "local trigger key works even with the trigger off", false, false, false, true, 60, 36, 48,
          { noteOn (63), noteOn (48), noteOff (63) },
          { { 2, 0, 1, 63 }, { 2, 2, 0, 63 } } },
        { "channel never looked at", true, false, false, false, 60, 36, 48,
          { noteOn (72, 100, 16) },
          { { 0, 0, 1, 72 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The processor is shared by the cases, so each one sets all four switches and the whole
        // map.
        setSwitch ("fx_tp_midictrl", c.transposeByMidi);
        setSwitch ("snapshot_snapmidi", c.snapshotByMidi);
        setSwitch ("miditrig_onoff", c.triggerOn);
        setSwitch ("miditrig_glblcl", c.triggerLocal);
        setNoteMap (c.transposeBase, c.snapshotBase, c.triggerKey);

        juce::MidiBuffer midi;
        int position = 0;

        for (auto& m : c.input)
            midi.addEvent (m, position++);

        runBlock (*p, midi, 64);
        EXPECT_EQ (p->seam.lastEvents, c.expected);

        // Every sorted event also goes to the message thread.
        MidiInputEvent queued;
        std::vector<MidiInputEvent> handedOver;

        // Draining the queue also leaves it empty for the next case.
        while (p->midiInputQueue.pop (queued))
            handedOver.push_back (queued);

        EXPECT_EQ (handedOver, c.expected);
    }
}

TEST_F (ProcessBlock, StepRecordingCollectsPressesInsteadOfSortingThem)
{
    // With transpose keys on, a press such as 60 would otherwise be sorted as a transpose event,
    // so the empty result comes from step recording.
    setSwitch ("fx_tp_midictrl", true);
    p->stepRecordActive = true;

    const auto sorted = sortedEventsOf ({ noteOn (60), noteOff (60), noteOn (47, 0), noteOn (35), noteOn (96, 1, 9) });
    EXPECT_TRUE (sorted.empty());

    std::vector<int> recorded;
    int key = 0;

    while (p->stepRecordQueue.pop (key))
        recorded.push_back (key);

    // The release of 60 and the velocity 0 press of 47 are left out, while 96 counts despite its
    // velocity of 1 and its other channel.
    EXPECT_EQ (recorded, (std::vector<int> { 60, 35, 96 }));
    EXPECT_TRUE (p->getJobs().isPending (ZelQuintara2AudioProcessor::stepRecordJob));
}

TEST_F (ProcessBlock, MidiThruOffReplacesThruOnMerges)
{
    const auto generatedNote = noteOn (70, 90, 2);
    // The scripted event comes out of both blocks below, so the two differ only in the thru
    // setting.
    p->seam.scriptedOutput.addEvent (generatedNote, 10);

    {
        juce::MidiBuffer midi;
        midi.addEvent (noteOn (30), 10);
        midi.addEvent (controller (1, 5), 3);
        runBlock (*p, midi, 64);
        EXPECT_EQ (eventsOf (midi), (EventList { event (10, generatedNote) }));
    }

    p->midiThruEnabled = true;

    {
        juce::MidiBuffer midi;
        midi.addEvent (noteOn (30), 10);
        midi.addEvent (controller (1, 5), 3);
        runBlock (*p, midi, 64);
        // Incoming events at a position stay ahead of generated ones there.
        EXPECT_EQ (eventsOf (midi), (EventList { event (3, controller (1, 5)), event (10, noteOn (30)), event (10, generatedNote) }));
    }
}

TEST_F (ProcessBlock, HeldProgramChangeIsSentOnceWithThruOnAndStaysInsideTheBlock)
{
    // Thru off: the program change is held, nothing incoming goes out.
    {
        juce::MidiBuffer midi;
        // Lies beyond the end of the 256-sample block that later sends it, so its position has to
        // be pulled back to 255.
        midi.addEvent (programChange (7), 500);
        runBlock (*p, midi, 512);
        EXPECT_TRUE (midi.isEmpty());
    }

    p->midiThruEnabled = true;

    // A later, shorter block sends it at its last sample, not past the end.
    {
        juce::MidiBuffer midi;
        runBlock (*p, midi, 256);
        EXPECT_EQ (eventsOf (midi), (EventList { event (255, programChange (7)) }));
    }

    // Sent once only.
    {
        juce::MidiBuffer midi;
        runBlock (*p, midi, 256);
        EXPECT_TRUE (midi.isEmpty());
    }

    // Thru on in its own block: in place, and the last one again behind the
    // generated events at its own position.
    {
        const auto generatedNote = noteOn (70, 90, 2);
        p->seam.scriptedOutput.addEvent (generatedNote, 20);

        juce::MidiBuffer midi;
        midi.addEvent (programChange (1), 20);
        midi.addEvent (programChange (2), 30);
        runBlock (*p, midi, 64);
        // Only the last program change is held for sending, so 1 appears once, while 2 appears in
        // place and again at sample 30.
        EXPECT_EQ (eventsOf (midi), (EventList { event (20, programChange (1)), event (20, generatedNote),
                                                 event (30, programChange (2)), event (30, programChange (2)) }));
    }
}

TEST_F (ProcessBlock, ZeroLengthBlockSortsButLeavesMidiAndEngineAlone)
{
    setSwitch ("fx_tp_midictrl", true);
    const int blocksBefore = p->seam.blockCount;

    juce::MidiBuffer midi;
    midi.addEvent (noteOn (72), 0);
    midi.addEvent (programChange (3), 0);
    // A block of no samples still has its events read: the note goes to the message thread's queue
    // and the program change is held. The buffer comes back as it was, even with thru off.
    runBlock (*p, midi, 0);

    EXPECT_EQ (eventsOf (midi), (EventList { event (0, noteOn (72)), event (0, programChange (3)) }));
    EXPECT_EQ (p->seam.blockCount, blocksBefore);
    // Just the note is queued; the program change takes its own path.
    EXPECT_EQ (p->midiInputQueue.size(), 1);
    EXPECT_TRUE (p->getJobs().isPending (ZelQuintara2AudioProcessor::noteEventsJob));

    // Still held: the next block with thru on sends it.
    p->midiThruEnabled = true;
    juce::MidiBuffer next;
    runBlock (*p, next, 32);
    EXPECT_EQ (eventsOf (next), (EventList { event (0, programChange (3)) }));
}

TEST_F (ProcessBlock, BypassLeavesEverythingAndStartsNothing)
{
    // Stops whatever setup left running, so a job found pending below can only come from the
    // bypassed block.
    p->getJobs().stopAll();

    juce::AudioBuffer<float> audio (2, 64);
    audio.clear();
    audio.setSample (0, 3, 0.25f);
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (72), 4);
    midi.addEvent (controller (7, 1), 5);

    p->processBlockBypassed (audio, midi);

    EXPECT_EQ (audio.getSample (0, 3), 0.25f);
    EXPECT_EQ (eventsOf (midi), (EventList { event (4, noteOn (72)), event (5, controller (7, 1)) }));

    for (auto id : { 11, 13, 14, 22 })
        EXPECT_FALSE (p->getJobs().isPending (id)) << id;
}

TEST_F (ProcessBlock, LearnedControllersAreScaledAndLearningBindsTheFirstController)
{
    const int shuffle = indexOf (*p, "seq_shuffle");
    // Binds controller 7 for every channel, which is why the message on channel 3 below counts
    // too. Controller 8 stays unbound, so five messages give four values.
    p->setCcMapEntry (7, "seq_shuffle");

    juce::MidiBuffer midi;
    midi.addEvent (controller (7, 64, 3), 0);
    midi.addEvent (controller (7, 126), 1);
    midi.addEvent (controller (7, 127), 2);
    midi.addEvent (controller (7, 0), 3);
    midi.addEvent (controller (8, 100), 4);
    runBlock (*p, midi, 64);

    std::vector<float> values;
    CcInputEvent e;

    while (p->ccInputQueue.pop (e))
    {
        EXPECT_EQ (e.parameterIndex, shuffle);
        values.push_back (e.value);
    }

    // Single-precision scaling, with 127 alone giving exactly 1.
    ASSERT_EQ (values.size(), 4u);
    EXPECT_NEAR (values[0], 0.5039366, 1e-7);
    EXPECT_NEAR (values[1], 0.9921253, 1e-7);
    // The factor alone would take 127 to about 0.9999993, so full scale needs its own case to
    // reach exactly 1.
    EXPECT_EQ (values[1], 126.0f * 0.00787401f);
    EXPECT_EQ (values[2], 1.0f);
    EXPECT_EQ (values[3], 0.0f);
    EXPECT_TRUE (p->getJobs().isPending (ZelQuintara2AudioProcessor::controllerEventsJob));

    // Learning: the next controller on any channel binds, and its value is not applied.
    const int rate = indexOf (*p, "mod1_lfo_rate");
    // Names the parameter to bind before arming, since the block that finds learning active binds
    // to this index.
    p->ccLearnPendingIndex = rate;
    p->ccLearnActive = true;

    juce::MidiBuffer learn;
    // Controller 7 moves from shuffle to the new parameter. Its value 90 is used up by the
    // binding, and the second message in the same block already goes to the new target.
    learn.addEvent (controller (7, 90, 12), 0);
    learn.addEvent (controller (7, 127), 1);
    runBlock (*p, learn, 64);

    ASSERT_TRUE (p->ccInputQueue.pop (e));
    EXPECT_EQ (e.parameterIndex, rate);
    EXPECT_EQ (e.value, 1.0f);
    EXPECT_FALSE (p->ccInputQueue.pop (e));
    EXPECT_FALSE (p->ccLearnActive.load());

    // The message thread records the ID text for the settings file.
    EXPECT_TRUE (p->getJobs().runNow (ZelQuintara2AudioProcessor::saveLearnedControllerJob));
    // The job fills in the text entry, while the index binding was already in force for the second
    // message of the learning block.
    EXPECT_EQ (p->getCcMap()[7], "mod1_lfo_rate");
    EXPECT_EQ (p->getCcParameterIndex (7), rate);
}

TEST_F (ProcessBlock, LongerBlockThanPreparedPreparesFirst)
{
    auto& seam = p->seam;
    const int prepares = seam.prepareCount;

    juce::MidiBuffer midi;
    // Twice the prepared length, so exactly one more prepare is expected, at the new length and
    // the same sample rate.
    runBlock (*p, midi, 1024);

    EXPECT_EQ (seam.prepareCount, prepares + 1);
    EXPECT_EQ (p->getPreparedBlockSize(), 1024);
    EXPECT_EQ (seam.lastSpec.maximumBlockSize, 1024u);
    EXPECT_EQ (seam.lastSpec.sampleRate, 48000.0);
}

TEST_F (ProcessBlock, OnScreenKeysAreStepRecordedWhileStepRecording)
{
    p->keyboardState.noteOn (1, 64, 0.8f);
    juce::MidiBuffer idle;
    // With step recording off, this block leaves the clicked key waiting in the keyboard state, so
    // nothing is recorded yet.
    runBlock (*p, idle, 64);

    int key = 0;
    EXPECT_FALSE (p->stepRecordQueue.pop (key));

    p->stepRecordActive = true;
    p->keyboardState.noteOn (1, 67, 0.8f);
    juce::MidiBuffer midi;
    runBlock (*p, midi, 64);

    // Keys clicked while step recording was off are injected with the next
    // block that runs the keyboard, in the order clicked.
    std::vector<int> recorded;

    while (p->stepRecordQueue.pop (key))
        recorded.push_back (key);

    EXPECT_EQ (recorded, (std::vector<int> { 64, 67 }));
    EXPECT_TRUE (p->keyboardState.isNoteOn (1, 67));
}

TEST_F (ProcessBlock, HostKeysShowOnTheOnScreenKeyboardAndAreRecordedOnce)
{
    p->stepRecordActive = true;
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (72), 3);
    runBlock (*p, midi, 64);
    // Runs the message thread's part by hand; it presses the host's key in the keyboard state so
    // that it shows on screen.
    ASSERT_TRUE (p->getJobs().runNow (ZelQuintara2AudioProcessor::hostKeysJob));
    EXPECT_TRUE (p->keyboardState.isNoteOn (1, 72));

    // Shown, the key is not pressed again into the next block.
    juce::MidiBuffer next;
    // A key pressed in the keyboard state is normally injected into the next block. Without an
    // exception for keys that came from the host, 72 would be recorded a second time here.
    runBlock (*p, next, 64);
    std::vector<int> recorded;
    int key = 0;

    while (p->stepRecordQueue.pop (key))
        recorded.push_back (key);

    EXPECT_EQ (recorded, (std::vector<int> { 72 }));
}

TEST_F (ProcessBlock, ABlockNeverWaitsForTheOnScreenKeyboard)
{
    // The message thread tells the keyboard state's listeners of a key
    // pressed on screen under the state's lock (and allocates there): a block
    // meanwhile must not wait for it.
    struct Holder : juce::MidiKeyboardState::Listener
    {
        // Signals that the callback is running, and so that the state's lock is held.
        std::promise<void> inside;
        std::shared_future<void> release;

        void handleNoteOn (juce::MidiKeyboardState*, int, int, float) override
        {
            // A promise can be set only once and throws the second time, so this listener can take
            // a single note-on.
            inside.set_value();
            release.wait();
        }

        void handleNoteOff (juce::MidiKeyboardState*, int, int, float) override {}
    };

    p->stepRecordActive = true;
    std::promise<void> release;
    Holder holder;
    holder.release = release.get_future().share();
    p->keyboardState.addListener (&holder);
    auto inside = holder.inside.get_future();
    std::thread presser ([&] { p->keyboardState.noteOn (1, 60, 0.8f); });
    // Starting the block any earlier could let it pass before the lock is taken, and the test
    // would prove nothing.
    inside.wait();

    // Runs on a thread of its own, so that a block stuck on the lock leaves the test thread free
    // to time out and release it.
    auto played = std::async (std::launch::async, [&]
    {
        juce::MidiBuffer midi;
        midi.addEvent (noteOn (64), 0);
        runBlock (*p, midi, 64);
    });

    // Only stored here and checked at the very end: the listener has to be released and both
    // threads finished whatever the outcome, or the test would hang.
    const bool finished = played.wait_for (std::chrono::seconds (20)) == std::future_status::ready;
    release.set_value();
    presser.join();
    played.wait();
    // The holder is a local object, so the keyboard state must drop its pointer before the test
    // returns.
    p->keyboardState.removeListener (&holder);
    EXPECT_TRUE (finished) << "the block waited for the on-screen keyboard's lock";
}

TEST_F (ProcessBlock, ChannelMessagesWithADataByteAbove127AreDroppedAndNeverRead)
{
    // A host passing raw bytes can send these; read as numbers they index past 128-entry tables.
    const std::vector<std::vector<juce::uint8>> malformed {
        { 0xb0, 0x81, 0x7f }, { 0xb7, 0x07, 0x80 }, { 0x90, 0x80, 0x64 }, { 0x90, 0x3c, 0xff },
        { 0x80, 0xbc, 0x00 }, { 0xa0, 0x3c, 0x81 }, { 0xe0, 0x00, 0x80 }, { 0xc0, 0x90 }, { 0xd0, 0x85 },
    };

    setSwitch ("fx_tp_midictrl", true);
    // Keeps the well-formed note 40 outside every range, so any sorted event would have to come
    // from a malformed message. Key 0x3c is 60, inside the transpose range.
    setNoteMap (60, 100, 110);
    // Cut to seven bits, 0x81 would be controller 1. Binding that one makes such a misreading show
    // up in the queue.
    p->setCcMapEntry (1, "seq_shuffle");
    p->midiThruEnabled = true;
    const auto before = parameterValues (*p);

    // Puts the malformed message first, right behind a good event at the same sample, and last, so
    // dropping it must not disturb its neighbours at any of these places.
    auto blockWith = [&] (const std::vector<juce::uint8>& bad)
    {
        juce::MidiBuffer midi;
        midi.addEvent (bad.data(), (int) bad.size(), 0);
        midi.addEvent (noteOn (40), 1);
        midi.addEvent (bad.data(), (int) bad.size(), 1);
        midi.addEvent (controller (2, 9), 2);
        midi.addEvent (bad.data(), (int) bad.size(), 3);
        return midi;
    };

    // The host's buffer, kept from block to block; its first block gives it
    // the storage it keeps.
    juce::MidiBuffer hostBuffer;
    runBlock (*p, hostBuffer, 64);
    const auto* storage = hostBuffer.data.getRawDataPointer();

    for (const auto& bad : malformed)
    {
        SCOPED_TRACE (juce::String::toHexString (bad.data(), (int) bad.size()).toStdString());
        auto& midi = hostBuffer;
        midi.clear();
        midi.addEvents (blockWith (bad), 0, -1, 0);
        runBlock (*p, midi, 64);

        // Thru passes the rest in order, in the buffer's own storage.
        EXPECT_EQ (eventsOf (midi), (EventList { event (1, noteOn (40)), event (2, controller (2, 9)) }));
        // Swapping in another buffer, or growing this one, would change the pointer.
        EXPECT_EQ (midi.data.getRawDataPointer(), storage);
        // The engine's input is filtered as well, not just the thru output.
        EXPECT_EQ (p->seam.lastHostEventCount, 2);
        EXPECT_TRUE (p->seam.lastEvents.empty());

        CcInputEvent e;
        EXPECT_FALSE (p->ccInputQueue.pop (e));
    }

    // Armed learning waits for a well-formed controller.
    p->ccLearnPendingIndex = indexOf (*p, "seq_gate");
    p->ccLearnActive = true;
    // The malformed controller comes ahead of controller 2 in this block, so binding to the first
    // controller of any kind would pick the wrong one.
    auto midi = blockWith (malformed[0]);
    runBlock (*p, midi, 64);
    EXPECT_EQ (p->getCcParameterIndex (2), indexOf (*p, "seq_gate"));
    EXPECT_EQ (p->getCcParameterIndex (1), indexOf (*p, "seq_shuffle"));

    // Whatever was handed to the message thread has landed, and changed nothing.
    for (auto job : { ZelQuintara2AudioProcessor::controllerEventsJob, ZelQuintara2AudioProcessor::noteEventsJob,
                      ZelQuintara2AudioProcessor::saveLearnedControllerJob })
        p->getJobs().runNow (job);

    // The jobs above have emptied the queues into the parameters, so a value taken from a
    // malformed message would show here.
    EXPECT_EQ (parameterValues (*p), before);

    // Bypassed, the same holds for what passes.
    auto bypassed = blockWith (malformed[2]);
    juce::AudioBuffer<float> audio (2, 64);
    // Bypass drops the malformed messages too, and passes the two good events at their own
    // positions.
    p->processBlockBypassed (audio, bypassed);
    EXPECT_EQ (eventsOf (bypassed), (EventList { event (1, noteOn (40)), event (2, controller (2, 9)) }));
}
