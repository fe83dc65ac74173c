#include "gui/modulation/ModFloatingWndw.h"

#include "core/EffectAndModulationModels.h"

ModUnitWindowPanel::ModUnitWindowPanel (int unitIndex, ModLfoData& lfoData, ModStepLfoData& stepLfoData)
    : PlaceholderPanel ("Mod Unit " + juce::String (unitIndex + 1)),
      unit (unitIndex),
      lfoPanel (lfoData, unitIndex),
      stepLfoPanel (stepLfoData, unitIndex)
{
    typeBox.addItemList ({ "LFO", "Prob LFO", "Step LFO", "MPE Env", "S&H" }, 1);
    typeBox.setTooltip ("Chooses the unit's modulator");
    typeBox.onChange = [this] { showTypePage(); };
    addAndMakeVisible (typeBox);
    addChildComponent (lfoPanel);
    addChildComponent (stepLfoPanel);
}

void ModUnitWindowPanel::showTypePage()
{
    lfoPanel.setVisible (typeBox.getSelectedItemIndex() == 0);
    stepLfoPanel.setVisible (typeBox.getSelectedItemIndex() == 2);
}

ModUnitWindowPanel::~ModUnitWindowPanel()
{
    typeAttachment.reset();
}

void ModUnitWindowPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    typeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
        state, "mod_unit" + juce::String (unit + 1) + "_type", typeBox);
    lfoPanel.attachParameters (state, unit);
    stepLfoPanel.attachParameters (state, unit);
    showTypePage();
}

void ModUnitWindowPanel::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));
    g.setColour ((*theme)[ColourTheme::modDepthArcFirst + unit]);
    g.fillRect (getLocalBounds().removeFromTop (3));
    PlaceholderPanel::paint (g);
}

void ModUnitWindowPanel::resized()
{
    auto area = getLocalBounds().reduced (8);
    typeBox.setBounds (area.removeFromBottom (24).removeFromLeft (140));
    area.removeFromTop (captionArea().getBottom());
    lfoPanel.setBounds (area.reduced (0, 4));
    stepLfoPanel.setBounds (area.reduced (0, 4));
}

ModFloatingWndw::ModFloatingWndw (ModulationSettings& s) : settings (s)
{
    setName ("modwindowcontent");

    for (int u = 0; u < ModulationSettings::numUnits; ++u)
        addChildComponent (unitPanels.add (new ModUnitWindowPanel (u, settings.lfo[(size_t) u], settings.stepLfo[(size_t) u])));

    showUnit (0);
}

void ModFloatingWndw::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    for (auto* p : unitPanels)
        p->attachParameters (state);
}

void ModFloatingWndw::showUnit (int unitIndex)
{
    shownUnit = juce::jlimit (0, unitPanels.size() - 1, unitIndex);

    for (auto* p : unitPanels)
    {
        p->colourMode = colourMode;
        p->setVisible (p->unit == shownUnit);
    }

    unitPanels[shownUnit]->repaint();
}

void ModFloatingWndw::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (1));
}

void ModFloatingWndw::resized()
{
    for (auto* p : unitPanels)
        p->setBounds (getLocalBounds());
}

void ModFloatingWndw::updateColourMode()
{
    for (auto* p : unitPanels)
    {
        p->colourMode = colourMode;
        p->updateColourMode();
    }
    repaint();
}

void ModFloatingWndw::timerCallback (int timerId)
{
    if (timerId != reloadTimer)
        return;

    stopTimer (reloadTimer);

    for (auto* p : unitPanels)
        p->refreshEnvelopePoints();
}
