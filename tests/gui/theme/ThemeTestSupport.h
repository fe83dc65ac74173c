#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/theme/DefaultLookAndFeel.h"

namespace zqtest
{
// The default look-and-feel installed as an open editor holds it.
using DefaultLookAndFeelScope = juce::SharedResourcePointer<DefaultLookAndFeel>;

// Number of pixels of img outside area whose alpha is not zero.
inline int countInkOutside (const juce::Image& img, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
            if (! area.contains (x, y) && img.getPixelAt (x, y).getAlpha() != 0)
                ++n;
    return n;
}

inline int countInk (const juce::Image& img)
{
    return countInkOutside (img, {});
}
} // namespace zqtest
