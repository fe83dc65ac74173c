#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/EditorCommandSink.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/editor/EditorGeometry.h"
#include "gui/editor/HoverUnderDialogs.h"
#include "gui/editor/KeptFrame.h"
#include "gui/editor/KeyboardFocusPolicy.h"
#include "gui/editor/MidiMapWindow.h"
#include "gui/editor/PresetArchive.h"
#include "gui/editor/RepaintFallback.h"
#include "gui/editor/ZelBgComp.h"
#include "gui/editor/ZelMainMenuHandler.h"
#include "gui/theme/ColourTheme.h"
#include "gui/theme/DefaultLookAndFeel.h"

#include <array>

class ZelQuintara2AudioProcessor;
class ZelQuintara2_MainPanel;

// The plug-in's editor: the root of every panel. It lays its content out at
// the design size (1140 by 650) and draws it under a scale transform, keeps
// the window's size and scale in the settings, carries the main and preset
// menus, saves and loads preset files and turns the processor's numbered
// commands into refreshes. Panels reach it, and through it the processor,
// with findParentEditor. Message thread only.
class ZelQuintara2AudioProcessorEditor : public juce::AudioProcessorEditor,
                                         public juce::MultiTimer,
                                         public ZelMainMenuHandler,
                                         public juce::FileDragAndDropTarget,
                                         public juce::DragAndDropContainer,
                                         private EditorCommandSink,
                                         private juce::ChangeListener
{
public:
    explicit ZelQuintara2AudioProcessorEditor (ZelQuintara2AudioProcessor& processor);
    ~ZelQuintara2AudioProcessorEditor() override;

    ZelQuintara2AudioProcessor& getProcessor() noexcept { return zelProcessor; }

    void resized() override;
    void parentHierarchyChanged() override;
    void childrenChanged() override;
    void handleCommandMessage (int command) override;
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    void timerCallback (int timerId) override;
    void handleMenuCommand (int id) override;

    // Window size
    void updateResizeLimits (bool resizeCorner);
    void applyBottomPanelHeight();
    bool isBottomPanelShown() const;
    void setBottomPanelShown (bool shown);
    void setMidiThru (bool on);
    void undoOrRedo (bool redo);
    // "recpanel_fulmin" of the UI state is 1.
    bool isRecorderPanelFull() const;
    // The scale the main panel is drawn with (the whole design area fits the
    // window), and its transform for windows shown in design coordinates on
    // the editor itself.
    float getDesignScale() const;
    juce::AffineTransform getDesignTransform() const;

    // The "Midi Input Map" window: 0.88 by 0.33 of the editor's width,
    // centred; hiding keeps it and refreshes the map section's picture.
    void showMidiMapWindow();
    void hideMidiMapWindow();
    MyDocumentWindowForMap& getMapWindow() noexcept { return mapWindow; }
    ZelVesk2_MidiMapPanel& getMapPanel() noexcept { return mapPanel; }

    // Preset files. Save (false) writes over the current preset; Save As
    // (true), or Save without a current preset, opens the chooser.
    void savePreset (bool asNew);
    void savePresetChosen (const juce::FileChooser& chooser);
    // What the chooser's answer leads to. An archive the chooser did not
    // confirm (a name typed without ".zip") is replaced only after asking.
    // True when the preset was written.
    bool saveAsFile (const juce::File& chosen, bool chooserConfirmedArchive);
    // True when the file held a state and it was applied.
    bool loadPresetFile (const juce::File& file);
    void loadPresetAtIndex (int id);
    void stepPreset (bool forward);
    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    ZelQuintara2_MainPanel* getMainPanel() noexcept { return mainPanel.get(); }
    juce::Component* getMessageWindow() noexcept { return messageWindow.get(); }
    juce::FileChooser* getSaveChooser() noexcept { return saveChooser.get(); }
    ZelBgComp& getBackground() noexcept { return background; }
    const KeptFrame& getKeptFrame() const noexcept { return frame; }

    static constexpr int undoRedoTimer = 1;
    // The year of this release, which the About window names.
    static constexpr const char* releaseYear = "2026";
    // Colour mode of each "Color Mode" item, by id - first id.
    static constexpr std::array<int, 12> colourModeTable { 1, 4, 0, 3, 2, 5, 6, 7, 8, 9, 10, 11 };

private:
    void postEditorCommand (int command) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void resizeToScale (float scale);
    void placeMidiMapWindow();
    void applyColourMode (int mode);
    // The window system fills a grown or uncovered part of the window with the
    // backdrop at once, rather than leaving the host's colour there until the
    // next paint.
    void showBackdropBeforePainting();
    void showAbout();
    void showPresetFolder();
    void runJobsOnFrame();
    // Writes the preset with its name set in the document; the name changes
    // only when the file was written.
    bool writePreset (const PresetArchive::Target& target);
    bool saveToTarget (const PresetArchive::Target& target, bool confirmed);
    void askBeforeReplacing (const PresetArchive::Target& target);

    ZelQuintara2AudioProcessor& zelProcessor;
    juce::SharedResourcePointer<ColourTheme> theme;
    juce::SharedResourcePointer<DefaultLookAndFeel> defaultLook;
    // Holds the backdrop and the main panel; floating windows lie over it.
    KeptFrame frame;
    ZelBgComp background;
    std::unique_ptr<ZelQuintara2_MainPanel> mainPanel;
    double aspectRatio = 1140.0 / 650.0;
    EditorGeometry::ScaleConstrainer scaleConstrainer;
    // The bottom area is being shown or hidden and the height is about to follow.
    bool heightFollowing = false;
    std::unique_ptr<juce::Component> messageWindow;
    juce::ValueTree uiState;
    MyDocumentWindowForMap mapWindow;
    ZelVesk2_MidiMapPanel mapPanel;
    juce::CriticalSection lock;
    std::unique_ptr<juce::FileChooser> saveChooser;
    RepaintFallback repaintFallback { *this };
    // The processor's jobs (publishing values included) run on the display's
    // frames while the editor is open, adding no wake-ups of their own.
    HoverUnderDialogs hoverUnderDialogs { *this };
    juce::VBlankAttachment jobsOnFrames { this, [this] { runJobsOnFrame(); } };
    ParameterPoll::WhileEditorOpen parameterPollWhileOpen;
    ClickFocusGuard clickFocusGuard { *this };
    ChooserEscapeKey chooserEscapeKey { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuintara2AudioProcessorEditor)
};

// The first parent of the component that is the editor, or null.
ZelQuintara2AudioProcessorEditor* findParentEditor (const juce::Component* component);
