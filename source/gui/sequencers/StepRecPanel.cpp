/*
 * Shows the step-record target as a row of radio buttons and lets a click change it. A click
 * writes the button's index into the processor reached through the parent editor, while selectStep
 * works the other way and only lights a button. The shared looks are attached in the constructor
 * and detached in the destructor, before the members are released.
 */
#include "gui/sequencers/StepRecPanel.h"

#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/theme/ArrowWindowButtonLookAndFeels.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"

namespace
{
constexpr int stepRadioGroup = 2001;
}

ZelQuin2_StepRecPanel::ZelQuin2_StepRecPanel()
{
    setName ("steprecpanel");

    for (int i = 0; i < numSteps; ++i)
    {
        auto& b = stepButtons[(size_t) i];
        b.setButtonText (juce::String (i + 1));
        b.setLookAndFeel (&*stepLook);
        b.setClickingTogglesState (true);
        // Buttons of one group under the same parent switch each other off, and a click on the lit
        // button leaves it lit, so clicking cannot empty the row.
        b.setRadioGroupId (stepRadioGroup, juce::dontSendNotification);
        b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff353943));
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffbbbbbb));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
        b.onClick = [this, i]
        {
            // If no parent editor is found, the click changes the buttons but no target step.
            if (auto* editor = findParentEditor (this))
                editor->getProcessor().stepRecordTargetStep = i;
        };
        addAndMakeVisible (b);
    }

    closeButton.setLookAndFeel (&*closeLook);
    closeButton.onClick = [this]
    {
        if (auto* mainPanel = findParentComponentOfClass<ZelQuintara2_MainPanel>())
            mainPanel->getMenuBar().setStepRecOn (false);
    };
    addAndMakeVisible (closeButton);
    // Lights the first button without running its onClick, so the processor's target step stays as
    // it was.
    selectStep (0);
}

ZelQuin2_StepRecPanel::~ZelQuin2_StepRecPanel()
{
    for (auto& b : stepButtons)
        b.setLookAndFeel (nullptr);
    closeButton.setLookAndFeel (nullptr);
}

void ZelQuin2_StepRecPanel::selectStep (int step)
{
    stepButtons[(size_t) juce::jlimit (0, numSteps - 1, step)].setToggleState (true, juce::dontSendNotification);
}

int ZelQuin2_StepRecPanel::getSelectedStep() const
{
    for (int i = 0; i < numSteps; ++i)
        if (stepButtons[(size_t) i].getToggleState())
            return i;
    return -1;
}

void ZelQuin2_StepRecPanel::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));
}

void ZelQuin2_StepRecPanel::resized()
{
    // For 800 x 80 the margin is 10, the close button 20 x 20 in the top right corner, and the row
    // 750 wide. Then w is 46, each button is 44 wide, and the 14 pixels lost to integer division
    // stay free on the right.
    auto area = getLocalBounds().reduced (getHeight() / 8);
    closeButton.setBounds (area.removeFromRight (area.getHeight() / 3).removeFromTop (area.getHeight() / 3));
    area.removeFromRight (area.getHeight() / 6);
    const auto row = area.withSizeKeepingCentre (area.getWidth(), area.getHeight() / 3);
    const int w = row.getWidth() / numSteps;

    for (int i = 0; i < numSteps; ++i)
        stepButtons[(size_t) i].setBounds (row.getX() + i * w, row.getY(), w - 2, row.getHeight());
}
