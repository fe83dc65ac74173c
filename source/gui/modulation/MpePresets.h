#pragma once

#include "gui/controls/ModFlatButtonLookAndFeels.h"
#include "gui/controls/ModMenuLookAndFeel.h"
#include "gui/controls/ModNumberBoxLookAndFeels.h"
#include "gui/modulation/MpeEnvPanel.h"

class ZelMod2_MpePanel;

// The MPE panel's preset bar: "<", the preset button that shows the name and
// opens the preset menu, and ">".
class ZelMPE_PresetPanel : public ZelQuintara2_GuiBase
{
public:
    ZelMPE_PresetPanel();

    void setPresetNameValue (const juce::Value& name);
    void addButtonListener (juce::Button::Listener* listener);

    void paint (juce::Graphics&) override;
    void resized() override { layoutChildren(); }
    void layoutChildren() override;
    void updateColours() override;
    void valueChanged (juce::Value&) override;

    juce::SharedResourcePointer<ZelMod2_CLAF_PresetButton> buttonLook;
    juce::TextButton previousButton { "<" }, nextButton { ">" }, presetButton { "Preset" };
    juce::Rectangle<int> previousArea, nextArea, presetArea;
    juce::Value nameValue;
};

// The MPE envelope's presets: ".zelmpe" files in the MPE preset folder, the
// clipboard, the preset menu and stepping through the folder. It owns the
// children that the preset logic reads; the panel that has it as its first
// base configures them.
class ZelMPE_PresetMenuHandler
{
public:
    static constexpr int saveItem = 1000, saveAsItem = 1001, copyItem = 1002, pasteItem = 1003,
                         openFolderItem = 1004, setFolderItem = 1005, firstPresetItem = 1006;

    ZelMPE_PresetMenuHandler (ZelMod2_MpePanel& owner, ModMpeData& data, int unitIndex);
    ~ZelMPE_PresetMenuHandler();

    void showPresetMenu (juce::Button& target);
    // Rescans the preset folder.
    juce::PopupMenu buildPresetMenu (bool withEditItems);
    void scanPresetFolder (juce::PopupMenu& menu, const juce::String& folderPath);
    void handleMenuResult (int itemId, ZelMod2_MpePanel& owner);
    void savePreset (int itemId, ZelMod2_MpePanel& owner);
    // Save's answer: the current preset rewritten in place.
    bool overwriteCurrentPreset();
    void onSaveAsChosen (const juce::File& chosen, bool chooserConfirmedChosen);
    void onPresetFolderChosen (const juce::File& folder);
    void loadPresetFile (int index);
    juce::File getPresetFileAt (int index, juce::String& path);
    int findAdjacentPresetIndex (bool next, const juce::String& currentPath);
    juce::String getPresetXmlText (const juce::String& presetName);
    // Paste: text that holds an envelope replaces the points; anything else changes nothing.
    bool pastePresetText (const juce::String& text);
    // The preset folder as the settings hold it; empty outside an editor.
    juce::String presetFolder() const;

    juce::SharedResourcePointer<ZelMod2_CLAF_FlatMenu> menuLook;
    juce::SharedResourcePointer<ZelMod2_CLAF_NumbBoxSlider2> numberBoxLook;
    juce::SharedResourcePointer<ZelMod2_CLAF_FlatButton> flatButtonLook;
    ZelMPE_EnvPanel envPanel;
    ZelMPE_PresetPanel presetBar;
    juce::ComboBox loopSpeedBox;
    juce::Slider loopSpeedSlider;
    juce::TextButton syncButton;
    juce::String currentPresetPath;
    juce::StringArray presetPaths;
    juce::Value presetNameValue;
    const juce::String presetExtension { ".zelmpe" };
    ZelMod2_MpePanel* ownerPanel;
    std::unique_ptr<juce::FileChooser> fileChooser;

private:
    // The preset document: the points with the name and, for a file, the loop speed and Sync.
    std::unique_ptr<juce::XmlElement> createDocument (const juce::String& name, bool withLoopSpeed);
    bool writePresetFile (const juce::File& file, const juce::String& name);
    // "Overwrite existing file?" with OK and Cancel; OK runs `onOk`.
    void askToOverwrite (std::function<void()> onOk);
    void showFolderNotFound();
};
