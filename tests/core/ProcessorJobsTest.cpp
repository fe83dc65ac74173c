#include "ProcessorTestSupport.h"

#include <algorithm>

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
