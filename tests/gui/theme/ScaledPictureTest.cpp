#include <gtest/gtest.h>

#include "gui/theme/ScaledPicture.h"

// A drag image is the component as it is shown: under a parent's scale its
// pixels follow that scale, while its size in units stays the component's,
// so the image JUCE shows while dragging is never a 100 % picture stretched.
TEST (ScaledPicture, SnapshotsAreAtTheDensityShownAndTheComponentsSize)
{
    struct Filled : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::red); }
    };

    juce::Component parent;
    Filled item;
    parent.setBounds (0, 0, 400, 300);
    parent.addAndMakeVisible (item);
    item.setBounds (10, 20, 60, 30);

    for (float scale : { 1.0f, 2.0f, 1.5f })
    {
        parent.setTransform (juce::AffineTransform::scale (scale));
        for (float opacity : { 1.0f, 0.5f })
        {
            SCOPED_TRACE (juce::String (100.0f * scale) + " %, opacity " + juce::String (opacity));
            const auto picture = ScaledPicture::snapshot (item, opacity);
            EXPECT_EQ (picture.getImage().getWidth(), juce::roundToInt (60.0f * scale));
            EXPECT_EQ (picture.getImage().getHeight(), juce::roundToInt (30.0f * scale));
            EXPECT_EQ (picture.getScaledBounds().toNearestInt(), juce::Rectangle<int> (60, 30));
            EXPECT_NEAR (picture.getImage().getPixelAt (5, 5).getFloatAlpha(), opacity, 0.01f);
        }
    }
}
