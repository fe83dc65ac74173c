/*
 * Checks the number box looks in two ways. Value texts, font factors and step texts are compared
 * by calling static functions with plain values, so nothing is painted. Painting is checked by
 * drawing a slider through LookBench and counting the pixels of a region that lie near a colour. A
 * tolerance of 0 asks for the exact colour, while larger ones let the blended edges of text and
 * arrows count.
 */
#include "LookTestSupport.h"

#include "gui/controls/NumberBoxLookAndFeels.h"

using namespace zqtest;

TEST (NumberBoxLooks, ValueTextsByName)
{
    // The texts cut off decimals and don't round: 0.5 * 127 = 63.5 gives "63", and 0.999 gives
    // "99%". Positive octaves and shifts get a plus sign, zero gets none. Names are
    // case-sensitive, so "velo" gets the percent text of an unknown name.
    struct Case
    {
        const char* name;
        float value;
        const char* text;
        float factor;
    };
    // clang-format off
    const Case cases[] = {
        { "Velo", 1.0f, "127", 0.7f },      { "Velo", 0.5f, "63", 0.7f },
        { "Gate", 0.25f, "25%", 0.7f },     { "Gate", 0.999f, "99%", 0.7f },
        { "Oct", 0.5f, "0", 0.79f },        { "Oct", 1.0f, "+1", 0.79f },    { "Oct", -2.0f, "-2", 0.79f },
        { "PitchShift", -3.0f, "-3st", 0.6f }, { "PitchShift", 0.0f, "0st", 0.6f }, { "PitchShift", 7.0f, "+7st", 0.6f },
        { "VeloRatio", 0.5f, "x50", 0.6f }, { "Range", 0.75f, "75", 0.6f },
        { "Other", 0.5f, "50%", 0.6f },     { "velo", 1.0f, "100%", 0.6f },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        juce::Slider s;
        s.setName (c.name);
        EXPECT_EQ (ZelCLAF_NumbBoxSliderNoLabel::valueText (s, c.value), c.text) << c.name << " " << c.value;
        EXPECT_EQ (ZelCLAF_NumbBoxSliderNoLabel::fontFactor (c.name), c.factor) << c.name;
    }

    // These names show the slider's own text.
    for (const char* name : { "Clock", "Chainer Size", "Chainer StepInc", "RecLeng" })
    {
        juce::Slider s;
        s.setName (name);
        s.setRange (0, 128, 1);
        s.setValue (4);
        // The " Bar" ending comes from this function alone, so the check passes only if the look
        // asks the slider for its text.
        s.textFromValueFunction = [] (double v) { return juce::String ((int) v) + " Bar"; };
        EXPECT_EQ (ZelCLAF_NumbBoxSliderNoLabel::valueText (s, 4.0f), "4 Bar") << name;
    }

    // The step is cut to a whole number and counted from 1: 10.9 becomes 10 and shows "11". From
    // 11 upwards the text stays at "12".
    const std::pair<double, const char*> steps[] = { { 0, "1" }, { 10.9, "11" }, { 11, "12" }, { 40, "12" } };
    for (const auto& s : steps)
        EXPECT_EQ (ZelCLAF_ChainerStepNumbBoxSliderl::stepText (s.first), s.second);

    // Percentages are padded to three digits: 0.004 is 0.4 percent and shows "000 %".
    const std::pair<double, const char*> smooth[] = { { 0.004, "000 %" }, { 0.5, "050 %" }, { 1.0, "100 %" } };
    for (const auto& s : smooth)
        EXPECT_EQ (ZelCLAF_SmthSlider::valueText (s.first), s.second);
}

TEST (NumberBoxLooks, DisabledBoxesAndBars)
{
    const juce::Colour background (0xff406080);

    LookBench<ZelCLAF_NumbBoxSliderNoLabel> box (40, 20, "Velo");
    box.slider.setColour (juce::Slider::backgroundColourId, background);
    box.slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    box.slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::black);
    box.slider.setValue (1.0);
    EXPECT_GT (countNear (box.draw(), { 2, 2, 36, 16 }, juce::Colours::white, 40), 0);

    // Disabled: the inner box in the background darker by 0.2, or the property's
    // colour, with the value dimmed on it.
    box.slider.setEnabled (false);
    auto img = box.draw();
    const auto shade = background.darker (0.2f);
    // Pixel (2, 2) lies in the inner box and pixel (0, 0) outside it, so the darker shade must not
    // reach the corner.
    EXPECT_TRUE (near (img.getPixelAt (2, 2), shade, 0));
    EXPECT_TRUE (near (img.getPixelAt (0, 0), background, 0));
    EXPECT_EQ (countNear (img, { 0, 0, 40, 20 }, juce::Colours::white, 40), 0);
    EXPECT_GT (countNear (img, { 2, 2, 36, 16 }, shade.interpolatedWith (juce::Colours::white, 0.35f), 12), 0);
    // The property is a string of hex digits with alpha first, and it replaces the derived shade.
    box.slider.getProperties().set ("unenableboxcolor", "ff112233");
    EXPECT_TRUE (near (box.draw().getPixelAt (2, 2), juce::Colour (0xff112233), 0));

    // The effect units' boxes keep their value when their unit is off.
    LookBench<ZelCLAF_MinMaxNumbBoxSlider> unitBox (40, 20, "Min");
    unitBox.slider.setColour (juce::Slider::backgroundColourId, background);
    unitBox.slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::black);
    unitBox.slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    unitBox.slider.setValue (0.5);
    EXPECT_GT (countNear (unitBox.draw(), { 2, 2, 36, 16 }, juce::Colours::white, 40), 0);
    unitBox.slider.setEnabled (false);
    const auto dimmed = juce::Colours::black.interpolatedWith (juce::Colours::white, 0.35f);
    EXPECT_GT (countNear (unitBox.draw(), { 2, 2, 36, 16 }, dimmed, 16), 0);

    // The probability bar: as long as the value, nothing at 0 or when disabled.
    LookBench<ZelCLAF_ProbSlider> bar (102, 10);
    bar.slider.setColour (juce::Slider::backgroundColourId, background);
    bar.slider.setColour (juce::Slider::trackColourId, juce::Colours::orange);
    for (const double v : { 0.0, 0.5, 1.0 })
    {
        bar.slider.setValue (v);
        // One row of pixels is counted, so the count is the bar's length. Of the 102 pixels of
        // width, 100 stand for the value: 0.5 gives 50.
        EXPECT_EQ (countNear (bar.draw(), { 0, 5, 102, 1 }, juce::Colours::orange, 0), (int) (100 * v)) << v;
    }
    // The value is still 1.0 from the last round, so an enabled bar would be full here.
    bar.slider.setEnabled (false);
    EXPECT_EQ (countNear (bar.draw(), { 0, 0, 102, 10 }, juce::Colours::orange, 0), 0);
}

TEST (NumberBoxLooks, ChainerOutlineFollowsEachBox)
{
    LookBench<ZelCLAF_ChainerStepNumbBoxSliderl> big (60, 30), small (20, 10);
    for (auto* b : { &big.slider, &small.slider })
    {
        b->setColour (juce::Slider::backgroundColourId, juce::Colours::black);
        b->setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::white);
    }
    // Drawn one after the other, each box gets its own arrow: its tip at its own right edge.
    for (int round = 0; round < 2; ++round)
    {
        const auto a = big.draw(), b = small.draw();
        EXPECT_GT (countNear (a, { 56, 13, 3, 4 }, juce::Colours::white, 120), 0);
        EXPECT_GT (countNear (b, { 17, 3, 2, 4 }, juce::Colours::white, 160), 0);
    }
    // Two pixels wide: only the background.
    LookBench<ZelCLAF_ChainerStepNumbBoxSliderl> thin (2, 10);
    thin.slider.setColour (juce::Slider::backgroundColourId, juce::Colours::black);
    // All 2 * 10 = 20 pixels must have the background colour.
    EXPECT_EQ (countNear (thin.draw(), { 0, 0, 2, 10 }, juce::Colours::black, 0), 20);
}
