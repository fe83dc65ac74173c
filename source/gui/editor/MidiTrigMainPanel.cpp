#include "gui/editor/MidiTrigMainPanel.h"

#include "gui/editor/HostNoteNames.h"
#include "gui/editor/MidiTrigNoteSetting.h"
#include "gui/editor/PluginEditor.h"

ZelQuin2_MidiTrigMainPanel::ZelQuin2_MidiTrigMainPanel (juce::ValueTree midiMapSettings, ZelQuin2_SeqModeMainPanel*)
    : PlaceholderPanel ("Midi Trigger"), midiMap (midiMapSettings)
{
    onOffButton.setClickingTogglesState (true);
    onOffButton.setTooltip ("Turns the midi trigger on or off");
    addAndMakeVisible (onOffButton);

    trigNoteLabel.setLookAndFeel (&*labelLook);
    trigNoteLabel.setJustificationType (juce::Justification::centred);
    trigNoteLabel.setColour (juce::Label::textColourId, juce::Colour (0xffc0c0c0));
    addAndMakeVisible (trigNoteLabel);
    refreshTrigNote();
}

ZelQuin2_MidiTrigMainPanel::~ZelQuin2_MidiTrigMainPanel()
{
    onOffAttachment.reset();
    trigNoteLabel.setLookAndFeel (nullptr);
}

void ZelQuin2_MidiTrigMainPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    onOffAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "miditrig_onoff",
                                                                                              onOffButton);
}

void ZelQuin2_MidiTrigMainPanel::refreshTrigNote()
{
    int note = midiMap.getProperty ("midimap_trig", 129).toString().getIntValue();

    if (auto* editor = findParentEditor (this); editor != nullptr && isMidiTrigNoteLocal (*editor))
        note = getMidiTrigLocalNote (*editor);

    trigNoteLabel.setText (juce::isPositiveAndBelow (note, 128) ? "Key " + midiNoteNameForHost (note) : "Key ----",
                           juce::dontSendNotification);
}

void ZelQuin2_MidiTrigMainPanel::resized()
{
    auto area = getLocalBounds().reduced (4);
    area.removeFromTop (captionArea().getBottom());
    area = area.withSizeKeepingCentre (area.getWidth(), juce::jmin (22, area.getHeight()));
    onOffButton.setBounds (area.removeFromLeft (juce::jmin (70, area.getWidth() / 3)));
    trigNoteLabel.setBounds (area.removeFromLeft (juce::jmin (110, area.getWidth())));
}

void ZelQuin2_MidiTrigMainPanel::updateColourMode()
{
    trigNoteLabel.setColour (juce::Label::backgroundColourId, themeColour (13));
    repaint();
}
