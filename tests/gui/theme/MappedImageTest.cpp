#include <gtest/gtest.h>

#include "gui/theme/MappedImage.h"

// Drawn on and read like any picture: it starts cleared, keeps what is drawn
// and copies into a picture of its own.
TEST (MappedImage, StartsClearedKeepsWhatIsDrawnAndCopies)
{
    auto image = mapped_image::make (301, 17);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getFormat(), juce::Image::ARGB);
    EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 301, 17));
    EXPECT_EQ (image.getPixelAt (300, 16), juce::Colours::transparentBlack);

    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::red);
        g.fillRect (290, 10, 11, 7);
    }

    EXPECT_EQ (image.getPixelAt (300, 16), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (289, 16), juce::Colours::transparentBlack);

    auto copy = image.createCopy();
    image.clear (image.getBounds());
    EXPECT_EQ (copy.getPixelAt (300, 16), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (300, 16), juce::Colours::transparentBlack);
}
