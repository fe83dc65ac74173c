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
