/*
 * Drives the step light panels directly, with no sequencer page around them. Each test writes
 * columnRects first and then calls setBounds, because the layout is taken from the columns when
 * the panel is resized; after that showStep moves the light. Results are read from the light's
 * path, from rendered snapshots, or from the areas the panel asks to have repainted. One test goes
 * through the bound juce::Value instead, which reports changes by message, so it has to pump the
 * message loop.
 */
#include "SequencerTestSupport.h"
#include "../../support/ComponentMoves.h"
#include "../../support/RepaintedAreas.h"

#include "gui/sequencers/StepLedPanels.h"

using namespace zqtest;

TEST (StepLedPanel, PublishedValuesMapToALightIndex)
{
    // Numbers are cut to whole steps and held within -1 to 15, so 99 gives 15, -7 gives -1 and 3.9
    // gives 3. Text counts when it holds a number, even with spaces around it. Anything without a
    // usable number gives nullopt, which differs from -1, the valid request for no light.
    const std::pair<juce::var, std::optional<int>> cases[] = {
        { 4, 4 },          { 0, 0 },           { -1, -1 },         { 99, 15 },
        { -7, -1 },        { 15, 15 },         { 3.9, 3 },         { "12", 12 },
        { " 2 ", 2 },      { "abc", std::nullopt }, { "", std::nullopt }, { juce::var(), std::nullopt },
        { std::numeric_limits<double>::quiet_NaN(), std::nullopt },
    };

    for (auto& [value, expected] : cases)
        EXPECT_EQ (StepLedPanelBase::lightIndexOf (value), expected) << value.toString();
}

TEST (StepLedPanel, TheLightCoversItsColumnAndMinusOneSwitchesItOff)
{
    juce::Value step;
    AcidSeq_StepLedPanel panel (step);
    panel.columnRects = stepColumns (30, 200, 4);
    panel.setBounds (0, 0, 600, 14);

    panel.showStep (4);
    // Columns are 30 wide with a 1 pixel gap and start at x 4, so step 4 begins at 4 + 4 * 31 =
    // 128. The light starts 2 pixels down and fills the remaining 12 of the 14 pixel band.
    EXPECT_EQ (panel.getLightPath().getBounds(), juce::Rectangle<float> (4 + 4 * 31, 2, 30, 12));
    panel.showStep (15);
    EXPECT_EQ (panel.getLightPath().getBounds().getX(), 4.0f + 15 * 31);
    panel.showStep (-1);
    EXPECT_TRUE (panel.getLightPath().isEmpty());

    // Without columns any step shows an empty light.
    juce::Value other;
    M5816Seq_StepLedPanel bare (other);
    bare.setBounds (0, 0, 100, 10);
    bare.showStep (3);
    EXPECT_TRUE (bare.getLightPath().getBounds().isEmpty());
}

// The light moves with every step: its component stays over the whole band
// (moving a shown component asks the window system whether it is showing)
// and only the playing step's column is lit.
TEST (StepLedPanel, TheLightMovesWithoutMovingItsComponent)
{
    juce::Value step;
    AcidSeq_StepLedPanel panel (step);
    panel.columnRects = stepColumns (30, 200, 4);
    panel.setBounds (0, 0, 600, 14);
    // Child order matters here: child 0 holds the numbers and frames, child 1 the light. The cast
    // check stops the test if that order changes.
    auto* light = panel.getChildComponent (1);
    ASSERT_NE (dynamic_cast<juce::DrawablePath*> (light), nullptr);
    zqtest::ComponentMoves moves (*light);

    // Left of each column's number and clear of the frames.
    const auto probe = [&] (int column) { return juce::Point<int> (4 + column * 31 + 3, 7); };
    panel.showStep (-1);
    // Taken with the light off, this is the reference picture: numbers and frames look the same in
    // both, so a differing pixel can only come from the light.
    const auto dark = panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f);

    // The order mixes forward jumps, a backward one and switching off. For -1 no column equals s,
    // so all sixteen probes must match the dark picture.
    for (int s : { 0, 5, 15, -1, 9 })
    {
        panel.showStep (s);
        EXPECT_EQ (light->getBounds(), panel.getLocalBounds()) << s;

        const auto picture = panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f);
        for (int column = 0; column < 16; ++column)
        {
            const auto p = probe (column);
            EXPECT_EQ (picture.getPixelAt (p.x, p.y) != dark.getPixelAt (p.x, p.y), column == s)
                << "step " << s << ", column " << column;
        }
    }

    EXPECT_EQ (moves.count, 0);
}

// A step change repaints the column the light leaves and the one it reaches,
// not the whole band: beneath the band the page's background and the step
// numbers would be drawn again across its width on every step.
TEST (StepLedPanel, AStepChangeRepaintsOnlyTheLightsItMovesBetween)
{
    juce::Value step;
    AcidSeq_StepLedPanel panel (step);
    panel.columnRects = stepColumns (30, 200, 4);
    panel.setBounds (0, 0, 600, 14);
    panel.setVisible (true);
    // Puts the light on step 3 before recording starts, so that the first pair really leaves
    // column 3. Every later pair begins where the previous one ended.
    panel.showStep (3);
    zqtest::RepaintedAreas repainted (panel);

    const std::pair<int, int> moves[] = { { 3, 4 }, { 4, 5 }, { 5, 15 }, { 15, 0 }, { 0, -1 }, { -1, 7 } };

    for (auto [from, to] : moves)
    {
        repainted.areas.clear();
        panel.showStep (to);

        // Step -1 has no rectangle, so going from 0 to -1 expects column 0 alone. Rectangles are
        // widened to whole pixels, as repaint areas are integers.
        juce::RectangleList<int> expected;
        for (int s : { from, to })
            if (s >= 0)
                expected.add (panel.ledRects[s].getSmallestIntegerContainer());

        juce::RectangleList<int> asked;
        for (auto& r : repainted.areas)
            asked.add (r);

        // Both directions are needed. The first loop fails if something outside the two columns is
        // repainted, the second if one of them is left out; a full band repaint would pass the
        // second loop alone.
        for (auto& r : repainted.areas)
            EXPECT_TRUE (expected.containsRectangle (r)) << from << " to " << to << ": " << r.toString();
        for (auto& r : expected)
            EXPECT_TRUE (asked.containsRectangle (r)) << from << " to " << to << ": " << r.toString() << " not repainted";
    }
}

TEST (StepLedPanel, AHiddenPanelIgnoresStepChanges)
{
    juce::Value step;
    AcidSeq_StepLedPanel panel (step);
    panel.columnRects = stepColumns (30, 200);
    panel.setBounds (0, 0, 600, 14);
    panel.showStep (2);

    // The panel was never made visible. A direct showStep (2) still places the light, but a change
    // arriving through the Value must not move it from x 62. Value listeners are called
    // asynchronously, hence the pumping before the check.
    step = 9;
    zqtest::pumpMessages (20);
    EXPECT_EQ (panel.getLightPath().getBounds().getX(), 2.0f * 31) << "not showing: the light stays";
}

TEST (StepLedPanel, ColourModesThreeAndFourHaveTheirOwnLight)
{
    juce::SharedResourcePointer<ColourTheme> theme;
    // Modes 3 and 4 use fixed colours, while the other modes tried here, 0 and 7, take theme entry
    // 37.
    const std::pair<int, juce::Colour> cases[] = { { 3, juce::Colour (0xffd88b3f) },
                                                    { 4, juce::Colour (0xffedbd67) },
                                                    { 0, theme->forMode (37, 0) },
                                                    { 7, theme->forMode (37, 7) } };

    for (auto [mode, colour] : cases)
    {
        juce::Value step;
        M5816Seq_StepLedPanel panel (step);
        panel.colourMode = mode;
        panel.updateColourMode();
        EXPECT_EQ (panel.getLedColour(), colour) << mode;
    }
}

TEST (StepLedPanel, StepNumbersAndFramesMoveWithTheLayout)
{
    juce::Value step;
    AcidSeq_StepLedPanel panel (step);
    panel.columnRects = stepColumns (30, 200);
    panel.setBounds (0, 0, 600, 14);
    auto* numbers = dynamic_cast<juce::DrawablePath*> (panel.getChildComponent (0));
    ASSERT_NE (numbers, nullptr);
    // Frames start half a pixel inside column 0; the text "16" is centred over column 15.
    const auto before = numbers->getPath().getBounds();
    EXPECT_NEAR (before.getX(), 0.25f, 0.01f);
    // Column 15 spans 465 to 495, so the right edge of the centred "16" has to fall in its right
    // half, between 480 and 495.
    EXPECT_GT (before.getRight(), 15 * 31 + 15);
    EXPECT_LT (before.getRight(), 15 * 31 + 30);

    panel.columnRects = stepColumns (20, 200, 10);
    // The width changes by one pixel on purpose: setBounds with an unchanged size does not call
    // resized, and the new columns would go unnoticed. Column 15 now spans 325 to 345.
    panel.setBounds (0, 0, 601, 14);
    const auto after = numbers->getPath().getBounds();
    EXPECT_NEAR (after.getX(), 10.25f, 0.01f);
    EXPECT_GT (after.getRight(), 10 + 15 * 21 + 10);
    EXPECT_LT (after.getRight(), 10 + 15 * 21 + 20);
}
