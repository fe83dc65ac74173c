#pragma once

#include "engine/CurveTables.h"
#include "gui/controls/FxKnob.h"
#include "gui/controls/FxModKnob.h"
#include "gui/controls/ModKnobLookAndFeels.h"
#include "gui/controls/PolledAttachments.h"

// A parameter knob with the two modulation slots of its value below it (or
// beside it). The knob's look learns each slot's depth and source colour from
// the knob itself: properties "Mod1"/"Mod2" hold the depth shaped by the
// first knob curve, textBoxHighlightColourId and trackColourId the colours.
class ZelModulatableKnob : public ZelQuintara2_GuiBase
{
public:
    ZelModulatableKnob();
    ~ZelModulatableKnob() override;

    // The value's ID and its slots' "_modsrc1"/"_moddep1"/"_modsrc2"/"_moddep2".
    void attachToParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    void setKnobColour (juce::Colour colour);
    void setModDepthOutlineColour (juce::Colour colour);
    void setThumbBgColour (juce::Colour colour);
    void setKnobTooltip (const juce::String& text) { knob.setTooltip (text); }
    void setKnobMouseCursor (const juce::MouseCursor& cursor) { knob.setMouseCursor (cursor); }

    // [0] slot-2 depth, [1] slot-2 source, [2] slot-1 depth, [3] slot-1 source, [4] main value.
    void getAllValues (double (&values)[5]) const;
    void setAllValues (const double (&values)[5]);

    // 0 the value; 1, 2 an assigned slot's depth; 3, 4 a slot's source.
    void setValueByTarget (int target, float value);
    void setValueAndClearMods (double value);

    // Publishes a slot's depth to the knob's look as "Mod1"/"Mod2".
    void setSlotDepthDisplay (int slotIndex, double depth);

    // The slots sit in a square-knob layout (step rows).
    void useStepLayout();

    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override;

    int sideSlotLayout = 0;
    bool squareKnobLayout = false;
    juce::Rectangle<int> knobBounds;
    juce::Array<juce::Rectangle<int>> slotBounds;

    FxKnob knob;
    FxModKnob slots[2];
    juce::Colour knobColour { 0xff202020 };

private:
    void layoutBelow();
    void layoutBeside();

    juce::SharedResourcePointer<ZelCLAF_FxKnobFlat> flatLook;
    juce::SharedResourcePointer<KnobCurveTables> curves;
    std::unique_ptr<PolledSliderAttachment> attachment;
};
