#pragma once

#include "gui/editor/RecorderPanel.h"
#include "gui/midifx/RackContentPanel.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/PowerLockButtonLookAndFeels.h"
#include "gui/theme/ZelCLAF_Base.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class MidiRecData;

// The MIDI effects area in the editor's bottom slot: a rounded frame around a
// horizontally scrolling viewport on the rack, a tab with the Menu and Lock
// buttons, and the recorder panel at the right end. It keeps the scroll
// position and the lock in the MIDI FX state tree and holds the rack menu
// with the rack presets. Message thread only.
class ZelMidiFX_MainPanel : public ZelQuintara2_GuiBase,
                            public juce::DragAndDropTarget,
                            public juce::ScrollBar::Listener
{
public:
    // The rack menu's fixed items; preset files follow from firstPresetItem.
    enum MenuItem
    {
        saveItem = 1000,
        saveAsItem = 1001,
        openFolderItem = 1002,
        setFolderItem = 1003,
        initialiseItem = 1004,
        minimiseAllItem = 1005,
        expandAllItem = 1006,
        firstPresetItem = 1007
    };

    static constexpr int rackFolderEntry = 10;
    static constexpr int scrollTimer = 0;

    // stateTree is the processor's "midifx" tree.
    ZelMidiFX_MainPanel (const RackUnitSources& sources, juce::ValueTree stateTree, MidiRecData* recorder);
    ~ZelMidiFX_MainPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;
    // The wheel over the frame, its scroll bar (whose mouse events the frame
    // also hears) or the rack's empty area scrolls the rack.
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void scrollRackByWheel (const juce::MouseEvent&, const juce::MouseWheelDetails&);
    void timerCallback (int timerId) override;
    void scrollBarMoved (juce::ScrollBar*, double) override;

    bool isInterestedInDragSource (const SourceDetails&) override { return true; }
    void itemDragMove (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override {}

    void storeScrollFactor();
    void restoreScrollFactor();

    // Clears the rack unless its lock is on.
    void initializeRackUnlessLocked();
    // Re-reads the rack after a state load.
    void refreshFromState();

    //==============================================================================
    // The rack menu and rack presets (MidiFxRackMenu.cpp).
    void showMenu (juce::Component& button);
    void buildMenu (juce::PopupMenu& menu);
    void scanRackPresetFolder (juce::PopupMenu& menu, const juce::String& folderPath);
    void handleMenuResult (int itemId);
    // saveItem writes over the current rack preset; saveAsItem opens the chooser.
    void saveRackPreset (int mode);
    // What the save chooser's answer leads to; a file the chooser did not
    // confirm is replaced only after asking.
    void onSaveAsChosen (const juce::File& chosen, bool chooserConfirmedChosen);
    void onPresetFolderChosen (const juce::File& folder);
    std::unique_ptr<juce::XmlElement> createRackPresetXml (const juce::String& presetName);
    // Writes the rack preset beside the file and replaces it; false on failure.
    bool writeRackPresetTo (const juce::File& file);
    void loadRackPresetFile (int index);
    void showPresetFolderNotFound();

    //==============================================================================
    ZelQuin2_RecorderPanel& getRecorderPanel() noexcept { return recorderPanel; }
    ZelMidiFX_RackContentPanel& getRackContent() noexcept { return *rackContent; }
    juce::Viewport& getViewport() noexcept { return viewport; }
    juce::TextButton& getMenuButton() noexcept { return menuButton; }
    juce::TextButton& getLockButton() noexcept { return lockButton; }
    juce::Rectangle<int> getViewportArea() const noexcept { return viewportArea; }
    juce::Rectangle<int> getRecorderArea() const noexcept { return recorderArea; }

    juce::StringArray rackPresetFiles;
    juce::String rackPresetFolder;
    const juce::String rackPresetExtension { ".midifxrack" };
    juce::String currentRackPresetPath;

private:
    juce::SharedResourcePointer<ZelCLAF_Base> scrollBarLook;
    juce::SharedResourcePointer<ZelCLAF_MenuButton> menuLook;
    juce::SharedResourcePointer<ZelCLAF_LockButton2> lockLook;

    juce::Rectangle<int> viewportArea;
    juce::Rectangle<float> frameArea, tabArea;
    juce::Rectangle<int> tabInnerArea, recorderArea, pathBounds;
    juce::Path rackFramePath, recorderFramePath;

    juce::Viewport viewport;
    std::unique_ptr<ZelMidiFX_RackContentPanel> rackContent;
    juce::TextButton menuButton { "Menu" };
    ZelQuin2_RecorderPanel recorderPanel;
    juce::TextButton lockButton { "Lock" };
    juce::ValueTree stateTree;
    std::unique_ptr<juce::FileChooser> fileChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMidiFX_MainPanel)
};
