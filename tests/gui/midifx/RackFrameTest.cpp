// The rack frame: the viewport's share beside the recorder, scrolling and the
// stored scroll position, and the insert slots' menu.

#include "RackTestSupport.h"

#include <optional>

using zqtest::RackInEditor;

namespace
{
// Types 0 to 9 in turn, all expanded: wide enough to overflow the viewport.
constexpr const char* allTen = "MIDIFX:10 20 30 40 50 60 70 80 90 100";
}

TEST (RackFrame, TheViewportTakesWhatTheRecorderLeaves)
{
    RackInEditor r;
    auto& frame = r.frame();

    // With the recorder full the viewport gives up 925 - 737 = 188 pixels, so its right edge moves
    // from 934 to 746.
    for (const auto& [full, viewport] : { std::pair { 0, 925 }, std::pair { 1, 737 } })
    {
        r.h.processor().getUiStateTree().setProperty ("recpanel_fulmin", full, nullptr);
        frame.setBounds (0, 0, 1000, 188);
        // Called by hand because JUCE's setBounds skips resized when the size stays the same, as
        // it does on the second pass, and the changed property would go unseen.
        frame.resized();
        EXPECT_EQ (frame.getViewportArea(), juce::Rectangle<int> (9, 4, viewport, 180)) << "recorder full: " << full;
        // getRight is the first pixel past the viewport, so a strictly greater x means at least
        // one pixel between the two areas.
        EXPECT_GT (frame.getRecorderArea().getX(), frame.getViewportArea().getRight());
        EXPECT_LE (frame.getRecorderArea().getRight(), 1000);
    }
}

TEST (RackFrame, UnitsWiderThanTheViewScrollAndThePositionSurvivesReopening)
{
    RackInEditor r;
    r.setOrder (allTen);
    auto& viewport = r.frame().getViewport();
    const int contentWidth = r.rack().getWidth();
    // Without overflow the view could not move and the position checks below would mean nothing.
    ASSERT_GT (contentWidth, viewport.getWidth()) << "ten units need scrolling";
    EXPECT_TRUE (viewport.getHorizontalScrollBar().isVisible());

    viewport.setViewPosition (contentWidth / 3, 0);
    // Stored 300 ms after the last movement.
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return (double) r.tree()["viewposfactorx"] > 0.0; }, 3000));
    // The stored value is the view's left edge as a fraction of the content width, not of the
    // scrollable range: a third of the width gives about 0.333. The tolerance covers the rounding
    // to whole pixels.
    const double factor = r.tree()["viewposfactorx"];
    EXPECT_NEAR (factor, 1.0 / 3.0, 0.01);

    r.h.close();
    r.h.open();
    zqtest::pumpMessages (20);
    // The viewport fetched earlier went away with the closed editor, so it has to be looked up
    // again.
    auto& reopened = r.frame().getViewport();
    EXPECT_EQ (reopened.getViewPositionX(), (int) ((double) r.rack().getWidth() * factor));
}

TEST (RackFrame, WithoutAStoredPropertyTheScrollPositionIsNeitherStoredNorRestored)
{
    RackInEditor r ([] (ZelQuintara2AudioProcessor& p) { p.getMidiFxTree().removeProperty ("viewposfactorx", nullptr); });
    r.setOrder (allTen);
    r.frame().getViewport().setViewPosition (200, 0);
    // Called directly instead of waiting for the delayed store. The property has to exist already
    // for a position to be written; storing must not create it.
    r.frame().storeScrollFactor();
    EXPECT_FALSE (r.tree().hasProperty ("viewposfactorx"));
}

TEST (RackFrame, TheWheelScrollsOverTheScrollBarAndTheEmptyRackButNotOverAUnit)
{
    RackInEditor r;
    r.setOrder (allTen);
    auto& frame = r.frame();
    auto& viewport = frame.getViewport();
    auto& bar = viewport.getHorizontalScrollBar();
    auto& rack = r.rack();
    ASSERT_GT (rack.getWidth(), viewport.getWidth());

    // A point of the rack that no unit or slot covers.
    std::optional<juce::Point<int>> empty;
    // getComponentAt returns the rack itself only where no child lies over the point. Both loops
    // stop at the first hit.
    for (int x = 0; x < rack.getWidth() && ! empty; x += 3)
        for (int y = 0; y < rack.getHeight() && ! empty; y += 3)
            if (rack.getComponentAt (x, y) == &rack)
                empty = juce::Point<int> (x, y);
    ASSERT_TRUE (empty.has_value());
    auto& unit = rack.unitOfType (1);

    struct Case
    {
        const char* what;
        juce::Component* target;
        juce::Point<int> at;
        bool scrolls;
    };
    // The unit is hit two pixels in from its lower left corner. It must keep the wheel to itself,
    // so turning a value there cannot move the rack.
    const Case cases[] = {
        { "the scroll bar", &bar, bar.getLocalBounds().getCentre(), true },
        { "the empty rack", &rack, *empty, true },
        { "a unit's own area", &unit, { 2, unit.getHeight() - 2 }, false },
    };

    for (const auto& c : cases)
    {
        // Back to the left end, so that any position above 0 afterwards comes from this case's
        // wheel event.
        viewport.setViewPosition (0, 0);
        zqtest::pumpMessages (5);

        // An upright wheel turned towards the user, as JUCE delivers it: to
        // the component under the pointer, and to the frame, which listens
        // to the scroll bar's mouse.
        juce::MouseWheelDetails wheel {};
        // An upright movement has to come out as a sideways one; a negative value scrolls towards
        // the right end.
        wheel.deltaY = -0.5f;
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), c.at.toFloat(), {}, 0.0f, 0.0f,
                                  0.0f, 0.0f, 0.0f, c.target, c.target, now, c.at.toFloat(), now, 0, false);
        c.target->mouseWheelMove (e, wheel);
        if (c.target == &bar)
            frame.mouseWheelMove (e, wheel);
        zqtest::pumpMessages (5);

        EXPECT_EQ (viewport.getViewPositionX() > 0, c.scrolls) << c.what << ": " << viewport.getViewPositionX();
    }
}

TEST (RackInsertSlot, MenuGreysOutPresentTypesAndInsertsAtItsPlace)
{
    RackInEditor r;
    r.catchMenus();
    r.rack().insertSlots[1]->showInsertMenu();
    ASSERT_TRUE (r.shownMenu.has_value());

    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it (*r.shownMenu); it.next();)
        items.add (juce::String (it.getItem().itemID) + " " + it.getItem().text + (it.getItem().isEnabled ? "" : " (off)"));

    // An item's ID is 1000 plus the type, so the IDs do not run in order: type 9 is listed right
    // after type 3. The default rack's types 1, 0 and 3 are off, as a type can be in the rack
    // once.
    EXPECT_EQ (items.joinIntoString ("; "),
               "1000 Octave (off); 1001 Transposer (off); 1002 Harmonizer; 1003 Scaler (off); 1009 Scaler2; "
               "1004 Velocity; 1005 Note Chance; 1006 Note Echo; 1007 Midi Ctrl; 1008 Midi CC");

    // 1005 is type 5, written as 60; the menu belongs to slot 1, so it goes behind the first unit.
    r.answerMenu (1005);
    EXPECT_EQ (r.order(), "MIDIFX:20 60 10 40");
    EXPECT_EQ (r.rack().insertSlots.size(), 5);

    // A dismissed menu inserts nothing.
    r.rack().insertSlots[0]->showInsertMenu();
    // 0 is what JUCE reports for a menu closed without a choice.
    r.answerMenu (0);
    EXPECT_EQ (r.order(), "MIDIFX:20 60 10 40");
}

TEST (RackInsertSlot, AnAnswerArrivingAfterTheSlotsWereRebuiltStillInserts)
{
    RackInEditor r;
    r.catchMenus();
    r.rack().insertSlots[3]->showInsertMenu();

    // An undo or a preset rebuilds every slot while the menu is open.
    r.setOrder ("MIDIFX:10");
    // The menu was opened at place 3, but the rack now has one unit and two slots. The answer may
    // not depend on the old slot still existing, and a place past the end appends: type 6 becomes
    // the 70 after 10.
    r.answerMenu (1006);
    EXPECT_EQ (r.order(), "MIDIFX:10 70");
}

TEST (RackInsertSlot, DrawsAPlusThatLightsUnderThePointer)
{
    const auto icon = AddComp::plusIcon();
    EXPECT_EQ (icon.getBounds(), juce::Rectangle<float> (0, 0, 1100, 1100));
    // The centre and the top of the upright arm are filled; the next two points lie in the gap
    // between the arms and at an arm's outermost corner.
    EXPECT_TRUE (icon.contains (550, 550));
    EXPECT_TRUE (icon.contains (550, 20));
    EXPECT_FALSE (icon.contains (200, 200)) << "the inner corners stay empty";
    EXPECT_FALSE (icon.contains (698, 2)) << "the outer corners are rounded";

    RackInEditor r;
    auto& slot = *r.rack().insertSlots[0];
    const auto plain = slot.createComponentSnapshot (slot.getLocalBounds());
    slot.isHovered = true;
    const auto lit = slot.createComponentSnapshot (slot.getLocalBounds());
    const auto centre = slot.getLocalBounds().getCentre();
    // The plus covers the centre, so its colour is what gets compared there.
    EXPECT_NE (plain.getPixelAt (centre.x, centre.y), lit.getPixelAt (centre.x, centre.y));
}
