#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/theme/ColourTheme.h"
#include "gui/theme/ZelCLAF_Base.h"

namespace zqtest
{
// Holds a ZelCLAF_Base installed as the desktop default, as an open editor
// does, for the length of a test.
struct DefaultLookAndFeelScope
{
    juce::SharedResourcePointer<ColourTheme> theme;
    juce::SharedResourcePointer<ZelCLAF_Base> laf;

    DefaultLookAndFeelScope() { ZelCLAF_Base::installAsDesktopDefault (*laf, *theme); }
    ~DefaultLookAndFeelScope() { ZelCLAF_Base::removeAsDesktopDefault (*laf); }
};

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
