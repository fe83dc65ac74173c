#pragma once

#include "gui/theme/ColourTheme.h"
#include "gui/theme/ZelCLAF_Base.h"

// Installs the shared plain ZelCLAF_Base as the desktop's default
// look-and-feel while any editor is open, with the bubble colours that the
// editor's windows and call-out boxes use. Editors hold it through
// juce::SharedResourcePointer: the first installs, the last removes, so
// closing one of two editors leaves the other's look intact.
class DefaultLookAndFeel
{
public:
    DefaultLookAndFeel();
    ~DefaultLookAndFeel();

    ZelCLAF_Base& lookAndFeel() noexcept { return *laf; }
    const ColourTheme& colourTheme() const noexcept { return *theme; }

private:
    juce::SharedResourcePointer<ColourTheme> theme;
    juce::SharedResourcePointer<ZelCLAF_Base> laf;

    JUCE_DECLARE_NON_COPYABLE (DefaultLookAndFeel)
};
