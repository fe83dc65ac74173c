#pragma once

#include "gui/controls/PolledAttachments.h"
#include "gui/theme/ChoiceScaleButtonLookAndFeels.h"
#include "gui/theme/ComboBoxLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class MidiFxScale2Data;

// The second scaler's key editor: twelve key toggles (a lit key is a note of
// the scale), the root, "Root Shift", "Menu", the preset name and the preset
// arrows. The key mask is stored relative to the root in the processor's
// "scale2" tree; the keys shown come from the model's nearest-pitch map, so a
// key is lit when the map keeps its note. It tells the main panel which scale
// is active, so the pages name their pitches in it.
class ScaleType1Panel : public ZelQuintara2_GuiBase,
                        public juce::ComponentListener
{
public:
    static constexpr int refreshTimer = 0;
    static constexpr int storeTimer = 2;

    ScaleType1Panel (MidiFxScale2Data& model, juce::ValueTree keyTree, juce::UndoManager* undoManager);
    ~ScaleType1Panel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);

    void refreshKeyboard();
    void storeKeyMask();
    void publishScale();
    void showStoredPresetName();
    // The keys of a state tree or preset (an absent key is in the scale) and
    // the preset's name, recorded in the undo history.
    void restoreKeys (const juce::ValueTree& tree, const juce::String& presetName);
    // All twelve keys, root C, Root Shift off, "Preset".
    void resetKeys();
    void applyEditorColours();

    // The root 0 to 11 (0 before the root list has a selection).
    int rootKey() const { return juce::jmax (0, rootSelector.getSelectedItemIndex()); }

    void resized() override;
    void enablementChanged() override;
    void timerCallback (int timerId) override;
    void comboBoxChanged (juce::ComboBox*) override;

    juce::SharedResourcePointer<ZelCLAF_CornerFlatMenu> menuLook;
    juce::SharedResourcePointer<ZelCLAF_DirButton> dirLook;
    juce::SharedResourcePointer<ZelCLAF_ScaleNoteButton> keyLook;

    juce::Rectangle<float> innerBounds, keyArea;
    std::array<juce::DrawablePath, 2> outlineDrawables;
    juce::DrawableComposite outlineGroup;
    juce::TextButton scaleMenuButton { "Menu" };
    juce::ComboBox rootSelector;
    juce::TextButton rootShiftButton { "Root Shift" };
    juce::TextButton presetNameButton { "Preset" };
    std::array<juce::TextButton, 2> presetArrowButtons { juce::TextButton ("<"), juce::TextButton (">") };
    const juce::Colour fixedColour;
    static constexpr std::array<int, 12> keySemitones { 0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10 };
    std::array<juce::TextButton, 12> keyButtons;

    static constexpr juce::uint32 keyOnColour = 0xffd4ca44, rootKeyColour = 0xffd0d0d0;

private:
    std::unique_ptr<PolledButtonAttachment> rootShiftAttachment;
    std::unique_ptr<PolledComboBoxAttachment> rootAttachment;
    juce::ValueTree scaleKeyTree;
    MidiFxScale2Data& scaleModel;
    juce::UndoManager* undoManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaleType1Panel)
};
