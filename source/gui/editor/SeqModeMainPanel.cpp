#include "gui/editor/SeqModeMainPanel.h"

ZelQuin2_SeqModeMainPanel::ZelQuin2_SeqModeMainPanel()
{
    setName ("seqmodepanel");
    modulationWindow.setComponentID (MyDocumentWindow::componentId);
    modulationWindow.setUsingNativeTitleBar (false);
    modulationWindow.setDropShadowEnabled (true);
    modulationWindow.setDraggable (true);
    modulationWindow.setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, false);
}

void ZelQuin2_SeqModeMainPanel::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced (9.0f);
    g.setColour (themeColour (13));
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (themeColour (25));
    g.drawRoundedRectangle (area, 4.0f, 1.0f);
}
