/*
 * Checks a slider that picks an octave from -2 to 2 through five equal boxes. The fixture binds it
 * to seq_oct1, so a mouse event sent to the slider is checked through the parameter it ends up
 * writing. Tests without the fixture use a bare slider for box geometry, clamping and the state
 * before layout.
 */
#include "SequencerTestSupport.h"

#include "gui/sequencers/OctSlider.h"

using namespace zqtest;

namespace
{
struct OctSliderFixture : EditorFixture
{
    void SetUp() override
    {
        EditorFixture::SetUp();
        editor->addAndMakeVisible (slider);
        slider.setBounds (10, 10, 100, 20);
        // The attachment also gives the slider the parameter's range and current value, so no
        // setRange is needed here.
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state(), "seq_oct1", slider);
        slider.parameterId = "seq_oct1";
    }

    void TearDown() override
    {
        // The attachment unregisters from both the slider and the parameter state when destroyed,
        // so it goes while both still exist.
        attachment.reset();
        editor->removeChildComponent (&slider);
        EditorFixture::TearDown();
    }

    OctSlider slider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
};
} // namespace

TEST_F (OctSliderFixture, ALeftPressInAFifthSelectsThatOctaveAndDragsChangeNothing)
{
    // At 100 px wide each box spans 20 px: x 30 falls in box 1, and box 1 minus 2 gives octave -1.
    const std::pair<float, float> presses[] = { { 50.0f, 0.0f }, { 5.0f, -2.0f }, { 95.0f, 2.0f },
                                                { 30.0f, -1.0f }, { 70.0f, 1.0f }, { 99.5f, 2.0f } };

    for (auto [x, octave] : presses)
    {
        slider.mouseDown (mouseAt (slider, { x, 10.0f }, leftButton));
        EXPECT_EQ (param ("seq_oct1"), octave) << x;
    }

    slider.mouseDown (mouseAt (slider, { 50.0f, 10.0f }, leftButton));
    // The drag ends over the box for octave 2, yet the value stays at the 0 picked by the press.
    slider.mouseDrag (mouseAt (slider, { 95.0f, 10.0f }, leftButton, { 50.0f, 10.0f }, true));
    slider.mouseUp (mouseAt (slider, { 95.0f, 10.0f }, {}));
    EXPECT_EQ (param ("seq_oct1"), 0.0f);

    // Outside the boxes (below the slider) nothing is selected.
    slider.mouseDown (mouseAt (slider, { 95.0f, 25.0f }, leftButton));
    EXPECT_EQ (param ("seq_oct1"), 0.0f);
}

TEST_F (OctSliderFixture, TheWheelStepsTheValueLikeAPlainSlider)
{
    juce::MouseWheelDetails up { 0.0f, 1.0f, false, false, false };
    slider.mouseWheelMove (mouseAt (slider, { 50.0f, 10.0f }, {}), up);
    EXPECT_EQ (param ("seq_oct1"), 1.0f);
}

TEST (OctSlider, OuterBoxesAreDrawnShorterTowardTheEdgesAndTheValueIsClampedToABox)
{
    OctSlider slider;
    slider.setBounds (0, 0, 100, 20);

    // Each box away from the centre loses 2 px at top and bottom, so box 0 runs from y 4 to 16.
    const float tops[] = { 4.0f, 2.0f, 0.0f, 2.0f, 4.0f };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ (slider.drawnBox (i).getY(), tops[i]) << i;
        EXPECT_FLOAT_EQ (slider.drawnBox (i).getBottom(), 20.0f - tops[i]) << i;
        EXPECT_FLOAT_EQ (slider.drawnBox (i).getX(), 20.0f * (float) i + 0.5f);
    }

    // The box is the value plus 2, held to 0..4: 1 gives 3, while 9 would give 11 and ends at 4.
    EXPECT_EQ (OctSlider::selectedBox (-7.0), 0);
    EXPECT_EQ (OctSlider::selectedBox (-2.0), 0);
    EXPECT_EQ (OctSlider::selectedBox (1.0), 3);
    EXPECT_EQ (OctSlider::selectedBox (9.0), 4);
}

TEST (OctSlider, BeforeItsFirstLayoutAPressSelectsNothing)
{
    // Without setBounds the slider has zero size, so there is no box width to divide the press
    // position by.
    OctSlider slider;
    slider.setRange (-2.0, 2.0, 1.0);
    slider.setValue (1.0);
    slider.mouseDown (mouseAt (slider, { 1.0f, 1.0f }, leftButton));
    EXPECT_EQ (slider.getValue(), 1.0);
}

TEST_F (OctSliderFixture, HoverOutlinesTheBoxUnderThePointerInTheDimmedThumbColour)
{
    slider.setColour (juce::Slider::backgroundColourId, juce::Colours::black);
    slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xff30c090));
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::black);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::grey);
    // Unbound, the slider can move to -2 without touching the parameter, which puts the selected
    // box far from hovered box 3.
    attachment.reset();
    slider.setValue (-2.0);

    slider.mouseEnter (mouseAt (slider, { 70.0f, 10.0f }, {}));
    EXPECT_EQ (slider.hoveredZone, 3);

    const auto image = slider.createComponentSnapshot (slider.getLocalBounds(), false, 1.0f);
    // The outline's top edge over box 3 (x 60..80), above its inset box, on black.
    const auto edge = image.getPixelAt (70, 0);
    // Red 0x30 is 48, dimmed to 32, then blended at alpha 178 over black to 22; green goes 192,
    // 128, 89.
    EXPECT_NEAR (edge.getRed(), (int) (0x30 * 0.6666667f) * 178 / 255, 3);
    EXPECT_NEAR (edge.getGreen(), (int) (0xc0 * 0.6666667f) * 178 / 255, 3);

    EXPECT_EQ (image.getPixelAt (30, 0), juce::Colour (0xff000000)) << "no outline over box 1";

    slider.mouseExit (mouseAt (slider, { 120.0f, 10.0f }, {}));
    EXPECT_EQ (slider.hoveredZone, -1);
    EXPECT_FALSE (slider.hovering);
}

TEST_F (OctSliderFixture, ARightPressOpensTheLearnMenuForItsParameter)
{
    MenuCapture menus;
    {
        HeldButtons held (rightButton);
        slider.mouseDown (mouseAt (slider, { 50.0f, 10.0f }, rightButton));
    }

    ASSERT_TRUE (menus.opened());
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 4u);
    EXPECT_EQ (items[0].text, "Midi Learn");
    EXPECT_EQ (items[1].text, "Midi UnLearn");
    EXPECT_TRUE (items[2].separator);
    EXPECT_EQ (items[3].text, "Assigned CC: --");
    EXPECT_FALSE (items[3].enabled);
    EXPECT_EQ (param ("seq_oct1"), 0.0f);
}
