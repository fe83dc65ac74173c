/*
 * Holds the four unit editors as tab pages and shows one at a time inside a coloured frame. The
 * shown unit's index drives page visibility, the frame colour and which LFO page may animate.
 * Colour changes and parameter attachment are passed on to every editor, shown or not.
 */
#include "gui/modulation/ModFloatingWndw.h"

#include "core/EffectAndModulationModels.h"
#include "gui/controls/ColourChannels.h"

ModFloatingWndw::ModFloatingWndw (ModulationSettings& s)
{
    setName ("modwindowcontent");

    for (int u = 0; u < numUnits; ++u)
    {
        const auto i = (size_t) u;
        auto* editor = unitPanels.add (new ZelModUnitPanel (u, s.lfo[i], s.probLfo[i], s.stepLfo[i], s.mpe[i], s.sah[i]));
        // The false leaves ownership with unitPanels, so the tabs only refer to the editor.
        pages.addTab (juce::String (u + 1), (*theme)[13], editor, false);
    }

    for (auto* editor : unitPanels)
        editor->setVisible (false);

    pages.setOutline (0);
    pages.resized();
    pages.repaint();
    addAndMakeVisible (pages);
}

ModFloatingWndw::~ModFloatingWndw()
{
    stopTimer (reloadTimer);
    // The tabs must let go of the editors before unitPanels deletes them.
    pages.clearTabs();
    unitPanels.clear();
}

void ModFloatingWndw::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    for (auto* editor : unitPanels)
        editor->attachParameters (state);
}

void ModFloatingWndw::showUnit (int unitIndex)
{
    currentUnit = juce::jlimit (0, numUnits - 1, unitIndex);
    pages.setCurrentTabIndex (currentUnit);

    for (int k = 0; k < unitPanels.size(); ++k)
    {
        unitPanels[k]->setVisible (k == currentUnit);
        unitPanels[k]->mpePanel.refreshFromEngine();
    }

    // Comes last because it reads the new currentUnit.
    followWindow();
}

void ModFloatingWndw::followWindow()
{
    // A closed window is taken out of the editor.
    const bool open = findParentComponentOfClass<juce::AudioProcessorEditor>() != nullptr;

    for (int k = 0; k < unitPanels.size(); ++k)
        unitPanels[k]->lfoPanel.setOnScreen (open && k == currentUnit);
}

void ModFloatingWndw::updateColourMode()
{
    for (auto* editor : unitPanels)
    {
        editor->colourMode = colourMode;
        editor->updateColourMode();
    }
    repaint();
}

void ModFloatingWndw::refreshMpePages()
{
    for (auto* editor : unitPanels)
        editor->mpePanel.refreshFromEngine();
}

void ModFloatingWndw::paint (juce::Graphics& g)
{
    // Units 0 to 3 use theme entries 470 to 473; the clamp in showUnit keeps the index in that
    // range.
    const auto colour = (*theme)[470 + currentUnit];
    const auto area = getLocalBounds().toFloat();
    g.setColour (colour);
    g.fillRect (area);
    g.setColour (ColourChannels::scaled (colour, 0.5555556f));
    g.drawRect (area, 4.0f);
}

void ModFloatingWndw::resized()
{
    if (pages.getTabBarDepth() != 0)
        pages.setTabBarDepth (0);

    // The frame is drawn 4 pixels thick but the pages are inset by 2, so they overlap its inner
    // half.
    pages.setBounds (2, 2, juce::jmax (0, getWidth() - 4), juce::jmax (0, getHeight() - 4));
}

void ModFloatingWndw::timerCallback (int timerId)
{
    if (timerId != reloadTimer)
        return;

    // JUCE timers repeat, so it is stopped here to make the reload happen once per start.
    stopTimer (reloadTimer);
    refreshMpePages();
}
