#include "ProcessorTestSupport.h"

#include <algorithm>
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
    EXPECT_EQ (jobs.getTickInterval(), DeferredJobs::idleTickMs);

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
    EXPECT_TRUE (pumpUntil ([&] { return jobs.getTickInterval() == DeferredJobs::idleTickMs; }, 5000));
}
