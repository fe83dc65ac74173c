#include "gui/editor/SnapMainPanel.h"

#include "gui/editor/HostNoteNames.h"

SnapshotButton::SnapshotButton()
{
    buttons.reserve (SnapButtonBase::numSnapshots);

    for (int i = 0; i < SnapButtonBase::numSnapshots; ++i)
        buttons.push_back (SnapButtonBase (i));

    for (auto& b : buttons)
    {
        addAndMakeVisible (b);
        b.setRadioGroupId (1000);
        b.setLookAndFeel (&*look);
        b.setClickingTogglesState (true);
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
        b.setTooltip ("Select the snapshot, drag & drop one of snap button to other button for copy and paste");
        b.setButtonText (juce::String (b.index + 1));
        b.onClick = [this, &b]
        {
            if (b.getToggleState() && b.index != currentIndex)
                hiddenSlider.setValue (b.index, juce::sendNotificationSync);
        };

        const bool first = b.index == 0, last = b.index == SnapButtonBase::numSnapshots - 1;
        b.setConnectedEdges ((first ? 0 : juce::Button::ConnectedOnLeft) | (last ? 0 : juce::Button::ConnectedOnRight));
    }

    hiddenSlider.setName ("Snapshot");
    hiddenSlider.addListener (this);
    updateColourMode();
}

SnapshotButton::~SnapshotButton()
{
    attachment.reset();

    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void SnapshotButton::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterId,
                                                                                         hiddenSlider);
    for (auto& b : buttons)
        b.parameterId = parameterId;

    select ((int) hiddenSlider.getValue());
}

void SnapshotButton::sliderValueChanged (juce::Slider*)
{
    select ((int) hiddenSlider.getValue());
}

void SnapshotButton::select (int index)
{
    currentIndex = juce::jlimit (0, SnapButtonBase::numSnapshots - 1, index);
    buttons[(size_t) currentIndex].setToggleState (true, juce::dontSendNotification);
}

void SnapshotButton::resized()
{
    const float w = (float) getWidth() / (float) buttons.size();

    for (auto& b : buttons)
        b.setBounds (juce::roundToInt ((float) b.index * w), 0, juce::roundToInt (w), getHeight());
}

void SnapshotButton::updateColourMode()
{
    for (auto& b : buttons)
        b.setColour (juce::TextButton::buttonColourId, themeColour (13));
    repaint();
}

ZelQuin2_SnapChainerMainPanel::ZelQuin2_SnapChainerMainPanel (juce::Value chainerPosition)
    : PlaceholderPanel ("Snapshot Chainer")
{
    position.referTo (chainerPosition);
    onOffButton.setClickingTogglesState (true);
    onOffButton.setTooltip ("Steps through the snapshots");
    addAndMakeVisible (onOffButton);
}

ZelQuin2_SnapChainerMainPanel::~ZelQuin2_SnapChainerMainPanel()
{
    onOffAttachment.reset();
}

void ZelQuin2_SnapChainerMainPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    onOffAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        state, "snapshot_chainer_onoff", onOffButton);
}

void ZelQuin2_SnapChainerMainPanel::resized()
{
    auto area = getLocalBounds().reduced (4);
    area.removeFromTop (captionArea().getBottom());
    onOffButton.setBounds (area.removeFromLeft (juce::jmin (70, area.getWidth())).withSizeKeepingCentre (
        juce::jmin (70, area.getWidth()), juce::jmin (22, area.getHeight())));
}

ZelQuin2_SnapMainPanel::ZelQuin2_SnapMainPanel (juce::Value chainerPosition, juce::ValueTree midiMapSettings)
    : chainer (chainerPosition), midiMap (midiMapSettings)
{
    setName ("Snap");
    addAndMakeVisible (snapshotButtons);

    for (auto* label : { &titleLabel, &mappedNoteLabel })
    {
        addAndMakeVisible (*label);
        label->setLookAndFeel (&*labelLook);
        label->setColour (juce::Label::textColourId, juce::Colour (0xffc0c0c0));
    }

    titleLabel.setText ("Pattern Snapshot", juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    mappedNoteLabel.setText ("--------", juce::dontSendNotification);
    mappedNoteLabel.setJustificationType (juce::Justification::centred);

    addAndMakeVisible (midiCtrlButton);
    midiCtrlButton.setLookAndFeel (&*midiCtrlLook);
    midiCtrlButton.setClickingTogglesState (true);
    midiCtrlButton.setTooltip ("Set the midi control on/off,  you can select the snapshot via mapped midi note input");
    midiCtrlButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    midiCtrlButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffc0c0c0));
    midiCtrlButton.onClick = [this] { mappedNoteLabel.setVisible (midiCtrlButton.getToggleState()); };

    addAndMakeVisible (chainer);
    midiMap.addListener (this);
    updateMappedNoteLabel();
    updateColourMode();
}

ZelQuin2_SnapMainPanel::~ZelQuin2_SnapMainPanel()
{
    midiMap.removeListener (this);
    midiCtrlAttachment.reset();
    midiCtrlButton.setLookAndFeel (nullptr);
    titleLabel.setLookAndFeel (nullptr);
    mappedNoteLabel.setLookAndFeel (nullptr);
}

void ZelQuin2_SnapMainPanel::updateMappedNoteLabel()
{
    const int n = midiMap.getProperty ("midimap_snap", 129).toString().getIntValue();
    mappedNoteLabel.setText (midiNoteNameForHost (n) + " to " + midiNoteNameForHost (juce::jlimit (0, 127, n + 11)),
                             juce::dontSendNotification);
}

void ZelQuin2_SnapMainPanel::resized()
{
    auto area = getLocalBounds().reduced (2);
    auto left = area.removeFromLeft (area.getWidth() * 35 / 100);
    auto title = left.removeFromTop (left.getHeight() * 4 / 10);
    midiCtrlButton.setBounds (title.removeFromRight (title.getWidth() / 4).reduced (1));
    mappedNoteLabel.setBounds (title.removeFromRight (title.getWidth() * 4 / 10));
    titleLabel.setBounds (title);
    snapshotButtons.setBounds (left.reduced (0, 4));
    chainer.setBounds (area.withTrimmedLeft (8));
}

void ZelQuin2_SnapMainPanel::updateColourMode()
{
    for (auto* label : { &titleLabel, &mappedNoteLabel })
        label->setColour (juce::Label::backgroundColourId, themeColour (13));

    midiCtrlButton.setColour (juce::TextButton::buttonColourId, themeColour (13));
    midiCtrlButton.setColour (juce::TextButton::textColourOffId, themeColour (13).brighter (0.2f));

    for (auto* c : { static_cast<ZelQuintara2_GuiBase*> (&snapshotButtons), static_cast<ZelQuintara2_GuiBase*> (&chainer) })
    {
        c->colourMode = colourMode;
        c->updateColourMode();
    }
}
