#include "gui/sequencers/CtrlPanel.h"

#include "gui/editor/SeqModeMainPanel.h"

CtrlPanel::CtrlPanel()
{
    setName ("ctrlpanel");

    for (auto* panel : panels())
        switcher.addTab (panel->getName(), (*theme)[457], panel, false);

    switcher.setOutline (0);
    addAndMakeVisible (switcher);
}

CtrlPanel::~CtrlPanel()
{
    switcher.clearTabs();
}

void CtrlPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    for (auto* panel : panels())
        panel->attachParameters (state);
}

void CtrlPanel::syncWithSequencerPage()
{
    auto* seq = findParentComponentOfClass<ZelQuin2_SeqModeMainPanel>();
    switcher.setCurrentTabIndex (seq != nullptr ? seq->getPageTabs().getCurrentTabIndex() : 0);

    // A hidden panel reaches no page: what changed meanwhile is handed over
    // now that its page shows.
    if (seq != nullptr)
    {
        dark.applyPitchSnapTo (seq);
        seq->reapplyGlobalStepModes();
    }
}

void CtrlPanel::resized()
{
    setLayoutAreaFromBounds();
    if (switcher.getTabBarDepth() != 0)
        switcher.setTabBarDepth (0);
    switcher.setBounds (getLocalBounds().reduced (1));
}

void CtrlPanel::updateColourMode()
{
    for (auto* panel : panels())
    {
        panel->colourMode = colourMode;
        panel->updateColourMode();
    }
    repaint();
}
