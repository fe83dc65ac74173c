#pragma once

#include "core/NumberText.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cmath>

// How the units read their controls back from a state tree or preset: a
// property that is absent, or holds no finite number, leaves its control as
// it is; text that is no number reads as 0, and the control clamps the rest.
namespace UnitStateReading
{
inline bool readNumber (const juce::ValueTree& tree, const juce::String& id, float& value)
{
    if (! tree.hasProperty (id))
        return false;

    const auto v = NumberText::leadingDouble (tree[id].toString());

    if (! std::isfinite (v))
        return false;

    value = (float) v;
    return true;
}

// A modulatable value's main value and both slots ("<id>", "<id>_modsrcN",
// "<id>_moddepN"). Each slot's source goes first: a knob takes a depth only
// for a slot that has a source.
template <class ModulatableControl>
void restoreModulated (ModulatableControl& control, const juce::ValueTree& tree, const juce::String& id)
{
    float v = 0.0f;

    if (readNumber (tree, id, v))
        control.setValueByTarget (0, v);

    for (int k = 1; k <= 2; ++k)
    {
        if (readNumber (tree, id + "_modsrc" + juce::String (k), v))
            control.setValueByTarget (k + 2, v);

        if (readNumber (tree, id + "_moddep" + juce::String (k), v))
            control.setValueByTarget (k, v);
    }
}
} // namespace UnitStateReading
