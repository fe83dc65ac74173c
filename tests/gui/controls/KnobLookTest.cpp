#include "LookTestSupport.h"

#include <algorithm>
#include <vector>

#include "gui/controls/HexaKnobLookAndFeel.h"
#include "gui/controls/KnobIconPaths.h"
#include "gui/controls/ModKnobLookAndFeels.h"

using namespace zqtest;

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;
const juce::Colour background (0xff304050), red (0xffff0000), blue (0xff0000ff);

const SliderColours knobColours { background, juce::Colours::black, juce::Colour (0xffb4b4b4), juce::Colour (0xffafafaf),
                                  red, blue, {} };

template <class Look>
void colourKnob (LookBench<Look>& b)
{
    knobColours.applyTo (b.slider);
    b.slider.setValue (0.5, juce::dontSendNotification);
}
} // namespace

TEST (KnobIconPaths, ShapesAndScaling)
{
    const KnobIconPaths icons;
    EXPECT_EQ (icons.cornerBrackets.getBounds(), juce::Rectangle<float> (0, 0, 100, 100));
    EXPECT_EQ (icons.longCornerBrackets.getBounds(), juce::Rectangle<float> (0, 0, 100, 100));
    EXPECT_EQ (icons.downTriangle.getBounds(), juce::Rectangle<float> (0, 0, 120, 100));

    // Fitted onto 50 x 20 without proportions: arms of 5 across and 2 down.
    const auto fitted = KnobIconPaths::fitted (icons.cornerBrackets, { 0, 0, 50, 20 }, false);
    juce::Path::Iterator it (fitted);
    std::vector<juce::Point<float>> firstBracket;
    while (it.next() && firstBracket.size() < 3)
        firstBracket.push_back ({ it.x1, it.y1 });
    ASSERT_EQ (firstBracket.size(), 3u);
    EXPECT_EQ (firstBracket[0], juce::Point<float> (0, 2));
    EXPECT_EQ (firstBracket[1], juce::Point<float> (0, 0));
    EXPECT_EQ (firstBracket[2], juce::Point<float> (5, 0));
}

TEST (ModKnobLooks, GeometryOfTheWorkedExamples)
{
    juce::SharedResourcePointer<ZelCLAF_FxKnobFlat> flat;
    const auto tall = flat->geometryFor (40, 100);
    EXPECT_EQ (tall.box.getX(), 2.0f);
    EXPECT_EQ (tall.box.getY(), 6.0f);
    EXPECT_EQ (tall.box.getWidth(), 36.0f);
    EXPECT_NEAR (tall.box.getHeight(), 34.2f, 1e-4f);
    EXPECT_NEAR (tall.radius, 17.1f, 1e-4f);
    EXPECT_NEAR (tall.centre.x, 20.0f, 1e-4f);
    EXPECT_NEAR (tall.centre.y, 23.1f, 1e-4f);
    EXPECT_EQ (tall.labelHeight, 21);
    EXPECT_EQ (tall.labelTop, 64);

    // Wider than tall: the whole height, centred across.
    const auto wide = flat->geometryFor (100, 40);
    EXPECT_NEAR (wide.centre.x, 50.0f, 1e-4f);
    EXPECT_NEAR (wide.radius, 17.1f, 1e-4f);

    // The step pitch knob keeps its whole box.
    juce::SharedResourcePointer<ZelCLAF_NoLabelKnob> noLabel;
    EXPECT_EQ (noLabel->geometryFor (40, 100).box.getHeight(), 36.0f);

    const std::tuple<double, double, double> rings[] = { { 2.0, 0.25, 2.4 }, { 2.64, 1.0, 2.8 }, { 2.0, -1.0, 1.2 },
                                                         { 1.3, -0.2, 1.2 } };
    for (const auto& [theta, depth, end] : rings)
        EXPECT_NEAR (ModKnobLookAndFeelBase::modRingEnd (theta * pi, depth), end * pi, 1e-9);
}

TEST (ModKnobLooks, ActiveAndInactiveFlatKnob)
{
    LookBench<ZelCLAF_FxKnobFlat> b (40, 100, "Gate");
    colourKnob (b);
    const auto geo = b.look->geometryFor (40, 100);
    const auto c = geo.centre;
    const float R = geo.radius;
    const juce::Point<int> onPointer (juce::roundToInt (c.x), juce::roundToInt (c.y - 0.3f * R));

    // Active: pointer up at 0.5, a ring of slot 1 from the pointer clockwise.
    b.slider.getProperties().set ("Mod1", 0.25);
    auto img = b.draw();
    EXPECT_TRUE (near (img.getPixelAt (onPointer.x, onPointer.y), juce::Colour (0xffd4d4cc), 20));
    EXPECT_TRUE (near (pixelAtAngle (img, c, 0.9f * R, (float) (2.2 * pi)), red, 40));
    EXPECT_FALSE (near (pixelAtAngle (img, c, 0.9f * R, (float) (1.8 * pi)), red, 40));
    EXPECT_TRUE (near (img.getPixelAt (1, 1), background, 0));

    // A slot with a depth and no source draws in a transparent colour: nothing shows.
    b.slider.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0x0000a1e9));
    img = b.draw();
    EXPECT_FALSE (near (pixelAtAngle (img, c, 0.9f * R, (float) (2.2 * pi)), juce::Colour (0xff00a1e9), 60));

    // Inactive: a dark disc, no pointer, no rings.
    for (const bool disable : { true, false })
    {
        b.slider.setEnabled (! disable);
        b.slider.setName (disable ? "Gate" : "----");
        b.slider.setColour (juce::Slider::textBoxHighlightColourId, red);
        img = b.draw();
        EXPECT_TRUE (near (img.getPixelAt (onPointer.x, onPointer.y), background.darker (0.7f), 2));
        EXPECT_FALSE (near (pixelAtAngle (img, c, 0.9f * R, (float) (2.2 * pi)), red, 40));
    }
}

TEST (ModKnobLooks, BipolarMarksAndTheResetKnob)
{
    // Flat: centre mark and marks only while active.
    LookBench<ZelCLAF_FxKnobFlat> flat (40, 100, "Shuffle");
    colourKnob (flat);
    const auto geo = flat.look->geometryFor (40, 100);
    const juce::Rectangle<int> markBand (0, 0, 40, (int) std::ceil (0.09f * geo.box.getHeight()));
    const juce::Colour text (0xffafafaf);
    EXPECT_GT (countNear (flat.draw(), markBand, text, 60), 0);
    flat.slider.setEnabled (false);
    EXPECT_EQ (countNear (flat.draw(), markBand, text, 60), 0);

    // Sequencer control: in every state.
    LookBench<ZelCLAF_SeqCtrlKnob> seq (40, 100, "Shuffle");
    colourKnob (seq);
    seq.slider.setEnabled (false);
    const auto img = seq.draw();
    EXPECT_GT (inkIn (img, { 0, 0, 40, (int) (0.09f * seq.look->geometryFor (40, 100).box.getHeight()) }), 0);

    // "Reset" shows no pointer, other knobs do.
    LookBench<ZelCLAF_SeqCtrlKnob> reset (40, 100, "Reset");
    colourKnob (reset);
    const auto g2 = reset.look->geometryFor (40, 100);
    const juce::Point<int> onPointer (juce::roundToInt (g2.centre.x), juce::roundToInt (g2.centre.y - 0.72f * g2.radius));
    EXPECT_EQ (reset.draw().getPixelAt (onPointer.x, onPointer.y).getAlpha(), 0);
    reset.slider.setName ("Start");
    EXPECT_GT (reset.draw().getPixelAt (onPointer.x, onPointer.y).getAlpha(), 0);
}

TEST (ModKnobLooks, ALongNameKeepsClearOfTheBipolarMarks)
{
    // On a narrow knob "P-Shift" is wider than the room between "-" and "+".
    const struct
    {
        int w, h;
    } sizes[] = { { 44, 56 }, { 40, 50 }, { 60, 72 } };

    for (const auto& size : sizes)
    {
        LookBench<ZelCLAF_SeqCtrlKnob> b (size.w, size.h, "P-Shift");
        colourKnob (b);
        const auto img = b.draw();
        const auto geo = b.look->geometryFor (size.w, size.h);
        const int top = juce::jmax (geo.labelTop, (int) (0.73f * (float) size.h));
        const int bottom = juce::jmin (geo.labelTop + geo.labelHeight, (int) (0.9f * (float) size.h));
        ASSERT_LT (top, bottom);

        // The ink columns of the rows that hold both the name and the marks.
        std::vector<bool> inked ((size_t) size.w, false);
        for (int x = 0; x < size.w; ++x)
            inked[(size_t) x] = inkIn (img, { x, top, 1, bottom - top }) > 0;

        const int first = (int) (std::find (inked.begin(), inked.end(), true) - inked.begin());
        const int last = size.w - 1 - (int) (std::find (inked.rbegin(), inked.rend(), true) - inked.rbegin());
        ASSERT_LT (first, last);
        int leftRun = first, rightRun = last;
        while (leftRun < size.w && inked[(size_t) leftRun])
            ++leftRun;
        while (rightRun >= 0 && inked[(size_t) rightRun])
            --rightRun;

        // Each mark stands alone: its run of ink is no wider than the mark.
        const juce::Font markFont ("Bold", (float) ((int) (0.9f * (float) size.h) - (int) (0.73f * (float) size.h)) * 1.2f,
                                   juce::Font::bold);
        const auto text = juce::String (size.w) + " x " + juce::String (size.h);
        EXPECT_LE ((float) (leftRun - first), markFont.getStringWidthFloat ("-") + 1.0f) << text;
        EXPECT_LE ((float) (last - rightRun), markFont.getStringWidthFloat ("+") + 1.0f) << text;
        // And the name is drawn between them.
        EXPECT_GT (inkIn (img, { leftRun, top, rightRun - leftRun, bottom - top }), 0) << text;
    }
}

TEST (ModKnobLooks, StepPitchDisc)
{
    LookBench<ZelCLAF_NoLabelKnob> b (40, 40, "Pitch");
    colourKnob (b);
    const auto geo = b.look->geometryFor (40, 40);
    // Between the cap (0.527 R) and the disc's edge (0.62 R), near the top (least shadow) beside the pointer.
    const auto discPixel = [&] { return pixelAtAngle (b.draw(), geo.centre, 0.6f * geo.radius, 0.35f); };

    // The disc takes the owner's colour (under the cap's shadow, so compared by channel).
    b.slider.getProperties().set ("thumbbgcolor", "ff00c000");
    const auto green = discPixel();
    b.slider.getProperties().set ("thumbbgcolor", "ffc00000");
    const auto red = discPixel();
    EXPECT_GT ((int) green.getGreen(), (int) red.getGreen() + 30);
    EXPECT_GT ((int) red.getRed(), (int) green.getRed() + 30);

    b.slider.setEnabled (false);
    EXPECT_TRUE (near (discPixel(), background.darker (0.7f), 2));
    // No label: nothing below the box.
    EXPECT_EQ (inkIn (b.draw(), { 0, 38, 40, 2 }), 0);
}

TEST (HexaKnobLook, ArcsTicksPointerAndName)
{
    juce::SharedResourcePointer<ZelCLAF_HexaKnob> hexa;
    EXPECT_NEAR (hexa->arcEnd (2.0 * pi, 0.5), 2.55 * pi, 1e-9);
    EXPECT_NEAR (hexa->arcEnd (2.0 * pi, -0.5), 1.45 * pi, 1e-9);
    EXPECT_NEAR (hexa->arcEnd (2.0 * pi, 0.1), 2.16 * pi, 1e-9);

    LookBench<ZelCLAF_HexaKnob> b (60, 60, "Pitch");
    colourKnob (b);
    b.slider.setRotaryParameters (1.45f * (float) pi, 2.55f * (float) pi, true);
    const float R = 0.485f * 60.0f;
    const juce::Point<float> c (30.0f, 30.0f);

    // No text without the property; the ticks sit at both ends of the range.
    auto img = b.draw();
    EXPECT_EQ (inkIn (img, { 15, 38, 30, 22 }), 0);
    const juce::Colour tick (0xffeaeae1);
    for (const float end : { 1.45f, 2.55f })
    {
        const float a = end * (float) pi + 0.03f;
        const juce::Point<int> at (juce::roundToInt (c.x + 0.975f * R * std::sin (a)), juce::roundToInt (c.y - 0.975f * R * std::cos (a)));
        EXPECT_GT (inkIn (img, { at.x - 1, at.y - 1, 3, 3 }), 0) << end;
    }

    // The arc of slot 1 stops at the end of the range.
    b.slider.getProperties().set ("Mod1", 0.5);
    img = b.draw();
    EXPECT_TRUE (near (pixelAtAngle (img, c, 0.81f * R, 2.4f * (float) pi), red, 40));
    EXPECT_FALSE (near (pixelAtAngle (img, c, 0.81f * R, 2.7f * (float) pi), red, 40));

    // The note name only while the property exists, dimmed when disabled, with no pointer.
    b.slider.getProperties().set ("Pitch", "F#");
    EXPECT_GT (countNear (b.draw(), { 15, 30, 30, 30 }, juce::Colour (0xffafafaf), 10), 0);
    b.slider.setEnabled (false);
    img = b.draw();
    EXPECT_EQ (countNear (img, { 15, 30, 30, 30 }, juce::Colour (0xffafafaf), 10), 0);
    EXPECT_FALSE (near (pixelAtAngle (img, c, 0.85f * R, 2.0f * (float) pi), tick, 60));
    EXPECT_FALSE (near (pixelAtAngle (img, c, 0.81f * R, 2.4f * (float) pi), red, 40));
}
