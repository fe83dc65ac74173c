#pragma once

#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

// The top bar: the product's name and version, the main menu, the preset
// menu and arrows, Save and Save As, Undo and Redo, the step-record,
// bottom-area and MIDI-thru toggles and the maker's name. Every action goes
// through the editor found among the parents.
class ZelQuintara2_MenuPanel : public ZelQuintara2_GuiBase
{
public:
    explicit ZelQuintara2_MenuPanel (juce::ValueTree uiState);
    ~ZelQuintara2_MenuPanel() override;

    void resized() override;
    void handleSaveChoice (int choice) override;
    void updateColourMode() override;
    void updateColours() override;
    void layoutChildren() override;
    void valueChanged (juce::Value&) override;

    // Follows the processor's preset name; shows a non-empty one at once.
    void referPresetName (juce::Value& presetName);
    // Enables Undo and Redo as the history allows; nothing when unchanged.
    void setUndoRedoState (bool canUndo, bool canRedo);
    // Switches the StepRec toggle and runs its action.
    void setStepRecOn (bool on);
    // Thru shows whether the processor passes MIDI through, which a loaded
    // state's "midithru" need not match.
    void showThruState (bool processorPassesMidi);

    static constexpr const char* versionNumber = "1.4.61";

private:
    juce::SharedResourcePointer<ZelCLAF_PresetButton2> buttonLook;
    juce::SharedResourcePointer<ZelCLAF_MenuLabel> labelLook;

public:
    juce::Array<juce::Rectangle<int>> leftGroup;
    juce::Rectangle<int> nameArea, makerArea;
    juce::Value presetNameValue;

    juce::TextButton versionButton { juce::String ("ver ") + versionNumber }, menuButton { "Menu" }, presetButton { "Preset" },
        previousButton { "<" }, nextButton { ">" }, saveButton { "Save" }, saveAsButton { "Save as" },
        undoButton { "Undo" }, redoButton { "Redo" }, bottomButton { "Bottom" }, stepRecButton { "StepRec" },
        thruButton { "Thru" };
    juce::Label nameLabel { {}, "Zel-Quintara2" }, makerLabel { {}, "Zelvane" };

private:
    void showMainMenu();
    void showPresetMenu();
    void askOverwrite();
    void toggleStepRec();

    juce::Array<juce::TextButton*> buttons();

    juce::ValueTree uiState;
    bool undoEnabled = false, redoEnabled = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuintara2_MenuPanel)
};
