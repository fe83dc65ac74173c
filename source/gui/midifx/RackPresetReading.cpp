/*
 * Copies a unit's state tree and filters the copy: a curve child is either clamped in place or
 * removed, and other children pass unchanged.
 */
#include "gui/midifx/RackPresetReading.h"

#include "core/NumberText.h"

#include <cmath>

namespace RackPresetReading
{
namespace
{
const juce::Identifier curveType ("velocurve"), xId ("xfactor"), yId ("yfactor");

bool readFactor (const juce::ValueTree& point, const juce::Identifier& id, double& value)
{
    if (! point.hasProperty (id))
        return false;

    const auto text = point[id].toString().trim();
    value = NumberText::leadingDouble (text);
    // "nan", "inf" and text that is no number at all.
    return text.isNotEmpty() && std::isfinite (value) && text.containsAnyOf ("0123456789")
           && ! text.containsIgnoreCase ("inf") && ! text.containsIgnoreCase ("nan");
}

bool clampCurve (juce::ValueTree& curve)
{
    if (curve.getNumChildren() < 2)
        return false;

    for (auto point : curve)
    {
        double x = 0.0, y = 0.0;
        // Earlier points may already be clamped when a later one fails; the caller then removes
        // the whole curve.
        if (! readFactor (point, xId, x) || ! readFactor (point, yId, y))
            return false;

        point.setProperty (xId, juce::jlimit (0.0, 1.0, x), nullptr);
        point.setProperty (yId, juce::jlimit (0.0, 1.0, y), nullptr);
    }

    return true;
}
} // namespace

juce::ValueTree trustedUnitState (const juce::ValueTree& unitState)
{
    // ValueTree handles share their data, so without a deep copy the edits below would change the
    // caller's tree.
    auto copy = unitState.createCopy();

    // Counting down keeps the indices still to be visited valid after a removal.
    for (int i = copy.getNumChildren(); --i >= 0;)
    {
        auto child = copy.getChild (i);
        if (child.hasType (curveType) && ! clampCurve (child))
            copy.removeChild (i, nullptr);
    }

    return copy;
}
} // namespace RackPresetReading
