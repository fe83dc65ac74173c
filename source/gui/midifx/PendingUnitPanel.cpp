/*
 * Fills the base panel's model, type, title and width from constructor arguments, so one class can
 * serve several unit types. Layout builds only a frame and a centred text.
 */
#include "gui/midifx/PendingUnitPanel.h"

#include "midifx/MidiFxDataModelBase.h"

PendingUnitPanel::PendingUnitPanel (int type, const juce::String& name, double width, const juce::String& extension,
                                    MidiFxDataModelBase& model, const juce::String& powerParameterId)
    : powerId (powerParameterId)
{
    dataModel = &model;
    unitType = type;
    presetExtension = extension;
    titleLabel.setText (name, juce::dontSendNotification);
    widthFactor = width;

    note.setText (name + " panel to come", juce::dontSendNotification);
    note.setJustificationType (juce::Justification::centred);
    // Clicks on the text reach the panel behind it.
    note.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (note);
}

void PendingUnitPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    attachPowerButton (state, powerId);
    showPowerState (isPowerOn());
}

void PendingUnitPanel::updateColourMode()
{
    note.setColour (juce::Label::textColourId, themeColour (530).contrasting (0.6f));
    finishColourUpdate();
}

void PendingUnitPanel::layoutBody()
{
    // Cleared before the early return, so a minimised unit keeps no frame from its expanded
    // layout.
    framePath.clear();
    note.setVisible (! isMinimised());

    if (isMinimised())
        return;

    // A body 200 wide in a panel 300 high is inset by 10 at each side and 10.5 above and below.
    const auto frame = bodyArea.toFloat().reduced (0.05f * (float) bodyArea.getWidth(), 0.035f * (float) getHeight());
    framePath.addRoundedRectangle (frame, 2.0f);
    note.setBounds (frame.toNearestInt().reduced (4));
    note.setFont (juce::Font ((float) getHeight() * 0.07f));
}
