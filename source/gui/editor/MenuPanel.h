#pragma once

#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

// The top bar: the main menu, the preset menu and arrows, Save and Save As,
// Undo and Redo, and the step-record, bottom-area and MIDI-thru toggles.
// Every action goes through the editor found among the parents.
class ZelQuintara2_MenuPanel : public ZelQuintara2_GuiBase
{
public:
    explicit ZelQuintara2_MenuPanel (juce::ValueTree uiState);
    ~ZelQuintara2_MenuPanel() override;

    void resized() override;
    void layoutChildren() override;
    void updateColourMode() override;
    void handleSaveChoice (int choice) override;
    void valueChanged (juce::Value&) override;

    // Follows the processor's preset name; shows a non-empty one at once.
    void referPresetName (juce::Value& presetName);
    void setUndoRedoState (bool canUndo, bool canRedo);
    void setStepRecOn (bool on);

    juce::TextButton menuButton { "Menu" }, presetButton { "Preset" }, previousButton { "<" }, nextButton { ">" },
        saveButton { "Save" }, saveAsButton { "Save as" }, undoButton { "Undo" }, redoButton { "Redo" },
        stepRecButton { "StepRec" }, bottomButton { "Bottom" }, thruButton { "Thru" };
    juce::Value presetNameValue;

private:
    void showMainMenu();
    void showPresetMenu();
    void askSaveChoice();
    void toggleStepRec();

    juce::Array<juce::TextButton*> buttons() ;

    juce::ValueTree uiState;
    juce::SharedResourcePointer<ZelCLAF_PresetButton2> buttonLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuintara2_MenuPanel)
};
