#pragma once

#include "gui/controls/FxKnob.h"
#include "gui/controls/FxModKnob.h"
#include "gui/controls/NumberBoxLookAndFeels.h"
#include "gui/controls/PolledAttachments.h"

// A number box with one or two modulation slots to its right (step rows,
// effect units). Its slots publish nothing to a parent knob.
class ZelModulatableNumbBox : public ZelQuintara2_GuiBase
{
public:
    ZelModulatableNumbBox (const juce::String& name, int slotCount);
    ~ZelModulatableNumbBox() override;

    // The value's ID; slot 1 always, slot 2 only in a two-slot box.
    virtual void attachModSlots (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    void setKnobColour (juce::Colour colour);
    // 0 the value; 1, 2 a slot's depth; 3, 4 a slot's source.
    void setValueByTarget (int target, float value);
    void setValueAndClearMods (float value);

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override;

    juce::Rectangle<int> boxBounds;
    juce::Array<juce::Rectangle<int>> slotBounds;
    FxKnob valueBox;
    FxModKnob slots[2];
    const juce::String name;
    const int slotCount;
    juce::Colour knobColour { 0xff202020 };

private:
    juce::SharedResourcePointer<ZelCLAF_NumbBoxSliderNoLabel> boxLook;
    std::unique_ptr<PolledSliderAttachment> attachment;
};

// The two modulation slots of a value whose own control is a button or
// another widget, side by side or one above the other.
class ZelPairOfModKnobs : public ZelQuintara2_GuiBase
{
public:
    explicit ZelPairOfModKnobs (bool horizontal = true);

    void attachToParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);
    void setModDepthOutlineColour (juce::Colour colour);
    void setKnobColour (juce::Colour colour);

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override;

    const bool horizontal;
    juce::Array<juce::Rectangle<int>> slotBounds;
    FxModKnob slots[2];
    juce::Colour knobColour { 0xff202020 };
};
