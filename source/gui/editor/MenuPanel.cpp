/*
 * Runs the editor's top bar: it turns clicks into calls on the parent editor and shows state that
 * comes back from outside. The preset name arrives through a shared juce::Value, while the undo,
 * redo and thru states are pushed in by setters that send no click, so showing a state does not
 * trigger its action. The step-record toggle differs in that it adds or removes the main panel's
 * step-record panel itself and then has the main panel lay itself out. Colours set in the
 * constructor are only a start; updateColourMode replaces most of them for the current mode.
 */
#include "gui/editor/MenuPanel.h"

#include "core/NumberText.h"
#include "core/PluginProcessor.h"
#include "gui/editor/MainMenuIds.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/OverwritePresetWindow.h"
#include "gui/editor/PluginEditor.h"
#include "gui/sequencers/StepRecPanel.h"

namespace
{
constexpr juce::uint32 labelArgb = 0xffbbbbbb;
constexpr juce::uint32 toggleOnArgb = 0xffcccccc;

juce::String hex (juce::Colour c)
{
    // Eight digits with alpha first for an opaque colour: 0xff616263 becomes "ff616263".
    return juce::String::toHexString ((int) c.getARGB());
}

struct ModeTexts
{
    juce::Colour plain, label;
};

// updateColourMode fills this by position, so a new or moved member means changing every row
// there.
struct ModeToggles
{
    juce::Colour thruIcon, icon, bottomTextOff, stepRecTextOff, on;
};
} // namespace

ZelQuintara2_MenuPanel::ZelQuintara2_MenuPanel (juce::ValueTree state) : uiState (std::move (state))
{
    setName ("menubar");

    for (auto* b : buttons())
    {
        b->setLookAndFeel (&*buttonLook);
        b->setName (b->getButtonText());
        addAndMakeVisible (*b);
        b->setColour (juce::TextButton::buttonColourId, themeColour (1));
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (toggleOnArgb));
        b->setColour (juce::TextButton::textColourOffId, juce::Colour (labelArgb));
        b->setColour (juce::TextButton::textColourOnId, themeColour (1).darker (1.0f));
    }

    thruButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff353535));
    // Lets clicks pass through, which makes this button a plain caption drawn in the same style as
    // its neighbours.
    versionButton.setInterceptsMouseClicks (false, false);

    const std::pair<juce::TextButton*, const char*> ids[] = {
        { &menuButton, "menu" }, { &presetButton, "preset" }, { &previousButton, "preset_left" },
        { &nextButton, "preset_right" }, { &saveButton, "save" }, { &saveAsButton, "saveas" },
        { &undoButton, "undo" }, { &redoButton, "redo" }
    };
    for (auto& [b, id] : ids)
        b->setComponentID (id);

    menuButton.setTooltip ("Menu");
    presetButton.setTooltip ("Preset");
    previousButton.setTooltip ("Preset Change Arrow");
    nextButton.setTooltip ("Preset Change Arrow");
    saveButton.setTooltip ("Overwrites the existing preset");
    saveAsButton.setTooltip ("Saves as a new preset");
    undoButton.setTooltip ("Undo");
    redoButton.setTooltip ("Redo");
    stepRecButton.setTooltip ("Show/hide StepRec panel");
    bottomButton.setTooltip ("Show/hide bottom panel");
    thruButton.setTooltip ("Midi thru button. The midi input data will be passed to the output. If not necessary, "
                           "should be turned off");

    // Every button is first marked as joined on both sides; the two ends of the row, version and
    // Thru, are then left joined on their inner side only.
    const int both = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight;
    for (auto* b : buttons())
        b->setConnectedEdges (both);
    versionButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    thruButton.setConnectedEdges (juce::Button::ConnectedOnLeft);

    // The button flips before onClick runs, so the handlers below read the new state from
    // getToggleState.
    for (auto* t : { &stepRecButton, &bottomButton, &thruButton })
        t->setClickingTogglesState (true);

    for (auto* label : { &nameLabel, &makerLabel })
    {
        label->setLookAndFeel (&*labelLook);
        addAndMakeVisible (*label);
        label->setEditable (false, false, false);
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        label->setColour (juce::Label::textColourId, juce::Colour (labelArgb));
    }

    // Matches the initial false of undoEnabled and redoEnabled. setUndoRedoState skips unchanged
    // values, so buttons that started out enabled would stay so until the history changed.
    undoButton.setEnabled (false);
    redoButton.setEnabled (false);
    // A tree without "bottompanel" counts as 1, so the toggle starts on; a missing "midithru"
    // counts as 0 and starts off.
    bottomButton.setToggleState (NumberText::leadingInt (uiState.getProperty ("bottompanel", 1).toString()) == 1,
                                 juce::dontSendNotification);
    thruButton.setToggleState (NumberText::leadingInt (uiState.getProperty ("midithru", 0).toString()) == 1,
                               juce::dontSendNotification);

    menuButton.onClick = [this] { showMainMenu(); };
    presetButton.onClick = [this] { showPresetMenu(); };
    previousButton.onClick = [this] { if (auto* e = findParentEditor (this)) e->stepPreset (false); };
    nextButton.onClick = [this] { if (auto* e = findParentEditor (this)) e->stepPreset (true); };
    // Save asks first through a window whose answer comes back to handleSaveChoice; Save as goes
    // straight to the editor.
    saveButton.onClick = [this] { askOverwrite(); };
    saveAsButton.onClick = [this] { if (auto* e = findParentEditor (this)) e->handleMenuCommand (MainMenuIds::saveAsNew); };
    undoButton.onClick = [this] { if (auto* e = findParentEditor (this)) e->undoOrRedo (false); };
    redoButton.onClick = [this] { if (auto* e = findParentEditor (this)) e->undoOrRedo (true); };
    bottomButton.onClick = [this] { if (auto* e = findParentEditor (this)) e->setBottomPanelShown (bottomButton.getToggleState()); };
    thruButton.onClick = [this] { if (auto* e = findParentEditor (this)) e->setMidiThru (thruButton.getToggleState()); };
    stepRecButton.onClick = [this] { toggleStepRec(); };

    presetNameValue.addListener (this);
}

ZelQuintara2_MenuPanel::~ZelQuintara2_MenuPanel()
{
    // The looks are shared and last only as long as some SharedResourcePointer holds them, so the
    // controls let go of them before the members are destroyed.
    presetNameValue.removeListener (this);

    for (auto* b : buttons())
        b->setLookAndFeel (nullptr);
    nameLabel.setLookAndFeel (nullptr);
    makerLabel.setLookAndFeel (nullptr);
}

// The constructor, the destructor and updateColourMode all walk this list. A button left out of it
// gets no look, is not made visible and keeps its default colours.
juce::Array<juce::TextButton*> ZelQuintara2_MenuPanel::buttons()
{
    return { &versionButton, &menuButton, &presetButton, &previousButton, &nextButton, &saveButton, &saveAsButton,
             &undoButton, &redoButton, &bottomButton, &stepRecButton, &thruButton };
}

void ZelQuintara2_MenuPanel::referPresetName (juce::Value& presetName)
{
    // The listener added in the constructor stays attached when the value is pointed elsewhere, so
    // later changes to the processor's name reach valueChanged.
    presetNameValue.referTo (presetName);
    valueChanged (presetNameValue);
}

void ZelQuintara2_MenuPanel::valueChanged (juce::Value& v)
{
    // An empty name leaves the last text standing, at first the "Preset" caption.
    if (const auto text = v.toString(); text.isNotEmpty())
        presetButton.setButtonText (text);
}

void ZelQuintara2_MenuPanel::setUndoRedoState (bool canUndo, bool canRedo)
{
    if (canUndo == undoEnabled && canRedo == redoEnabled)
        return;

    undoEnabled = canUndo;
    redoEnabled = canRedo;
    undoButton.setEnabled (canUndo);
    redoButton.setEnabled (canRedo);
}

void ZelQuintara2_MenuPanel::showThruState (bool processorPassesMidi)
{
    // With a notification this would count as a click and send the state straight back through
    // setMidiThru.
    thruButton.setToggleState (processorPassesMidi, juce::dontSendNotification);
}

void ZelQuintara2_MenuPanel::showMainMenu()
{
    auto* editor = findParentEditor (this);

    if (editor == nullptr)
        return;

    editor->showMainMenu (editor->getLocalBounds(), editor->getProcessor().colourMode, editor);
    // Puts the button back to its normal look, whatever state the click left it in.
    menuButton.setState (juce::Button::buttonNormal);
}

void ZelQuintara2_MenuPanel::showPresetMenu()
{
    auto* editor = findParentEditor (this);

    if (editor == nullptr)
        return;

    auto& p = editor->getProcessor();

    editor->showPresetMenu (editor->getLocalBounds(), p.presetFolderValue.toString(), p.currentPresetPath, editor);

    presetButton.setState (juce::Button::buttonNormal);
}

void ZelQuintara2_MenuPanel::askOverwrite()
{
    auto* editor = findParentEditor (this);

    if (editor == nullptr)
        return;

    // The answer may come after the editor has been closed, so the callback holds a safe pointer
    // instead of this.
    juce::Component::SafePointer<ZelQuintara2_MenuPanel> self (this);
    // The button's bounds are converted to the editor's coordinates, because the window is given
    // the editor as its reference.
    ZelOverWritePresetWndw::show (*editor, editor->getLocalArea (&saveButton, saveButton.getLocalBounds()),
                                  [self] (int choice)
                                  {
                                      if (self != nullptr)
                                          self->handleSaveChoice (choice);
                                  });
}

void ZelQuintara2_MenuPanel::handleSaveChoice (int choice)
{
    // 0 overwrites and 1 saves as new; any other answer saves nothing.
    if (choice != 0 && choice != 1)
        return;

    if (auto* editor = findParentEditor (this))
        editor->handleMenuCommand (choice == 0 ? MainMenuIds::saveOverwrite : MainMenuIds::saveAsNew);
}

void ZelQuintara2_MenuPanel::setStepRecOn (bool on)
{
    // Sent without notification because the action is called directly below; a notification would
    // run it a second time through onClick.
    stepRecButton.setToggleState (on, juce::dontSendNotification);
    toggleStepRec();
}

// Works from the button's state, so the button has to be switched before this is called.
void ZelQuintara2_MenuPanel::toggleStepRec()
{
    const bool on = stepRecButton.getToggleState();

    if (auto* mainPanel = findParentComponentOfClass<ZelQuintara2_MainPanel>())
    {
        auto& panel = mainPanel->getStepRecPanel();

        if (on)
        {
            panel.setVisible (true);
            mainPanel->addAndMakeVisible (panel);
            panel.setAlpha (1.0f);
        }
        else
        {
            mainPanel->removeChildComponent (&panel);
        }

        // Has to follow the change of parent: the main panel's layout tests whether the
        // step-record panel is its child to decide what fills the slot. The same pass hides the
        // panel again if the bottom area is not shown.
        mainPanel->resized();
    }

    // Stored even if no main panel was found, so the processor's flag follows the button.
    if (auto* editor = findParentEditor (this))
        editor->getProcessor().stepRecordActive.store (on);
}

//==============================================================================
void ZelQuintara2_MenuPanel::updateColourMode()
{
    // Keeps the index inside the twelve-entry tables below; a mode of 14 would use entry 11.
    const int mode = juce::jlimit (0, 11, colourMode);
    const auto ground = themeColour (1);
    const auto darkGround = ground.darker (1.5f);

    // The zero here and those in the label table mark modes whose colour comes from the theme.
    // Entries 3, 6 and 11 are replaced just below, so a zero is never used for drawing.
    static const juce::uint32 plainArgb[12] = { 0xffcccccc, 0xffa8a8a8, 0xffb5b5b5, 0xffc5c5c5, 0xff909092, 0xffa8a8a8,
                                                0, 0xffb0b0b0, 0xffa8a8a8, 0xffa8a8a8, 0xffa8a8a8, 0xffc5c5c5 };
    static const juce::uint32 labelArgbs[12] = { 0xffcccccc, 0xffbfbfbf, 0xffb8b8b8, 0, 0xff707070, 0xffb3b3b3,
                                                 0, 0xffafafaf, 0xffb3b3b3, 0xffb3b3b3, 0xffb3b3b3, 0 };
    ModeTexts texts { juce::Colour (plainArgb[mode]), juce::Colour (labelArgbs[mode]) };

    if (mode == 6)
        texts = { themeColour (85), themeColour (85).brighter (0.3f) };
    else if (mode == 3 || mode == 11)
        texts.label = darkGround;

    // These values stay for modes 1, 7, 8, 9 and 10; the branches below replace the whole set for
    // the others.
    ModeToggles toggles { juce::Colour (0xff616263), juce::Colour (0xff616263), juce::Colour (0xffffffff),
                          juce::Colour (0xff909090), juce::Colour (toggleOnArgb) };

    if (mode == 0 || mode == 2 || mode == 4 || mode == 5)
        toggles = { juce::Colour (0xff272727), juce::Colour (0xff000000), juce::Colour (0xffffffff),
                    juce::Colour (0xff909090), juce::Colour (toggleOnArgb) };
    else if (mode == 3)
        toggles = { juce::Colour (0xff303030), juce::Colour (0xff000000), juce::Colour (0xffffffff),
                    juce::Colour (0xff909090), juce::Colour (toggleOnArgb) };
    else if (mode == 6)
        toggles = { juce::Colour (0xff272727), juce::Colour (0xff000000), themeColour (85), themeColour (85),
                    themeColour (25) };
    else if (mode == 11)
        toggles = { juce::Colour (0xff616263), juce::Colour (0xff616263), juce::Colour (0xffc0c0c0),
                    juce::Colour (0xff909090), juce::Colour (0xffdddddd) };

    for (auto* b : buttons())
    {
        b->getProperties().set ("bgcolor", hex (ground));
        b->setColour (juce::TextButton::buttonColourId, themeColour (ColourTheme::menuBarButtonFirst));
        // Also replaces the separate on-text colour that the constructor gave Thru.
        b->setColour (juce::TextButton::textColourOnId, ground.darker (1.0f));

        // StepRec and Bottom get their off-text from the toggle set further down; Thru takes the
        // plain colour like the rest.
        if (b != &stepRecButton && b != &bottomButton)
            b->setColour (juce::TextButton::textColourOffId, texts.plain);
    }

    for (auto* label : { &nameLabel, &makerLabel })
    {
        label->getProperties().set ("bgcolor", hex (ground));
        label->setColour (juce::Label::textColourId, texts.label);
    }

    thruButton.getProperties().set ("svgoncolor", hex (toggles.thruIcon));
    bottomButton.getProperties().set ("svgoncolor", hex (toggles.icon));
    stepRecButton.getProperties().set ("svgoncolor", hex (toggles.icon));
    bottomButton.setColour (juce::TextButton::textColourOffId, toggles.bottomTextOff);
    stepRecButton.setColour (juce::TextButton::textColourOffId, toggles.stepRecTextOff);

    for (auto* t : { &stepRecButton, &bottomButton, &thruButton })
        t->setColour (juce::TextButton::buttonOnColourId, toggles.on);

    repaint();
}

void ZelQuintara2_MenuPanel::updateColours()
{
    repaint();
}

void ZelQuintara2_MenuPanel::resized()
{
    // Has to come first: it fills the areas used below and places the three toggles itself.
    layoutChildren();
    nameLabel.setBounds (nameArea);
    makerLabel.setBounds (makerArea);

    // Entries pair by index with the widths in layoutChildren. The null keeps the second slot as
    // an empty gap between the version and Menu, so removing it would shift every later button one
    // slot to the left.
    juce::TextButton* group[] = { &versionButton, nullptr, &menuButton, &presetButton, &previousButton, &nextButton,
                                  &saveButton, &saveAsButton, &undoButton, &redoButton };
    for (int i = 0; i < (int) std::size (group); ++i)
        if (group[i] != nullptr)
            group[i]->setBounds (i < leftGroup.size() ? leftGroup[i] : juce::Rectangle<int>());
}

// Takes the name from the left and the maker from the right, then shares out the middle. With W =
// 1010 and H = 30 the margin is 6 and the row is 24 high from y = 4; the name gets 146 and the
// maker 80, ending at 1004. That leaves 772, and after an inset of 15 on each side 742 for the
// buttons, so the unit v is 74.
void ZelQuintara2_MenuPanel::layoutChildren()
{
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    const int m = juce::jmax (2, (int) (0.006f * (float) W));
    const int y0 = juce::jmin ((int) (0.15f * (float) H), H - 2);
    const int h = juce::jmax (0, H - 2 - y0);
    int A = juce::jmax (0, W - 2 * m);

    const int w1 = juce::jmin (A, (int) (0.145f * (float) W));
    nameArea = { m, y0, w1, h };
    A -= w1;
    const int w2 = juce::jmin (A, (int) (0.08f * (float) W));
    makerArea = { m + w1 + A - w2, y0, w2, h };
    A -= w2;

    const int inset = (int) (0.02f * (float) A);
    int x = m + w1 + inset;
    int rest = juce::jmax (0, A - 2 * inset);
    const int v = (int) (0.1f * (float) rest);

    auto take = [&] (int width)
    {
        // Clamped to what is left, so in a narrow bar the last buttons shrink to nothing instead
        // of running over the maker's name. rest never drops below zero, which keeps the limits in
        // order.
        width = juce::jlimit (0, rest, width);
        const juce::Rectangle<int> r (x, y0, width, h);
        x += width;
        rest -= width;
        return r;
    };

    leftGroup.clearQuick();
    // Widths in units of a tenth of the row. They add up to 8.88, which leaves about a ninth for
    // the toggles: with v = 74 they use 652 of 742.
    for (const float f : { 1.0f, 1.28f, 0.45f, 2.95f, 0.28f, 0.28f, 0.63f, 0.83f, 0.59f, 0.59f })
        leftGroup.add (take ((int) (f * (float) v)));

    // A third, then half of the remainder, then the same again gives three near-equal toggles.
    // From 90 pixels they get 29, 30 and 30.
    stepRecButton.setBounds (take ((int) (0.3333f * (float) rest)));
    bottomButton.setBounds (take ((int) (0.5f * (float) rest)));
    thruButton.setBounds (take (bottomButton.getWidth()));
}
