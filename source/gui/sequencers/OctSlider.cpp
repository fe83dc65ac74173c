/*
 * Draws the five octave boxes and turns mouse positions into values. resized computes the zones
 * and insets that hit testing and painting share, so both depend on it having run. A press sets
 * the slider value, while the hover handlers only record the zone under the mouse and repaint.
 */
#include "gui/sequencers/OctSlider.h"

#include "gui/controls/MidiLearn.h"

void OctSlider::resized()
{
    zoneRects.clear();
    const auto w = (float) getWidth(), h = (float) getHeight();
    const float c = 0.2f * w;
    // The boxes take the full width, so this margin is about 0: a width of 100 gives boxes 20 wide
    // at 0, 20, 40, 60 and 80.
    const float m = (w - 5.0f * c) * 0.5f;

    juce::Rectangle<float> box (m, 0.0f, juce::jmax (0.0f, c), h);
    for (int i = 0; i < 5; ++i)
    {
        zoneRects.add (box);
        box = box.translated (box.getWidth(), 0.0f);
    }

    // Fractions of the height cut from both top and bottom, so the row tapers outwards: at height
    // 50 the boxes are 30, 40, 50, 40 and 30 high.
    const float insets[5] = { 0.2f, 0.1f, 0.0f, 0.1f, 0.2f };
    for (int i = 0; i < 5; ++i)
        zoneInsets[i] = insets[i] * h;
}

// Tests the full-height zones, not the drawn boxes, so a press above or below a short outer box
// still selects it.
int OctSlider::zoneAt (juce::Point<float> point) const
{
    for (int i = 0; i < zoneRects.size(); ++i)
        if (zoneRects.getReference (i).contains (point))
            return i;

    return -1;
}

// The index must be 0 to 4, because zoneInsets is a plain array without a bounds check.
juce::Rectangle<float> OctSlider::drawnBox (int i) const
{
    const auto z = zoneRects[i];
    const auto inset = zoneInsets[i];
    return { z.getX() + 0.5f, z.getY() + inset, juce::jmax (0.0f, z.getWidth() - 1.0f),
             juce::jmax (0.0f, z.getHeight() - 2.0f * inset) };
}

void OctSlider::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::Slider::backgroundColourId));

    const int selected = selectedBox (getValue());
    const auto thumb = findColour (juce::Slider::thumbColourId);

    for (int i = 0; i < zoneRects.size(); ++i)
    {
        const auto r = drawnBox (i);

        if (i == selected)
        {
            g.setColour (thumb);
            g.fillRect (r);
        }
        else
        {
            g.setColour (findColour (juce::Slider::rotarySliderFillColourId));
            g.fillRect (r);
            g.setColour (findColour (juce::Slider::rotarySliderOutlineColourId));
            g.drawRect (r, 1.0f);
        }
    }

    if (hovering && hoveredZone >= 0 && hoveredZone < zoneRects.size())
    {
        // Scales a channel to two thirds and drops the fraction, so 200 becomes 133.
        auto dim = [] (juce::uint8 v) { return (juce::uint8) (int) ((float) v * 0.6666667f); };
        g.setColour (juce::Colour (dim (thumb.getRed()), dim (thumb.getGreen()), dim (thumb.getBlue()), (juce::uint8) 178));
        g.drawRect (zoneRects.getReference (hoveredZone), 2.0f);
    }
}

void OctSlider::mouseDown (const juce::MouseEvent& e)
{
    if (juce::ModifierKeys::currentModifiers.isRightButtonDown())
    {
        MidiLearnMenu::show (*this, parameterId, e.getScreenPosition());
        return;
    }

    const int zone = zoneAt (e.position);
    // Inverse of selectedBox: box 0 gives -2 and box 4 gives +2. A press outside the zones yields
    // -1 and leaves the value alone.
    if (zone >= 0)
        setValue (zone - 2, juce::sendNotificationSync);
}

void OctSlider::mouseEnter (const juce::MouseEvent& e)
{
    hovering = true;
    hoveredZone = zoneAt (e.position);
    repaint();
}

void OctSlider::mouseMove (const juce::MouseEvent& e)
{
    if (! isMouseOver (false))
        return;

    hovering = true;
    hoveredZone = zoneAt (e.position);
    repaint();
}

void OctSlider::mouseExit (const juce::MouseEvent&)
{
    hovering = false;
    hoveredZone = -1;
    repaint();
}
