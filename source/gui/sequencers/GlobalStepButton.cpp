/*
 * Two radio buttons are the face of an unseen slider that holds the bound parameter's value. A
 * click writes the slider, whose change callback runs applyMode, and a parameter change arrives by
 * the same route, so the buttons and the sequencer panel follow one value.
 */
#include "gui/sequencers/GlobalStepButton.h"

#include "gui/editor/SeqModeMainPanel.h"

GlobalStepButton::GlobalStepButton()
{
    const juce::StringArray texts { "Global", "Step" };

    for (int i = 0; i < 2; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setButtonText (texts[i]);
        b.setRadioGroupId (1000);
        b.setClickingTogglesState (true);
        b.setLookAndFeel (&*look);
        b.getProperties().set ("fontsizefactor", 0.77);
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffbbbbbb));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
        b.onClick = [this, i]
        {
            // Switching one radio button on also switches the other off, and just the one that
            // ends up on may write its index.
            if (buttons[(size_t) i].getToggleState())
                choose (i);
        };
    }

    buttons[0].setConnectedEdges (juce::Button::ConnectedOnBottom);
    buttons[1].setConnectedEdges (juce::Button::ConnectedOnTop);
    buttons[0].setToggleState (true, juce::dontSendNotification);

    hiddenSlider.setName ("Global/Step");
    hiddenSlider.setRange (0.0, 1.0, 1.0);
    hiddenSlider.onValueChange = [this] { applyMode(); };
    updateColourMode();
}

GlobalStepButton::~GlobalStepButton()
{
    attachment.reset();

    // The buttons are declared before the shared look and outlive it, so they let go of it here.
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void GlobalStepButton::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    // Set before the attachment exists, because its initial update can already reach applyMode,
    // which reads kind.
    kind = parameterId == "seqctrl_velo_globalstep" ? 0 : 1;
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterId,
                                                                                         hiddenSlider);
    // A parameter equal to the slider's present value causes no change callback, so the mode is
    // pushed by hand.
    applyMode();
}

int GlobalStepButton::getMode() const
{
    return juce::jlimit (0, 1, (int) hiddenSlider.getValue());
}

void GlobalStepButton::choose (int index)
{
    hiddenSlider.setValue (index, juce::sendNotificationSync);
}

void GlobalStepButton::applyMode()
{
    const int mode = getMode();
    buttons[(size_t) mode].setToggleState (true, juce::dontSendNotification);

    if (auto* seq = findParentComponentOfClass<ZelQuin2_SeqModeMainPanel>())
        seq->applyGlobalStepMode (kind, mode);
}

void GlobalStepButton::resized()
{
    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    // An odd height gives the spare pixel to the lower button: 25 leaves 23 inside, split 11 and
    // 12.
    const int ht = juce::jmin (h, h / 2);
    buttons[0].setBounds (1, 1, w, ht);
    buttons[1].setBounds (1, ht + 1, w, h - ht);
}

void GlobalStepButton::updateColourMode()
{
    for (auto& b : buttons)
        b.setColour (juce::TextButton::buttonColourId, themeColour (13));
    repaint();
}
