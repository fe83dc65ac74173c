/*
 * Turns envelope points into a tree for storage and back, shifts single points, and builds and
 * samples the curve through them. The functions keep no state between calls. Stored points come
 * back through readPoints as XML. For the table, the points must first be placed in pixels and
 * sorted by centre x; buildCurve then draws the path that sampleTable reads.
 */
#include "gui/modulation/MpeEnvelopePoints.h"

#include "core/NumberText.h"
#include "gui/controls/CurveSampling.h"

#include <cmath>

namespace MpeEnvelopePoints
{
namespace
{
const juce::Identifier xKey ("xfactor"), yKey ("yfactor"), breakKey ("breakflag");

// Outside numbers are finite and inside 0..1; anything else reads 0.
float coordinate (const juce::XmlElement& e, const juce::Identifier& key)
{
    return (float) NumberText::readWithin (e.getStringAttribute (key), 0.0, 1.0).value_or (0.0);
}
} // namespace

juce::String treeType (int unitIndex)
{
    return "mpe" + juce::String (unitIndex + 1);
}

juce::ValueTree writeTree (const PointList& points, int unitIndex)
{
    juce::ValueTree tree (treeType (unitIndex));
    int number = 1;

    for (const auto& p : points)
    {
        juce::ValueTree child ("poinst" + juce::String (number++));
        child.setProperty (xKey, (double) p.x, nullptr);
        child.setProperty (yKey, (double) p.y, nullptr);
        child.setProperty (breakKey, p.isBreak, nullptr);
        tree.appendChild (child, nullptr);
    }

    return tree;
}

PointList readPoints (const juce::XmlElement& element)
{
    PointList points;

    for (auto* child : element.getChildIterator())
        points.push_back ({ coordinate (*child, xKey), coordinate (*child, yKey), NumberText::leadingInt (child->getStringAttribute (breakKey)) != 0 });

    // The curve needs a point to start from.
    if (points.empty())
        points.push_back (defaultPoint());

    return points;
}

bool isEnvelopeDocument (const juce::XmlElement& element)
{
    const auto tag = element.getTagName();

    // containsOnly accepts an empty string, so the length test is what turns away a bare "mpe".
    if (tag.startsWith ("mpe") && tag.substring (3).containsOnly ("0123456789") && tag.length() > 3)
        return true;

    for (auto* child : element.getChildIterator())
        if (child->getTagName().startsWith ("poinst"))
            return true;

    return false;
}

Point shifted (Point p, bool right) noexcept
{
    // A step right from 0.995 gives 1.005 and wraps to 0.005; a result of exactly 0 or 1 stays.
    float x = right ? p.x + 0.01f : p.x - 0.01f;

    if (! right && x < 0.0f)
        x += 1.0f;
    else if (right && x > 1.0f)
        x -= 1.0f;

    const float y = p.y < 0.00001f ? 0.00001f : juce::jmin (p.y, 0.9999f);
    return { juce::jlimit (0.0f, 1.0f, x), juce::jlimit (0.0f, 1.0f, y), p.isBreak };
}

juce::Path buildCurve (const std::vector<PlacedPoint>& sorted, float w, float h)
{
    juce::Path path;
    path.startNewSubPath (-10.0f, h);

    if (sorted.empty())
    {
        path.lineTo (w + 20.0f, h);
        return path;
    }

    // The height the curve returns to at the right edge: the bottom, or the first point's height
    // if that point's left edge is at most 1 pixel in.
    float startLevel = h;

    if (sorted.front().left > 1.0f)
        path.lineTo (0.0f, h);
    else
    {
        startLevel = sorted.front().centre.y;
        path.lineTo (sorted.front().left, startLevel);
    }

    for (size_t i = 0; i < sorted.size(); ++i)
    {
        const auto& p = sorted[i];

        if (p.isBreak)
        {
            path.lineTo (p.centre);
            continue;
        }

        // A last curve point bends to the right edge at the start level. Between two curve points
        // the bend ends halfway, so they join without a corner: (100, 40) and (200, 80) meet at
        // (150, 60).
        juce::Point<float> end (w, startLevel);

        if (i + 1 < sorted.size())
        {
            const auto& next = sorted[i + 1];
            end = next.isBreak ? next.centre : (p.centre + next.centre) * 0.5f;
        }

        path.quadraticTo (p.centre, end);
    }

    if (sorted.back().centre.x < w - 2.0f)
        path.lineTo (w, startLevel);

    path.lineTo (w + 20.0f, h);
    return path;
}

CurveText::Curve sampleTable (const juce::Path& closedCurve, float w, float h)
{
    CurveText::Curve table {};
    // For w = 1029 the samples run from x = 2 to x = 1025, clear of the path's ends outside 0..w.
    CurveSampling::sampleColumns (closedCurve, w / (float) (tableSize + 5), h, juce::jmax (h, 1.0f), table.data(),
                                  tableSize);
    return table;
}
} // namespace MpeEnvelopePoints
