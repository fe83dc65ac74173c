/*
 * Binds the controls of the engine panels to their parameters and holds six panels as tabs of one
 * strip. Parameters arrive through attachParameters, which each panel answers for its own
 * controls. Colours travel down: the strip passes its colourMode to a panel, which repeats this
 * for its buttons.
 */
#include "gui/sequencers/CtrlPanel.h"

DarkSeq_CtrlPanel::DarkSeq_CtrlPanel() : SeqCtrlPanelPlaceholder ("Dark Ctrl")
{
    pitchSnapButton.setClickingTogglesState (true);
    pitchSnapButton.setTooltip ("Snaps the pitch knobs to notes under the mouse wheel");
    addAndMakeVisible (pitchSnapButton);
}

DarkSeq_CtrlPanel::~DarkSeq_CtrlPanel()
{
    pitchSnapAttachment.reset();
}

void DarkSeq_CtrlPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    pitchSnapAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "darkseq_mwsnap",
                                                                                                  pitchSnapButton);
}

void DarkSeq_CtrlPanel::resized()
{
    pitchSnapButton.setBounds (getLocalBounds().reduced (8).removeFromBottom (24).removeFromLeft (80));
}

GlobalStepCtrlPanel::GlobalStepCtrlPanel (const juce::String& caption, const juce::String& stepText)
    : SeqCtrlPanelPlaceholder (caption)
{
    for (auto* b : { &veloGlobalStep, &gateGlobalStep })
    {
        addAndMakeVisible (*b);
        b->buttons[1].setButtonText (stepText);
    }
}

void GlobalStepCtrlPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    veloGlobalStep.attachParameter (state, "seqctrl_velo_globalstep");
    gateGlobalStep.attachParameter (state, "seqctrl_gate_globalstep");
}

void GlobalStepCtrlPanel::resized()
{
    auto row = getLocalBounds().reduced (8).removeFromBottom (juce::jmin (40, getHeight() / 4));
    // Two equal columns share the row, each at most 58 wide. A panel 120 wide leaves 104 after the
    // margin, so w is 52 and each button 48 after its inset.
    const int w = juce::jmin (row.getWidth() / 2, 58);
    veloGlobalStep.setBounds (row.removeFromLeft (w).reduced (2, 0));
    gateGlobalStep.setBounds (row.removeFromLeft (w).reduced (2, 0));
}

void GlobalStepCtrlPanel::updateColourMode()
{
    for (auto* b : { &veloGlobalStep, &gateGlobalStep })
    {
        b->colourMode = colourMode;
        b->updateColourMode();
    }
    repaint();
}

CtrlPanel::CtrlPanel() : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop)
{
    setName ("ctrlpanel");
    setOutline (0);
    setTabBarDepth (0);

    // The last argument, false, leaves ownership with this object, whose members the panels are.
    for (auto* panel : panels())
        addTab (panel->getName(), theme->forMode (13, colourMode), panel, false);
}

CtrlPanel::~CtrlPanel()
{
    // Members are destroyed before the TabbedComponent base, so the tabs must let go of the panels
    // here.
    clearTabs();
}

void CtrlPanel::updateColourMode()
{
    for (int i = 0; i < getNumTabs(); ++i)
        setTabBackgroundColour (i, theme->forMode (13, colourMode));

    for (auto* panel : panels())
    {
        // The mode goes in first because the panel's updateColourMode reads its own copy.
        panel->colourMode = colourMode;
        panel->updateColourMode();
    }
}
