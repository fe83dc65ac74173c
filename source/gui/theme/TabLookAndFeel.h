#pragma once

#include "gui/theme/ZelCLAF_Base.h"

// Tab bars: flat tabs in two shades, narrow width limits, tabs one pixel
// apart and a faint shadow behind the front tab. Shared by the Midi CC panel;
// each modulation unit editor owns one of its own.
class ZelCLAF_TabbedComp : public ZelCLAF_Base
{
public:
    int getTabButtonSpaceAroundImage() override;
    int getTabButtonOverlap (int tabDepth) override;
    int getTabButtonBestWidth (juce::TabBarButton&, int tabDepth) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;

private:
    void createTabTextLayout (const juce::TabBarButton&, float length, float depth, juce::Colour,
                              juce::TextLayout&);
};
