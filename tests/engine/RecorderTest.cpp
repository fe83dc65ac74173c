/*
 * Checks the life of a recorded take: arming before the start, recording while the host plays, and
 * the hand-over once the transport has stopped or the set length is reached. The tests drive the
 * engine in blocks through EngineFixture, then read the model's flags or copy the take from the
 * engine's recorder. Sample positions count at 48 kHz and 120 per minute, so 24000 samples make a
 * quarter note, or 960 ticks.
 */
#include "EngineTestFixture.h"

#include <thread>

using namespace enginetest;

namespace
{
juce::MidiMessageSequence takeOf (EngineFixture& f)
{
    juce::MidiMessageSequence take;
    EXPECT_TRUE (f.engine->getRecorder().copyFinishedTake (take));
    return take;
}

// Every Note On of the take has a later Note Off of its key.
void expectClosed (const juce::MidiMessageSequence& take)
{
    for (int i = 0; i < take.getNumEvents(); ++i)
    {
        const auto& m = take.getEventPointer (i)->message;
        if (! m.isNoteOn())
            continue;
        bool closed = false;
        // Matches by key only, looking forward from the Note On, and stops at the first Note Off
        // that fits.
        for (int j = i + 1; j < take.getNumEvents() && ! closed; ++j)
        {
            const auto& later = take.getEventPointer (j)->message;
            closed = later.isNoteOff() && later.getNoteNumber() == m.getNoteNumber();
        }
        EXPECT_TRUE (closed) << "Note On " << m.getNoteNumber() << " at tick " << m.getTimeStamp() << " never ends";
    }
}
} // namespace

TEST (Recorder, ArmedTakeStartsWithTheTempoAndTicksAt960PerQuarter)
{
    EngineFixture f;
    setArmed (*f.rec, true);
    // Stops after step 15 starts at 90008 and before its Note Off is due at 93001, so the recorder
    // has to close that note itself.
    f.run (f.steadyHost(), 0, 92160, 512);
    f.run (stoppedHost(), 92160, 4096, 512);

    EXPECT_TRUE (isTakeReady (*f.rec));
    EXPECT_FALSE (isArmed (*f.rec));
    const auto take = takeOf (f);
    ASSERT_GT (take.getNumEvents(), 2);

    const auto& tempo = take.getEventPointer (0)->message;
    ASSERT_TRUE (tempo.isTempoMetaEvent());
    EXPECT_EQ (tempo.getTimeStamp(), 0.0);
    const auto* raw = tempo.getRawData();
    // 0x07a120 is 500000 microseconds per quarter note, 120 per minute.
    EXPECT_EQ (std::vector<int> (raw, raw + 6), (std::vector<int> { 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20 }));

    std::vector<double> onTicks;
    for (int i = 0; i < take.getNumEvents(); ++i)
        if (take.getEventPointer (i)->message.isNoteOn())
            onTicks.push_back (take.getEventPointer (i)->message.getTimeStamp());
    ASSERT_EQ (onTicks.size(), 16u);
    // Step 1 at sample 6000 is a quarter of 24000: 960 / 4 = 240 ticks.
    EXPECT_DOUBLE_EQ (onTicks[1], 240.0);
    // The last step was still sounding when the transport stopped: the take ends it.
    expectClosed (take);
}

TEST (Recorder, OneBarTakeEndsNotesAtItsLength)
{
    EngineFixture f;
    setArmed (*f.rec, true);
    setRecordLength (*f.rec, 1);
    f.set ("seq_sld16", 1); // the last step still sounds at the end of the bar
    // A pitch other than step 1's keeps the slide from becoming a tie across the bar.
    f.set ("seq_pitch16", 5);
    // Three bars, so the take must end by its own length, with the host still playing.
    f.run (f.steadyHost(), 0, 3 * 96000, 512);

    EXPECT_TRUE (isTakeReady (*f.rec));
    const auto take = takeOf (f);
    int ons = 0;
    for (int i = 0; i < take.getNumEvents(); ++i)
    {
        const auto& m = take.getEventPointer (i)->message;
        // A bar is 4 * 960 = 3840 ticks: events must lie below about 3838.8, Note Ons below about
        // 3818.9.
        EXPECT_LT (m.getTimeStamp(), 3840.0 * 0.9997);
        if (m.isNoteOn())
        {
            ++ons;
            EXPECT_LT (m.getTimeStamp(), 3840.0 * 0.9945);
        }
    }
    EXPECT_EQ (ons, 16);
    expectClosed (take);
}

TEST (Recorder, ArmingWhilePlayingDisarmsAtTheNextBlock)
{
    EngineFixture f;
    f.run (f.steadyHost(), 0, 4096, 512);
    setArmed (*f.rec, true);
    f.run (f.steadyHost(), 4096, 512, 512);
    EXPECT_FALSE (isArmed (*f.rec));
    EXPECT_FALSE (isTakeReady (*f.rec));
}

TEST (Recorder, UnarmedStartKeepsTheFinishedTake)
{
    EngineFixture f;
    setArmed (*f.rec, true);
    f.run (f.steadyHost(), 0, 20000, 512);
    f.run (stoppedHost(), 20000, 4096, 512);
    ASSERT_TRUE (isTakeReady (*f.rec));
    const int events = takeOf (f).getNumEvents();

    // This run is unarmed, since finishing the take cleared the flag.
    f.run (f.steadyHost(), 24096, 20000, 512);
    f.run (stoppedHost(), 44096, 4096, 512);
    EXPECT_TRUE (isTakeReady (*f.rec));
    EXPECT_EQ (takeOf (f).getNumEvents(), events);
}

TEST (Recorder, StateIsPublishedOnTheMessageThread)
{
    EngineFixture f;
    f.run (f.steadyHost(), 0, 512, 512);
    f.engine->publishToValues();
    EXPECT_EQ (recordingStateValue (*f.rec), 1);
    EXPECT_EQ ((int) f.stepValue.getValue(), 0);

    f.run (stoppedHost(), 512, 512, 512);
    f.engine->publishToValues();
    EXPECT_EQ (recordingStateValue (*f.rec), 0);
    EXPECT_EQ ((int) f.chainerValue.getValue(), -1);
}

TEST (Recorder, HeldLockDefersTheHandOverInsteadOfWaiting)
{
    EngineFixture f;
    setArmed (*f.rec, true);
    f.run (f.steadyHost(), 0, 20000, 512);

    std::atomic<bool> locked { false }, release { false };
    std::thread reader ([&]
    {
        // If the engine waited for this lock, the stopped run below would never return, since the
        // reader lets go only after it.
        const juce::SpinLock::ScopedLockType sl (f.engine->getRecorder().getLock());
        locked = true;
        while (! release)
            juce::Thread::sleep (1);
    });
    while (! locked)
        juce::Thread::sleep (1);

    f.run (stoppedHost(), 20000, 4096, 512); // the countdown runs out while the panel copies
    EXPECT_FALSE (isTakeReady (*f.rec));
    release = true;
    reader.join();

    // One further block is enough to finish the deferred hand-over.
    f.run (stoppedHost(), 24096, 512, 512);
    EXPECT_TRUE (isTakeReady (*f.rec));
    expectClosed (takeOf (f));
}
