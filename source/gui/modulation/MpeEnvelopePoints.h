#pragma once

#include "midifx/CurveText.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>

#include <vector>

// The MPE envelope's points as data: the points tree ("mpe"N with children
// "poinst"1, 2, ... holding "xfactor", "yfactor" and "breakflag"), the curve
// drawn through the points and the 1,024-value table sampled from it.
namespace MpeEnvelopePoints
{
constexpr int tableSize = CurveText::numPoints;

// x runs 0 (left) to 1 (right), y 0 (top) to 1 (bottom).
struct Point
{
    float x = 0.0f, y = 1.0f;
    bool isBreak = true;

    bool operator== (const Point& o) const noexcept { return x == o.x && y == o.y && isBreak == o.isBreak; }
};

using PointList = std::vector<Point>;

// The one point of a new or emptied envelope: a break point at the bottom-left corner.
inline Point defaultPoint() noexcept { return {}; }

// "mpe1" ... "mpe4" for the unit index 0 to 3.
juce::String treeType (int unitIndex);

// A fresh tree of the points in list order, with no properties of its own.
juce::ValueTree writeTree (const PointList& points, int unitIndex);

// The points of an element's children in order, whatever their names. A
// missing or non-numeric coordinate reads 0 and a missing flag false; every
// coordinate is limited to 0..1. Without children: the default point alone.
PointList readPoints (const juce::XmlElement& element);

// Whether outside text parsed to this element holds an envelope: its root
// is "mpe" followed by a unit number, or a child is a "poinst" point.
bool isEnvelopeDocument (const juce::XmlElement& element);

// One shift step: a hundredth of the width left or right, wrapping round the
// ends; y pulled into 0.00001..0.9999.
Point shifted (Point p, bool right) noexcept;

// A point as the editor has placed it: its centre and its left edge, in pixels.
struct PlacedPoint
{
    juce::Point<float> centre;
    float left = 0.0f;
    bool isBreak = true;
};

// The curve through points sorted by centre x in an editor of w by h pixels,
// from below its left edge to below its right edge along the bottom.
juce::Path buildCurve (const std::vector<PlacedPoint>& sorted, float w, float h);

// The table the curve gives: sample i read at x = (i + 2) * w / 1029.
CurveText::Curve sampleTable (const juce::Path& closedCurve, float w, float h);
} // namespace MpeEnvelopePoints
