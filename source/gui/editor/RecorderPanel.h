#pragma once

#include "gui/controls/MappableControls.h"
#include "gui/controls/NumberBoxLookAndFeels.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/editor/DdMidiFileItem.h"
#include "gui/theme/ArrowWindowButtonLookAndFeels.h"
#include "gui/theme/GraphicLabelLookAndFeels.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

class MidiRecData;

// The recorder's length knob: a click opens a box to type the length in; it
// is not dragged, the mouse wheel steps it.
class RecLengKnob : public juce::Slider,
                    private juce::Timer
{
public:
    RecLengKnob();

    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    // One bar per notch, whichever way: a slider's own step of a share of the
    // range would pass over the shortest lengths.
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    static constexpr double longestLength = 128.0;

    // "----" for 0 (the longest take), else the whole bars and " Bar".
    static juce::String lengthText (double value);

private:
    void timerCallback() override;
    void openCountWindow();

    juce::SharedResourcePointer<ColourTheme> theme;
};

// The call-out box's content in which the record length is typed.
class ZelRecLengCountWndw : public juce::Component
{
public:
    ZelRecLengCountWndw (const juce::String& message, juce::Colour background, juce::Colour text, RecLengKnob* knob);

    void paint (juce::Graphics&) override;
    void resized() override;
    // Once shown, the text field takes the keys, so the length can be typed at once.
    void parentHierarchyChanged() override;

    // Return in the text field: closes, and sets the length the text reads
    // as on the knob. Escape closes and changes nothing.
    void applyTypedLength();

    // The text's leading number clamped to 0..128, the prompt's range;
    // nothing for an empty text or one that starts with no finite number.
    static std::optional<double> lengthFromText (const juce::String& text);

    juce::TextEditor editor;

private:
    void close();

    juce::Rectangle<int> messageArea, editorArea;
    juce::String message;
    juce::Colour backgroundColour, textColour;
    juce::Component::SafePointer<RecLengKnob> knob;
};

// Records what the plug-in plays: arms the engine's recorder, sets the take's
// length in bars, offers the finished take as a drag icon and folds to a
// narrow tab ("recpanel_fulmin" of the UI state: 1 full, else minimised). The
// engine records; the panel only sets the record flag and follows the
// recorder's flags and published state.
class ZelQuin2_RecorderPanel : public ZelQuintara2_GuiBase,
                               public juce::DragAndDropContainer
{
public:
    explicit ZelQuin2_RecorderPanel (MidiRecData* recorder);
    ~ZelQuin2_RecorderPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);

    void mouseDown (const juce::MouseEvent&) override {}
    void resized() override { layoutChildren(); }
    void layoutChildren() override;
    void updateColourMode() override;
    void handleAsyncUpdate() override;
    void timerCallback (int timerId) override;
    void valueChanged (juce::Value&) override;

    void recButtonClicked();
    void toggleMinimised();
    // What the panel does a second after it was built.
    void runStartupStep();
    // The drag icon and its hint while the recorder offers a take.
    void showTake();

    static constexpr int takeTimer = 0;
    static constexpr int takePollMs = 300;

    juce::Label titleLabel, verticalLabel, lengthCaption, hintLabel;
    MappableButton recordButton;
    RecLengKnob lengthKnob;
    DdMidiFileItem dragIcon { "midifile", juce::Colour (0xffdddddd) };
    juce::TextButton foldButton { "FulMin" };

private:
    bool isFull() const;
    void layoutMinimised();
    void layoutFull();

    juce::SharedResourcePointer<ZelCLAF_SecLabel4> labelLook;
    juce::SharedResourcePointer<ZelCLAF_RecButton> recButtonLook;
    juce::SharedResourcePointer<ZelCLAF_NumbBoxSliderNoLabel> lengthLook;
    juce::SharedResourcePointer<ZelCLAF_FulMinButton> foldLook;
    juce::SharedResourcePointer<ZelCLAF_VerticalLabel> verticalLook;
    juce::Value recorderState;
    MidiRecData* recorder;
    std::unique_ptr<PolledSliderParameterAttachment> lengthAttachment;
    std::unique_ptr<PolledButtonParameterAttachment> armAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_RecorderPanel)
};
