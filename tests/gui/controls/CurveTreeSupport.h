#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace zqtest
{
struct CurvePoint
{
    double x, y;
    bool isBreak;
};

// A curve tree as the state holds it: "velocurve" with the owner's property and one child per point.
inline juce::ValueTree curveTree (std::initializer_list<CurvePoint> points)
{
    juce::ValueTree tree ("velocurve");
    tree.setProperty ("tablestr", "", nullptr);
    for (const auto& p : points)
    {
        juce::ValueTree child ("point1");
        child.setProperty ("xfactor", p.x, nullptr);
        child.setProperty ("yfactor", p.y, nullptr);
        child.setProperty ("breakflag", p.isBreak, nullptr);
        tree.appendChild (child, nullptr);
    }
    return tree;
}
} // namespace zqtest
