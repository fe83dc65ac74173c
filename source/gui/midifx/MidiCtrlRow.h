#pragma once

#include "gui/controls/FxKnob.h"
#include "gui/controls/ModulatableKnob.h"
#include "gui/controls/NumberBoxLookAndFeels.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <memory>
#include <vector>

// One controller of the Midi Ctrl unit: "MW" (mod wheel), "PB" (pitch bend)
// or "AT" (aftertouch). A modulatable value knob with the "Rng" box under it
// and, except for pitch bend, the "Min" box. The knob shows what it sends.
class MidiCtrlUnit : public ZelQuintara2_GuiBase
{
public:
    explicit MidiCtrlUnit (const juce::String& rowName);
    ~MidiCtrlUnit() override;

    // The knob to parameterId with its slots, the boxes to parameterId + "max"/"min".
    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);
    // Knob 0 with empty slots, Rng 1, Min 0.
    void resetToDefaults();
    // The row's properties that the tree holds; absent ones change nothing.
    void restoreState (const juce::ValueTree& tree);

    bool isPitchBend() const { return name == "PB"; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    // RNG 100%: the range in whole percent.
    static juce::String rangeText (double value);
    // Min  127: the minimum as a controller value.
    static juce::String minimumText (double value);
    // The controller value 0 to 127 the knob sends with that range and minimum.
    static juce::String outputText (double value, double range, double minimum);
    // +8192, -4096, 0: the pitch bend sent with that range.
    static juce::String pitchBendText (double value, double range);

    juce::SharedResourcePointer<ZelCLAF_MinMaxNumbBoxSlider> boxLook;
    const juce::String name;
    FxKnob boxes[2];
    ZelModulatableKnob knob;

private:
    void setUpBox (FxKnob& box, const juce::String& boxName);
    void applyBoxColours();

    juce::String parameterId;
    std::vector<std::unique_ptr<PolledSliderAttachment>> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCtrlUnit)
};
