#include "RackTestSupport.h"

#include "../../support/DisplayEvents.h"

using zqtest::RackInEditor;
namespace display = zqtest::display;

// A unit dragged by its title strip and let go over another unit drops there
// at once, also when the release was read off the display's connection before
// the event loop looked: the drag's pointer polls do that now and then, and
// nothing wakes the loop for such an event until the pointer moves again.
// Runs on the window checks' display; skipped elsewhere.
TEST (RackDragOnADisplay, AReleaseReadBeforeTheEventLoopLookedDropsTheUnit)
{
    if (! display::available())
        GTEST_SKIP() << "runs on the window checks' display";

    RackInEditor r;
    r.setOrder ("MIDIFX:20 10 40 60");
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return r.rack().activeUnits.size() == 4; }));

    auto& editor = r.h.editor();
    ASSERT_TRUE (zqtest::showAsWindow (editor));

    auto* noteChance = r.rack().activeUnits[3];
    auto* transpose = r.rack().activeUnits[0];
    const auto from = editor.getLocalPoint (noteChance, juce::Point<int> (8, noteChance->getHeight() / 2));
    const auto to = editor.getLocalPoint (transpose, transpose->getLocalBounds().getCentre());

    display::send (editor, display::Pointer::press, from);
    zqtest::pumpMessages (100);

    for (int step = 1; step <= 10; ++step)
    {
        display::send (editor, display::Pointer::move, from + (to - from) * step / 10);
        zqtest::pumpMessages (20);
    }

    // Everything the moves drew is on the screen before the release.
    zqtest::pumpMessages (400);
    ASSERT_EQ (r.order(), "MIDIFX:20 10 40 60");

    display::send (editor, display::Pointer::release, to);
    display::roundTrip();
    ASSERT_GT (display::queuedEvents(), 0) << "the release should wait in the queue, as a pointer poll leaves it";

    EXPECT_TRUE (zqtest::pumpUntil ([&] { return r.order() == "MIDIFX:60 20 10 40"; }, 2000)) << r.order();

    editor.removeFromDesktop();
}
