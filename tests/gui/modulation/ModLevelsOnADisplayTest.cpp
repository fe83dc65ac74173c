// The modulation levels cost the audio thread a pass over every sample, so
// it works them out only while a panel shows them: the strip counts itself
// as their reader exactly while it shows in a real window.

#include "../editor/EditorTestSupport.h"

#include "../../support/DisplayEvents.h"

namespace display = zqtest::display;
using zqtest::HeadlessEditor;

TEST (ModLevelsOnADisplay, TheStripReadsTheLevelsOnlyWhileItShows)
{
    if (! display::available())
        GTEST_SKIP() << "runs on the window checks' display";

    zqtest::writeSettings ({});
    HeadlessEditor h;
    auto& readers = h.processor().modUnitLevels.readers;
    EXPECT_EQ (readers.load(), 0) << "an editor off the screen shows nothing";

    ASSERT_TRUE (zqtest::showAsWindow (h.editor()));
    EXPECT_EQ (readers.load(), 1);

    h.editor().setVisible (false);
    zqtest::pumpMessages (50);
    EXPECT_EQ (readers.load(), 0) << "hidden";
    h.editor().setVisible (true);
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.editor().isShowing(); }));
    EXPECT_EQ (readers.load(), 1) << "shown again";

    h.close();
    EXPECT_EQ (readers.load(), 0) << "closed while shown";

    h.open();
    EXPECT_EQ (readers.load(), 0);
    ASSERT_TRUE (zqtest::showAsWindow (h.editor()));
    EXPECT_EQ (readers.load(), 1) << "opened again";
}
