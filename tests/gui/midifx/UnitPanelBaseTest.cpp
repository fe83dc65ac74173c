/*
 * Checks the behaviour the rack's units share through their common panel: title strip layout and
 * drag zone, power and minimise restored from a tree, drag and drop, and the right-click menu. A
 * test builds a UnitsInRack, changes a unit through its buttons, a parameter or a direct call to a
 * handler, and reads the result from the unit, the host parameter and the rack's order. Clicks
 * made with triggerClick are posted, so those tests pump messages until the change arrives. The
 * rack starts with types 1, 2 and 5: Transpose, Harmonizer and Chance.
 */
#include "FxUnitsTestSupport.h"

using zqtest::UnitsInRack;

namespace
{
juce::DragAndDropTarget::SourceDetails dragOf (const juce::String& description, juce::Component* source = nullptr)
{
    return { description, source, {} };
}

// Builds a single click that has not moved: position and time serve both as the current ones and
// as those of the press. A test can pass it to mouseDown without a real mouse.
juce::MouseEvent pressAt (juce::Component& c, juce::Point<float> at, juce::ModifierKeys::Flags button)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys (button), 1.0f, 0.0f, 0.0f,
             0.0f, 0.0f, &c, &c, now, at, now, 1, false };
}
} // namespace

TEST (UnitTitleStrip, ButtonsAndBodyFollowTheStrip)
{
    UnitsInRack r;
    auto& unit = r.harmonizer;

    struct Case
    {
        int w, h;
        bool minimised;
        juce::Rectangle<int> power, minimise, menu;
    };
    // Expanded the strip is 13 % of the height; minimised it is the whole
    // unit, and below 10 pixels the buttons lose their inset.
    const Case cases[] = {
        { 276, 178, false, { 1, 4, 21, 21 }, { 1, 31, 21, 21 }, { 1, 153, 21, 21 } },
        { 25, 178, true, { 1, 4, 23, 23 }, { 1, 33, 23, 23 }, { 1, 151, 23, 23 } },
        { 8, 100, true, { 0, 2, 8, 8 }, { 0, 13, 8, 8 }, { 0, 90, 8, 8 } },
    };

    // Worked through: 13 % of 178 is 23.14, so the expanded strip is 23 wide and a button 23 - 2 *
    // 1 = 21. The menu button ends as far from the bottom as the power button starts from the top:
    // 153 + 21 = 174, 4 short of 178.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        // Set without notification, so the rack does not size the unit itself. The toggle comes
        // first because the layout that setSize triggers depends on it.
        unit.minimiseButton.setToggleState (c.minimised, juce::dontSendNotification);
        unit.setSize (c.w, c.h);
        EXPECT_EQ (unit.powerButton.getBounds(), c.power);
        EXPECT_EQ (unit.minimiseButton.getBounds(), c.minimise);
        EXPECT_EQ (unit.menuButton.getBounds(), c.menu);
        EXPECT_EQ (unit.titleArea.getWidth(), c.minimised ? c.w : 23);
    }

    // The body keeps the place it had while minimised.
    EXPECT_EQ (unit.bodyArea, juce::Rectangle<int> (23, 0, 253, 178));
    EXPECT_TRUE (unit.framePath.isEmpty());
}

TEST (UnitTitleStrip, DragZoneIsTheStripAboveTheMenuButton)
{
    UnitsInRack r;
    auto& unit = r.transpose;
    const int S = (int) unit.titleArea.getWidth();
    // The limit is counted from the unit's bottom edge by the button's height, not taken from the
    // button's y. At height 178 with a 21 pixel button it is 157.
    const int menuTop = unit.getHeight() - unit.menuButton.getHeight();

    EXPECT_TRUE (unit.isInDragZone ({ 0, 0 }));
    EXPECT_TRUE (unit.isInDragZone ({ S - 1, unit.getHeight() / 2 }));
    EXPECT_TRUE (unit.isInDragZone ({ S / 2, menuTop - 1 }));
    EXPECT_FALSE (unit.isInDragZone ({ S / 2, menuTop }));
    EXPECT_FALSE (unit.isInDragZone ({ S, 10 }));
    EXPECT_FALSE (unit.isInDragZone ({ -1, 10 }));
}

TEST (UnitCommonState, PowerAndMinimiseFromTheirTexts)
{
    UnitsInRack r;
    auto& unit = r.harmonizer;

    struct Case
    {
        const char* text; // nullptr: the property is absent
        bool from, to;
    };
    // Any number but 0 means on, so "5" and "-1" switch on, while "abc" counts as 0 and switches
    // off. An absent property keeps the state, whether on or off.
    const Case cases[] = { { "0", true, false }, { "5", false, true },  { nullptr, true, true },
                           { nullptr, false, false }, { "abc", true, false }, { "-1", false, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text != nullptr ? c.text : "(absent)");
        // The synchronous notification takes the parameter and the rack to the start state as
        // well, so the checks below see a real change.
        unit.powerButton.setToggleState (c.from, juce::sendNotificationSync);
        unit.minimiseButton.setToggleState (c.from, juce::sendNotificationSync);
        juce::ValueTree tree ("MidiFX_Harmonizer");

        if (c.text != nullptr)
        {
            tree.setProperty ("fx_harm_onoff", c.text, nullptr);
            tree.setProperty ("minimized", c.text, nullptr);
        }

        unit.restoreCommonState (tree);
        EXPECT_EQ (unit.isPowerOn(), c.to);
        EXPECT_EQ (unit.isMinimised(), c.to);
        // The parameter, the controls and the rack follow.
        EXPECT_EQ (r.h.parameter ("fx_harm_onoff"), c.to ? 1.0f : 0.0f);
        EXPECT_EQ (r.harmonizer.voices[0].isEnabled(), c.to);
        // 40 pixels lies between the width of a minimised strip and that of an expanded unit.
        EXPECT_EQ (r.harmonizer.getWidth() < 40, c.to);
    }
}

TEST (UnitCommonState, EveryUnitKeepsItsPowerUnderTheSharedKey)
{
    UnitsInRack r;
    const std::pair<ZelMidiFxPanelBase*, const char*> units[] = { { &r.transpose, "fx_tp_onoff" },
                                                                  { &r.harmonizer, "fx_harm_onoff" },
                                                                  { &r.chance, "fx_chance_onoff" } };

    for (auto [unit, ownId] : units)
    {
        SCOPED_TRACE (ownId);
        r.h.setParameter (ownId, 0.0f);
        EXPECT_FALSE (unit->isPowerOn());

        juce::ValueTree parent ("rack");
        unit->appendStateTo (parent);
        const auto saved = parent.getChild (0);
        EXPECT_EQ (saved["fx_harm_onoff"].toString(), "0");
        EXPECT_EQ (saved["minimized"].toString(), "0");

        // The Harmonizer is left out here because the shared key is its own id.
        if (juce::String (ownId) != "fx_harm_onoff")
        {
            EXPECT_FALSE (saved.hasProperty (ownId));
        }

        // Read back, the shared key switches the unit's own parameter.
        auto on = saved.createCopy();
        on.setProperty ("fx_harm_onoff", "1", nullptr);
        unit->restoreState (on);
        EXPECT_EQ (r.h.parameter (ownId), 1.0f);
    }
}

TEST (UnitDragAndDrop, AcceptsOtherUnitsOnly)
{
    UnitsInRack r;
    auto& unit = r.harmonizer;
    EXPECT_EQ (unit.dragDescription(), "midifx2");

    // A single digit after the prefix names a unit type; 2 is the Harmonizer itself and is
    // refused.
    for (int t = 0; t < 10; ++t)
        EXPECT_EQ (unit.isInterestedInDragSource (dragOf ("midifx" + juce::String (t))), t != 2) << t;

    for (const char* other : { "midifx10", "midifx", "Macro2", "Mod Unit 1", "" })
        EXPECT_FALSE (unit.isInterestedInDragSource (dragOf (other))) << other;

    unit.itemDragEnter (dragOf ("midifx1"));
    EXPECT_TRUE (unit.dropHighlight);
    EXPECT_TRUE (unit.dropIndicator.isVisible());
    unit.itemDragExit (dragOf ("midifx1"));
    EXPECT_FALSE (unit.dropIndicator.isVisible());

    // Transpose dropped on the Harmonizer takes its place.
    ASSERT_EQ (r.typesInOrder(), (std::vector<int> { 1, 2, 5 }));
    unit.itemDragEnter (dragOf ("midifx5"));
    unit.itemDropped (dragOf ("midifx5"));
    EXPECT_FALSE (unit.dropHighlight);
    EXPECT_EQ (r.typesInOrder(), (std::vector<int> { 1, 5, 2 }));
    EXPECT_LT (r.chance.getX(), r.harmonizer.getX());

    // Dragged forward, a unit lands behind the one it was dropped on.
    unit.itemDropped (dragOf ("midifx1"));
    // Both drops follow one rule: the dragged unit gets the index its target had. Type 5 went to
    // index 1 above; type 1 now goes to index 2, where type 2 stood in 1, 5, 2.
    EXPECT_EQ (r.typesInOrder(), (std::vector<int> { 5, 2, 1 }));
}

TEST (UnitDragAndDrop, RightClickOffersOnlyDeletion)
{
    UnitsInRack r;
    r.catchMenus();
    auto& unit = r.chance;
    r.h.setParameter ("fx_chance_ch", 0.25f);

    unit.mouseDown (pressAt (unit, { 5.0f, 40.0f }, juce::ModifierKeys::rightButtonModifier));
    ASSERT_TRUE (r.shownMenu.has_value());
    EXPECT_EQ (zqtest::menuLines (*r.shownMenu), juce::StringArray ({ "1005 Delete This FX" }));
    EXPECT_EQ (r.shownOptions->getMinimumWidth(), 91);
    EXPECT_EQ (r.shownOptions->getStandardItemHeight(), 30);
    EXPECT_EQ (r.shownOptions->getTargetComponent(), &unit.minimiseButton);

    // 0 is what JUCE reports for a menu closed without a choice, so the rack stays as it is.
    r.answerMenu (0);
    EXPECT_EQ (r.typesInOrder(), (std::vector<int> { 1, 2, 5 }));

    // The rack resets the unit and takes it out.
    r.answerMenu (1005);
    EXPECT_EQ (r.typesInOrder(), (std::vector<int> { 1, 2 }));
    EXPECT_EQ (r.h.parameter ("fx_chance_ch"), 1.0f);
}

TEST (UnitMinimise, TheRackNarrowsTheUnitAndTheBodyWaits)
{
    UnitsInRack r;
    auto& unit = r.harmonizer;
    const auto voiceBounds = unit.voices[2].getBounds();
    const int expandedWidth = unit.getWidth();
    ASSERT_FALSE (unit.framePath.isEmpty());

    unit.minimiseButton.triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return unit.isMinimised(); }));
    EXPECT_EQ (r.order(), "MIDIFX:20 31 60");
    // The cast drops the fraction: a rack 178 high would give 24.92 and so 24.
    EXPECT_EQ (unit.getWidth(), (int) ((float) r.rackHeight() * 0.14f));
    EXPECT_EQ (unit.titleArea.getWidth(), unit.getWidth());
    EXPECT_TRUE (unit.framePath.isEmpty());
    EXPECT_TRUE (unit.frameShape.getPath().isEmpty());
    EXPECT_EQ (unit.voices[2].getBounds(), voiceBounds);
    EXPECT_EQ (unit.frameComposite.getNumChildComponents(), 1);

    // While minimised a resize moves no voice; expanding lays them out again.
    unit.setSize (unit.getWidth(), unit.getHeight() - 10);
    EXPECT_EQ (unit.voices[2].getBounds(), voiceBounds);
    unit.minimiseButton.triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return ! unit.isMinimised(); }));
    EXPECT_EQ (unit.getWidth(), expandedWidth);
    // The bounds from the start are expected again in spite of the 10 pixels cut from the height
    // above.
    EXPECT_EQ (unit.voices[2].getBounds(), voiceBounds);
    EXPECT_FALSE (unit.frameShape.getPath().isEmpty());
    EXPECT_EQ (unit.frameComposite.getNumChildComponents(), 2);
}
