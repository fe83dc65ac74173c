#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/ModDepthKnobLookAndFeel.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <iterator>
#include <memory>
#include <optional>

// One modulation slot of a value: a depth knob the user turns, and a hidden
// slider that holds the slot's source (0 none, 1 to 4 the modulation units,
// 5 to 12 the macros). A source is chosen from the depth knob's right-click
// menu or by dropping a unit's or macro's handle on the slot. The slot colours
// itself after its source and tells an enclosing modulatable knob its depth
// and colour.
class FxModKnob : public ZelQuintara2_GuiBase,
                  public juce::DragAndDropTarget
{
public:
    static constexpr int numSources = 13;

    // The visible depth knob: a right click opens the slot's source menu.
    class PopupSlider : public juce::Slider
    {
    public:
        // Made without a text box: a slider made with one builds a label
        // again at every later style, look or colour change.
        PopupSlider() : juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox) {}

        void mouseDown (const juce::MouseEvent&) override;
        double snapValue (double attemptedValue, juce::Slider::DragMode) override;
    };

    FxModKnob();
    ~FxModKnob() override;

    void attachToParameters (juce::AudioProcessorValueTreeState& state, const juce::String& sourceId,
                             const juce::String& depthId);
    void setKnobColour (juce::Colour colour);
    void setDepthOutlineColour (juce::Colour colour);
    void updateSourceLook();

    int getSource() const { return (int) sourceSlider.getValue(); }
    // Sets the source with notification (the parameter follows) and recolours.
    void setSource (double source);

    // The source menu: 1 "Clear", 2 to 5 the units, 6 to 13 the macros (item = source + 1).
    static juce::PopupMenu buildSourceMenu();
    juce::PopupMenu::Options sourceMenuOptions (juce::Point<int> where);
    // Opens the menu at `where`; only for an enabled slot inside the editor.
    void showSourceMenu (juce::Point<int> where);
    void handleSourceMenuResult (int result);

    // The colour a source is shown in; transparent for none.
    juce::Colour colourOfSource (int source) const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    int slotIndex = 0;
    PopupSlider depthKnob;
    juce::Slider sourceSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    juce::Colour knobColour { 0xff000000 };
    juce::Colour depthOutlineColour { 0xff909090 };
    juce::Colour assignedBoxColour { 0xff303030 };
    juce::Colour sourceColours[5];

private:
    void publishDepth();
    // Sets a colour of the depth knob only when it changes. Each setColour
    // names its colour through JUCE's shared string pool, and an editor opens
    // with thousands of slots, most of them set to what they already show.
    // Only this class sets the depth knob's colours.
    void setDepthKnobColour (int colourId, juce::Colour colour);
    static constexpr int depthKnobColourIds[] = { juce::Slider::backgroundColourId, juce::Slider::rotarySliderOutlineColourId,
                                                  juce::Slider::trackColourId, juce::Slider::textBoxTextColourId,
                                                  juce::Slider::textBoxBackgroundColourId };
    std::optional<juce::Colour> depthKnobColours[std::size (depthKnobColourIds)];
    juce::SharedResourcePointer<ZelCLAF_ModKnob3> depthLook;
    std::unique_ptr<PolledSliderAttachment> depthAttachment, sourceAttachment;
    // The source the look shows, and whether the attachments are reading the parameters in.
    int shownSource = 0;
    bool readingParameters = false;
};

// The keys that swap a knob between dragging and velocity mode.
constexpr auto swapModeKeys = (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier
                                                           | juce::ModifierKeys::commandModifier);

// Value records shared by the controls built on two slots.
namespace ModSlotValues
{
    // 0 the main value; 1 and 2 a slot's depth (only on an assigned slot when
    // depthNeedsSource); 3 and 4 a slot's source. Other targets do nothing.
    void setByTarget (juce::Slider& main, FxModKnob (&slots)[2], int target, float value, bool depthNeedsSource);

    // The main value, then each slot's depth and source to 0.
    void setAndClear (juce::Slider& main, FxModKnob (&slots)[2], double value);

    // The first `count` slots to the value's "_modsrcN"/"_moddepN".
    void attach (FxModKnob (&slots)[2], juce::AudioProcessorValueTreeState& state, const juce::String& valueId, int count);

    void setKnobColour (FxModKnob (&slots)[2], juce::Colour colour);
} // namespace ModSlotValues
