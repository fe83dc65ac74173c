#include "EditorTestSupport.h"

#include "../../support/DisplayEvents.h"

namespace
{
// A panel of the test's: counts its paints and fills itself with its colour.
struct PaintProbe : public juce::Component
{
    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.fillAll (colour);
    }

    int paints = 0;
    juce::Colour colour { juce::Colours::orange };
};

juce::Image blankImageFor (const juce::Component& c, float density)
{
    return { juce::Image::ARGB, juce::roundToInt ((float) c.getWidth() * density),
             juce::roundToInt ((float) c.getHeight() * density), true };
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return -1;

    int n = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return n;
}

// The editor as its window paints it, at a display density.
juce::Image windowPaint (juce::Component& editor, float density)
{
    auto image = blankImageFor (editor, density);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (density));
    editor.paintEntireComponent (g, true);
    return image;
}

// Pixels in an area where the panels as the window shows them (through the
// kept frame) differ from the same area of the panels drawn directly, as the
// window drew it without a kept frame. (A window's frame is made of the
// areas it repainted, and anti-aliased edges where two areas meet can differ
// by a step from a frame drawn whole, with or without a kept frame.) The
// direct drawing paints the panels in the area once more.
int keptPixelsWrong (const KeptFrame& frame, float density, juce::Rectangle<int> area)
{
    auto& panels = const_cast<KeptFrame&> (frame);
    auto kept = blankImageFor (panels, density), direct = kept.createCopy();
    {
        juce::Graphics g (kept);
        g.addTransform (juce::AffineTransform::scale (density));
        g.reduceClipRegion (area);
        panels.getCachedComponentImage()->paint (g);
    }
    {
        juce::Graphics g (direct);
        g.addTransform (juce::AffineTransform::scale (density));
        g.reduceClipRegion (area);
        panels.paintEntireComponent (g, true);
    }
    return differingPixels (kept, direct);
}

// Each editor opens at 100 %, whatever an earlier one saved.
struct DefaultSettings
{
    DefaultSettings() { zqtest::writeSettings ({}); }
};

struct KeptFrameTest : public ::testing::Test
{
    DefaultSettings settings;
    zqtest::HeadlessEditor h;
    PaintProbe probe;

    void addProbe()
    {
        h.mainPanel().addAndMakeVisible (probe);
        probe.setBounds (20, 600, 40, 20);
    }

    juce::Point<int> probeCentre (float density)
    {
        return (h.editor().getLocalArea (&probe, probe.getLocalBounds()).getCentre().toFloat() * density).toInt();
    }
};

// The editor in a window of its own on the window checks' display; these
// tests are skipped elsewhere.
struct KeptFrameOnADisplay : public KeptFrameTest, public ::testing::WithParamInterface<float>
{
    void SetUp() override
    {
        if (! zqtest::display::available())
            GTEST_SKIP() << "runs on the window checks' display";

        ASSERT_TRUE (zqtest::showAsWindow (h.editor()));
    }

    void TearDown() override { h.editor().removeFromDesktop(); }
};
} // namespace

// Off screen (a snapshot), JUCE leaves out the repaint of a panel taken away,
// so a kept frame would still show it: the panels are drawn directly.
TEST_F (KeptFrameTest, OffScreenThePanelsAreDrawnDirectlyAndNothingIsKept)
{
    addProbe();
    const auto centre = probeCentre (1.0f);
    const auto before = windowPaint (h.editor(), 1.0f);
    EXPECT_EQ (before.getPixelAt (centre.x, centre.y), juce::Colours::orange);

    h.mainPanel().removeChildComponent (&probe);
    const auto after = windowPaint (h.editor(), 1.0f);
    EXPECT_NE (after.getPixelAt (centre.x, centre.y), juce::Colours::orange);
    EXPECT_EQ (h.editor().getKeptFrame().getKeptPixels(), 0);
}

// An uncovered window repaints with nothing inside having asked: the kept
// frame is copied, pixel for pixel what the panels draw, and only what asked
// for a repaint since is drawn again.
TEST_P (KeptFrameOnADisplay, AnExposedWindowIsCopiedAndOnlyWhatAskedIsDrawnAgain)
{
    const float density = GetParam();
    auto& editor = h.editor();
    addProbe();

    // Kept from the second paint at a size (the window painted at 100 %).
    windowPaint (editor, density);
    const auto first = windowPaint (editor, density);
    EXPECT_EQ (editor.getKeptFrame().getKeptPixels(), first.getWidth() * first.getHeight());
    probe.paints = 0;

    const auto exposed = windowPaint (editor, density);
    EXPECT_EQ (probe.paints, 0) << "an exposure draws nothing again";
    EXPECT_EQ (differingPixels (first, exposed), 0);

    if (density == 1.0f)
    {
        // The window's own paint of an exposed area, as the display asks for it.
        auto* peer = editor.getPeer();
        peer->repaint (editor.getLocalBounds());
        peer->performAnyPendingRepaintsNow();
        EXPECT_EQ (probe.paints, 0) << "the window's exposure draws nothing again";
    }

    auto& menuBar = h.mainPanel().getMenuBar();
    menuBar.repaint();
    windowPaint (editor, density);
    EXPECT_EQ (probe.paints, 0) << "a repaint elsewhere leaves the probe's pixels as they are";
    EXPECT_EQ (keptPixelsWrong (editor.getKeptFrame(), density, editor.getLocalArea (&menuBar, menuBar.getLocalBounds())), 0);

    probe.colour = juce::Colours::blue;
    probe.repaint();
    probe.paints = 0;
    const auto changed = windowPaint (editor, density);
    EXPECT_EQ (probe.paints, 1);
    const auto centre = probeCentre (density);
    EXPECT_EQ (changed.getPixelAt (centre.x, centre.y), juce::Colours::blue);
    EXPECT_EQ (keptPixelsWrong (editor.getKeptFrame(), density, editor.getLocalArea (&probe, probe.getLocalBounds())), 0);
}

// Another size draws everything again, at that size.
TEST_P (KeptFrameOnADisplay, ANewSizeDrawsEverythingAgain)
{
    const float density = GetParam();
    auto& editor = h.editor();
    addProbe();
    windowPaint (editor, density);

    windowPaint (editor, density);

    for (const int width : { 1140 * 3 / 2, 1140 * 3 / 2 + 20 })
    {
        editor.setSize (width, width * 650 / 1140);
        probe.paints = 0;
        const auto resized = windowPaint (editor, density);
        EXPECT_EQ (probe.paints, 1);
        EXPECT_EQ (editor.getKeptFrame().getKeptPixels(), 0) << "a step of a resize is drawn directly";
    }

    const auto steady = windowPaint (editor, density);
    EXPECT_EQ (probe.paints, 2);
    EXPECT_EQ (editor.getKeptFrame().getKeptPixels(), steady.getWidth() * steady.getHeight());
    const auto centre = probeCentre (density);
    EXPECT_EQ (steady.getPixelAt (centre.x, centre.y), juce::Colours::orange);
    EXPECT_EQ (keptPixelsWrong (editor.getKeptFrame(), density, editor.getLocalBounds()), 0) << "drawn whole";
}

// Hidden with its window, the frame is dropped: what changes out of sight
// is drawn when the window shows again.
TEST_P (KeptFrameOnADisplay, HiddenWithItsWindowTheFrameIsDropped)
{
    auto& editor = h.editor();
    addProbe();
    const auto centre = probeCentre (GetParam());
    windowPaint (editor, GetParam());
    windowPaint (editor, GetParam());
    EXPECT_GT (editor.getKeptFrame().getKeptPixels(), 0);

    editor.setVisible (false);
    h.mainPanel().removeChildComponent (&probe);
    editor.setVisible (true);
    const auto shown = windowPaint (editor, GetParam());
    EXPECT_NE (shown.getPixelAt (centre.x, centre.y), juce::Colours::orange);
}

INSTANTIATE_TEST_SUITE_P (Densities, KeptFrameOnADisplay, ::testing::Values (1.0f, 2.0f));

// Between whole display pixels a copy could not land on them exactly: the
// panels are drawn as they always were, and nothing is kept.
TEST_P (KeptFrameOnADisplay, AtADensityBetweenWholePixelsThePanelsAreDrawnEachTime)
{
    if (GetParam() != 1.0f)
        GTEST_SKIP() << "one density is enough";

    addProbe();

    for (int paint = 1; paint <= 2; ++paint)
    {
        windowPaint (h.editor(), 1.5f);
        EXPECT_EQ (probe.paints, paint);
        EXPECT_EQ (h.editor().getKeptFrame().getKeptPixels(), 0);
    }
}
