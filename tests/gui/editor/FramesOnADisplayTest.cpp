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
    editor.setTopLeftPosition (0, 0);
    editor.addToDesktop (0);
    editor.setVisible (true);
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return editor.getPeer() != nullptr && editor.isShowing(); }));
    zqtest::pumpMessages (300);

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
            EXPECT_EQ (display::requestsSent(), before) << what << ", frame " << frame;
        }
    }

    editor.removeFromDesktop();
}
