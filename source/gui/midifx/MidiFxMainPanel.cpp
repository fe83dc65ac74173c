#include "gui/midifx/MidiFxMainPanel.h"

#include "gui/editor/PluginEditor.h"

ZelMidiFX_MainPanel::ZelMidiFX_MainPanel (juce::AudioProcessorValueTreeState& state, MidiRecData* recorder)
    : recorderPanel (recorder)
{
    setName ("rackpanel");
    addAndMakeVisible (recorderPanel);
    recorderPanel.attachParameters (state);
}

void ZelMidiFX_MainPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    auto* editor = findParentEditor (this);
    const bool full = editor != nullptr && editor->isRecorderPanelFull();

    const int my = juce::jlimit (1, 10, (int) ((float) W * 0.0041f));
    const int mx = (int) ((float) W * 0.009f);
    const int iw = juce::jmax (W - 2 * mx, 0), ih = juce::jmax (H - 2 * my, 0);
    const int r = (int) ((float) iw * (full ? 0.25f : 0.059f));
    viewportArea = { mx, my, iw - juce::jmin (iw, r), ih };

    const juce::Rectangle<float> frame ((float) mx - 4.0f, (float) my, (float) viewportArea.getWidth() + 8.0f, (float) ih);
    const juce::Rectangle<float> tab (frame.getRight(), (float) my, juce::jmax (0.0f, 0.025f * frame.getWidth()), 0.35f * (float) ih);
    rackFramePath.clear();
    rackFramePath.addRoundedRectangle (frame.getX(), frame.getY(), frame.getWidth(), frame.getHeight(), 4.0f, 4.0f,
                                       true, false, true, true);
    rackFramePath.addRoundedRectangle (tab.getX(), tab.getY(), tab.getWidth(), tab.getHeight(), 4.0f, 4.0f, false, true,
                                       false, true);

    int gap = (int) ((float) W * 0.006f);
    gap = gap < 2 ? 1 : gap;
    const float xr = tab.getRight() + (float) gap + 1.0f;
    const float x = juce::jmin ((float) W - frame.getX(), xr);
    const juce::Rectangle<float> recorderFrame (x, (float) my, juce::jmax ((float) W - frame.getX() - xr, 0.0f), (float) ih);
    recorderFramePath.clear();
    recorderFramePath.addRoundedRectangle (recorderFrame, 4.0f);

    recorderPanel.setBounds (juce::Rectangle<float> (recorderFrame.getX() + 5.0f, recorderFrame.getY() + 5.0f,
                                                     juce::jmax (recorderFrame.getWidth() - 10.0f, 0.0f),
                                                     juce::jmax (recorderFrame.getHeight() - 10.0f, 0.0f))
                                 .toNearestInt());
    repaint();
}

void ZelMidiFX_MainPanel::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (1));

    juce::Path shapes (rackFramePath);
    shapes.addPath (recorderFramePath);
    g.setColour (themeColour (13));
    g.fillPath (shapes);

    g.setColour (juce::Colour (colourMode == 4 ? 0xff101012 : 0xff000000));
    g.strokePath (recorderFramePath, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void ZelMidiFX_MainPanel::updateColourMode()
{
    recorderPanel.colourMode = colourMode;
    recorderPanel.updateColourMode();
    resized();
}
