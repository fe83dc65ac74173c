// The kept frame paints a stale area clipped to its pieces, often many thin
// strips, and a scaled or turned child then clips to a path over them. Drawn
// that way, a fill must cover exactly what the pieces and the paths cover.

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr int side = 48;

juce::RectangleList<int> drawnStrips (juce::Random& random)
{
    const bool vertical = random.nextBool();
    std::vector<juce::Rectangle<int>> strips;

    for (int at = random.nextInt (6); at < side;)
    {
        const int size = juce::jmin (side - at, 1 + random.nextInt (8));

        if (random.nextInt (4) != 0)
            strips.push_back (vertical ? juce::Rectangle<int> (at, 0, size, side) : juce::Rectangle<int> (0, at, side, size));

        at += size;
    }

    for (size_t i = strips.size(); i > 1; --i)
        std::swap (strips[i - 1], strips[(size_t) random.nextInt ((int) i)]);

    juce::RectangleList<int> list;

    for (const auto& s : strips)
        list.addWithoutMerging (s);

    return list;
}

// A child's box as the renderer sees it: a rectangle under a scale, a
// quarter turn or both, with its edges mostly on whole pixels.
struct TurnedBox
{
    juce::Path box;
    juce::AffineTransform transform;
};

TurnedBox drawnBox (juce::Random& random)
{
    const float scales[] = { 0.5f, 0.75f, 1.0f, 1.25f, 2.0f };
    const auto scale = scales[random.nextInt (5)];
    auto t = juce::AffineTransform::scale (scale);

    if (random.nextBool())
        t = t.rotated (-juce::MathConstants<float>::halfPi, (float) random.nextInt (side), (float) random.nextInt (side));

    juce::Path box;
    box.addRectangle ((float) random.nextInt (side), (float) random.nextInt (side), (float) (1 + random.nextInt (side)),
                      (float) (1 + random.nextInt (side)));
    return { box, t };
}

uint8_t alphaAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getAlpha();
}

juce::Image coverageOf (const TurnedBox& b)
{
    juce::Image image (juce::Image::ARGB, side, side, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.fillPath (b.box, b.transform);
    return image;
}
} // namespace

TEST (ClipInPieces, AFillOverStripsAndTurnedBoxesCoversWhatTheyAllCover)
{
    juce::Random random (20261225);
    int wrongCases = 0;
    juce::String firstWrong;

    for (int drawnCase = 0; drawnCase < 600; ++drawnCase)
    {
        const auto strips = drawnStrips (random);
        std::vector<TurnedBox> boxes;

        for (int n = 1 + random.nextInt (2); --n >= 0;)
            boxes.push_back (drawnBox (random));

        juce::Image clipped (juce::Image::ARGB, side, side, true, juce::SoftwareImageType());
        {
            juce::Graphics g (clipped);
            g.reduceClipRegion (strips);

            for (const auto& b : boxes)
                g.reduceClipRegion (b.box, b.transform);

            g.fillAll (juce::Colours::white);
        }

        std::vector<juce::Image> coverages;
        for (const auto& b : boxes)
            coverages.push_back (coverageOf (b));

        int wrongPixels = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                // Only pixels each clip covers wholly or not at all have one
                // right answer; the edges' blend is the renderer's to choose.
                bool whole = strips.containsPoint (x, y);
                bool exact = true;

                for (const auto& c : coverages)
                {
                    const auto a = alphaAt (c, x, y);
                    exact = exact && (a == 0 || a == 255);
                    whole = whole && a == 255;
                }

                // (two levels multiplied may round a little below whole)
                if (exact && std::abs ((int) alphaAt (clipped, x, y) - (whole ? 255 : 0)) > 8)
                    ++wrongPixels;
            }

        if (wrongPixels > 0 && wrongCases++ == 0)
            firstWrong << "case " << drawnCase << ": " << wrongPixels << " pixels";
    }

    EXPECT_EQ (wrongCases, 0) << firstWrong;
}
