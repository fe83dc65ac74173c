#include "gui/editor/MenuPanel.h"

#include "core/PluginProcessor.h"
#include "gui/editor/MainMenuIds.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/OverwritePresetWindow.h"
#include "gui/editor/PluginEditor.h"
#include "gui/sequencers/StepRecPanel.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"

namespace
{
constexpr juce::uint32 plainTextArgb = 0xffbbbbbb;
constexpr juce::uint32 toggleOnArgb = 0xffcccccc;
constexpr juce::uint32 toggleIconArgb = 0xff000000;
} // namespace

ZelQuintara2_MenuPanel::ZelQuintara2_MenuPanel (juce::ValueTree state) : uiState (std::move (state))
{
    setName ("menubar");
    for (auto* b : buttons())
    {
        b->setLookAndFeel (&*buttonLook);
        b->setName (b->getButtonText());
        addAndMakeVisible (*b);
    }

    for (auto* t : { &stepRecButton, &bottomButton, &thruButton })
        t->setClickingTogglesState (true);

    presetButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    previousButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    nextButton.setConnectedEdges (juce::Button::ConnectedOnLeft);
    saveButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    saveAsButton.setConnectedEdges (juce::Button::ConnectedOnLeft);
    undoButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    redoButton.setConnectedEdges (juce::Button::ConnectedOnLeft);

    bottomButton.setToggleState ((int) uiState.getProperty ("bottompanel", 1) == 1, juce::dontSendNotification);
    thruButton.setToggleState ((int) uiState.getProperty ("midithru", 0) > 0, juce::dontSendNotification);
    undoButton.setEnabled (false);
    redoButton.setEnabled (false);

    menuButton.setTooltip ("Main menu");
    presetButton.setTooltip ("Preset menu");
    previousButton.setTooltip ("Previous preset");
    nextButton.setTooltip ("Next preset");
    bottomButton.setTooltip ("Show or hide the bottom area");
    thruButton.setTooltip ("Pass incoming MIDI through");
    stepRecButton.setTooltip ("Step recording");

    menuButton.onClick = [this] { showMainMenu(); };
    presetButton.onClick = [this] { showPresetMenu(); };
    previousButton.onClick = [this] { if (auto* e = findParentEditor (this)) e->stepPreset (false); };
    nextButton.onClick = [this] { if (auto* e = findParentEditor (this)) e->stepPreset (true); };
    saveButton.onClick = [this] { askSaveChoice(); };
    saveAsButton.onClick = [this] { handleSaveChoice (1); };
    undoButton.onClick = [this] { if (auto* e = findParentEditor (this)) e->undoOrRedo (false); };
    redoButton.onClick = [this] { if (auto* e = findParentEditor (this)) e->undoOrRedo (true); };
    bottomButton.onClick = [this] { if (auto* e = findParentEditor (this)) e->setBottomPanelShown (bottomButton.getToggleState()); };
    thruButton.onClick = [this] { if (auto* e = findParentEditor (this)) e->setMidiThru (thruButton.getToggleState()); };
    stepRecButton.onClick = [this] { toggleStepRec(); };

    presetNameValue.addListener (this);
}

ZelQuintara2_MenuPanel::~ZelQuintara2_MenuPanel()
{
    presetNameValue.removeListener (this);

    for (auto* b : buttons())
        b->setLookAndFeel (nullptr);
}

juce::Array<juce::TextButton*> ZelQuintara2_MenuPanel::buttons()
{
    return { &menuButton, &presetButton, &previousButton, &nextButton, &saveButton, &saveAsButton,
             &undoButton, &redoButton, &stepRecButton, &bottomButton, &thruButton };
}

void ZelQuintara2_MenuPanel::referPresetName (juce::Value& presetName)
{
    presetNameValue.referTo (presetName);

    if (presetNameValue.toString().isNotEmpty())
        presetButton.setButtonText (presetNameValue.toString());
}

void ZelQuintara2_MenuPanel::valueChanged (juce::Value& v)
{
    if (v.refersToSameSourceAs (presetNameValue))
        presetButton.setButtonText (presetNameValue.toString());
}

void ZelQuintara2_MenuPanel::setUndoRedoState (bool canUndo, bool canRedo)
{
    undoButton.setEnabled (canUndo);
    redoButton.setEnabled (canRedo);
}

void ZelQuintara2_MenuPanel::showMainMenu()
{
    if (auto* editor = findParentEditor (this))
        editor->showMainMenu (editor->getLocalBounds(), editor->getProcessor().colourMode, editor);

    menuButton.setState (juce::Button::buttonNormal);
}

void ZelQuintara2_MenuPanel::showPresetMenu()
{
    if (auto* editor = findParentEditor (this))
    {
        auto& p = editor->getProcessor();
        const auto folder = p.presetFolderValue.toString();

        if (folder.isNotEmpty())
            editor->showPresetMenu (editor->getLocalBounds(), folder, p.currentPresetPath, editor);
    }

    presetButton.setState (juce::Button::buttonNormal);
}

void ZelQuintara2_MenuPanel::askSaveChoice()
{
    auto* editor = findParentEditor (this);

    if (editor == nullptr)
        return;

    juce::Component::SafePointer<ZelQuintara2_MenuPanel> self (this);
    ZelOverWritePresetWndw::show (*editor, editor->getLocalArea (&saveButton, saveButton.getLocalBounds()),
                                  [self] (int choice)
                                  {
                                      if (self != nullptr)
                                          self->handleSaveChoice (choice);
                                  });
}

void ZelQuintara2_MenuPanel::handleSaveChoice (int choice)
{
    if (auto* editor = findParentEditor (this))
        editor->handleMenuCommand (choice == 0 ? MainMenuIds::saveOverwrite : MainMenuIds::saveAsNew);
}

void ZelQuintara2_MenuPanel::setStepRecOn (bool on)
{
    stepRecButton.setToggleState (on, juce::dontSendNotification);
    toggleStepRec();
}

void ZelQuintara2_MenuPanel::toggleStepRec()
{
    const bool on = stepRecButton.getToggleState();

    if (auto* mainPanel = findParentComponentOfClass<ZelQuintara2_MainPanel>())
    {
        auto& panel = mainPanel->getStepRecPanel();

        if (on)
        {
            mainPanel->addAndMakeVisible (panel);
            panel.setAlpha (1.0f);
        }
        else
        {
            mainPanel->removeChildComponent (&panel);
        }

        mainPanel->resized();
    }

    if (auto* editor = findParentEditor (this))
        editor->getProcessor().stepRecordActive.store (on);
}

void ZelQuintara2_MenuPanel::updateColourMode()
{
    const auto ground = themeColour (1);
    const auto hex = juce::String::toHexString ((int) ground.getARGB());

    for (auto* b : buttons())
    {
        b->getProperties().set ("bgcolor", hex);
        b->setColour (juce::TextButton::buttonColourId, themeColour (ColourTheme::menuBarButtonFirst));
        b->setColour (juce::TextButton::textColourOnId, ground.darker (1.0f));
        b->setColour (juce::TextButton::textColourOffId, juce::Colour (plainTextArgb));
    }

    for (auto* t : { &stepRecButton, &bottomButton, &thruButton })
    {
        t->setColour (juce::TextButton::buttonOnColourId, juce::Colour (toggleOnArgb));
        t->getProperties().set ("svgoncolor", juce::String::toHexString ((int) toggleIconArgb));
    }

    repaint();
}

void ZelQuintara2_MenuPanel::resized()
{
    layoutChildren();
}

void ZelQuintara2_MenuPanel::layoutChildren()
{
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    const int m = juce::jmax (2, (int) (0.006f * (float) W));
    const int y0 = juce::jmin ((int) (0.15f * (float) H), H - 2);
    const int h = juce::jmax (0, H - 2 - y0);
    const int A = juce::jmax (0, W - 2 * m);
    const int inset = (int) (0.02f * (float) A);
    const int R = juce::jmax (0, A - 2 * inset);
    const int v = (int) (0.1f * (float) R);

    int x = m + inset;
    int rest = R;
    auto place = [&] (juce::Component& c, int width)
    {
        width = juce::jlimit (0, rest, width);
        c.setBounds (x, y0, width, h);
        x += width;
        rest -= width;
    };
    auto skip = [&] (int width)
    {
        width = juce::jlimit (0, rest, width);
        x += width;
        rest -= width;
    };

    place (menuButton, (int) (0.45f * (float) v));
    skip (v / 4);
    place (presetButton, (int) (2.95f * (float) v));
    place (previousButton, (int) (0.28f * (float) v));
    place (nextButton, (int) (0.28f * (float) v));
    skip (v / 4);
    place (saveButton, (int) (0.63f * (float) v));
    place (saveAsButton, (int) (0.83f * (float) v));
    skip (v / 4);
    place (undoButton, (int) (0.59f * (float) v));
    place (redoButton, (int) (0.59f * (float) v));
    skip (v);

    const int toggle = (int) (0.45f * (float) v);
    place (stepRecButton, toggle);
    skip (v / 8);
    place (bottomButton, toggle);
    skip (v / 8);
    place (thruButton, toggle);
}
