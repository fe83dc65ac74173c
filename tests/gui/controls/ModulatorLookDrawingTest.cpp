/*
 * Paints sliders and buttons through their look-and-feel classes into small images and checks the
 * result: single pixels, counts of pixels near a colour, and the rectangles and angles of the
 * geometry helpers. A bench pairs one component with one look. The tests give it colours that are
 * easy to tell apart, set a value, name, suffix or state, and draw. An image is a snapshot, so a
 * change of state shows only after another draw.
 */
#include "LookTestSupport.h"

#include "gui/controls/LinearSliderLookAndFeels.h"
#include "gui/controls/MacroFlatKnobLookAndFeels.h"
#include "gui/controls/ModFlatButtonLookAndFeels.h"
#include "gui/controls/ModSliderLookAndFeels.h"
#include "gui/controls/ModTypeUnitButtonLookAndFeels.h"
#include "gui/controls/StepLfoControlLookAndFeels.h"

using namespace zqtest;

namespace
{
constexpr float piF = juce::MathConstants<float>::pi;
const juce::Colour lookBackground (0xff203040), track (0xffff8000), thumb (0xff00ff00);

const SliderColours sliderColours { lookBackground, juce::Colours::grey, thumb, juce::Colours::white, juce::Colours::white,
                                    track, juce::Colours::black };

// A linear slider of the look, drawn at a value.
template <class Look>
juce::Image drawLinear (LookBench<Look>& b, juce::Slider::SliderStyle style, double min, double max, double value)
{
    b.slider.setSliderStyle (style);
    // The range goes in before the value, because a slider limits a new value to its range: the
    // octave slider's -2 would not survive a range starting at 0.
    b.slider.setRange (min, max);
    b.slider.setValue (value, juce::dontSendNotification);
    return b.draw();
}
} // namespace

TEST (MacroAndFlatKnobs, GeometryAndRings)
{
    juce::SharedResourcePointer<ZelCLAF_MacroKnob> macro;
    const auto g = macro->geometryFor (40, 20, 40);
    EXPECT_EQ (g.frame.getHeight(), 14.0f);
    EXPECT_EQ (g.radius, 7.0f);

    juce::SharedResourcePointer<ZelCLAF_FlatKnob> flat;
    // The frame is a square taken from the shorter side: 40 less 2 at each edge leaves 36.
    EXPECT_EQ (flat->geometryFor (60, 40, 60).frame, juce::Rectangle<float> (2, 2, 36, 36));
    // Wider than tall: the label band shrinks to about 5 % of the height.
    EXPECT_EQ (ZelCLAF_FlatKnob::labelArea (60, 40), juce::Rectangle<int> (0, 38, 40, 1));
    EXPECT_EQ (ZelCLAF_FlatKnob::labelArea (40, 60), juce::Rectangle<int> (0, 38, 40, 21));

    struct RingCase
    {
        const char* name;
        float pos;
        bool ring;
        double from, to;
    };
    // A position maps to 1.2 pi plus 1.6 pi times the position: 0.3 gives 1.68 pi, 0.7 gives 2.32
    // pi and the middle is 2 pi. The Shuffle ring runs between the value and the middle but stops
    // 0.03 pi short of it, at 6.18894 or 6.37743. At 0.49 the angle is 1.984 pi, inside that gap,
    // so there is no ring.
    const float theta3 = 1.2f * piF + 0.3f * 1.6f * piF, theta7 = 1.2f * piF + 0.7f * 1.6f * piF;
    const RingCase cases[] = { { "Rate", 0.3f, true, 1.2 * piF, theta3 },     { "Type", 0.3f, false, 0, 0 },
                               { "Shuffle", 0.3f, true, theta3, 6.1889377 }, { "Shuffle", 0.7f, true, 6.3774333, theta7 },
                               { "Shuffle", 0.5f, false, 0, 0 },             { "Shuffle", 0.49f, false, 0, 0 } };
    for (const auto& c : cases)
    {
        double from = 0, to = 0;
        const float theta = 1.2f * piF + c.pos * 1.6f * piF;
        EXPECT_EQ (flat->valueRing (c.name, c.pos, theta, from, to), c.ring) << c.name << c.pos;
        if (c.ring)
        {
            EXPECT_NEAR (from, c.from, 1e-5) << c.name << c.pos;
            EXPECT_NEAR (to, c.to, 1e-5) << c.name << c.pos;
        }
    }
}

TEST (MacroAndFlatKnobs, InactiveKnobsShowNoValueNorPointer)
{
    LookBench<ZelCLAF_MacroKnob> b (40, 60, "Macro 1");
    sliderColours.applyTo (b.slider);
    // At the top value the sweep ends at 2.8 pi, so the ring is lit at the 2.2 pi sampled below.
    b.slider.setValue (1.0, juce::dontSendNotification);
    const auto geo = b.look->geometryFor (40, 60, 40);
    const float r = 0.95f * geo.radius;
    // The value ring at 2.2 pi (bright) and the pointer at 0.4 R towards 2.8 pi.
    auto ring = [&] (const juce::Image& img) { return pixelAtAngle (img, geo.centre, r, 2.2f * piF); };
    auto pointer = [&] (const juce::Image& img) { return pixelAtAngle (img, geo.centre, 0.4f * geo.radius, 2.8f * piF); };

    auto img = b.draw();
    EXPECT_TRUE (near (ring (img), track.brighter (0.1f), 30));
    EXPECT_TRUE (near (pointer (img), track, 30));

    // Two separate causes of an inactive knob: the first pass disables it under its normal name,
    // the second enables it again but names it "----". Each must hide the ring and the pointer on
    // its own.
    for (const bool disable : { true, false })
    {
        b.slider.setEnabled (! disable);
        b.slider.setName (disable ? "Macro 1" : "----");
        img = b.draw();
        EXPECT_FALSE (near (ring (img), track.brighter (0.1f), 60));
        EXPECT_TRUE (near (pointer (img), lookBackground, 2));
        // The label still shows, dimmed.
        EXPECT_GT (countNear (img, { 0, 42, 40, 18 }, lookBackground, 2), 0);
        // Some background, but fewer than all 40 * 18 = 720 pixels of it, means that something is
        // drawn in the label strip.
        EXPECT_LT (countNear (img, { 0, 42, 40, 18 }, lookBackground, 2), 40 * 18);
    }
}

TEST (LinearSliders, OctaveBoxesThumbsAndMarks)
{
    LookBench<ZelCLAF_OctSlider> oct (100, 10);
    sliderColours.applyTo (oct.slider);
    // The box is the value plus 2, rounded down: 0.5 gives 2.5 and box 2, -0.5 gives 1.5 and box
    // 1.
    const std::pair<double, int> selections[] = { { -2.0, 0 }, { 2.0, 4 }, { 0.5, 2 }, { -0.5, 1 } };
    for (const auto& [value, box] : selections)
    {
        const auto img = drawLinear (oct, juce::Slider::LinearHorizontal, -2, 2, value);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ (near (img.getPixelAt (10 + 20 * i, 5), thumb, 0), i == box) << value << " box " << i;
    }

    // The thumb keeps 7 pixels from both ends: 2 is moved to 7, and 99 to 100 - 7 = 93.
    EXPECT_EQ (ZelCLAF_HoriSlider::thumbX (2.0f, 100), 7.0f);
    EXPECT_EQ (ZelCLAF_HoriSlider::thumbX (50.0f, 100), 50.0f);
    EXPECT_EQ (ZelCLAF_HoriSlider::thumbX (99.0f, 100), 93.0f);

    // A disabled width slider: background and groove only.
    LookBench<ZelCLAF_HoriSlider> hori (100, 20);
    sliderColours.applyTo (hori.slider);
    hori.slider.setEnabled (false);
    auto img = drawLinear (hori, juce::Slider::LinearHorizontal, 0, 1, 0.5);
    EXPECT_EQ (countNear (img, { 0, 0, 100, 20 }, thumb, 60), 0);
    EXPECT_EQ (countNear (img, { 0, 0, 100, 20 }, track, 60), 0);
    hori.slider.setEnabled (true);
    img = drawLinear (hori, juce::Slider::LinearHorizontal, 0, 1, 0.5);
    EXPECT_GT (countNear (img, { 0, 0, 100, 20 }, thumb, 60), 0);

    // A multi-slider bar: bright top edge at the value, paler when disabled.
    LookBench<ZelCLAF_MSlider> bar (20, 100);
    sliderColours.applyTo (bar.slider);
    img = drawLinear (bar, juce::Slider::LinearBarVertical, 0, 1, 0.5);
    // A value of 0.5 on a bar 100 high puts its top edge at y = 50; y = 20, read below, lies above
    // the bar.
    const auto edge = img.getPixelAt (10, 50);
    EXPECT_TRUE (near (edge, track.brighter (0.7f), 40)) << edge.toString();
    EXPECT_TRUE (near (img.getPixelAt (10, 20), lookBackground, 40));
    bar.slider.setEnabled (false);
    EXPECT_LT (drawLinear (bar, juce::Slider::LinearBarVertical, 0, 1, 0.5).getPixelAt (10, 50).getRed(), edge.getRed());

    // A Hexa row: a bar in the thumb colour from the value down, over a faint layer.
    LookBench<ZelCLAF_ProbLFO_ProbSlider> row (20, 100);
    sliderColours.applyTo (row.slider);
    img = drawLinear (row, juce::Slider::LinearBarVertical, 0, 1, 0.3);
    EXPECT_TRUE (near (img.getPixelAt (10, 90), thumb, 0));
    EXPECT_FALSE (near (img.getPixelAt (10, 20), thumb, 60));

    // A Step16 pitch slider's first mark runs from the thumb up to the frame's top.
    LookBench<ZelCLAF_Step16StepSlider> step (20, 100);
    sliderColours.applyTo (step.slider);
    step.slider.setColour (juce::Slider::textBoxHighlightColourId, juce::Colours::red);
    // This is the property in which a modulatable knob publishes the depth of its first slot, set
    // by hand here.
    step.slider.getProperties().set ("Mod1", 1.0);
    img = drawLinear (step, juce::Slider::LinearVertical, 0, 1, 0.2);
    // 0.113 * 18 is 2.03, so column 2 is read. From a value of 0.2 a depth of 1 would end past the
    // maximum, and the mark stops at the top: y = 3 and y = 60 are both red.
    const int markX = (int) (0.113f * 18.0f);
    EXPECT_GT (img.getPixelAt (markX, 3).getRed(), 150);
    EXPECT_GT (img.getPixelAt (markX, 60).getRed(), 150);
    step.slider.getProperties().remove ("Mod1");
    img = drawLinear (step, juce::Slider::LinearVertical, 0, 1, 0.2);
    EXPECT_EQ (countNear (img, { 0, 0, 20, 100 }, juce::Colours::red, 60), 0);
}

TEST (ModulatorSliders, WaveStepsAndProbabilityBars)
{
    LookBench<ZelMod2_CLAF_WaveSlider> wave (30, 60);
    sliderColours.applyTo (wave.slider);
    wave.slider.setSliderStyle (juce::Slider::LinearBarVertical);

    struct Case
    {
        const char* suffix;
        double value;
        bool shape;
        bool flatLine;
    };
    // The suffix holds the source number as text. "3" and "12" give a wave, while an empty text,
    // "13" and " 3" with its leading space give an empty path even at 0.8. A known source at value
    // 0 is a case of its own: a flat line, not an empty path.
    const Case cases[] = { { "3", 0.8, true, false },  { "12", 0.5, true, false }, { "3", 0.0, false, true },
                           { "", 0.8, false, false },  { "13", 0.8, false, false }, { " 3", 0.8, false, false } };
    for (const auto& c : cases)
    {
        wave.slider.setTextValueSuffix (c.suffix);
        wave.slider.setValue (c.value, juce::dontSendNotification);
        const auto path = wave.look->shapeFor (wave.slider);
        EXPECT_EQ (! path.isEmpty(), c.shape || c.flatLine) << c.suffix << " " << c.value;
        if (c.flatLine)
        {
            EXPECT_EQ (path.getBounds(), juce::Rectangle<float> (0, 58, 30, 0));
        }
    }

    // The probability bar is empty at its minimum and inset by 10.5 % at its maximum.
    const auto atMin = ZelMod2_CLAF_ProbLFO_ProbSlider::barArea (0, 0, 41, 100, 100.0f);
    // The last argument is the slider position counted from the top, so 100 is the minimum with no
    // height and 0 the full bar.
    EXPECT_EQ (atMin.getHeight(), 0.0f);
    const auto atMax = ZelMod2_CLAF_ProbLFO_ProbSlider::barArea (0, 0, 41, 100, 0.0f);
    // The inset is taken from 41 - 1 = 40: 10.5 % is 4.2, added to a start of 0.5. Both sides
    // together leave 40 - 8.4 = 31.6.
    EXPECT_NEAR (atMax.getX(), 0.5f + 4.2f, 1e-5f);
    EXPECT_NEAR (atMax.getWidth(), 31.6f, 1e-4f);
    EXPECT_EQ (atMax.getHeight(), 100.0f);
}

namespace
{
// A text button with one look and four known colours. White text for off and black for on let a
// test tell from the pixels which text colour was used.
template <class Look>
struct ButtonBench : Styled<Look, juce::TextButton>
{
    explicit ButtonBench (const juce::String& text, int w = 60, int h = 20) : Styled<Look, juce::TextButton> (w, h)
    {
        button.setButtonText (text);
        const std::pair<int, juce::Colour> ids[] = { { juce::TextButton::buttonColourId, lookBackground },
                                                     { juce::TextButton::buttonOnColourId, track },
                                                     { juce::TextButton::textColourOffId, juce::Colours::white },
                                                     { juce::TextButton::textColourOnId, juce::Colours::black } };
        for (const auto& [id, colour] : ids)
            button.setColour (id, colour);
    }

    // Needs this->, because comp comes from a base class that depends on the template argument.
    // The reference is bound before the constructor body uses it.
    juce::TextButton& button = this->comp;
};
} // namespace

TEST (ModulatorButtons, FillsOutlinesAndIcons)
{
    // Type button off: only background and a half-strength outline; the unit button adds a tint.
    ButtonBench<ZelCLAF_ModTypeButton> type ("LFO");
    ButtonBench<ZelCLAF_ModUnitButton> unit ("1");
    const auto typeOff = render (type.button), unitOff = render (unit.button);
    EXPECT_TRUE (near (typeOff.getPixelAt (30, 3), lookBackground, 0));
    EXPECT_FALSE (near (unitOff.getPixelAt (30, 3), lookBackground, 0));
    EXPECT_TRUE (near (typeOff.getPixelAt (30, 0), lookBackground.interpolatedWith (track, 0.5f), 12));

    // Held down, it already shows the on fill, the text keeping its off colour.
    type.button.setState (juce::Button::buttonDown);
    const auto held = render (type.button);
    // The toggle is still off, so the press alone brings this fill: the brightened track at 80 %
    // over the background. The absence of black below shows that the on text colour was not used.
    EXPECT_TRUE (near (held.getPixelAt (3, 10), lookBackground.interpolatedWith (track.brighter (0.1f), 0.8f), 12));
    EXPECT_EQ (countNear (held, { 0, 0, 60, 20 }, juce::Colours::black, 40), 0);

    // Connected on the left: square left corners.
    type.button.setState (juce::Button::buttonNormal);
    type.button.setToggleState (true, juce::dontSendNotification);
    type.button.setConnectedEdges (juce::Button::ConnectedOnLeft);
    const auto joined = render (type.button);
    // At the corner pixel a square corner shows the fill and a rounded one leaves the background,
    // which tells the joined left side from the free right side.
    EXPECT_FALSE (near (joined.getPixelAt (0, 0), lookBackground, 20));
    EXPECT_TRUE (near (joined.getPixelAt (59, 0), lookBackground, 20));

    // Preset buttons: filled when on, an outline when off; "<" is a chevron, not text.
    ButtonBench<ZelMod2_CLAF_PresetButton> preset ("<", 20, 20);
    EXPECT_TRUE (near (render (preset.button).getPixelAt (10, 3), lookBackground, 0));
    preset.button.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (near (render (preset.button).getPixelAt (10, 2), track, 0));

    // A flat button with "sync" in lower case shows the word; "Sync" the metronome.
    ButtonBench<ZelMod2_CLAF_FlatButton> word ("sync", 40, 20), icon ("Sync", 40, 20);
    EXPECT_FALSE (zqtest::sameImage (render (word.button), render (icon.button)));

    // Power and menu buttons draw no text, whatever their text.
    ButtonBench<ZelMod2_CLAF_PowerButton> power ("Power", 20, 20), blank ("", 20, 20);
    EXPECT_TRUE (zqtest::sameImage (render (power.button), render (blank.button)));
    ButtonBench<ZelMod2_CLAF_MenuButton> menu ("Menu", 40, 10), menuBlank ("", 40, 10);
    EXPECT_TRUE (zqtest::sameImage (render (menu.button), render (menuBlank.button)));
    // Its bars stretch across a wide button.
    EXPECT_GT (countNear (render (menu.button), { 0, 0, 40, 10 }, juce::Colours::white, 10), 40);

    // A step's lock: a filled tab when on, an outline at half strength when off.
    ButtonBench<ZelMod2_CLAF_StepLockButton> lock ("", 20, 20);
    // With a tolerance of 0 the half-strength outline does not match the plain track colour, so
    // off counts nothing and on counts the filled tab.
    EXPECT_EQ (countNear (render (lock.button), { 0, 0, 20, 20 }, track, 0), 0);
    lock.button.setToggleState (true, juce::dontSendNotification);
    EXPECT_GT (countNear (render (lock.button), { 0, 0, 20, 20 }, track, 0), 60);
}
