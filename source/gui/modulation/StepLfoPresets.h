#pragma once

#include "gui/controls/ModMenuLookAndFeel.h"
#include "gui/modulation/StepLfoControlPanel.h"
#include "gui/modulation/StepLfoRows.h"
#include "gui/modulation/StepLfoStepPanel.h"

#include <memory>

class ZelMod_StepLfoPanel;

// The step-LFO page's presets: ".zelmrvk" files in the preset folder (with
// its subfolders), the same document as clipboard text, and the menu that
// offers both. A preset holds what the page's five editors show. Message
// thread only.
class ZelStepLfo_PresetMenuHandler
{
public:
    enum MenuItem
    {
        saveItem = 1000,
        saveAsItem = 1001,
        copyItem = 1002,
        pasteItem = 1003,
        openFolderItem = 1004,
        setFolderItem = 1005,
        firstPresetItem = 1006
    };

    static constexpr const char* fileRootTag = "morvik";
    static constexpr const char* clipboardRootTag = "steplfo";

    explicit ZelStepLfo_PresetMenuHandler (ZelMod_StepLfoPanel& page);
    virtual ~ZelStepLfo_PresetMenuHandler();

    virtual void presetNameHook (const juce::String&) {}
    virtual void presetStateHook() {}

    void showPresetMenu();
    juce::PopupMenu buildPresetMenu();
    void handleMenuResult (int itemId);

    // The five editors' trees under a root of that type, with "presetname"
    // when asked.
    std::unique_ptr<juce::XmlElement> createPresetXml (const juce::String& rootType, bool withName);
    // Hands the document's children to the editors by position. A document
    // that is no step-LFO preset (no child, or a child out of its place)
    // changes nothing: false.
    bool applyPreset (const juce::XmlElement& document);
    static bool isStepLfoPreset (const juce::XmlElement& document);

    void copyToClipboard();
    void pasteFromClipboard();
    void loadPresetFile (int index);
    void savePreset (int itemId);
    // Save: the current preset written again, beside the file and then over it.
    bool overwriteCurrentPreset();
    void onSaveAsChosen (const juce::File& chosen, bool chooserConfirmedChosen);
    void openPresetFolder();
    void setPresetFolder();
    void onFolderChosen (const juce::File& folder);

    // The shared step-LFO preset folder; empty outside an editor.
    juce::String getPresetFolder() const;

    juce::SharedResourcePointer<ZelMod2_CLAF_FlatMenu> menuLook;
    juce::String currentPresetPath, lastSaveFolder;
    juce::StringArray presetPaths;
    juce::Value presetName { juce::var (juce::String()) };
    const juce::String presetExtension { ".zelmrvk" };

    ZelStepLfo_StepPanel stepPanel;
    ZelStepLfo_LockButtonPanel lockPanel;
    ZelStepLfo_StepRatePanel ratePanel;
    ZelStepLfo_StepOnOffPanel onOffPanel;
    ZelStepLfo_ControlPanel controlPanel;

protected:
    bool writePresetFile (const juce::File& target, bool withName);

    ZelMod_StepLfoPanel* owner;
    std::unique_ptr<juce::FileChooser> fileChooser;

private:
    JUCE_DECLARE_NON_COPYABLE (ZelStepLfo_PresetMenuHandler)
};
