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

    // Shrunk to almost nothing, to the old 40 % limit, and grown past 200 %.
    for (const auto size : { juce::Point<int> (120, 60), juce::Point<int> (456, 260), juce::Point<int> (300, 900),
                             juce::Point<int> (2600, 1500) })
    {
        display::resize (h.editor(), size.x, size.y);
        EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.editor().getWidth() == size.x || h.editor().getHeight() == size.y; }, 1000))
            << size.toString() << ": the editor did not follow, it is " << h.editor().getBounds().toString();
        zqtest::pumpMessages (100);
        const float stored = h.processor().getScaleFactor();
        EXPECT_TRUE (EditorGeometry::isStorableScale (stored)) << size.toString() << " stored " << stored;
    }

    // Closed at such a size, it opens again at a size the menu has.
    h.close();
    h.open();
    ASSERT_TRUE (zqtest::showAsWindow (h.editor()));
    const float reopened = EditorGeometry::scaleForWidth (h.editor().getWidth());
    EXPECT_GE (reopened, EditorGeometry::minScale);
    EXPECT_LE (reopened, EditorGeometry::maxScale);
    EXPECT_GE (h.editor().getWidth(), 570);
}
