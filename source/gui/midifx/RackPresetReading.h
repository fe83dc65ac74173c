#pragma once

#include <juce_data_structures/juce_data_structures.h>

// What a unit is given from a rack preset file, which anyone may have edited.
namespace RackPresetReading
{
// The unit's tree as the file holds it, except a "velocurve" child that a
// curve cannot be drawn from: fewer than two points, or a point whose
// "xfactor" or "yfactor" is no finite number, is left out (the unit keeps its
// curve); the factors of a curve that is kept are clamped to 0 ... 1.
juce::ValueTree trustedUnitState (const juce::ValueTree& unitState);
} // namespace RackPresetReading
