// The kept frame draws what went stale in one paint clipped to the stale
// pieces: what a window's repaints leave behind, often many thin strips.
// Whatever the pieces, the rack must come out as it does drawn whole.

#include "../editor/EditorTestSupport.h"
#include "RackTestSupport.h"

#include "gui/editor/EditorGeometry.h"

#include <numeric>
#include <vector>

namespace
{
template <typename T>
void shuffle (std::vector<T>& items, juce::Random& random)
{
    for (size_t i = items.size(); i > 1; --i)
        std::swap (items[i - 1], items[(size_t) random.nextInt ((int) i)]);
}

// The area cut across one axis into strips from 1 to 8 pixels wide, listed
// in a drawn order.
juce::RectangleList<int> drawnStrips (juce::Rectangle<int> area, bool vertical, juce::Random& random)
{
    std::vector<juce::Rectangle<int>> strips;
    const int length = vertical ? area.getWidth() : area.getHeight();

    for (int at = 0; at < length;)
    {
        const int size = juce::jmin (length - at, 1 + random.nextInt (8));
        strips.push_back (vertical ? area.withX (area.getX() + at).withWidth (size)
                                   : area.withY (area.getY() + at).withHeight (size));
        at += size;
    }

    shuffle (strips, random);
    juce::RectangleList<int> list;

    for (const auto& s : strips)
        list.addWithoutMerging (s);

    return list;
}

// The editor as the kept frame draws a stale area at a display density:
// over a cleared image, clipped to the pieces (drawn whole without them).
juce::Image drawn (juce::Component& editor, int density, const juce::RectangleList<int>* pieces)
{
    juce::Image image (juce::Image::ARGB, editor.getWidth() * density, editor.getHeight() * density, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale ((float) density));

    if (pieces != nullptr)
        g.reduceClipRegion (*pieces);

    editor.paintEntireComponent (g, true);
    return image;
}

struct Mismatch
{
    int pixels = 0;
    juce::Point<int> first;
    juce::Colour whole, inStrips;
};

// Pixels of the area where a channel differs by more than the tolerance.
Mismatch compare (const juce::Image& whole, const juce::Image& inStrips, juce::Rectangle<int> area, int tolerance)
{
    Mismatch m;
    const juce::Image::BitmapData a (whole, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (inStrips, juce::Image::BitmapData::readOnly);

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelColour (x, y), q = b.getPixelColour (x, y);
            const int most = juce::jmax (juce::jmax (std::abs ((int) p.getRed() - (int) q.getRed()),
                                                     std::abs ((int) p.getGreen() - (int) q.getGreen())),
                                         juce::jmax (std::abs ((int) p.getBlue() - (int) q.getBlue()),
                                                     std::abs ((int) p.getAlpha() - (int) q.getAlpha())));

            if (most > tolerance && m.pixels++ == 0)
            {
                m.first = { x, y };
                m.whole = p;
                m.inStrips = q;
            }
        }

    return m;
}

// A drawn rack: two to six of the ten units in a drawn order, about one in
// four of them minimised.
struct DrawnRack
{
    explicit DrawnRack (juce::Random& random)
    {
        std::vector<int> types (10);
        std::iota (types.begin(), types.end(), 0);
        shuffle (types, random);
        types.resize ((size_t) (2 + random.nextInt (5)));
        order = "MIDIFX:";

        for (const int t : types)
        {
            order << (t + 1) * 10 << (t == types.back() ? "" : " ");

            if (random.nextInt (4) == 0)
                minimised.push_back (t);
        }
    }

    juce::String order;
    std::vector<int> minimised;
};
} // namespace

TEST (KeptFramePieces, ARackDrawnInStripsLooksAsDrawnWhole)
{
    zqtest::clearSettingsFile();
    zqtest::RackInEditor r;
    auto& editor = r.h.editor();
    juce::Random random (20261225);

    for (int drawnCase = 0; drawnCase < 16; ++drawnCase)
    {
        const DrawnRack rack (random);
        const float scales[] = { 0.5f, 0.75f, 1.0f, 1.25f };
        const float scale = scales[random.nextInt (4)];
        const int density = 1 + random.nextInt (2);

        for (int t = 0; t < 10; ++t)
            r.rack().unitOfType (t).minimiseButton.setToggleState (false, juce::sendNotificationSync);

        r.setOrder (rack.order);
        zqtest::pumpMessages (5);

        for (const int t : rack.minimised)
            r.rack().unitOfType (t).minimiseButton.setToggleState (true, juce::sendNotificationSync);

        const auto size = EditorGeometry::sizeForScale (scale, editor.isBottomPanelShown());
        editor.setSize (size.x, size.y);
        zqtest::pumpMessages (5);

        auto& frame = r.frame();
        const auto area = editor.getLocalArea (&frame, frame.getLocalBounds()).getIntersection (editor.getLocalBounds());
        const auto whole = drawn (editor, density, nullptr);

        for (const bool vertical : { true, false })
        {
            const auto strips = drawnStrips (area, vertical, random);
            const auto m = compare (whole, drawn (editor, density, &strips), area * density, 6);
            EXPECT_EQ (m.pixels, 0) << rack.order << " (" << rack.minimised.size() << " minimised) at "
                                    << juce::roundToInt (scale * 100.0f) << " %, density " << density << ", in "
                                    << strips.getNumRectangles() << (vertical ? " vertical" : " horizontal")
                                    << " strips; first at " << m.first.toString() << ": "
                                    << m.whole.toDisplayString (true) << " drawn whole, "
                                    << m.inStrips.toDisplayString (true) << " in strips";
        }
    }
}
