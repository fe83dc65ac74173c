/*
 * Checks the Hexa page at three levels: the hexagon panel's geometry on its own, the page's layout
 * without a processor, and the page bound to a processor's parameters. Rows of values are driven
 * with made-up mouse strokes and read back as parameters, while the picture is checked by
 * rendering a snapshot and comparing pixels with the background. Tests that do not use the fixture
 * hold their own JUCE initialiser, created before any component. The undo check waits until the
 * state tree holds the written values, then expects one step to bring them all back.
 */
#include "SequencerTestSupport.h"

#include "gui/sequencers/HexaPanel.h"

using namespace zqtest;

namespace
{
struct HexaPage : PageFixture<ZelQuin2_HexaPanel>
{
    std::unique_ptr<ZelQuin2_HexaPanel> makePage() override
    {
        return std::make_unique<ZelQuin2_HexaPanel> (processor->stepPositionValue);
    }

    void SetUp() override
    {
        PageFixture::SetUp();
        setUpPage ({ 0, 0, 900, 400 }, 0);
    }

    // Reads the parameters and not the sliders, so a stroke counts only once it has reached the
    // processor. Unused columns are left out.
    std::vector<float> rowValues (const HexaSeq_MSlider& row)
    {
        std::vector<float> v;
        for (int i = 0; i < row.columnCount; ++i)
            v.push_back (plain (row.parameterId (i)));
        return v;
    }

    // Press, drag through the points, release: as the row receives them.
    void stroke (HexaSeq_MSlider& row, std::vector<juce::Point<float>> points)
    {
        // points must not be empty. The press position is kept because the later drag and release
        // events refer back to it.
        const auto start = points.front();
        row.mouseDown (mouseAt (row, start, leftButton));
        // Starts at 1 because the first point was the press; a stroke of one point is a plain
        // click with no drag.
        for (size_t i = 1; i < points.size(); ++i)
            row.mouseDrag (mouseAt (row, points[i], leftButton, start, true));
        row.mouseUp (mouseAt (row, points.back(), leftButton, start, true));
    }
};

juce::Colour pixelAt (const juce::Image& image, juce::Point<float> p)
{
    // Cutting off the fraction picks the pixel that contains the point, given the non-negative
    // coordinates used here.
    return image.getPixelAt ((int) p.x, (int) p.y);
}

int difference (juce::Colour a, juce::Colour b)
{
    // The sum of the three channel distances, from 0 to 765; alpha is ignored.
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
}
} // namespace

TEST (HexaGeometry, KnobsSpreadByTheHeightAndSizeByTheWidth)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    juce::Value step;

    // A square, a tall and a wide panel, so that a mix-up of width and height cannot pass
    // unnoticed.
    for (auto [w, h] : { std::pair { 400, 400 }, std::pair { 300, 420 }, std::pair { 500, 260 } })
    {
        SCOPED_TRACE (juce::String (w) + "x" + juce::String (h));
        HexaSeq_HexaPanel panel (step);
        panel.setSize (w, h);
        // At a height of 400, d is (400 - 8) * 0.16 = 62.72 and dx is 133.33, so the top knob is
        // centred 125.44 above the middle. The width only sets where the middle is.
        const float d = ((float) h - 2.0f * ((float) h * 0.01f)) * 0.16f, dx = (float) h * 0.333333f;
        const float cx = (float) w * 0.5f, cy = (float) h * 0.5f;
        // Entry 0 is the centre knob; 1 to 6 go clockwise from the top.
        const juce::Point<float> expected[] = { { cx, cy }, { cx, cy - 2 * d }, { cx + dx, cy - d }, { cx + dx, cy + d },
                                                { cx, cy + 2 * d }, { cx - dx, cy + d }, { cx - dx, cy - d } };

        for (int i = 0; i < HexaSeq_HexaPanel::knobCount; ++i)
        {
            const auto& knob = panel.knobs[(size_t) i];
            // Component bounds are whole pixels, so a centre may miss the exact place by up to a
            // pixel.
            EXPECT_LE (knob.getBounds().toFloat().getCentre().getDistanceFrom (expected[i]), 1.0f) << "knob " << i;
            // A knob fills a square a quarter of the width wide, less a margin of 5 percent at
            // each side: 100 - 2 * 5 = 90 at a width of 400.
            EXPECT_NEAR ((float) knob.getWidth(), (float) w * 0.25f - 2.0f * (float) juce::jmax (1, (int) (w * 0.25f * 0.05f)), 1.0f);
            // The step's number circle is centred on the square's lower edge.
            EXPECT_NEAR (panel.ledPlaces[(size_t) i].getCentreY(), expected[i].y + (float) w * 0.125f, 0.01f);
        }
    }
}

// The picture's hexagon is taller than the knobs' (0.17 against 0.16 of the
// height): its upper-right edge passes the midpoint of its own corners.
TEST (HexaGeometry, ThePictureDrawsTheHexagonOnItsOwnCorners)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    juce::Value step;
    HexaSeq_HexaPanel panel (step);
    panel.setSize (400, 400);
    // The mode has to be applied before the snapshot, because the line colour expected below
    // belongs to it.
    panel.colourMode = 0;
    panel.updateColourMode();
    const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, 1.0f);
    const auto bg = panel.backgroundColour;

    const auto corners = HexaSeq_HexaPanel::hexagonCorners (400.0f, 400.0f);
    const auto onEdge = (corners[0] + corners[1]) / 2.0f;
    const float knobD = (400.0f - 8.0f) * 0.16f;
    // The middle of the same edge if it followed the knobs' spread: about (266.67, 105.92), which
    // must show plain background.
    const juce::Point<float> knobEdge ((200.0f + 200.0f + 133.3333f) / 2.0f, (200.0f - 2 * knobD + 200.0f - knobD) / 2.0f);

    // In this colour mode the lines are 0xff909090; a 1.2 pixel line covers at least 0.4 of a pixel.
    const int contrast = difference (juce::Colour (0xff909090), bg);
    // Guards the thresholds below: with too little contrast, two fifths of it could not tell a
    // line from nothing.
    ASSERT_GT (contrast, 60);
    // Looks at five pixels across the line, since antialiasing and rounding may put the strongest
    // one beside the computed point.
    const auto strongest = [&] (juce::Point<float> p, juce::Point<float> step)
    {
        int most = 0;
        for (int k = -2; k <= 2; ++k)
            most = juce::jmax (most, difference (pixelAt (image, p + step * (float) k), bg));
        return most;
    };
    EXPECT_GT (strongest (onEdge, { 0.0f, 1.0f }), contrast * 2 / 5) << "no line through the picture's own edge";
    EXPECT_EQ (difference (pixelAt (image, knobEdge), bg), 0) << "a line where the knobs' spread would put it";

    // The spoke up from the centre shows between the centre knob's circle and the top one's.
    EXPECT_GT (strongest ({ 200.0f, 137.0f }, { 1.0f, 0.0f }), contrast * 2 / 5);
}

TEST (HexaGeometry, TheStepLedFollowsTheStepClampedAndHidesAtMinusOne)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    juce::Value step;
    HexaSeq_HexaPanel panel (step);
    panel.showStep (2);
    EXPECT_TRUE (panel.stepLed.getBounds().isEmpty()) << "no places before the first layout";

    panel.setSize (400, 400);
    panel.colourMode = 3;
    panel.updateColourMode();

    const auto place = [&] (int i) { return panel.ledPlaces[(size_t) i].toNearestInt(); };
    // Pairs of step and knob shown. Values above 6 stay at the last knob and -5 goes to the first;
    // -1 is the exception, tested apart below.
    const std::pair<int, int> cases[] = { { 0, 0 }, { 3, 3 }, { 6, 6 }, { 7, 6 }, { 120, 6 }, { -5, 0 } };
    for (auto [value, shown] : cases)
    {
        panel.showStep (value);
        EXPECT_EQ (panel.stepLed.getBounds(), place (shown)) << value;
        EXPECT_EQ (panel.stepLed.findColour (juce::Label::textColourId), juce::Colour (0xfffac559)) << value;
    }

    panel.showStep (-1);
    // Hiding is done by a fully transparent text colour, while the bounds stay at place 0, where
    // the case of -5 left them.
    EXPECT_EQ (panel.stepLed.findColour (juce::Label::textColourId), juce::Colour (0x00000000));
    EXPECT_EQ (panel.stepLed.getBounds(), place (0)) << "hidden where it was";
}

TEST_F (HexaPage, ADragPaintsARampAcrossTheColumnsInHundredths)
{
    auto& row = page->centerStepActionRow;
    ASSERT_EQ (row.columnRects.size(), 7);
    const auto first = row.columnRects.getFirst(), last = row.columnRects.getLast();

    // Diagonally from the first column's foot to the last column's head.
    std::vector<juce::Point<float>> path;
    // 61 closely spaced points, so the drag passes through every column on its way and skips none.
    for (int i = 0; i <= 60; ++i)
    {
        // f runs from 0 to 1, which takes the path from 4 pixels above the foot to 4 below the
        // head; y shrinks as the value grows.
        const float f = (float) i / 60.0f;
        path.push_back ({ (float) first.getCentreX() + f * (float) (last.getCentreX() - first.getCentreX()),
                          (float) first.getBottom() - 4.0f - f * (float) (first.getHeight() - 8) });
    }
    stroke (row, path);

    const auto values = rowValues (row);
    // Strictly rising values show that each column took its own height from the path and kept it
    // when the drag moved on.
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_GT (values[i], values[i - 1]) << "column " << i + 1;
    EXPECT_LT (values.front(), 0.15f);
    EXPECT_GT (values.back(), 0.85f);
    // Times 100, each value must be a whole number; the tolerance covers float error only.
    for (auto v : values)
        EXPECT_NEAR (v * 100.0f, std::round (v * 100.0f), 1.0e-3f) << v;

    // Past either end the drag keeps to the last or first column, at any height.
    const float mid = (float) first.getCentreY();
    // The press lands in column 7 and the drag ends 40 pixels beyond the row, near its top, so
    // column 7 must follow it above 0.9.
    stroke (row, { { (float) last.getCentreX(), mid }, { (float) row.getWidth() + 40.0f, (float) first.getY() + 2.0f } });
    EXPECT_GT (plain (row.parameterId (6)), 0.9f);
    const auto before = rowValues (row);
    // Ending 80 pixels below the foot must give exactly 0 in column 1 and leave the six other
    // columns as they were.
    stroke (row, { { (float) first.getCentreX(), mid }, { -30.0f, (float) first.getBottom() + 80.0f } });
    const auto after = rowValues (row);
    EXPECT_EQ (after[0], 0.0f);
    EXPECT_EQ (std::vector<float> (after.begin() + 1, after.end()), std::vector<float> (before.begin() + 1, before.end()));

    // A press outside every column edits nothing.
    const auto unchanged = rowValues (row);
    stroke (row, { { 1.0f, (float) row.getHeight() - 2.0f } });
    EXPECT_EQ (rowValues (row), unchanged);
}

TEST_F (HexaPage, RowsAndBoxesBindTheirParametersWithTheirSlots)
{
    struct Case
    {
        // A member pointer lets one table describe the page's three rows.
        HexaSeq_MSlider ZelQuin2_HexaPanel::*row;
        int columns;
        const char* firstId;
        const char* firstText;
    };
    const Case cases[] = { { &ZelQuin2_HexaPanel::stepActionRow, 5, "hexa_stepact1", ">" },
                           { &ZelQuin2_HexaPanel::centerStepActionRow, 7, "hexa_centerstepact1", "=" },
                           { &ZelQuin2_HexaPanel::stepOctaveRow, 5, "hexa_stepoct1", "-2" } };

    for (const auto& c : cases)
    {
        auto& row = (*page).*c.row;
        EXPECT_EQ (row.columnCount, c.columns);
        EXPECT_EQ (row.parameterId (0), c.firstId);
        EXPECT_EQ (row.labels[0].getText(), c.firstText);
        // Which labels carry a picture depends on the row type: the first one unless the type is
        // 2, the second only when it is 0.
        EXPECT_EQ (row.labels[0].getProperties().contains ("SVG"), row.rowType != 2);
        EXPECT_EQ (row.labels[1].getProperties().contains ("SVG"), row.rowType == 0);

        // The last used column is probed because a wrong count or offset in the binding would show
        // there.
        const auto last = row.parameterId (c.columns - 1);
        setParam ((last + "_modsrc1").toRawUTF8(), 3.0f);
        EXPECT_EQ (row.modKnobs[(size_t) c.columns - 1].getSource(), 3) << last;
        // Only a row shorter than the maximum has a spare column, and the first spare one must not
        // be on the row at all.
        if (c.columns < HexaSeq_MSlider::maxColumns)
        {
            EXPECT_EQ (row.sliders[(size_t) c.columns].getParentComponent(), nullptr) << "an unused column shows";
        }
    }

    setParam ("hexa_slurprob", 0.4f);
    EXPECT_FLOAT_EQ ((float) page->slurProb.box.valueBox.getValue(), 0.4f);
    // The opposite direction: the slot at index 1 has to write the parameter whose suffix is
    // numbered 2.
    page->accentProb.box.slots[1].setSource (5);
    EXPECT_EQ (plain ("hexa_accprob_modsrc2"), 5.0f);
}

TEST_F (HexaPage, InitialisingThePitchesIsOneUndoStepAndTheKnobsNameTheirNotes)
{
    setParam ("hexa_pitch3", 4.0f);
    setParam ("hexa_pitch7", 11.0f);
    ASSERT_TRUE (treeHolds ({ "hexa_pitch3", "hexa_pitch7" }));
    // Knob indexes are one below the parameter numbers, so knobs[2] shows hexa_pitch3; 4 semitones
    // above C is E.
    EXPECT_EQ (page->hexagon.knobs[2].knob.getProperties()["Pitch"].toString(), "E");

    EXPECT_EQ (page->hexagon.randomiseButton.getLearnId(), "rndtrig1");
    EXPECT_EQ (page->hexagon.randomiseButton.getTooltip(),
               "Left-click = randomize pitch values.  Right-click = initialize pitch values");

    // The argument 1 asks for initial values instead of random ones. The parameters are checked
    // straight away, while the tree is waited for before undo.
    page->hexagon.requestRandomise (1);
    EXPECT_EQ (plain ("hexa_pitch3"), 0.0f);
    EXPECT_EQ (plain ("hexa_pitch7"), 0.0f);
    EXPECT_EQ (page->hexagon.knobs[6].knob.getProperties()["Pitch"].toString(), "C");
    ASSERT_TRUE (treeHolds ({ "hexa_pitch3", "hexa_pitch7" }));

    processor->getUndoManager().undo();
    ASSERT_TRUE (pumpUntil ([&] { return plain ("hexa_pitch3") == 4.0f; }));
    EXPECT_EQ (plain ("hexa_pitch7"), 11.0f);

    // Outside a page the button does nothing.
    juce::Value step;
    HexaSeq_HexaPanel loose (step);
    loose.requestRandomise (1);
    // Still the 4 that undo brought back; an initialise that got through would have made it 0.
    EXPECT_EQ (plain ("hexa_pitch3"), 4.0f);
}

TEST (HexaPageLayout, TheHexagonIsASquareAtTheRightAndTheBoxesSitCentredBelowTheRows)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    juce::Value step;
    ZelQuin2_HexaPanel page (step);

    page.setBounds (0, 0, 900, 400);
    // 400 high, so the hexagon takes the right 400 of 900 pixels and leaves 500 for the rest.
    EXPECT_EQ (page.hexagon.getBounds(), juce::Rectangle<int> (500, 0, 400, 400));
    const int t = 320, lw = 500 - 2 - 2;
    // With lw at 496, a box is (int) 79.36 = 79 wide and the space between boxes is (int) 39.68 =
    // 39.
    const int bw = (int) ((float) lw * 0.16f), sp = (int) ((float) lw * 0.08f);
    EXPECT_EQ (page.triggerProb.getWidth(), bw);
    EXPECT_EQ (page.slurProb.getX() - page.triggerProb.getRight(), sp);
    EXPECT_EQ (page.accentProb.getX() - page.slurProb.getRight(), sp);
    const int leftGap = page.triggerProb.getX() - 1, rightGap = lw + 1 - page.accentProb.getRight();
    // Three boxes and two spaces take 3 * 79 + 2 * 39 = 315 of the 496 pixels. The 181 left over
    // are odd, so the sides may differ by one.
    EXPECT_LE (std::abs (leftGap - rightGap), 1);
    EXPECT_GT (page.triggerProb.getY(), t);
    EXPECT_LE (page.stepActionRow.getBottom(), t);
    EXPECT_LT (page.stepActionRow.getRight(), page.centerStepActionRow.getX());
    EXPECT_LT (page.centerStepActionRow.getRight(), page.stepOctaveRow.getX());

    // Taller than wide: the hexagon takes the whole page, and rows and boxes shrink to no width
    // instead of a negative one.
    page.setBounds (0, 0, 300, 500);
    EXPECT_EQ (page.hexagon.getBounds(), juce::Rectangle<int> (0, 0, 300, 500));
    EXPECT_EQ (page.stepActionRow.getWidth(), 0);
    EXPECT_EQ (page.triggerProb.getWidth(), 0);
}
