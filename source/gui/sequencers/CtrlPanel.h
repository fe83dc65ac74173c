#pragma once

#include "gui/sequencers/DarkCtrlPanel.h"
#include "gui/sequencers/EngineCtrlPanels.h"

#include <array>

// The control strip of the sequencer area: the six engine control panels in
// a tab switcher without tab buttons, showing the panel of the sequencer whose
// page the sequencer-mode panel shows. Hidden panels stay bound and coloured.
class CtrlPanel : public ZelQuintara2_GuiBase
{
public:
    CtrlPanel();
    ~CtrlPanel() override;

    // Binds the six panels, Acid to Euclid.
    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // Shows the tab of the sequencer-mode panel's page; tab 0 outside one.
    void syncWithSequencerPage();

    void resized() override;
    void updateColourMode() override;

    int getCurrentTabIndex() const { return switcher.getCurrentTabIndex(); }
    juce::StringArray getTabNames() const { return switcher.getTabNames(); }
    SeqCtrlPanelBase& getPanel (int index) noexcept { return *panels()[(size_t) juce::jlimit (0, 5, index)]; }

    AcidSeq_CtrlPanel acid;
    DarkSeq_CtrlPanel dark;
    M5816Seq_CtrlPanel m5816;
    Step16Seq_CtrlPanel step16;
    HexaSeq_CtrlPanel hexa;
    EuclidSeq_CtrlPanel euclid;
    juce::TabbedComponent switcher { juce::TabbedButtonBar::TabsAtTop };

private:
    std::array<SeqCtrlPanelBase*, 6> panels() noexcept { return { &acid, &dark, &m5816, &step16, &hexa, &euclid }; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtrlPanel)
};
