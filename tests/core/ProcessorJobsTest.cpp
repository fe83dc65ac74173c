#include "ProcessorTestSupport.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

using namespace zqtest;
using P = ZelQuintara2AudioProcessor;

// The jobs that follow parameter changes, run by the message-thread timer.
TEST (ProcessorJobs, ChangesCloseTogetherFormOneUndoStepAndMarkThePreset)
{
    auto p = makeProcessor();
    FakeEditor editor (*p);
    pumpMessages (50);
    p->getUndoManager().clearUndoHistory();
    p->presetNameValue = "Bass";

    const int shuffle = indexOf (*p, "seq_shuffle"), velo = indexOf (*p, "seq_velo"), gate = indexOf (*p, "seq_gate");

    // Two changes before the transaction's delay has passed, then its delay
    // and the button refresh's pass: the timer has no turn in between.
    p->setParameterByIndex (shuffle, 0.1f);
    p->setParameterByIndex (velo, 0.2f);
    EXPECT_TRUE (p->getJobs().runNow (P::undoTransactionJob));
    EXPECT_TRUE (p->getJobs().runNow (P::undoButtonsJob));
    p->setParameterByIndex (gate, 0.3f);
    EXPECT_EQ (p->presetNameValue.toString(), "Bass");

    // The timer runs the rest.
    EXPECT_TRUE (pumpUntil ([&] {
        return p->presetNameValue.toString() != "Bass" && ! p->getJobs().isPending (P::undoButtonsJob)
               && ! p->getJobs().isPending (P::undoTransactionJob);
    }));

    // 300 ms after the last change the name carries the mark, once.
    EXPECT_EQ (p->presetNameValue.toString(), "Bass*");
    // Command 10 follows each new transaction, 100 ms later.
    EXPECT_EQ (std::count (editor.commands.begin(), editor.commands.end(), 10), 2);

    p->undo();
    EXPECT_EQ (p->getParameterByIndex (gate), 0.5f);
    EXPECT_EQ (p->getParameterByIndex (velo), 0.2f);

    p->undo();
    EXPECT_EQ (p->getParameterByIndex (shuffle), 0.5f);
    EXPECT_EQ (p->getParameterByIndex (velo), 0.5f);
}

// While the open editor reports its display frames the jobs run on them and
// add no timer wake-ups of their own; when the frames stop (the editor
// closed) the timer runs them again.
TEST (DeferredJobs, RunOnTheEditorsFramesWhileTheyComeAndByTimerWhenTheyStop)
{
    juce::ScopedJuceInitialiser_GUI gui;
    std::vector<int> ran;
    DeferredJobs jobs ([&] (int id) { ran.push_back (id); });
    EXPECT_EQ (jobs.getTickInterval(), DeferredJobs::restWatchMs);

    jobs.runOnDisplayFrame();
    EXPECT_EQ (jobs.getTickInterval(), DeferredJobs::frameWatchMs);
    jobs.start (3, 5);
    EXPECT_EQ (jobs.getTickInterval(), DeferredJobs::frameWatchMs) << "a near job waits for a frame, not for a wake-up";
    jobs.runOnDisplayFrame();
    EXPECT_TRUE (ran.empty()) << "not due yet";
    juce::Thread::sleep (6);
    jobs.runOnDisplayFrame();
    EXPECT_EQ (ran, std::vector<int> { 3 });

    juce::Thread::sleep (DeferredJobs::frameGapMs + 10);
    jobs.start (4, 0);
    EXPECT_LT (jobs.getTickInterval(), DeferredJobs::idleTickMs) << "no frames: the timer wakes for a near job";
    EXPECT_TRUE (pumpUntil ([&] { return ran.size() == 2; }, 5000));
    EXPECT_EQ (ran.back(), 4);
    EXPECT_TRUE (pumpUntil ([&] { return jobs.getTickInterval() == DeferredJobs::restWatchMs; }, 5000));
}

// A host hands its audio thread a block's parameter changes just before the
// block, and each arms jobs: that thread's jobs are timed from its latest
// block's start, read once. A block time older than blockTimeLifeMs (the host
// stopped playing) is dropped by the message thread: then the clock again.
TEST (DeferredJobs, TheAudioThreadsJobsAreTimedFromItsLatestBlock)
{
    juce::ScopedJuceInitialiser_GUI gui;
    std::vector<int> ran;
    DeferredJobs jobs ([&] (int id) { ran.push_back (id); });
    std::atomic<int> step { 0 };
    int64_t blockStart = 0;
    constexpr int intoBlockMs = 20, delayMs = 30;

    // One thread throughout: a thread's id may come back on a new one.
    std::thread audio ([&]
    {
        jobs.beginBlock();
        blockStart = DeferredJobs::nowMicros();
        juce::Thread::sleep (intoBlockMs);
        jobs.start (1, delayMs);
        step = 1;

        while (step.load() != 2)
            juce::Thread::sleep (1);

        jobs.start (2, delayMs);
        step = 3;
    });

    while (step.load() != 1)
        juce::Thread::sleep (1);

    const auto dueFromBlock = blockStart + delayMs * 1000 + 1000;
    jobs.runDueJobs (dueFromBlock);
    EXPECT_EQ (ran, std::vector<int> { 1 }) << "timed from the block's start, not from when it was armed";

    juce::Thread::sleep (DeferredJobs::blockTimeLifeMs + 20);
    jobs.runOnDisplayFrame();
    step = 2;

    while (step.load() != 3)
        juce::Thread::sleep (1);

    audio.join();
    jobs.runDueJobs (DeferredJobs::nowMicros() + 1000);
    EXPECT_EQ (ran, std::vector<int> { 1 }) << "an old block time was used";
    EXPECT_TRUE (jobs.isPending (2));
}

// With nothing due and no blocks to come the timer sleeps, looking only every
// restWatchMs; prepared to play, or once blocks come, it ticks at the idle
// tick, as no other thread can wake it. A job armed on each kind of thread
// still runs: at once from the message thread or a thread that parked it,
// within the tick that thread's case allows otherwise.
TEST (DeferredJobs, SleepWithNothingDueAndStillRunWhatAnyThreadArms)
{
    juce::ScopedJuceInitialiser_GUI gui;
    std::atomic<int> lastRan { -1 };
    DeferredJobs jobs ([&] (int id) { lastRan = id; });

    const auto tickSettles = [&] (int interval) { return pumpUntil ([&] { return jobs.getTickInterval() == interval; }, 3000); };
    EXPECT_TRUE (tickSettles (DeferredJobs::restWatchMs)) << "nothing due: asleep";

    struct Case
    {
        const char* what;
        std::function<void (int id)> arm;
        int withinMs;
    };

    // The message thread goes on pumping meanwhile: a thread may park it.
    const auto onThread = [] (std::function<void()> fn)
    {
        std::atomic<bool> done { false };
        std::thread t ([&] { fn(); done = true; });
        pumpUntil ([&] { return done.load(); }, 3000);
        t.join();
    };
    const int slackMs = 200;

    const Case cases[] = {
        { "the message thread", [&] (int id) { jobs.start (id, 5); }, 5 + slackMs },
        { "a host thread that parks the message thread",
          [&] (int id) { onThread ([&] { const juce::MessageManagerLock lock; jobs.start (id, 5); }); }, 5 + slackMs },
        { "a host thread of its own", [&] (int id) { onThread ([&] { jobs.start (id, 5); }); },
          DeferredJobs::restWatchMs + slackMs },
        { "an audio thread, blocks coming unprepared",
          [&] (int id) { onThread ([&] { jobs.beginBlock(); jobs.start (id, 5); }); }, DeferredJobs::restWatchMs + slackMs },
    };

    for (int i = 0; i < (int) std::size (cases); ++i)
    {
        SCOPED_TRACE (cases[i].what);
        EXPECT_TRUE (tickSettles (DeferredJobs::restWatchMs));
        const auto armed = juce::Time::getMillisecondCounterHiRes();
        cases[i].arm (i);
        ASSERT_TRUE (pumpUntil ([&] { return lastRan.load() == i; }, 3000));
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - armed, cases[i].withinMs);
    }

    // Prepared from a host thread, blocks may come any time: the idle tick
    // from then on (that thread wakes the timer), until the host releases it.
    EXPECT_TRUE (tickSettles (DeferredJobs::restWatchMs));
    onThread ([&] { jobs.expectBlocks (true); });
    EXPECT_TRUE (pumpUntil ([&] { return jobs.getTickInterval() == DeferredJobs::idleTickMs; }, DeferredJobs::restWatchMs / 2))
        << "not only at the next look";
    onThread ([&] { jobs.beginBlock(); jobs.start (7, 1); });
    const auto armed = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (pumpUntil ([&] { return lastRan.load() == 7; }, 3000));
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - armed, DeferredJobs::idleTickMs + slackMs);
    jobs.expectBlocks (false);
    EXPECT_TRUE (tickSettles (DeferredJobs::restWatchMs)) << "released, blocks gone: asleep again";
}
