#pragma once

#include "gui/controls/FxKnob.h"
#include "gui/controls/NumberBoxLookAndFeels.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/midifx/MidiFxPanelBase.h"
#include "gui/midifx/NoteEchoStepControls.h"

#include <array>

class MidiFxNoteEchoData;

// The rack unit of the Note Echo effect (type 6): how many echoes follow each
// note, their delay (in sixteenths with Sync, else in milliseconds), a delay
// offset and a pitch shift, with the eight echo steps' velocity, on/off and
// delay shift above.
class ZelMidiFX_NoteEcho : public ZelMidiFxPanelBase
{
public:
    explicit ZelMidiFX_NoteEcho (MidiFxNoteEchoData& model);
    ~ZelMidiFX_NoteEcho() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);

    void resetToDefaults() override;
    void minimiseToggled() override;
    void restoreState (const juce::ValueTree& tree) override;
    void showPowerState (bool on) override;
    void updateColourMode() override;

    // Shows the synced or the free delay knob as Sync says.
    void showDelayKnobForSync();

    juce::SharedResourcePointer<ZelCLAF_MinMaxNumbBoxSlider> knobLook;
    juce::SharedResourcePointer<ZelCLAF_SyncButton> syncLook;

    juce::Rectangle<double> knobArea, unitArea;
    NoteEcho_StepCtrlPanel stepControls;

    juce::Label delayLabel { {}, "Delay" }, offsetLabel { {}, "Offset" }, repeatLabel { {}, "Repeat" },
        pitchLabel { {}, "Pitch" };
    FxKnob syncedDelayKnob, freeDelayKnob, offsetKnob, repeatKnob, pitchKnob;
    MappableButton syncButton;

    // In the order of their parameters' attachments.
    const std::array<FxKnob*, 5> knobs { &syncedDelayKnob, &freeDelayKnob, &offsetKnob, &repeatKnob, &pitchKnob };
    const std::array<juce::Label*, 4> labels { &delayLabel, &offsetLabel, &repeatLabel, &pitchLabel };

protected:
    void layoutBody() override;

private:
    void applyControlColours();

    juce::OwnedArray<PolledSliderAttachment> sliderAttachments;
    std::unique_ptr<PolledButtonAttachment> syncAttachment;
    MidiFxNoteEchoData& echoData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMidiFX_NoteEcho)
};
