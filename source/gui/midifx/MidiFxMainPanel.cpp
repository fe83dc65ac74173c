#include "gui/midifx/MidiFxMainPanel.h"

ZelMidiFX_MainPanel::ZelMidiFX_MainPanel()
{
    setName ("rackpanel");
}

void ZelMidiFX_MainPanel::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced (9.0f, 4.0f);
    g.setColour (themeColour (13));
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (themeColour (25));
    g.drawRoundedRectangle (area, 4.0f, 1.0f);
}
