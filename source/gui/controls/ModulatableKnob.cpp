/*
 * Joins a main knob with two modulation slots and keeps their values, colours and layout together.
 * attachToParameter ties all of them to one parameter ID, and getAllValues and setAllValues carry
 * the five values in one shared array order. Layout runs from resized: layoutChildren computes
 * knobBounds and slotBounds, which resized then applies to the components. sideSlotLayout is read
 * during that pass, so a change to it shows only once resized runs again.
 */
#include "gui/controls/ModulatableKnob.h"

#include "gui/controls/ColourChannels.h"

ZelModulatableKnob::ZelModulatableKnob()
{
    initRotaryKnob (*this, knob, &flatLook.get(), "----", "FX Knob  :  ");
    knob.setColour (juce::Slider::thumbColourId, juce::Colour (0xffb4b4b4));
    knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00000000));
    // These two colours start with zero alpha, so they are fully transparent until replaced.
    knob.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0x0000a1e9));
    knob.setColour (juce::Slider::trackColourId, juce::Colour (0x00e4007f));
    knob.setColour (juce::TooltipWindow::textColourId, themeColour (13));
    knob.setVelocityModeParameters (1.0, 1, knobVelocityOffset, true,
                                    swapModeKeys);

    for (int i = 0; i < 2; ++i)
    {
        addAndMakeVisible (slots[i]);
        slots[i].slotIndex = i;
        // Refers to the depth knob's own value rather than a copy, so the main knob, as listener,
        // hears of depth changes whoever makes them.
        knob.modDepthValues[i].referTo (slots[i].depthKnob.getValueObject());
        knob.modDepthValues[i].addListener (&knob);
    }
}

ZelModulatableKnob::~ZelModulatableKnob()
{
    attachment.reset();
    for (auto& v : knob.modDepthValues)
        v.removeListener (&knob);
    // Members are destroyed in reverse order, so flatLook is released before knob. Detaching here
    // keeps the knob from still using a look that may be destroyed with it.
    knob.setLookAndFeel (nullptr);
}

void ZelModulatableKnob::attachToParameter (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    knob.setParameterId (id);
    // Drops the old attachment first; otherwise make_unique would build the new one while the old
    // was still tied to the same knob.
    attachment.reset();
    attachment = std::make_unique<PolledSliderAttachment> (state, id, knob);
    ModSlotValues::attach (slots, state, id, 2);
}

void ZelModulatableKnob::setKnobColour (juce::Colour colour)
{
    knobColour = colour;
    knob.setColour (juce::Slider::backgroundColourId, colour);
    ModSlotValues::setKnobColour (slots, colour);
    repaint();
}

void ZelModulatableKnob::setModDepthOutlineColour (juce::Colour colour)
{
    for (auto& s : slots)
        s.setDepthOutlineColour (colour);
}

void ZelModulatableKnob::setThumbBgColour (juce::Colour colour)
{
    knob.getProperties().set ("thumbbgcolor", ColourChannels::hexText (colour));
}

void ZelModulatableKnob::getAllValues (double (&values)[5]) const
{
    values[0] = slots[1].depthKnob.getValue();
    values[1] = slots[1].sourceSlider.getValue();
    values[2] = slots[0].depthKnob.getValue();
    values[3] = slots[0].sourceSlider.getValue();
    values[4] = knob.getValue();
}

void ZelModulatableKnob::setAllValues (const double (&values)[5])
{
    knob.setValue (values[4], juce::sendNotificationSync);
    // Slot 0 reads its source from values[3] and depth from values[2]; slot 1 uses values[1] and
    // values[0].
    for (int i = 0; i < 2; ++i)
    {
        // Source before depth: setting a source of 0 clears the depth.
        const int at = i == 0 ? 2 : 0;
        slots[i].setSource (values[at + 1]);
        slots[i].depthKnob.setValue (values[at], juce::sendNotificationSync);
    }
}

void ZelModulatableKnob::setValueByTarget (int target, float value)
{
    ModSlotValues::setByTarget (knob, slots, target, value, true);
}

void ZelModulatableKnob::setValueAndClearMods (double value)
{
    ModSlotValues::setAndClear (knob, slots, value);
}

void ZelModulatableKnob::setSlotDepthDisplay (int slotIndex, double d)
{
    const double b = CurveTableSet<double>::signedCurve (curves->curve (0), d);
    // Stores the curved depth, not the raw one. Setting a property does not redraw a component,
    // hence the explicit repaint.
    knob.getProperties().set (slotIndex == 0 ? "Mod1" : "Mod2", b);
    knob.repaint();
}

void ZelModulatableKnob::useStepLayout()
{
    squareKnobLayout = true;
    // Called directly because changing the flag leaves the size as it was, and so triggers no
    // layout by itself.
    resized();
}

void ZelModulatableKnob::enablementChanged()
{
    for (auto& s : slots)
        s.setEnabled (isEnabled());
}

void ZelModulatableKnob::paint (juce::Graphics& g)
{
    g.fillAll (knobColour);
}

void ZelModulatableKnob::resized()
{
    layoutChildren();
    knob.setBounds (knobBounds);
    // A slot without computed bounds gets an empty rectangle and so disappears.
    for (int i = 0; i < 2; ++i)
        slots[i].setBounds (i < slotBounds.size() ? slotBounds[i] : juce::Rectangle<int>());
}

void ZelModulatableKnob::layoutChildren()
{
    setLayoutAreaFromBounds();
    knobBounds = getLocalBounds();
    // Both layouts append to this array; without clearing, resized would keep using the first
    // pass's rectangles.
    slotBounds.clear();

    if (sideSlotLayout != 0)
        layoutBeside();
    else
        layoutBelow();
}

// The products are single precision and truncated, as the layout's own numbers are.
void ZelModulatableKnob::layoutBelow()
{
    // For W 40 and H 82 in the default layout, Kh is 45, H99 is 81 and rem is 36. S is then 22, t
    // is -2 and n is 18, which puts the slots at x 1 and 21, both at y 54.
    const int W = getWidth(), H = getHeight();
    const bool square = squareKnobLayout;
    const int Kh = ! square ? (int) (1.13f * (float) W)
                            : knob.getSliderStyle() == juce::Slider::LinearBarVertical ? (int) (0.78f * (float) H) : W;
    knobBounds = { 0, 0, W, Kh };

    const int H99 = (int) (0.99f * (float) H);
    const int rem = juce::jmax (0, H99 - Kh);
    const int top = juce::jmin (Kh, H99);
    const int S = square ? rem : juce::jmin (rem, (int) (0.275f * (float) H));
    const int t = (int) ((square ? -0.05f : -0.1f) * (float) S);
    int n = juce::jmax (0, S + 2 * t);
    // Shrinks the slots until the pair leaves more than two pixels of the width free.
    while (n > 0 && 2 * n >= W - 2)
        --n;

    const int spare = W - 2 * n;
    // About half the spare width becomes the gap between the slots and a quarter goes to each
    // side.
    const int half = (int) (0.5f * (float) spare);
    const int shift = (int) (0.5f * (float) (spare - half));
    const int y = top + rem / 2 - n / 2;
    slotBounds.add ({ shift, y, n, n });
    slotBounds.add ({ W - n - shift, y, n, n });
}

void ZelModulatableKnob::layoutBeside()
{
    const int W = getWidth(), H = getHeight();
    // The slot column takes about a third of the width. For W 110, c is 35, the knob gets 75, g is
    // 4, e ends at 30 and m is 1, so the slots start at x 80 and are 28 wide.
    const int c = juce::jmin (W, (int) (0.32f * (float) W));
    knobBounds = { 0, 0, W - c, H };

    const int g = juce::jmin (c, (int) (0.13f * (float) c));
    int e = c - g;
    e -= juce::jmin (1, e);
    const int m = juce::jmax (1, (int) (0.05f * (float) e));
    const int x = (W - c) + g + m;
    const int w = juce::jmax (0, e - 2 * m);

    const int v = (int) (-0.07f * (float) H);
    const int hc = juce::jmax (0, H + 2 * v);
    // Starts from a square slot and reduces only the height until two fit. With w 28 and H 50, hc
    // is 44 and n drops to 20, so the slots become wider than they are tall.
    int n = w;
    while (n > 0 && 2 * n >= hc - 2)
        --n;

    const int spare = H - 2 * n;
    const int third = (int) (0.333333f * (float) spare);
    const int shift = (int) (0.5f * (float) (spare - third));
    slotBounds.add ({ x, -v + shift, w, n });
    slotBounds.add ({ x, H - n - shift, w, n });
}
