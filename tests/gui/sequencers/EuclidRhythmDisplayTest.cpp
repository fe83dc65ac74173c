#include "../../core/ProcessorTestSupport.h"
#include "../theme/ThemeTestSupport.h"

#include "gui/sequencers/EuclidRhythmDisplay.h"
#include "sequencers/EuclidSeqData.h"

#include <gtest/gtest.h>

using namespace zqtest;

namespace
{
struct RhythmDisplay : ::testing::Test
{
    void SetUp() override
    {
        step = -1;
        display.setSize (400, 400);
        display.colourMode = 0;
        display.updateColourMode();
    }

    juce::Colour pixelAt (const juce::Image& image, juce::Point<float> p)
    {
        return image.getPixelAt (juce::roundToInt (p.x - 0.5f), juce::roundToInt (p.y - 0.5f));
    }

    juce::Point<float> centreOf (int track, int stepIndex, int steps)
    {
        return EuclidSeq_RhythmDispPanel::stepCentre (display.drawArea, track, stepIndex, steps);
    }

    juce::Image snapshot() { return display.createComponentSnapshot (display.getLocalBounds(), true, 1.0f); }

    static bool near (juce::Colour a, juce::Colour b, int tolerance = 8)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
               && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
    }

    const juce::ScopedJuceInitialiser_GUI gui;
    EuclidSeqData data;
    juce::Value step;
    EuclidSeq_RhythmDispPanel display { &data, step };
};
} // namespace

// Two tracks of 16 and 5 steps, the other two switched off, the running
// counter at 17: track 1 marks its step 1, track 2 its step 2 (both 0-based).
TEST_F (RhythmDisplay, RingsDotsAndPlayMarksSitWhereTheGeometryPutsThem)
{
    const std::vector<int> sixteen { 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0 };
    const std::vector<int> five { 1, 0, 1, 0, 1 };
    display.setTrackPattern (0, sixteen);
    display.setTrackPattern (1, five);
    display.setTrackEnabled (2, false);
    display.setTrackEnabled (3, false);
    step = 17; // reaches the display asynchronously, as the engine's value does
    pumpMessages (20);

    const auto image = snapshot();
    const auto bg = display.backgroundColour;
    const auto rest0 = display.trackColour (0).darker (0.5f);
    const auto rest1 = display.trackColour (1).darker (0.5f);
    const auto white = juce::Colours::white;

    // Step 0 at twelve o'clock, on the track's own circle.
    EXPECT_FLOAT_EQ (centreOf (0, 0, 16).x, 200.0f);
    EXPECT_FLOAT_EQ (centreOf (0, 0, 16).y, 0.05f * 400.0f);
    // Track 2's area is 40 pixels in; a quarter turn puts its step 4 of 16 at three o'clock.
    EXPECT_NEAR (centreOf (1, 4, 16).x, 200.0f + (160.0f - 0.05f * 320.0f), 0.01f);
    EXPECT_NEAR (centreOf (1, 4, 16).y, 200.0f, 0.01f);

    struct Probe
    {
        int track, stepIndex, steps;
        juce::Colour expected;
        const char* what;
    };
    const Probe probes[] = {
        { 0, 0, 16, bg, "pulse: hollow" },
        { 0, 1, 16, white, "track 1 plays step 1 (a rest)" },
        { 0, 2, 16, rest0, "rest: filled, darkened" },
        { 0, 3, 16, bg, "pulse" },
        { 1, 0, 5, bg, "pulse" },
        { 1, 1, 5, rest1, "rest" },
        { 1, 2, 5, white, "track 2 plays step 2 (a pulse)" },
        { 2, 0, 16, bg, "switched off: no dot" },
        { 2, 1, 16, bg, "switched off: no mark" },
    };
    for (const auto& p : probes)
        EXPECT_TRUE (near (pixelAt (image, centreOf (p.track, p.stepIndex, p.steps)), p.expected))
            << p.what << ": track " << p.track << " step " << p.stepIndex << " is "
            << pixelAt (image, centreOf (p.track, p.stepIndex, p.steps)).toDisplayString (true);

    // A pulse's outline is drawn in the track colour.
    const float D = display.patternDotSize();
    const auto outline = centreOf (0, 3, 16) + juce::Point<float> (D / 2.0f - 0.5f, 0.0f);
    EXPECT_FALSE (near (pixelAt (image, outline), bg, 20));

    // The rings: between two dots, on track 1's ring and where track 3's would be.
    for (auto [track, drawn] : { std::pair { 0, true }, std::pair { 1, true }, std::pair { 2, false }, std::pair { 3, false } })
    {
        const auto ring = EuclidSeq_RhythmDispPanel::ringBounds (display.drawArea, track);
        const float angle = juce::MathConstants<float>::pi / 16.0f;
        const juce::Point<float> onRing (ring.getCentreX() + 0.5f * ring.getWidth() * std::sin (angle),
                                         ring.getCentreY() - 0.5f * ring.getHeight() * std::cos (angle));
        EXPECT_EQ (near (pixelAt (image, onRing), display.trackColour (track), 24), drawn) << "ring of track " << track;
    }

    // In this colour mode the marks are smaller than the pattern's dots.
    EXPECT_LT (display.playDotSize(), display.patternDotSize());
}

// Stopped, the engine publishes -1: the marks go, and the picture is the one
// a display made now shows.
TEST_F (RhythmDisplay, AStepOfMinusOneTakesTheMarksOffAndAStepBeforeLayoutDrawsNothing)
{
    const auto unmarked = snapshot();
    step = 3;
    pumpMessages (20);
    const auto marked = snapshot();
    EXPECT_EQ (pixelAt (marked, centreOf (0, 3, 16)), juce::Colours::white) << "marked";
    step = -1;
    pumpMessages (20);
    const auto after = snapshot();
    for (int j : { 0, 3, 5 })
    {
        const auto c = centreOf (0, j, 16);
        EXPECT_EQ (pixelAt (after, c), pixelAt (unmarked, c)) << j;
    }
    EXPECT_EQ (display.getShownImage().getPixelAt (200, 20), unmarked.getPixelAt (200, 20));

    juce::Value early (-1);
    EuclidSeq_RhythmDispPanel fresh (&data, early);
    early = 5;
    pumpMessages (20);
    EXPECT_TRUE (fresh.getShownImage().isNull());
}

// The engine publishes rotated patterns; the display takes a publication
// once, and a track panel's preview only until the next one.
TEST_F (RhythmDisplay, PublishedPatternsReplaceThePreviewOnceAndOnlyWhenNew)
{
    EuclidPatterns unrotated;
    unrotated.lengths = { 8, 5, 16, 1 };
    unrotated.hits[0] = { 1, 0, 0, 1, 0, 0, 1, 0 };
    unrotated.hits[1] = { 1, 0, 1, 0, 1 };
    unrotated.hits[2].fill (1);
    unrotated.hits[3] = { 1 };
    data.publishPatterns (unrotated, { 1, 0, 0, 0 });

    display.setTrackPattern (0, { 1, 1, 1 });
    ASSERT_TRUE (display.collectPublishedPatterns());
    EXPECT_EQ (display.patterns[0], (std::vector<int> { 0, 1, 0, 0, 1, 0, 0, 1 }));
    EXPECT_EQ (display.patterns[1], (std::vector<int> { 1, 0, 1, 0, 1 }));
    EXPECT_EQ (display.patterns[3], (std::vector<int> { 1 }));
    EXPECT_FALSE (data.publishedChanged());

    display.setTrackPattern (0, { 1, 1, 1 });
    EXPECT_FALSE (display.collectPublishedPatterns());
    EXPECT_EQ (display.patterns[0], (std::vector<int> { 1, 1, 1 }));
}

TEST_F (RhythmDisplay, NothingIsCollectedWhileTheDisplayIsNotShowing)
{
    ASSERT_FALSE (display.isShowing());
    EuclidPatterns unrotated;
    unrotated.lengths = { 3, 3, 3, 3 };
    data.publishPatterns (unrotated, { 0, 0, 0, 0 });

    pumpMessages (150);
    EXPECT_EQ (display.patterns[0].size(), 16u);
    EXPECT_TRUE (data.publishedChanged()) << "the publication waits for the display";
}
