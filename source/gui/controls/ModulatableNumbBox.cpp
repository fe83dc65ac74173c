/*
 * Builds a value box with up to two modulation slots beside it, and a pair of slots with no value
 * box. In both, resized calls layoutChildren, which only works out rectangles, and then applies
 * them, so an override of layoutChildren can move the children without touching resized. Attaching
 * binds the box through a polled attachment and hands the slots to ModSlotValues, which also
 * carries the box's value writes.
 */
#include "gui/controls/ModulatableNumbBox.h"

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
}

ZelModulatableNumbBox::ZelModulatableNumbBox (const juce::String& boxName, int numSlots)
    : name (boxName), slotCount (numSlots)
{
    addAndMakeVisible (valueBox);
    // The text box goes first: a slider that has one builds its label again
    // at each change of look or style below.
    valueBox.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    valueBox.setLookAndFeel (&boxLook.get());
    // The look chooses text format and font size by this name: "Velo" reads 0 to 127, a name it
    // does not know a percentage.
    valueBox.setName (name);
    valueBox.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    valueBox.setRotaryParameters (1.3f * pi, 2.7f * pi, true);
    valueBox.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    valueBox.setColour (juce::Slider::backgroundColourId, themeColour (13));
    valueBox.setColour (juce::TooltipWindow::backgroundColourId, juce::Colour (0x50ffffff));

    for (int i = 0; i < juce::jmin (slotCount, 2); ++i)
    {
        addAndMakeVisible (slots[i]);
        slots[i].slotIndex = i;
        slots[i].setKnobColour (themeColour (13));
    }
}

ZelModulatableNumbBox::~ZelModulatableNumbBox()
{
    attachment.reset();
    // boxLook is declared after valueBox and so is released before it: the slider has to let go of
    // the look here.
    valueBox.setLookAndFeel (nullptr);
}

void ZelModulatableNumbBox::attachModSlots (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    // The old attachment must go before the new one is made: making one sets the slider with a
    // synchronous notification, which an old listener would write into the old parameter.
    attachment.reset();
    attachment = std::make_unique<PolledSliderAttachment> (state, id, valueBox);
    valueBox.setParameterId (id);
    // A one-slot box never binds its second slot.
    ModSlotValues::attach (slots, state, id, slotCount == 2 ? 2 : 1);
}

void ZelModulatableNumbBox::setKnobColour (juce::Colour colour)
{
    knobColour = colour;
    valueBox.setColour (juce::Slider::backgroundColourId, colour);
    ModSlotValues::setKnobColour (slots, colour);
    repaint();
}

void ZelModulatableNumbBox::setValueByTarget (int target, float value)
{
    ModSlotValues::setByTarget (valueBox, slots, target, value, false);
}

void ZelModulatableNumbBox::setValueAndClearMods (float value)
{
    ModSlotValues::setAndClear (valueBox, slots, value);
}

void ZelModulatableNumbBox::paint (juce::Graphics& g)
{
    g.fillAll (knobColour);
}

void ZelModulatableNumbBox::resized()
{
    layoutChildren();
    valueBox.setBounds (boxBounds);
    for (int i = 0; i < slotBounds.size() && i < 2; ++i)
        slots[i].setBounds (slotBounds[i]);
}

void ZelModulatableNumbBox::layoutChildren()
{
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    boxBounds = { 0, 0, W, H };
    slotBounds.clear();

    if (slotCount == 2)
    {
        // For 100 by 22, s is 41 (1.9 * 22, cut): the box gets 59, and the slots, 17 wide and 20
        // high, start at 61 and 79.
        const int s = juce::jmin (W, (int) (1.9f * (float) H));
        boxBounds = { 0, 0, W - s, H };
        const int sw = juce::jmax (0, (int) (0.45f * (float) juce::jmax (0, s - 2)));
        const int sh = juce::jmax (0, H - 2);
        slotBounds.add ({ W - s + 2, 1, sw, sh });
        slotBounds.add ({ W - s + 2 + sw + 1, 1, sw, sh });
    }
    else if (slotCount == 1)
    {
        // For 100 by 20, c is 99, s is 20 and e is 79. The box gives up 5% of e as a gap (3
        // pixels) and is 76 wide; the slot is 18 square at x 80.
        const int c = W - juce::jmin (W, 1);
        const int s = juce::jmin (c, H);
        const int e = c - s;
        boxBounds = { 0, 0, e - juce::jmin (e, (int) (0.05f * (float) e)), H };
        slotBounds.add ({ W - s, 1, juce::jmax (0, s - 2), juce::jmax (0, H - 2) });
    }
}

ZelPairOfModKnobs::ZelPairOfModKnobs (bool isHorizontal) : horizontal (isHorizontal)
{
    for (int i = 0; i < 2; ++i)
    {
        addAndMakeVisible (slots[i]);
        slots[i].slotIndex = i;
        slots[i].setKnobColour (themeColour (13));
    }
}

void ZelPairOfModKnobs::attachToParameter (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    ModSlotValues::attach (slots, state, id, 2);
}

void ZelPairOfModKnobs::setModDepthOutlineColour (juce::Colour colour)
{
    for (auto& s : slots)
        s.setDepthOutlineColour (colour);
    repaint();
}

void ZelPairOfModKnobs::setKnobColour (juce::Colour colour)
{
    knobColour = colour;
    ModSlotValues::setKnobColour (slots, colour);
    repaint();
}

void ZelPairOfModKnobs::paint (juce::Graphics& g)
{
    g.fillAll (knobColour);
}

void ZelPairOfModKnobs::resized()
{
    layoutChildren();
    for (int i = 0; i < slotBounds.size() && i < 2; ++i)
        slots[i].setBounds (slotBounds[i]);
}

void ZelPairOfModKnobs::layoutChildren()
{
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    slotBounds.clear();

    if (horizontal)
    {
        // g is negative, so -g insets and 2 * g shrinks. For 80 by 40 it is -2: two slots 36
        // square at x 2 and 42. The cast cuts towards zero, so a height under 20 has no margin.
        const int g = (int) (-0.05f * (float) H);
        const int half = W / 2;
        const int w = juce::jmax (0, half + 2 * g), h = juce::jmax (0, H + 2 * g);
        slotBounds.add ({ -g, -g, w, h });
        slotBounds.add ({ half - g, -g, w, h });
    }
    else
    {
        const int half = H / 2;
        // The margin follows one slot's height, here half the total: 40 by 80 gives slots 36
        // square at y 2 and 42.
        const int g = (int) (-0.05f * (float) half);
        const int w = juce::jmax (0, W + 2 * g), h = juce::jmax (0, half + 2 * g);
        slotBounds.add ({ -g, -g, w, h });
        slotBounds.add ({ -g, half - g, w, h });
    }
}
