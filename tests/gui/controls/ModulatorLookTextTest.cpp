/*
 * Checks what the modulator looks write and where they put it: number box texts, label fonts, icon
 * areas and menu arrows. The texts follow from a slider's name, suffix and value, so the text
 * tables feed plain sliders to the static text functions without drawing. Some other tests draw
 * first, because a look works out members such as the line width or the halves of a switch while
 * it paints.
 */
#include "LookTestSupport.h"

#include "gui/controls/ModLabelLookAndFeels.h"
#include "gui/controls/ModMenuLookAndFeel.h"
#include "gui/controls/ModNumberBoxLookAndFeels.h"
#include "gui/controls/StepLfoControlLookAndFeels.h"

using namespace zqtest;

namespace
{
struct TextCase
{
    const char* name;
    const char* suffix;
    double value;
    const char* text;
};

juce::String textOf (const TextCase& c, bool second)
{
    juce::Slider s;
    s.setName (c.name);
    // Wide enough for 1.5 and -0.5 to reach the look as they are; a range of 0 to 1 would limit
    // them beforehand.
    s.setRange (-1000.0, 1000.0);
    s.setValue (c.value, juce::dontSendNotification);
    s.setTextValueSuffix (c.suffix);
    return second ? ZelMod2_CLAF_NumbBoxSlider2::valueText (s) : ZelMod2_CLAF_NumbBoxSlider::valueText (s);
}
} // namespace

// The name picks the format. "nosync" rates rise exponentially from 0.01 Hz: half way to 20 Hz is
// 0.01 * sqrt (2000) = 0.447, and half way to the SAH rate's 300 Hz is 0.01 * sqrt (30000) =
// 1.732. With "sync" or no suffix a tempo rate shows, held at the first or last entry when out of
// range. Percentages are cut off, so 0.999 gives 99 %, and Offset is (2 * value - 1) * 100.
// "Depth" and lower-case "rate" have no format and show their name.
TEST (ModulatorNumberBoxes, TextsOfTheFirstLook)
{
    // clang-format off
    const TextCase cases[] = {
        { "Rate", "nosync", 0.0, "0.01Hz" },      { "Rate", "nosync", 0.5, "0.447Hz" },   { "Rate", "nosync", 1.0, "20Hz" },
        { "LFO Rate", "nosync", 0.5, "0.447Hz" }, { "SAH Rate", "nosync", 0.5, "1.732Hz" }, { "SAH Rate", "nosync", 1.0, "300Hz" },
        { "Rate", "sync", 0.0, "16/1" },          { "Rate", "sync", 1.0, "1/64" },        { "Rate", "", 0.5, "1/2T" },
        { "SAH Rate", "sync", 1.5, "1/64" },      { "Rate", "sync", -0.5, "16/1" },
        { "Smth", "", 0.42, "Smth 42%" },         { "Percent", "", 0.999, "99%" },
        { "Offset", "", 0.25, "-50%" },           { "Offset", "", 0.5, "0%" },            { "Offset", "", 1.0, "100%" },
        { "Depth", "", 0.3, "Depth" },            { "rate", "nosync", 0.5, "rate" },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ (textOf (c, false), c.text) << c.name << " " << c.suffix << " " << c.value;
}

// Start and Size show the value plus one; their names end in a space, hence the double space.
// loopSpdHz is exponential: 0.01 * sqrt (1000) = 0.316 half way. stepratemode2 has two parts that
// meet at x1: 0.25 lies half way from 0.1 to 1 and gives 0.55, while the upper part climbs to 20.
// Swing is (2 * value - 1) * 100 in three digits, with a sign except at 0.
TEST (ModulatorNumberBoxes, TextsOfTheSecondLook)
{
    // clang-format off
    const TextCase cases[] = {
        { "Start ", "", 3.0, "Start  4" },          { "Size ", "", 15.0, "Size  16" },
        { "loopSpdHz", "", 0.0, "0.01 Hz" },        { "loopSpdHz", "", 0.5, "0.316 Hz" },  { "loopSpdHz", "", 1.0, "10 Hz" },
        { "stepratemode2", "", 0.0, "x0.1" },       { "stepratemode2", "", 0.5, "x1" },     { "stepratemode2", "", 1.0, "x20" },
        { "stepratemode2", "", 0.25, "x0.55" },
        { "Swing", "", 0.5, "Swg   000%" },         { "Swing", "", 0.75, "Swg   +050%" },   { "Swing", "", 0.0, "Swg   -100%" },
        { "Loop", "", 0.2, "Loop" },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ (textOf (c, true), c.text) << c.name << " " << c.value;

    EXPECT_EQ (ZelMod2_CLAF_NumbBoxSlider2::pointHeightFactor ("Swing"), 0.68f);
    EXPECT_EQ (ZelMod2_CLAF_NumbBoxSlider2::pointHeightFactor ("stepratemode2"), 0.6f);
    EXPECT_EQ (ZelMod2_CLAF_NumbBoxSlider2::pointHeightFactor ("Other"), 0.65f);
}

TEST (ModulatorNumberBoxes, TheFrameFollowsEachBox)
{
    // The second look keeps one frame path, rescaled to each box it draws: each gets its corners.
    LookBench<ZelMod2_CLAF_NumbBoxSlider2> wide (100, 20, "Swing"), narrow (30, 40, "Loop");
    for (auto* s : { &wide.slider, &narrow.slider })
    {
        s->setColour (juce::Slider::backgroundColourId, juce::Colours::black);
        s->setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::white);
    }
    // The second round draws the wide box after the narrow one, so the shared path has to change
    // back as well.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_GT (countNear (wide.draw(), { 96, 0, 4, 3 }, juce::Colour (0xff666666), 40), 0);
        EXPECT_GT (countNear (narrow.draw(), { 26, 37, 4, 3 }, juce::Colour (0xff666666), 40), 0);
    }
}

TEST (ModulatorLabels, WaveformIconAreaAndChoice)
{
    Styled<ZelMod2_CLAF_WaveformLabel, juce::Label> label (80, 50);
    auto& look = label.look;
    EXPECT_EQ (ZelMod2_CLAF_WaveformLabel::iconArea (80, 50), juce::Rectangle<int> (10, 10, 60, 30));
    EXPECT_EQ (ZelMod2_CLAF_WaveformLabel::iconArea (20, 4), juce::Rectangle<int> (0, 0, 20, 4));
    EXPECT_EQ (look->iconIndexFor ("UpDown"), 5);
    EXPECT_EQ (look->iconIndexFor ("Rnd"), 7);
    // Index 0 is also the fallback: the lookup minds case, and a text it does not know ends there.
    EXPECT_EQ (look->iconIndexFor ("rnd"), 0);
    EXPECT_EQ (look->iconIndexFor (""), 0);

    // 50 high: a 3.6-pixel line; 4 high: 1 pixel.
    label.comp.setText ("Tri", juce::dontSendNotification);
    label.draw();
    EXPECT_NEAR (look->strokeWidth, 3.6f, 1e-5f);
    label.comp.setSize (20, 4);
    label.draw();
    EXPECT_EQ (look->strokeWidth, 1.0f);

    // A step lamp shows no text, only its patch and frame.
    Styled<ZelMod2_CLAF_StepLedLabel, juce::Label> lamp (30, 30);
    lamp.comp.setText ("1", juce::dontSendNotification);
    lamp.comp.setColour (juce::Label::backgroundColourId, juce::Colours::red);
    lamp.comp.setColour (juce::Label::textColourId, juce::Colours::white);
    // Leaves out the one-pixel frame. Each pixel inside must be exactly red, so a single stroke of
    // the white "1" would fail.
    EXPECT_EQ (countNear (lamp.draw(), { 1, 1, 28, 28 }, juce::Colours::red, 0), 28 * 28);
}

TEST (ModulatorMenus, ComboBoxTextAndPopupItemFonts)
{
    Styled<ZelMod2_CLAF_FlatMenu, juce::ComboBox> styled (100, 20);
    auto& menu = styled.look;
    auto& box = styled.comp;
    juce::Label label;
    menu->positionComboBoxText (box, label);
    // The 20 pixels on the right stay free for the arrow, the same area that is passed to
    // drawComboBox below.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 1, 80, 19));
    EXPECT_NEAR (label.getFont().getHeightInPoints(), 13.0f, 0.01f);
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centredLeft);

    EXPECT_EQ (ZelMod2_CLAF_FlatMenu::itemFont (24).getHeight(), 18.0f);
    EXPECT_NEAR (ZelMod2_CLAF_FlatMenu::itemFont (10).getHeight(), 8.0f / 1.2f, 1e-4f);

    // The step rate menu: the text centred over the whole tab.
    juce::SharedResourcePointer<ZelMod2_CLAF_StepLfoFlatMenu> stepMenu;
    stepMenu->positionComboBoxText (box, label);
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 1, 98, 18));
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centred);

    // The double arrow: 60 % of the text colour's alpha, 30 % when disabled.
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::black);
    box.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    // Over black, the red channel of a white arrow shows its alpha directly: 0.6 * 255 = 153 and
    // 0.3 * 255 = 76.5. A fresh image for each call keeps the first arrow out of the second
    // reading.
    auto arrowPixel = [&]
    {
        juce::Image img (juce::Image::ARGB, 100, 20, true);
        juce::Graphics g (img);
        menu->drawComboBox (g, 100, 20, false, 80, 0, 20, 20, box);
        return img.getPixelAt (90, 6);
    };
    EXPECT_NEAR (arrowPixel().getRed(), 153, 3);
    box.setEnabled (false);
    EXPECT_NEAR (arrowPixel().getRed(), 77, 3);
}

TEST (StepLfoControls, RateSwitchHalvesAndWaveAreas)
{
    Styled<ZelMod2_CLAF_StepRateModeButton, juce::TextButton> rate (40, 20);
    rate.draw();
    // The halves are stored by draw, so it has to run before they are read.
    EXPECT_EQ (rate.look->segmentBounds[0].getWidth(), 19);
    EXPECT_EQ (rate.look->segmentBounds[1].getX(), 20);

    // Too small: no halves drawn, the last ones kept.
    rate.comp.setSize (2, 20);
    rate.draw();
    EXPECT_EQ (rate.look->segmentBounds[1].getX(), 20);

    // "Bias" is flatter than the other waves.
    EXPECT_EQ (ZelMod2_CLAF_SLfoButton2::waveArea ("Bias", 60, 20), juce::Rectangle<int> (2, 5, 37, 10));
    EXPECT_EQ (ZelMod2_CLAF_SLfoButton2::waveArea ("Sin", 60, 20), juce::Rectangle<int> (8, 8, 25, 4));

    // Tabs of different sizes drawn one after the other each get their own shape.
    CutCornerTab tab;
    ASSERT_TRUE (tab.fitTo (40, 10));
    EXPECT_EQ (tab.path.getBounds(), juce::Rectangle<float> (0, 0, 40, 10));
    ASSERT_TRUE (tab.fitTo (20, 30));
    EXPECT_EQ (tab.path.getBounds(), juce::Rectangle<float> (0, 0, 20, 30));
    // A width of zero is refused and the path keeps its last fit, so only the return value tells
    // that the shape does not match the size asked for.
    EXPECT_FALSE (tab.fitTo (0, 30));
    EXPECT_EQ (tab.path.getBounds(), juce::Rectangle<float> (0, 0, 20, 30));
}
