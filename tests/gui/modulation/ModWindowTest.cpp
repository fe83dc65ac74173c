// The modulation window: one editor per unit, type tabs bound to the unit's
// type parameter both ways, the pages' visible and enabled states, and the
// MPE pages' reload after a state load.

#include "MpeTestSupport.h"

#include "gui/modulation/MpeEnvelopePoints.h"

using namespace zqtest;

namespace
{
// The type pages that are visible, and those that are enabled, as a mask.
std::pair<int, int> shownPages (ZelModUnitPanel& unit)
{
    int visible = 0, enabled = 0;
    for (int t = 0; t < ZelModUnitPanel::numTypes; ++t)
    {
        visible |= unit.typePage (t).isVisible() ? 1 << t : 0;
        enabled |= unit.typePage (t).isEnabled() ? 1 << t : 0;
    }
    return { visible, enabled };
}
} // namespace

TEST (ModWindow, TabsInTypeOrder)
{
    OpenModWindow w;
    auto& tabs = w.unit (0).typeTabs;
    EXPECT_EQ (tabs.getTabNames(), juce::StringArray ({ "LFO", "PLFO", "SLFO", "MPE", "S&H" }));
    EXPECT_EQ (&w.unit (2).typePage (3), &w.mpe (2));
    EXPECT_EQ (w.window().pages.getNumTabs(), 4);
    EXPECT_EQ (w.window().pages.getTabBarDepth(), 0);
}

TEST (ModWindow, TypeParameterSelectsTheTabAndOnlyItsPage)
{
    OpenModWindow w;
    w.window().showUnit (1);
    auto& unit = w.unit (1);
    EXPECT_EQ (shownPages (unit), std::make_pair (1 << 0, 1 << 0)) << "bound on type 0: only the LFO page";

    w.h.setParameter ("mod_unit2_type", 3.0f);
    pumpMessages (20);
    EXPECT_EQ (unit.typeTabs.getCurrentTabIndex(), 3);
    EXPECT_EQ (shownPages (unit), std::make_pair (1 << 3, 1 << 3));

    w.h.setParameter ("mod_unit2_type", 0.0f);
    pumpMessages (20);
    EXPECT_EQ (unit.typeTabs.getCurrentTabIndex(), 0);
    EXPECT_EQ (shownPages (unit), std::make_pair (1 << 0, 1 << 0));
}

TEST (ModWindow, ClickingATabWritesTheType)
{
    OpenModWindow w;
    w.window().showUnit (3);
    auto& unit = w.unit (3);
    unit.typeTabs.getTabbedButtonBar().getTabButton (4)->triggerClick();

    EXPECT_TRUE (pumpUntil ([&] { return w.h.parameter ("mod_unit4_type") == 4.0f; }));
    EXPECT_EQ (shownPages (unit), std::make_pair (1 << 4, 1 << 4));
    EXPECT_EQ (w.h.parameter ("mod_unit1_type"), 0.0f) << "other units keep their type";
}

TEST (ModWindow, SavedTypeShowsWhenTheWindowFirstOpens)
{
    OpenModWindow w ([] (ZelQuintara2AudioProcessor& p)
                     {
                         auto* type = p.getValueTreeState().getParameter ("mod_unit3_type");
                         type->setValueNotifyingHost (type->convertTo0to1 (1.0f));
                     });
    w.window().showUnit (2);
    EXPECT_TRUE (w.unit (2).isVisible());
    EXPECT_FALSE (w.unit (0).isVisible());
    EXPECT_EQ (shownPages (w.unit (2)), std::make_pair (1 << 1, 1 << 1));
}

TEST (ModWindow, FrameTakesTheShownUnitsColour)
{
    OpenModWindow w;
    juce::SharedResourcePointer<ColourTheme> theme;

    for (int u : { 0, 2 })
    {
        w.window().showUnit (u);
        const auto image = w.window().createComponentSnapshot (w.window().getLocalBounds());
        const auto border = (*theme)[470 + u];
        const auto expected = juce::Colour ((juce::uint8) (int) (border.getRed() * 0.5555556f),
                                            (juce::uint8) (int) (border.getGreen() * 0.5555556f),
                                            (juce::uint8) (int) (border.getBlue() * 0.5555556f));
        EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), expected.getARGB()) << u;
        EXPECT_EQ (image.getPixelAt (1, w.window().getHeight() / 2).getARGB(), expected.getARGB()) << u;
    }
}

TEST (ModWindow, MpePagesReloadAfterTheStateLoadCommand)
{
    OpenModWindow w;
    auto& data = w.mpeData (2);
    {
        const juce::ScopedLock lock (data.lock);
        data.mpePointsTree.copyPropertiesAndChildrenFrom (
            juce::ValueTree::fromXml (*pointsXml ("mpe3", { { "0.1", "0.2", "1" }, { "0.6", "0.3", "0" } })), nullptr);
    }
    ASSERT_EQ (w.mpe (2).envPanel.pointsField.points.size(), 1) << "not yet";

    w.h.editor().handleCommandMessage (1);
    EXPECT_TRUE (pumpUntil ([&] { return w.mpe (2).envPanel.pointsField.points.size() == 2; }));
    EXPECT_FALSE (w.mpe (2).envPanel.pointsField.points[1]->breakFlag);

    // showUnit reloads every unit's points as well, and survives an emptied tree.
    {
        const juce::ScopedLock lock (data.lock);
        data.mpePointsTree.removeAllChildren (nullptr);
    }
    w.window().showUnit (0);
    EXPECT_EQ (w.mpe (2).envPanel.pointsField.getPointList(),
               MpeEnvelopePoints::PointList { MpeEnvelopePoints::defaultPoint() });
}

TEST (ModWindow, InitialiseResetsEveryUnitsEnvelope)
{
    OpenModWindow w;
    for (int u = 0; u < 4; ++u)
        w.mpe (u).envPanel.pointsField.randomizePoints();

    w.seq().resetEnvelopePoints();
    pumpMessages (10);

    for (int u = 0; u < 4; ++u)
    {
        EXPECT_EQ (w.mpe (u).envPanel.pointsField.points.size(), 1) << u;
        EXPECT_EQ (w.mpe (u).presetNameValue.toString(), "init*") << u;
    }
}

// A unit's step-LFO page is made only when the unit first shows that type. What
// happened before (parameter changes, a state loaded, the published step)
// shows on the page once it is made, and the page then drives its parameters
// and follows undo like any other.
TEST (ModWindow, StepLfoPageMadeWhenFirstShownShowsWhatHappenedBefore)
{
    OpenModWindow w;
    auto& h = w.h;
    auto made = [&] (int u) { return w.unit (u).stepLfoSlot.pageIfMade() != nullptr; };

    for (int u = 0; u < 4; ++u)
        EXPECT_FALSE (made (u)) << u;

    // Unit 2 set to the step LFO while the window shows unit 1.
    h.setParameter ("mod_unit2_type", 2.0f);
    h.setParameter ("mod2_slfo_vl3", 0.8f);
    h.setParameter ("mod2_slfo_w5", 7.0f);
    h.setParameter ("mod2_slfo_on6", 0.0f);
    h.setParameter ("mod2_slfo_lk2", 1.0f);
    h.setParameter ("mod2_slfo_m1_r4", 9.0f);
    h.setParameter ("mod2_slfo_m2_r4", 0.25f);
    h.setParameter ("mod2_slfo_start", 3.0f);
    h.setParameter ("mod2_slfo_size", 9.0f);
    EXPECT_FALSE (made (1));

    // A saved state loaded over later changes, the page still not made.
    juce::MemoryBlock chunk;
    h.processor().getStateInformation (chunk);
    h.setParameter ("mod2_slfo_vl3", 0.1f);
    h.setParameter ("mod2_slfo_size", 2.0f);
    h.processor().setStateInformation (chunk.getData(), (int) chunk.getSize());
    pumpMessages (50);
    EXPECT_FALSE (made (1));
    EXPECT_FLOAT_EQ (h.parameter ("mod2_slfo_vl3"), 0.8f);

    // The engine's step as the message thread hands it on.
    auto& published = h.processor().getModulation().stepLfo[1].publishedStep;
    published.publish (6.0);
    ASSERT_TRUE (pumpUntil ([&] { return (int) published.value.getValue() == 6; }));

    w.window().showUnit (1);
    pumpMessages (20);
    ASSERT_TRUE (made (1));
    EXPECT_FALSE (made (0));
    EXPECT_FALSE (made (2));

    auto& page = w.unit (1).stepLfoPanel();
    EXPECT_TRUE (page.isVisible() && w.unit (1).stepLfoSlot.isVisible() && w.unit (1).isVisible());
    EXPECT_EQ (page.getBounds(), w.unit (1).stepLfoSlot.getLocalBounds());
    EXPECT_FALSE (page.getBounds().isEmpty());
    EXPECT_NEAR (page.stepPanel.levelSliders[2].getValue(), 0.8, 1e-6);
    EXPECT_EQ ((int) page.stepPanel.waveSliders[4].getValue(), 7);
    EXPECT_FALSE (page.onOffPanel.onOffButtons[5].getToggleState());
    EXPECT_TRUE (page.onOffPanel.onOffButtons[4].getToggleState());
    EXPECT_TRUE (page.lockPanel.lockButtons[1].getToggleState());
    EXPECT_EQ (page.lockPanel.lockButtons[1].getComponentID(), "lock2");
    EXPECT_EQ (page.ratePanel.rateMenus[3].getSelectedItemIndex(), 9);
    EXPECT_NEAR (page.ratePanel.rateKnobs[3].getValue(), 0.25, 1e-6);
    EXPECT_EQ (page.loopStart(), 3);
    EXPECT_EQ (page.loopSize(), 9);
    EXPECT_EQ ((int) page.stepPanel.stepValue.getValue(), 6);

    // The page drives its parameters and follows an undo.
    h.processor().beginUndoTransaction();
    page.stepPanel.levelSliders[0].setValue (0.3, juce::sendNotificationSync);
    EXPECT_NEAR (h.parameter ("mod2_slfo_vl1"), 0.3f, 1e-6f);
    h.processor().undo();
    pumpMessages (50);
    EXPECT_NEAR (h.parameter ("mod2_slfo_vl1"), 0.0f, 1e-6f);
    EXPECT_NEAR (page.stepPanel.levelSliders[0].getValue(), 0.0, 1e-6);

    // A unit shown on another type makes no page.
    w.window().showUnit (2);
    pumpMessages (20);
    EXPECT_FALSE (made (2));
}
