// The scale an editor stores when the window system, not the user, sizes its
// window: a real window under the display's window manager, resized from
// outside to sizes the "Resize" menu does not offer, and opened again.

#include "EditorTestSupport.h"

#include "../../support/DisplayEvents.h"
#include "gui/editor/EditorGeometry.h"
#include "gui/editor/MainMenuIds.h"

namespace display = zqtest::display;
using zqtest::HeadlessEditor;

TEST (EditorScaleOnADisplay, AWindowSizedFromOutsideOpensAgainAtTheUsersScale)
{
    if (! display::available())
        GTEST_SKIP() << "runs on the window checks' display";

    zqtest::writeSettings ({});
    HeadlessEditor h;
    ASSERT_TRUE (zqtest::showAsWindow (h.editor()));
    h.editor().handleMenuCommand (MainMenuIds::resizeFirst + 5); // 100 %
    zqtest::pumpMessages (100);
    ASSERT_FLOAT_EQ (h.processor().getScaleFactor(), 1.0f);

    // Shrunk below the limits to almost nothing, and to odd shapes of them.
    for (const auto size : { juce::Point<int> (120, 60), juce::Point<int> (300, 900), juce::Point<int> (440, 250),
                             juce::Point<int> (80, 1400) })
    {
        display::resize (h.editor(), size.x, size.y);
        EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.editor().getWidth() == size.x || h.editor().getHeight() == size.y; }, 1000))
            << size.toString() << ": the editor did not follow, it is " << h.editor().getBounds().toString();
        zqtest::pumpMessages (100);
        EXPECT_FLOAT_EQ (h.processor().getScaleFactor(), 1.0f) << size.toString();
    }

    // Closed at such a size, it opens again at the user's.
    h.close();
    h.open();
    ASSERT_TRUE (zqtest::showAsWindow (h.editor()));
    EXPECT_EQ (h.editor().getWidth(), 1140);
}
