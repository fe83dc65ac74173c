#pragma once

#include "gui/midifx/MidiFxPanelBase.h"

// A unit whose own panel is not built yet: the title strip with Power, the
// rack's width for its type, the model's state in presets, and a body that
// says the panel is still to come. Temporary.
class PendingUnitPanel : public ZelMidiFxPanelBase
{
public:
    PendingUnitPanel (int type, const juce::String& name, double width, const juce::String& extension,
                      MidiFxDataModelBase& model, const juce::String& powerParameterId);

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void updateColourMode() override;

protected:
    void layoutBody() override;

private:
    juce::String powerId;
    juce::Label note;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PendingUnitPanel)
};
