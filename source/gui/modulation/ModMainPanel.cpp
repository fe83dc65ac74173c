#include "gui/modulation/ModMainPanel.h"

#include "gui/editor/SeqModeMainPanel.h"

ZelQuin2_ModUnitPanel::ZelQuin2_ModUnitPanel (int unitIndex)
    : PlaceholderPanel ("Mod " + juce::String (unitIndex + 1)), unit (unitIndex)
{
    powerButton.setClickingTogglesState (true);
    powerButton.setLookAndFeel (&*powerLook);
    powerButton.setTooltip ("Turns the modulation unit on or off");
    addAndMakeVisible (powerButton);

    popupButton.setLookAndFeel (&*popupLook);
    popupButton.setTooltip ("Opens the modulation unit's window");
    popupButton.onClick = [this]
    {
        if (auto* seq = findParentComponentOfClass<ZelQuin2_SeqModeMainPanel>())
            seq->showModUnitWindow (unit);
    };
    addAndMakeVisible (popupButton);
    updateColourMode();
}

ZelQuin2_ModUnitPanel::~ZelQuin2_ModUnitPanel()
{
    powerAttachment.reset();
    powerButton.setLookAndFeel (nullptr);
    popupButton.setLookAndFeel (nullptr);
}

void ZelQuin2_ModUnitPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        state, "mod_unit" + juce::String (unit + 1) + "_onoff", powerButton);
}

void ZelQuin2_ModUnitPanel::paint (juce::Graphics& g)
{
    g.setColour ((*theme)[ColourTheme::modDepthArcFirst + unit]);
    g.fillRoundedRectangle (getLocalBounds().toFloat().removeFromLeft (4.0f).reduced (0.0f, 3.0f), 2.0f);
    PlaceholderPanel::paint (g);
}

void ZelQuin2_ModUnitPanel::resized()
{
    // The buttons follow the unit's colour bar, the caption follows them.
    auto area = getLocalBounds().reduced (4).withTrimmedLeft (6);
    const int side = juce::jmin (area.getHeight(), area.getWidth() / 4);
    powerButton.setBounds (area.removeFromLeft (side));
    popupButton.setBounds (area.removeFromLeft (side).translated (2, 0));
    captionIndent = popupButton.getRight();
}

void ZelQuin2_ModUnitPanel::updateColourMode()
{
    for (auto* b : { &powerButton, &popupButton })
    {
        b->setColour (juce::TextButton::buttonColourId, themeColour (13));
        b->setColour (juce::TextButton::buttonOnColourId, (*theme)[ColourTheme::modDepthArcFirst + unit]);
        b->setColour (juce::TextButton::textColourOffId, juce::Colour (0xff707070));
        b->setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));
    }
    repaint();
}

ZelQuin2_MacroKnobPanel::ZelQuin2_MacroKnobPanel() : PlaceholderPanel ("Macro")
{
    for (int i = 0; i < 4; ++i)
    {
        auto& k = knobs[(size_t) i];
        k.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        k.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        k.setName ("Macro" + juce::String (i + 1));
        k.setColour (juce::Slider::rotarySliderFillColourId, (*theme)[ColourTheme::macroColour]);
        addAndMakeVisible (k);
    }
}

void ZelQuin2_MacroKnobPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    for (int i = 0; i < 4; ++i)
        attachments[(size_t) i] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            state, "mod_macro" + juce::String (i + 1), knobs[(size_t) i]);
}

void ZelQuin2_MacroKnobPanel::resized()
{
    auto area = getLocalBounds().reduced (2);
    area.removeFromTop (captionArea().getBottom());
    const int w = area.getWidth() / 4;

    for (auto& k : knobs)
        k.setBounds (area.removeFromLeft (w));
}

ZelQuin2_MacroButtonPanel::ZelQuin2_MacroButtonPanel (juce::ValueTree state) : PlaceholderPanel ("Macro Buttons"), uiState (state)
{
    for (int i = 0; i < 4; ++i)
    {
        auto& b = buttons[(size_t) i];
        b.setButtonText (juce::String (i + 5));
        b.setClickingTogglesState (true);
        b.setColour (juce::TextButton::buttonOnColourId, (*theme)[ColourTheme::macroColour]);
        addAndMakeVisible (b);
    }

    restoreButtonModes();
}

void ZelQuin2_MacroButtonPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    for (int i = 0; i < 4; ++i)
        attachments[(size_t) i] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
            state, "mod_macro" + juce::String (i + 5), buttons[(size_t) i]);
}

void ZelQuin2_MacroButtonPanel::storeButtonMode (int index, bool isMomentaryButton)
{
    if (uiState.isValid())
        uiState.setProperty ("macrobutton_mode" + juce::String (index + 1), isMomentaryButton ? 0 : 1, nullptr);
}

void ZelQuin2_MacroButtonPanel::restoreButtonModes()
{
    for (int i = 0; i < 4; ++i)
        momentary[(size_t) i] = (int) uiState.getProperty ("macrobutton_mode" + juce::String (i + 1), 0) == 0;
}

void ZelQuin2_MacroButtonPanel::resized()
{
    auto area = getLocalBounds().reduced (2);
    area.removeFromTop (captionArea().getBottom());
    const int w = area.getWidth() / 4;

    for (auto& b : buttons)
        b.setBounds (area.removeFromLeft (w).reduced (2));
}

ZelQuin2_ModMainPanel::ZelQuin2_ModMainPanel (juce::ValueTree uiState, ModUnitLevels& unitLevels)
    : macroButtons (uiState), levels (unitLevels)
{
    setName ("Mod");

    for (int u = 0; u < 4; ++u)
        addAndMakeVisible (units.add (new ZelQuin2_ModUnitPanel (u)));

    addAndMakeVisible (macroKnobs);
    addAndMakeVisible (macroButtons);
}

void ZelQuin2_ModMainPanel::resized()
{
    auto area = getLocalBounds();
    auto unitArea = area.removeFromLeft (area.getWidth() / 2);
    const int w = unitArea.getWidth() / 2, h = unitArea.getHeight() / 2;

    for (int u = 0; u < units.size(); ++u)
        units[u]->setBounds (unitArea.getX() + (u % 2) * w, unitArea.getY() + (u / 2) * h, w, h);

    macroKnobs.setBounds (area.removeFromLeft (area.getWidth() / 2));
    macroButtons.setBounds (area);
}

void ZelQuin2_ModMainPanel::updateColourMode()
{
    for (auto* c : { static_cast<ZelQuintara2_GuiBase*> (&macroKnobs), static_cast<ZelQuintara2_GuiBase*> (&macroButtons) })
    {
        c->colourMode = colourMode;
        c->updateColourMode();
    }

    for (auto* u : units)
    {
        u->colourMode = colourMode;
        u->updateColourMode();
    }
}
