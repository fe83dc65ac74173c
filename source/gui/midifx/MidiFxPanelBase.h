#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/DragAutoRepeat.h"
#include "gui/controls/MappableControls.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/controls/UpwardLabel.h"
#include "gui/theme/ArrowWindowButtonLookAndFeels.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/PowerLockButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <memory>

class MidiFxDataModelBase;
class MidiFxUnitRack;
class ZelMidiFX_MainPanel;
class ZelQuintara2AudioProcessorEditor;

// The common frame of the rack's effect units: the title strip on the left
// (Power, minimise, the unit's name upright, Menu), the drawn frame, dragging
// a unit by its strip onto another to reorder the rack, the unit menu with its
// preset files, and the operations through which the rack and the presets
// save, restore, reset and redraw a unit. A unit adds its controls in bodyArea.
// Message thread only.
class ZelMidiFxPanelBase : public ZelQuintara2_GuiBase,
                           public juce::DragAndDropContainer,
                           public juce::DragAndDropTarget
{
public:
    static constexpr int numUnitTypes = 10;

    // The unit menu's fixed items; preset files follow from firstPresetItem.
    enum MenuItem
    {
        saveItem = 1000,
        saveAsItem = 1001,
        openFolderItem = 1002,
        setFolderItem = 1003,
        initialiseItem = 1004,
        deleteItem = 1005,
        firstPresetItem = 1006
    };

    ZelMidiFxPanelBase();
    ~ZelMidiFxPanelBase() override;

    //==============================================================================
    // What every unit fills in.

    // Minimise off and Power on (with notification), then the unit's controls
    // to their initial values with their modulation cleared.
    virtual void resetToDefaults();
    // After the minimise button was clicked.
    virtual void minimiseToggled() {}
    // The model's values as a copy of its tree with the Power and minimise
    // states, appended to the parent.
    virtual void appendStateTo (juce::ValueTree& parent);
    // The common state, then every property of the unit's own that the tree holds.
    virtual void restoreState (const juce::ValueTree& tree);
    // Enables (and undims) the unit's controls when on.
    virtual void showPowerState (bool on);
    // The preset document: as appendStateTo's tree, with "presetname".
    virtual std::unique_ptr<juce::XmlElement> createPresetXml (const juce::String& presetName);
    // Shows framePath in frameShape.
    virtual void updateFramePath();

    //==============================================================================
    void layoutTitleBar();
    void rebuildFrame();
    void applyTitleColours();
    void attachPowerButton (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);
    // Power and minimise from "fx_harm_onoff" and "minimized" when present:
    // a non-zero integer is on; text that is no number counts as 0.
    void restoreCommonState (const juce::ValueTree& tree);
    // The title strip above the Menu button, where a drag starts.
    bool isInDragZone (juce::Point<int> point) const;
    bool isMinimised() const { return minimiseButton.getToggleState(); }
    bool isPowerOn() const { return powerButton.getToggleState(); }
    // "midifx" followed by the unit type.
    juce::String dragDescription() const { return "midifx" + juce::String (unitType); }

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    // The right-click menu: "Delete This FX" only.
    juce::PopupMenu buildDeleteMenu() const;
    void handleDeleteMenuResult (int result);

    //==============================================================================
    // Unit presets (MidiFxUnitPresets.cpp).

    // Opens the unit menu at the component (or only its preset files, or its
    // commands without the preset submenu); results go to handleMenuResult.
    void showUnitMenu (juce::Component& at, bool filesOnly = false, bool withoutPresetSubmenu = false);
    void buildUnitMenu (juce::PopupMenu& menu, bool filesOnly, bool withoutPresetSubmenu);
    void handleMenuResult (int itemId);
    // Lists the folder's presets into the menu and presetFiles.
    void scanPresetFolder (juce::PopupMenu& menu, const juce::String& folderPath);
    void loadPresetFile (int index);
    // The next (forward) or previous preset of the folder; a name the display
    // shows makes its file the current one when there is none.
    void stepPreset (bool forward, const juce::String& presetName);
    // saveItem writes over the current preset; anything else opens the chooser.
    void savePreset (int mode);
    void handleSaveChoice (int choice) override;
    // What the save chooser's answer leads to. A file that would replace one the
    // chooser did not confirm is written only after asking.
    void onSaveAsChosen (const juce::File& chosen, bool chooserConfirmedChosen);
    void onPresetFolderChosen (const juce::File& folder);
    // Writes the preset document of this unit to the file; false when it failed.
    bool writePresetTo (const juce::File& file);

    //==============================================================================
    juce::SharedResourcePointer<DragAutoRepeat> dragAutoRepeat;
    juce::SharedResourcePointer<ZelCLAF_PowerButton2> powerLook;
    juce::SharedResourcePointer<ZelCLAF_ShowHideArrowButton> minimiseLook;
    juce::SharedResourcePointer<ZelCLAF_UpDownButton> upDownLook;
    juce::SharedResourcePointer<ZelCLAF_FxUnitLabel> titleLook;
    juce::SharedResourcePointer<ZelCLAF_MenuButton> menuLook;

    juce::Rectangle<int> bodyArea;
    juce::Rectangle<double> titleArea;
    juce::Path titlePath, bodyPath;

    MappableButton powerButton;
    juce::TextButton minimiseButton, menuButton { "Menu" };
    UpwardLabel titleLabel;

    double widthFactor = 0.1;
    int unitType = 0;
    juce::StringArray acceptedDragDescriptions;
    bool dropHighlight = false;
    std::unique_ptr<PolledButtonAttachment> powerAttachment;

    juce::StringArray presetFiles;
    juce::String presetFolder, presetExtension, currentPresetPath;
    const juce::String powerStateKey { "fx_harm_onoff" };
    const juce::String minimisedKey { "minimized" };
    juce::Value presetNameValue;

    juce::DrawableComposite frameComposite;
    juce::DrawablePath frameFills[3];
    juce::Path framePath;
    juce::DrawablePath frameShape;
    juce::DrawablePath dropIndicator;

    std::unique_ptr<juce::FileChooser> fileChooser;

    // The effect's data model, set by each unit: its tree is what presets hold.
    MidiFxDataModelBase* dataModel = nullptr;

protected:
    // The unit's own layout inside bodyArea and its outline in framePath
    // (empty while minimised); resized runs it between layoutTitleBar and
    // rebuildFrame and shows the outline.
    virtual void layoutBody() {}
    // Minimise off and Power on, with notification.
    void resetTitleState();
    // The common end of every unit's colour update: title colours, frame fill
    // theme[542 + m], repaint, frame.
    void finishColourUpdate();

    MidiFxUnitRack* findRack() const;

private:
    void startDragFromTitle (juce::Point<int> pressedAt);
    void setDropHighlight (bool on);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMidiFxPanelBase)
};

// Stores a unit's preset folder (index 9 is the rack's, settings entry 10) and
// saves the settings.
void setMidiFxPresetFolder (ZelQuintara2AudioProcessorEditor& editor, int folderIndex, const juce::String& path);

// Names the first scaler's loaded preset in the MIDI FX state tree.
void setMidiFxScaleLabel (ZelMidiFX_MainPanel& mainPanel, const juce::String& text);
