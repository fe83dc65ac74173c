#include "gui/controls/FxKnob.h"

#include "gui/controls/MidiLearn.h"

void FxKnob::mouseDown (const juce::MouseEvent& e)
{
    if (! juce::ModifierKeys::currentModifiers.isRightButtonDown())
    {
        juce::Slider::mouseDown (e);
        return;
    }
    MidiLearnMenu::show (*this, paramId, e.getScreenPosition());
}

double FxKnob::snapValue (double x, juce::Slider::DragMode)
{
    if (! steppingEnabled || juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
    {
        if (knobNames->names.contains (getName()) && x > (double) 0.49f && x < (double) 0.51f)
            return 0.5;
        return x;
    }

    // One step from where the knob is now (a drag, automation or a preset may
    // have moved it since the last wheel step), kept inside the knob's range.
    const double base = getValue();
    lastSnapped = juce::jlimit (getMinimum(), getMaximum(), stepFrom (base, x > base));
    return lastSnapped;
}

double FxKnob::stepFrom (double base, bool up) const
{
    const double step = up ? 1.0 : -1.0;

    switch (stepMode)
    {
        case 0:
        {
            const double p = stepCount * base;
            const double k = (p >= 0.0 ? std::floor (p + 0.5) : std::floor (p - 0.5)) + step;
            return juce::jlimit (0.0, stepCount, k * stepSize);
        }
        case 1: return juce::jlimit (0.0, 127.0, base + step);
        case 2: return juce::jlimit (-60.0, 60.0, base + step);
        default: return 0.0;
    }
}

void FxKnob::valueChanged (juce::Value&)
{
    repaint();
}
