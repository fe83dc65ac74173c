#include "gui/editor/PluginEditor.h"

#include "core/NumberText.h"
#include "core/PluginProcessor.h"
#include "gui/editor/DesktopLauncher.h"
#include "gui/editor/EditorGeometry.h"
#include "gui/editor/MainMenuIds.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/ZelMessageWindow.h"

namespace
{
enum Command
{
    stateLoaded = 1,
    acidLeft = 2, acidRight = 3,
    m5816Left = 6, m5816Right = 7,
    step16Left = 8, step16Right = 9,
    undoHistoryChanged = 10,
    stepRecordAdvanced = 11
};

// Name, then version, maker and year, then after a blank line the notices.
juce::String aboutText()
{
    return juce::String ("Zel-Quintara2\n")
         + "Version " + ZelQuintara2_MenuPanel::versionNumber + "\n"
         + "by Zelvane, " + ZelQuintara2AudioProcessorEditor::releaseYear + "\n\n"
         + "Free software under the GNU General Public License,\nversion 3 or later.\n"
         + "VST is a trademark of Steinberg Media Technologies GmbH.";
}
} // namespace

// The processor's editor is made here, so the processor itself compiles
// without the editor's code.
juce::AudioProcessorEditor* ZelQuintara2AudioProcessor::createEditor()
{
    return new ZelQuintara2AudioProcessorEditor (*this);
}

ZelQuintara2AudioProcessorEditor::ZelQuintara2AudioProcessorEditor (ZelQuintara2AudioProcessor& p)
    : juce::AudioProcessorEditor (p), zelProcessor (p), background ((*theme)[1]), uiState (p.getUiStateTree()),
      mapPanel (p.midiMapTree)
{
    background.setOpaque (true);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);

    mapWindow.setComponentID ("midimap");
    mapPanel.setSize (100, 100);
    mapPanel.attachTrigNoteMode (p.getValueTreeState());
    mapWindow.setContentNonOwned (&mapPanel, false);

    addAndMakeVisible (frame);
    mainPanel = std::make_unique<ZelQuintara2_MainPanel> (p, uiState, p.colourMode);
    frame.addAndMakeVisible (*mainPanel);
    mainPanel->colourMode = ColourModes::sanitise (p.colourMode);
    mainPanel->updateColourMode();
    background.setColour (mainPanel->getBackground().getColour());

    const auto size = EditorGeometry::sizeForScale (EditorGeometry::openingScale (p.getScaleFactor()), isBottomPanelShown());
    setSize (size.x, size.y);
    applyBottomPanelHeight();
    setConstrainer (&scaleConstrainer);
    updateResizeLimits (p.getResizeCorner());

    // The history may be older than this editor: show it as it is, and
    // every change of it, whatever made it (a rack edit writes no parameter).
    auto& undo = p.getUndoManager();
    mainPanel->updateUndoRedo (undo.canUndo(), undo.canRedo());
    undo.addChangeListener (this);

    auto& bar = mainPanel->getMenuBar();
    bar.saveButton.setEnabled (true);
    bar.saveButton.setButtonText ("Save");
    bar.saveAsButton.setEnabled (true);
    bar.saveAsButton.setButtonText ("Save As");

    p.stepRecordActive.store (false);
    p.stepRecordTargetStep = 0;

    for (int note; p.stepRecordQueue.pop (note);)
        ;

    frame.addAndMakeVisible (background);
    background.toBack();
    addMouseListener (&clickFocusGuard, true);

    p.setEditorCommandSink (this);
}

ZelQuintara2AudioProcessorEditor::~ZelQuintara2AudioProcessorEditor()
{
    // Commands are posted on this (message) thread, or by a state load on a
    // host thread while this thread is parked: none reaches this editor later.
    zelProcessor.setEditorCommandSink (nullptr);
    zelProcessor.getUndoManager().removeChangeListener (this);

    {
        const juce::ScopedLock sl (lock);
        stopTimer (undoRedoTimer);

        if (getWidth() != zelProcessor.getWindowSize().first)
            zelProcessor.setWindowSize (getWidth(), getHeight());

        const float scale = getDesignScale();

        if (scale != zelProcessor.getScaleFactor() && EditorGeometry::isStorableScale (scale))
            zelProcessor.setScaleFactor (scale);

        zelProcessor.saveSettings();
    }

    saveChooser.reset();
    messageWindow.reset();
    mainPanel.reset();
    removeMouseListener (&clickFocusGuard);
}

std::unique_ptr<juce::ComponentTraverser> ZelQuintara2AudioProcessorEditor::createKeyboardFocusTraverser()
{
    return std::make_unique<TypingFocusTraverser>();
}

void ZelQuintara2AudioProcessorEditor::postEditorCommand (int command)
{
    postCommandMessage (command);
}

//==============================================================================
void ZelQuintara2AudioProcessorEditor::resized()
{
    frame.setBounds (getLocalBounds());

    if (getWidth() <= 0)
        return;

    // A host may give the window any shape: the whole design area shows at
    // the scale that fits, and the backdrop fills what is left.
    const float scale = getDesignScale();

    if (scale != zelProcessor.getScaleFactor() && EditorGeometry::isStorableScale (scale))
        zelProcessor.setScaleFactor (scale);

    // Laid out for the height the window shows: with the bottom area hidden
    // the sequencer area keeps its full size.
    const juce::Rectangle<int> design (EditorGeometry::designWidth, EditorGeometry::designAreaHeight (isBottomPanelShown()));
    const auto transform = juce::AffineTransform::scale (scale);
    // The window's size is truncated from the scaled design, so the design
    // may fall a pixel short of it: the backdrop reaches to the window's edges.
    background.setBounds (0, 0, juce::jmax (design.getWidth(), (int) std::ceil ((float) getWidth() / scale)),
                          juce::jmax (design.getHeight(), (int) std::ceil ((float) getHeight() / scale)));
    background.setTransform (transform);

    if (mainPanel != nullptr)
    {
        // The transform first: the panels lay out their pictures for the
        // size they will be shown at.
        mainPanel->setTransform (transform);
        mainPanel->setBounds (design);

        if (auto* seq = mainPanel->getSeqModePanel())
            seq->getModulationWindow().setTransform (transform);
    }

    // The open map window follows the new scale and stays centred.
    if (mapWindow.getParentComponent() == this)
        placeMidiMapWindow();
}

void ZelQuintara2AudioProcessorEditor::parentHierarchyChanged()
{
    // Called when the host's window puts the editor on the desktop.
    showBackdropBeforePainting();
}

void ZelQuintara2AudioProcessorEditor::childrenChanged()
{
    // The floating tool windows stay on top of the panels, so a dialog or a
    // call-out opened in the editor (a chooser, a question) is kept in front
    // of them in turn: one opened from such a window, or one the window was
    // brought in front of, would otherwise be under it.
    auto isDialog = [] (juce::Component* c)
    {
        return dynamic_cast<juce::CallOutBox*> (c) != nullptr
               || (dynamic_cast<juce::ResizableWindow*> (c) != nullptr && dynamic_cast<FloatingToolWindow*> (c) == nullptr);
    };

    int lastFloating = -1;
    for (int i = 0; i < getNumChildComponents(); ++i)
        if (dynamic_cast<FloatingToolWindow*> (getChildComponent (i)) != nullptr)
            lastFloating = i;

    for (int i = 0; i < getNumChildComponents(); ++i)
    {
        auto* child = getChildComponent (i);

        if (isDialog (child) && (! child->isAlwaysOnTop() || i < lastFloating))
        {
            child->setAlwaysOnTop (true);
            child->toFront (false);
            return; // moving it calls this again for the others
        }
    }
}

void ZelQuintara2AudioProcessorEditor::showBackdropBeforePainting()
{
    // The colour a plug-in wrapper gives what a host shows beside the editor.
    setColour (juce::ResizableWindow::backgroundColourId, background.getColour());

    if (auto* peer = getPeer())
        peer->setNativeBackgroundColour (background.getColour());
}

float ZelQuintara2AudioProcessorEditor::getDesignScale() const
{
    return heightFollowing ? EditorGeometry::scaleForWidth (getWidth())
                           : EditorGeometry::scaleForSize (getWidth(), getHeight(), isBottomPanelShown());
}

juce::AffineTransform ZelQuintara2AudioProcessorEditor::getDesignTransform() const
{
    return juce::AffineTransform::scale (getDesignScale());
}

bool ZelQuintara2AudioProcessorEditor::isRecorderPanelFull() const
{
    return NumberText::leadingInt (uiState.getProperty ("recpanel_fulmin", 0).toString()) == 1;
}

void ZelQuintara2AudioProcessorEditor::showMidiMapWindow()
{
    placeMidiMapWindow();
    addAndMakeVisible (mapWindow);
}

void ZelQuintara2AudioProcessorEditor::placeMidiMapWindow()
{
    // Laid out at the design size under the editor's scale, as the main
    // panel is, so its title, headings and box texts grow with the editor.
    const float scale = getDesignScale();
    const int designW = EditorGeometry::designWidth,
              designH = juce::jmin (EditorGeometry::designAreaHeight (isBottomPanelShown()), (int) ((float) getHeight() / scale));
    const int w = (int) (0.88f * (float) designW), h = (int) (0.33f * (float) designW);
    mapWindow.setBounds (designW / 2 - w / 2, designH / 2 - h / 2, w, h);
    mapWindow.setTransform (juce::AffineTransform::scale (scale));
}

void ZelQuintara2AudioProcessorEditor::hideMidiMapWindow()
{
    removeChildComponent (&mapWindow);

    if (mainPanel != nullptr)
        if (auto* seq = mainPanel->getSeqModePanel())
            seq->getMapSection().triggerAsyncUpdate();
}

bool ZelQuintara2AudioProcessorEditor::isBottomPanelShown() const
{
    return EditorGeometry::isBottomShown (uiState.getProperty ("bottompanel"));
}

void ZelQuintara2AudioProcessorEditor::updateResizeLimits (bool resizeCorner)
{
    const auto limits = EditorGeometry::resizeLimits (isBottomPanelShown());
    aspectRatio = limits.aspectRatio;
    scaleConstrainer.setBottomShown (isBottomPanelShown());
    scaleConstrainer.setSizeLimits (limits.minWidth, limits.minHeight, limits.maxWidth, limits.maxHeight);
    scaleConstrainer.setFixedAspectRatio (juce::jmax (0.0, aspectRatio));
    setResizable (resizeCorner, resizeCorner);
    setBoundsConstrained (getBounds());
}

void ZelQuintara2AudioProcessorEditor::applyBottomPanelHeight()
{
    setSize (getWidth(), EditorGeometry::heightForWidth (getWidth(), isBottomPanelShown()));
}

void ZelQuintara2AudioProcessorEditor::setBottomPanelShown (bool shown)
{
    // Until the height follows, the width alone gives the scale: the panels
    // are laid out once, at the scale they stay at.
    const juce::ScopedValueSetter<bool> keepWidthScale (heightFollowing, true);
    uiState.setProperty ("bottompanel", shown ? 1 : 0, nullptr);
    updateResizeLimits (zelProcessor.getResizeCorner());
    applyBottomPanelHeight();
}

void ZelQuintara2AudioProcessorEditor::setMidiThru (bool on)
{
    uiState.setProperty ("midithru", on ? 1 : 0, nullptr);
    zelProcessor.midiThruEnabled.store (on);
}

void ZelQuintara2AudioProcessorEditor::undoOrRedo (bool redo)
{
    auto& undo = zelProcessor.getUndoManager();

    if (redo && undo.canRedo())
        zelProcessor.redo();
    else if (! redo && undo.canUndo())
        zelProcessor.undo();
}

//==============================================================================
void ZelQuintara2AudioProcessorEditor::handleCommandMessage (int command)
{
    auto* seq = mainPanel != nullptr ? mainPanel->getSeqModePanel() : nullptr;
    using Page = ZelQuin2_SeqModeMainPanel::Page;

    switch (command)
    {
        case stateLoaded:
            if (mainPanel != nullptr)
                mainPanel->refreshAfterStateLoad();
            break;

        case acidLeft: case acidRight:
            if (seq != nullptr)
                seq->shiftSteps (Page::acidPage, command - acidLeft);
            break;

        case m5816Left: case m5816Right:
            if (seq != nullptr)
                seq->shiftSteps (Page::m5816Page, command - m5816Left);
            break;

        case step16Left: case step16Right:
            if (seq != nullptr)
                seq->shiftSteps (Page::step16Page, command - step16Left);
            break;

        case undoHistoryChanged:
            startTimer (undoRedoTimer, 20);
            break;

        case stepRecordAdvanced:
            if (mainPanel != nullptr)
                mainPanel->getStepRecPanel().selectStep (zelProcessor.stepRecordTargetStep);
            break;

        default:
            break;
    }
}

void ZelQuintara2AudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    timerCallback (undoRedoTimer);
}

void ZelQuintara2AudioProcessorEditor::timerCallback (int timerId)
{
    if (timerId != undoRedoTimer)
        return;

    stopTimer (undoRedoTimer);
    auto& undo = zelProcessor.getUndoManager();

    if (mainPanel != nullptr)
        mainPanel->updateUndoRedo (undo.canUndo(), undo.canRedo());
}

//==============================================================================
void ZelQuintara2AudioProcessorEditor::handleMenuCommand (int id)
{
    using namespace MainMenuIds;

    if (id == saveOverwrite || id == saveAsNew)
        savePreset (id == saveAsNew);
    else if (id == initialiseAll)
    {
        zelProcessor.resetToDefaults();
        zelProcessor.setPresetName ("init*");
        zelProcessor.setCurrentPresetPath ({});

        if (mainPanel != nullptr)
        {
            mainPanel->initialiseRack();
            mainPanel->scheduleRefresh();
        }
    }
    else if (id == setPresetFolder)
        zelProcessor.choosePresetFolder (this);
    else if (id == openPresetFolder)
        showPresetFolder();
    else if (id >= visitMaker && id <= bugReport)
        return; // shown disabled: there is no page to open
    else if (id == about)
        showAbout();
    else if (id == resetWindowSize)
    {
        // The height follows the bottom area, as the "Resize" sizes do.
        setSize (EditorGeometry::designWidth, getHeight());
        applyBottomPanelHeight();
    }
    else if (isResize (id))
        resizeToScale (EditorGeometry::scaleForResizeItem (id));
    else if (isColourMode (id))
        applyColourMode (colourModeTable[(size_t) (id - colourModeFirst)]);
    else if (id >= 0)
        loadPresetAtIndex (id);
}

void ZelQuintara2AudioProcessorEditor::resizeToScale (float scale)
{
    const auto size = EditorGeometry::sizeForScale (scale, isBottomPanelShown());
    setSize (size.x, size.y);

    if (zelProcessor.getScaleFactor() != scale)
        zelProcessor.setScaleFactor (scale);
}

void ZelQuintara2AudioProcessorEditor::applyColourMode (int mode)
{
    if (mainPanel == nullptr)
        return;

    mainPanel->colourMode = mode;
    mainPanel->updateColourMode();
    background.setColour (mainPanel->getBackground().getColour());
    showBackdropBeforePainting();
    zelProcessor.colourMode = mode;
    zelProcessor.saveSettings();
}

void ZelQuintara2AudioProcessorEditor::showAbout()
{
    messageWindow = std::make_unique<ZelMessageWindow> (aboutText(), juce::Colour (0xff202020), juce::Colour (0xffdddddd),
                                                        juce::Colour (0xff000000), juce::Colour (0xff000000),
                                                        juce::Colour (0xff000000), juce::Colour (0xff000000));
    messageWindow->setName ("about");
    addAndMakeVisible (*messageWindow);
    messageWindow->setBounds (getLocalBounds());
}

void ZelQuintara2AudioProcessorEditor::showPresetFolder()
{
    if (mainPanel == nullptr)
        return;

    const auto path = zelProcessor.presetFolderValue.toString();

    if (juce::File::isAbsolutePath (path) && juce::File (path).isDirectory())
        DesktopLauncher::openFolder (juce::File (path));
    else
        showPresetFolderNotFound (*this, mainPanel->getMenuBar().menuButton);
}

//==============================================================================
ZelQuintara2AudioProcessorEditor* findParentEditor (const juce::Component* component)
{
    for (auto* parent = component != nullptr ? component->getParentComponent() : nullptr;
         parent != nullptr; parent = parent->getParentComponent())
        if (auto* editor = dynamic_cast<ZelQuintara2AudioProcessorEditor*> (parent))
            return editor;
    return nullptr;
}

void ZelQuintara2AudioProcessorEditor::runJobsOnFrame()
{
    zelProcessor.getJobs().runOnDisplayFrame();
    ParameterPoll::displayFrame();
    hoverUnderDialogs.onFrame();
}
