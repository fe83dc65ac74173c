#include "EditorTestSupport.h"

#include "../../support/DisplayEvents.h"
#include "gui/controls/ShownInWindow.h"
#include "gui/modulation/ModMainPanel.h"
#include "gui/sequencers/AcidPanel.h"

namespace display = zqtest::display;

// What changes with every frame or step of a playing editor (a modulation
// level, the playing step's light, the checks whether a page is shown) sends
// the display nothing. JUCE's own showing check asks the window system whether
// the window is minimised, a round trip to the X server each time, and it
// asks it for every component that moves; a playing editor did that many
// times a second. Runs on the window checks' display; skipped elsewhere.
TEST (FramesOnADisplay, ChangesOnEveryFrameOrStepSendTheDisplayNothing)
{
    if (! display::available())
        GTEST_SKIP() << "runs on the window checks' display";

    zqtest::HeadlessEditor h;
    auto& editor = h.editor();
    ASSERT_TRUE (zqtest::showAsWindow (editor));

    auto& seq = *h.mainPanel().getSeqModePanel();
    auto& levelBar = seq.getModSection().units[0]->levelDisplay;
    auto& acid = seq.getAcidPage();

    // The premise: JUCE's check is a question to the display.
    auto before = display::requestsSent();
    EXPECT_TRUE (acid.isShowing());
    EXPECT_GT (display::requestsSent(), before);

    float level = 0.0f;
    int step = 0;
    const std::pair<const char*, std::function<void()>> changes[] = {
        { "a modulation level", [&] { levelBar.setLevel (level += 0.1f); } },
        { "the playing step's light", [&] { acid.stepLights.showStep (++step % 16); } },
        { "whether the page is shown", [&] { EXPECT_TRUE (isShownInWindow (acid)); } },
    };

    for (auto& [what, change] : changes)
    {
        for (int frame = 0; frame < 4; ++frame)
        {
            before = display::requestsSent();
            change();
            // Whether the window itself can be seen is asked once for a few
            // frames, of the window, not of each component.
            if (frame > 0 || juce::String (what) != "whether the page is shown")
            {
                EXPECT_EQ (display::requestsSent(), before) << what << ", frame " << frame;
            }
        }
    }

    editor.removeFromDesktop();
}

// A host hides the window an editor is embedded in (or minimises it) without
// telling the editor, and JUCE still counts the editor as showing: what
// runs on every frame or step asks the window system, and stops.
TEST (FramesOnADisplay, AnUnmappedWindowShowsNothingAndStopsItsFrameWork)
{
    if (! display::available())
        GTEST_SKIP() << "runs on the window checks' display";

    zqtest::HeadlessEditor h;
    auto& editor = h.editor();
    ASSERT_TRUE (zqtest::showAsWindow (editor));
    auto& acid = h.mainPanel().getSeqModePanel()->getAcidPage();
    EXPECT_TRUE (isShownInWindow (acid));

    display::setMapped (editor, false);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return ! isShownInWindow (acid); }));
    // JUCE's own answer is the premise: it does not see the window go.
    EXPECT_TRUE (acid.isShowing());

    display::setMapped (editor, true);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return isShownInWindow (acid); }));
    editor.removeFromDesktop();
}

namespace
{
// Runs the message loop until the window's next frame tick has been handled.
void waitForFrameTick (juce::Component& window)
{
    int ticks = 0;
    juce::VBlankAttachment tick (&window, [&] { ++ticks; });

    while (ticks == 0)
        juce::dispatchNextMessageOnSystemQueue (false);
}

// Handles the messages already posted.
void handlePostedMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}
} // namespace

// JUCE leaves a painted frame in the display connection's output buffer until
// its next frame tick looks at the connection. A large frame (here the whole
// editor) is sent on as soon as the paint's message is done, so it shows a
// tick sooner; a small one waits for that tick. Each frame is painted right
// after a tick, so the next is not due before the check. Runs on the window
// checks' display; skipped elsewhere.
TEST (FramesOnADisplay, ALargeFrameIsSentOnOnceItIsPaintedASmallOneWithTheNextTick)
{
    if (! display::available())
        GTEST_SKIP() << "runs on the window checks' display";

    zqtest::HeadlessEditor h;
    auto& editor = h.editor();
    ASSERT_TRUE (zqtest::showAsWindow (editor));

    for (int frame = 0; frame < 3; ++frame)
    {
        waitForFrameTick (editor);
        display::roundTrip();
        editor.repaint();
        editor.getPeer()->performAnyPendingRepaintsNow();
        ASSERT_GT (display::unsentBytes(), 0) << "the paint leaves its frame in the buffer, frame " << frame;
        handlePostedMessages();
        EXPECT_EQ (display::unsentBytes(), 0) << "the whole editor, frame " << frame;

        zqtest::pumpMessages (50);
        waitForFrameTick (editor);
        display::roundTrip();
        editor.repaint (0, 0, 20, 20);
        editor.getPeer()->performAnyPendingRepaintsNow();
        handlePostedMessages();
        EXPECT_GT (display::unsentBytes(), 0) << "a small frame waits, frame " << frame;
        waitForFrameTick (editor);
        EXPECT_EQ (display::unsentBytes(), 0) << "the tick sends it, frame " << frame;
        zqtest::pumpMessages (50);
    }

    editor.removeFromDesktop();
}
