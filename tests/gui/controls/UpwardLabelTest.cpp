#include <gtest/gtest.h>

#include "gui/controls/UpwardLabel.h"

// The upward label draws what a label turned by a component transform draws.

namespace
{
constexpr juce::uint32 holderArgb = 0xff2040c0, backgroundArgb = 0xffe03020;

// A parent filled with one colour, holding a label of the unit title's
// recipe, laid out as the rack's units lay out their names at height H.
template <typename LabelType>
struct Holder : public juce::Component
{
    explicit Holder (int height)
    {
        label.setLookAndFeel (&*look);
        label.setText ("Note Echo", juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        label.setColour (juce::Label::backgroundColourId, juce::Colour (backgroundArgb));
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        addAndMakeVisible (label);
        setSize (height * 7 / 5, height);

        const int H = height, B = juce::jmin (getWidth(), (int) ((float) H * 0.13f)) - 2;
        const juce::Rectangle<int> lying (-(int) ((float) H * 0.49f), (int) ((float) H * 0.433f), H, B);
        const auto turn = juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, 0.075f * (float) H,
                                                           0.5f * (float) H);

        if constexpr (std::is_same_v<LabelType, UpwardLabel>)
        {
            label.setTurnedBounds (lying, turn);
        }
        else
        {
            label.setTransform (turn);
            label.setBounds (lying);
        }
    }

    ~Holder() override { label.setLookAndFeel (nullptr); }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (holderArgb)); }

    juce::Image drawn()
    {
        juce::Image image (juce::Image::ARGB, getWidth(), getHeight(), true);
        juce::Graphics g (image);
        paintEntireComponent (g, true);
        return image;
    }

    juce::SharedResourcePointer<ZelCLAF_FxUnitLabel> look;
    LabelType label;
};

// The largest step of a channel between the pictures, leaving out the
// pixels on the rim of a box when one is given.
int largestChannelStep (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> rimOf = {})
{
    const auto inside = rimOf.reduced (1);
    int most = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            if (rimOf.contains (x, y) && ! inside.contains (x, y))
                continue;

            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            most = juce::jmax (most, std::abs ((int) p.getRed() - (int) q.getRed()),
                               std::abs ((int) p.getGreen() - (int) q.getGreen()));
            most = juce::jmax (most, std::abs ((int) p.getBlue() - (int) q.getBlue()),
                               std::abs ((int) p.getAlpha() - (int) q.getAlpha()));
        }

    return most;
}

// Pixels of the white text: neither the holder's nor the background's
// colour has that much green.
int textPixels (const juce::Image& image)
{
    int n = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += image.getPixelAt (x, y).getGreen() > 0xa0 ? 1 : 0;

    return n;
}
} // namespace

// The turn's centre falls on whole pixels and between them across these
// heights, and the title's edges with it. Where an edge falls between
// pixels, the turned label's clip and its fill each covered part of the
// pixel on the rim (and the two parts multiplied): the rim may differ.
TEST (UpwardLabel, DrawnWholeItLooksAsTheTurnedLabel)
{
    for (const int height : { 75, 80, 100, 120, 160, 213, 320 })
    {
        Holder<juce::Label> turned (height);
        Holder<UpwardLabel> upward (height);
        const auto picture = upward.drawn();

        EXPECT_LE (largestChannelStep (turned.drawn(), picture, upward.label.getBounds()), 2) << "height " << height;
        EXPECT_GT (textPixels (picture), 4) << "height " << height << ": the name is drawn";
    }
}
