#pragma once

#include "gui/theme/ZelQuintara2_GuiBase.h"

// The frame of the MIDI effects rack in the editor's bottom slot. Until the
// rack's units exist it draws the slot and answers the editor's rack calls
// with nothing.
class ZelMidiFX_MainPanel : public ZelQuintara2_GuiBase
{
public:
    ZelMidiFX_MainPanel();

    void paint (juce::Graphics&) override;
    void updateColourMode() override { repaint(); }

    // Clears the rack unless its lock is on.
    virtual void initializeRackUnlessLocked() {}
    // Re-reads the rack after a state load.
    virtual void refreshFromState() {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMidiFX_MainPanel)
};
