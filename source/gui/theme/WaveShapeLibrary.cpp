/*
 * Builds the waveform icons once, in the constructor, and generates step shapes on demand. The
 * icons are fixed paths that the getters copy out by index, while getShapePath looks up a
 * generator function and lets it fill a fresh path scaled to the given amount and bounds. For the
 * step shapes, names, icons and generators share one index, so their order must change together.
 * Coordinates follow the screen: y grows downwards, so a higher level has a smaller y.
 */
#include "gui/theme/WaveShapeLibrary.h"

#include <cmath>

const std::array<const char*, WaveShapeLibrary::numLfoWaveIcons> WaveShapeLibrary::lfoWaveNames {
    "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd"
};

// The same order is used by stepWaveIcons and by the generator array in the constructor: index 6
// is "UpC1", easedRise and drawUpC1.
const std::array<const char*, WaveShapeLibrary::numStepShapes> WaveShapeLibrary::stepShapeNames {
    "Sin", "SinRev", "Tri", "TriRev", "Up", "Down", "UpC1", "DownC1", "UpC2", "DownC2", "RectUp", "RectDown", "Bias"
};

namespace
{
constexpr float baseLine = 93.0f;
constexpr float topLine = 20.0f;
constexpr float span = baseLine - topLine; // 73

juce::Path polyline (std::initializer_list<juce::Point<float>> points)
{
    // The path is left open, so stroking it draws no line from the last point back to the first.
    // An empty list gives an empty path.
    juce::Path p;
    bool first = true;
    for (auto pt : points)
    {
        if (first)
            p.startNewSubPath (pt);
        else
            p.lineTo (pt);
        first = false;
    }
    return p;
}

// Sine arch of 100 segments from (-11, 93) up to y 0 and back.
juce::Path sineArch()
{
    juce::Path p;
    // The x range is centred on the design box: i = 50 gives -11 + 61 = 50, where the sine is 1
    // and y reaches 0.
    p.startNewSubPath (-11.0f, baseLine);
    for (int i = 0; i < 100; ++i)
        p.lineTo (-11.0f + 1.22f * (float) i,
                  baseLine - baseLine * std::sin (juce::MathConstants<float>::pi * (float) i / 100.0f));
    return p;
}

juce::Path sineArchInverted()
{
    juce::Path p;
    // Starts at y 0 and dips to 93 in the middle, using the same x steps as sineArch.
    p.startNewSubPath (-11.0f, 0.0f);
    for (int i = 1; i <= 100; ++i)
        p.lineTo (-11.0f + 1.22f * (float) i, baseLine * std::sin (juce::MathConstants<float>::pi * (float) i / 100.0f));
    return p;
}

// Ease with e(0.5) = 0.5: c t^2.5 below the middle, 1 - c (1 - t)^2.5 above.
float ease (int i)
{
    // c is about 2.83, chosen so that both branches give 0.5 at the middle and join there. At i =
    // 25 the result is about 0.088 and at i = 75 about 0.912, so easedRise passes y 86.5 and 26.5
    // there.
    const float c = std::pow (0.5f, -1.5f);
    const float t = (float) i / 100.0f;
    return i < 50 ? c * std::pow (t, 2.5f) : 1.0f - c * std::pow (1.0f - t, 2.5f);
}

juce::Path easedRise()
{
    juce::Path p;
    p.startNewSubPath (0.0f, baseLine);
    // Ending at 99 leaves no visible step: ease is within 0.00003 of 1 there, so y is practically
    // the top line.
    for (int i = 1; i <= 99; ++i)
        p.lineTo ((float) i, baseLine - span * ease (i));
    return p;
}

juce::Path easedFall()
{
    juce::Path p;
    p.startNewSubPath (0.0f, topLine);
    for (int i = 1; i <= 99; ++i)
        p.lineTo ((float) i, baseLine - span * (1.0f - ease (i)));
    // The ease is symmetric about its middle, so one minus it gives the mirror image of easedRise.
    return p;
}

juce::Path triangleReversed()
{
    auto p = polyline ({ { 0, baseLine }, { 50, topLine }, { 100, baseLine } });
    // The flip maps y to 1.5 x 73 - y = 109.5 - y. The ends move from 93 to 16.5 and the tip from
    // 20 to 89.5, which keeps the reversed triangle inside the design box.
    p.applyTransform (juce::AffineTransform::verticalFlip (1.5f * p.getBounds().getHeight()));
    return p;
}

// Step shape generators. B is the bottom edge, L the shape's level (measured
// from 0, not from the bounds' y), M the middle. Several shapes put their side
// edges one unit outside the bounds so that neighbouring steps join.
struct Frame
{
    // Members are initialised in this order, and B, L and M are computed from x, y, w and h, so
    // those must stay in front. For bounds at y 0 with height 40 and amount 0.25, B is 40 and L is
    // 30.
    float x, y, w, h, a, B, L, M;

    Frame (float amount, juce::Rectangle<float> r)
        : x (r.getX()), y (r.getY()), w (r.getWidth()), h (r.getHeight()), a (amount), B (y + h),
          L ((1.0f - amount) * h), M (x + 0.5f * w)
    {
    }
};

void drawSin (juce::Path& p, float amount, juce::Rectangle<float> r)
{
    const Frame f (amount, r);
    p.startNewSubPath (f.x, f.B);
    // A quadratic curve gets only halfway to its control point, hence the doubled amount. With y
    // 0, height 40 and amount 0.5 the control point is at y 0 and the curve peaks at 20, which is
    // L.
    p.quadraticTo (f.M, (1.0f - 2.0f * f.a) * f.h, f.x + f.w, f.B);
}

void drawSinRev (juce::Path& p, float amount, juce::Rectangle<float> r)
{
    const Frame f (amount, r);
    // Placed as far below h as L is above it, so that the curve's lowest point touches h. For
    // height 40 and amount 0.5, L is 20, c is 60 and the dip reaches 40; the two lower corners sit
    // at 60 as well.
    const float c = (1.0f + f.a) * f.h;
    p.startNewSubPath (f.x - 1.0f, c);
    p.lineTo (f.x - 1.0f, f.L);
    p.quadraticTo (f.M, c, f.x + f.w + 1.0f, f.L);
    p.lineTo (f.x + f.w + 1.0f, c);
}

void drawTri (juce::Path& p, float amount, juce::Rectangle<float> r)
{
    const Frame f (amount, r);
    p.startNewSubPath (f.x, f.B);
    p.lineTo (f.M, f.L);
    p.lineTo (f.x + f.w, f.B);
}

void drawTriRev (juce::Path& p, float amount, juce::Rectangle<float> r)
{
    const Frame f (amount, r);
    p.startNewSubPath (f.x - 1.0f, f.h);
    p.lineTo (f.x - 1.0f, f.L);
    p.lineTo (f.M, f.h);
    p.lineTo (f.x + f.w + 1.0f, f.L);
    p.lineTo (f.x + f.w + 1.0f, f.h);
}

void drawUp (juce::Path& p, float amount, juce::Rectangle<float> r)
{
    const Frame f (amount, r);
    // The outline stays open along the bottom; filling a path joins its last point to its first,
    // which supplies that edge.
    p.startNewSubPath (f.x, f.B);
    p.lineTo (f.x + f.w + 1.0f, f.L);
    p.lineTo (f.x + f.w + 1.0f, f.B);
}

void drawDown (juce::Path& p, float amount, juce::Rectangle<float> r)
{
    const Frame f (amount, r);
    p.startNewSubPath (f.x - 1.0f, f.B);
    p.lineTo (f.x - 1.0f, f.L);
    p.lineTo (f.x + f.w, f.B);
}

// The control points' x of the two curves are fractions of w alone.
void drawUpC1 (juce::Path& p, float amount, juce::Rectangle<float> r)
{
    const Frame f (amount, r);
    p.startNewSubPath (f.x, f.B);
    // Each control point has the height of its neighbouring end point, so the curve leaves the
    // bottom and arrives at the level horizontally, with the steep part between.
    p.cubicTo (0.6f * f.w, f.B, 0.4f * f.w, f.L, f.x + f.w + 1.0f, f.L);
    p.lineTo (f.x + f.w + 1.0f, f.B);
}

void drawDownC1 (juce::Path& p, float amount, juce::Rectangle<float> r)
{
    const Frame f (amount, r);
    p.startNewSubPath (f.x + f.w, f.B);
    // Drawn from right to left, with the control fractions swapped to mirror drawUpC1.
    p.cubicTo (0.4f * f.w, f.B, 0.6f * f.w, f.L, f.x - 1.0f, f.L);
    p.lineTo (f.x - 1.0f, f.B);
}

void drawUpC2 (juce::Path& p, float amount, juce::Rectangle<float> r)
{
    const Frame f (amount, r);
    p.startNewSubPath (f.x, f.B);
    // The line overshoots and falls back before the final rise. With y 0, height 40 and amount 1
    // the heights run 40, 14, 26, 0.
    p.lineTo (0.35f * f.w, (1.0f - 0.65f * f.a) * f.h);
    p.lineTo (0.65f * f.w, (1.0f - 0.35f * f.a) * f.h);
    p.lineTo (f.x + f.w + 1.0f, f.L);
    p.lineTo (f.x + f.w + 1.0f, f.B);
    // This replaces the whole path and would round anything already in it, so the generator
    // expects an empty path, as getShapePath passes.
    p = p.createPathWithRoundedCorners (2.0f);
}

void drawDownC2 (juce::Path& p, float amount, juce::Rectangle<float> r)
{
    const Frame f (amount, r);
    p.startNewSubPath (f.x + f.w, f.B);
    p.lineTo (0.65f * f.w, (1.0f - 0.65f * f.a) * f.h);
    p.lineTo (0.35f * f.w, (1.0f - 0.35f * f.a) * f.h);
    p.lineTo (f.x - 1.0f, f.L);
    p.lineTo (f.x - 1.0f, f.B);
    p = p.createPathWithRoundedCorners (2.0f);
}

void drawRectUp (juce::Path& p, float amount, juce::Rectangle<float> r)
{
    const Frame f (amount, r);
    // The low half of the step lies one unit above the bottom edge, so the jump at M goes from
    // there to L.
    const float e = f.y + f.h - 1.0f;
    p.startNewSubPath (f.x - 1.0f, e);
    p.lineTo (f.M, e);
    p.lineTo (f.M, f.L);
    p.lineTo (f.x + f.w + 1.0f, f.L);
    p.lineTo (f.x + f.w + 1.0f, e);
}

void drawRectDown (juce::Path& p, float amount, juce::Rectangle<float> r)
{
    const Frame f (amount, r);
    const float e = f.y + f.h - 1.0f;
    p.startNewSubPath (f.x - 1.0f, e);
    p.lineTo (f.x - 1.0f, f.L);
    p.lineTo (f.M, f.L);
    p.lineTo (f.M, e);
    p.lineTo (f.x + f.w + 1.0f, e);
}

void drawBias (juce::Path& p, float amount, juce::Rectangle<float> r)
{
    const Frame f (amount, r);
    // A plain block as wide as the step, with its top at L.
    p.startNewSubPath (f.x - 1.0f, f.B);
    p.lineTo (f.x - 1.0f, f.L);
    p.lineTo (f.x + f.w + 1.0f, f.L);
    p.lineTo (f.x + f.w + 1.0f, f.B);
}
} // namespace

WaveShapeLibrary::WaveShapeLibrary()
{
    const float third = 0.333333f * 100.0f;
    const float twoThirds = 0.666666f * 100.0f;

    // The last two entries are staircases: one has three levels at 93, 56.5 and 20, the other four
    // levels a third of the span apart, at about 93, 68.7, 44.3 and 20.
    lfoWaveIcons = {
        sineArch(),
        polyline ({ { 0, baseLine }, { 50, topLine }, { 100, baseLine } }),
        polyline ({ { 0, baseLine }, { 100, topLine } }),
        easedRise(),
        polyline ({ { 0, baseLine }, { 25, 37 }, { 75, 76 }, { 100, topLine } }),
        polyline ({ { 10, 85 }, { 50, 85 }, { 50, 25 }, { 90, 25 } }),
        polyline ({ { 0, baseLine }, { third, baseLine }, { third, 56.5f }, { twoThirds, 56.5f },
                    { twoThirds, topLine }, { 100, topLine } }),
        polyline ({ { 0, baseLine }, { 25, baseLine }, { 25, baseLine - span / 3.0f }, { 50, baseLine - span / 3.0f },
                    { 50, baseLine - span * 2.0f / 3.0f }, { 75, baseLine - span * 2.0f / 3.0f }, { 75, topLine },
                    { 100, topLine } }),
    };

    juce::Path bias;
    // addLineSegment adds a closed bar one unit thick, not a bare line, so this icon has an
    // outline of its own, unlike the open polylines.
    bias.addLineSegment ({ 35.0f, 50.0f, 65.0f, 50.0f }, 1.0f);

    stepWaveIcons = {
        sineArch(),
        sineArchInverted(),
        polyline ({ { 0, baseLine }, { 50, topLine }, { 100, baseLine } }),
        triangleReversed(),
        polyline ({ { 0, baseLine }, { 100, topLine } }),
        polyline ({ { 0, topLine }, { 100, baseLine } }),
        easedRise(),
        easedFall(),
        polyline ({ { 0, baseLine }, { 25, 37 }, { 75, 76 }, { 100, topLine } }),
        polyline ({ { 0, topLine }, { 25, 76 }, { 75, 37 }, { 100, baseLine } }),
        polyline ({ { 10, 85 }, { 50, 85 }, { 50, 25 }, { 90, 25 } }),
        polyline ({ { 0, topLine }, { 50, topLine }, { 50, baseLine }, { 100, baseLine } }),
        bias,
    };

    // The array size is fixed by numStepShapes, so a forgotten entry would compile as a null
    // pointer, and getShapePath would then call it.
    const ShapeGenerator generators[numStepShapes] = { drawSin,    drawSinRev, drawTri,    drawTriRev, drawUp,
                                                       drawDown,   drawUpC1,   drawDownC1, drawUpC2,   drawDownC2,
                                                       drawRectUp, drawRectDown, drawBias };
    for (int i = 0; i < numStepShapes; ++i)
        shapeGenerators.emplace (i, generators[i]);
}

juce::Path WaveShapeLibrary::getLfoWaveIcon (int index) const
{
    // The range check comes before the cast, because -1 as a size_t would become a huge index.
    return juce::isPositiveAndBelow (index, numLfoWaveIcons) ? lfoWaveIcons[(size_t) index] : juce::Path();
}

juce::Path WaveShapeLibrary::getStepWaveIcon (int index) const
{
    return juce::isPositiveAndBelow (index, numStepShapes) ? stepWaveIcons[(size_t) index] : juce::Path();
}

juce::Path WaveShapeLibrary::getShapePath (int shapeNumber, float amount, juce::Rectangle<float> bounds) const
{
    juce::Path p;
    const auto it = shapeGenerators.find (shapeNumber);
    // The amount goes to the generator unclamped: 1.2 on a height of 40 puts L at -8, above a box
    // that starts at y 0.
    if (it != shapeGenerators.end())
        it->second (p, amount, bounds);
    return p;
}
