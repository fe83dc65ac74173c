#include "gui/sequencers/StepRecPanel.h"

#include "core/PluginProcessor.h"
#include "gui/editor/HostNoteNames.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"

namespace
{
constexpr int stepRadioGroup = 1000;
constexpr juce::uint32 groundArgb = 0xff202020;
} // namespace

ZelQuin2_StepRecPanel::ZelQuin2_StepRecPanel (juce::MidiKeyboardState& keyboardState)
    : keyboard (keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard)
{
    setName ("steprecpanel");

    addAndMakeVisible (keyboard);
    keyboard.setOctaveForMiddleC (middleCOctaveForHost());
    keyboard.setScrollButtonsVisible (false);
    keyboard.setAvailableRange (lowestKey, highestKey);
    keyboard.setBlackNoteLengthProportion (0.65f);
    keyboard.setColour (juce::MidiKeyboardComponent::whiteNoteColourId, juce::Colour (0xff808080));
    keyboard.setColour (juce::MidiKeyboardComponent::blackNoteColourId, juce::Colour (0xff000000));
    keyboard.setColour (juce::MidiKeyboardComponent::keySeparatorLineColourId, juce::Colour (0xff0a0a0a));
    keyboard.setColour (juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId, juce::Colour (0x00dddddd));
    keyboard.setColour (juce::MidiKeyboardComponent::keyDownOverlayColourId, juce::Colour (0xffc1def4));
    keyboard.setColour (juce::MidiKeyboardComponent::textLabelColourId, juce::Colour (0xff000000));
    keyboard.setColour (juce::MidiKeyboardComponent::upDownButtonBackgroundColourId, juce::Colour (0x00dddddd));
    keyboard.setColour (juce::MidiKeyboardComponent::upDownButtonArrowColourId, juce::Colour (0x00dddddd));
    keyboard.setColour (juce::MidiKeyboardComponent::shadowColourId, juce::Colour (0xff101010));

    addAndMakeVisible (closeButton);
    closeButton.setLookAndFeel (&*closeLook);
    closeButton.setTooltip ("Closes the step recorder panel");
    closeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    closeButton.setColour (juce::TextButton::buttonColourId, juce::Colour (groundArgb));
    closeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    closeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0x00000000));
    closeButton.onClick = [this]
    {
        // The toggle's own action takes this panel away and stops recording.
        if (auto* mainPanel = findParentComponentOfClass<ZelQuintara2_MainPanel>())
            mainPanel->getMenuBar().stepRecButton.setToggleState (false, juce::sendNotificationSync);
    };

    for (auto* label : { &title, &notice, &noteLabel, &firstHint, &secondHint })
    {
        addAndMakeVisible (*label);
        label->setLookAndFeel (&*labelLook);
        label->setEditable (false, false, false);
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::backgroundColourId, juce::Colour (groundArgb));
        label->setColour (juce::Label::textColourId, juce::Colour (0xffbbbbbb));
    }

    notice.setColour (juce::Label::textColourId, juce::Colour (0xffa0a0a0));
    noteLabel.setLookAndFeel (&*noteLabelLook);
    noteLabel.getProperties().set ("fontsize", 0.33);
    noteLabel.getProperties().set ("fontface", "Regular");

    for (auto* hint : { &firstHint, &secondHint })
    {
        hint->getProperties().set ("fontsize", 0.4);
        hint->getProperties().set ("fontface", "Regular");
    }

    for (int i = 0; i < numSteps; ++i)
    {
        auto& b = stepButtons[(size_t) i];
        addAndMakeVisible (b);
        b.setButtonText (juce::String (i + 1));
        b.setRadioGroupId (stepRadioGroup, juce::dontSendNotification);
        b.setLookAndFeel (&*stepLook);
        b.setClickingTogglesState (true);
        b.getProperties().set ("fontsize", 0.95);
        b.getProperties().set ("outlinecolor", "ff454545");
        b.getProperties().set ("bgcolor", "ff202020");
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffd0d0d0));
        b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff505050));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffd0d0d0));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff505050));
        b.onClick = [this, i]
        {
            if (auto* editor = findParentEditor (this))
                editor->getProcessor().stepRecordTargetStep = i;
        };
    }

    selectStep (0);
}

ZelQuin2_StepRecPanel::~ZelQuin2_StepRecPanel()
{
    for (auto& b : stepButtons)
        b.setLookAndFeel (nullptr);

    for (auto* label : { &title, &notice, &noteLabel, &firstHint, &secondHint })
        label->setLookAndFeel (nullptr);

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
    g.fillAll (juce::Colour (groundArgb));
}

void ZelQuin2_StepRecPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int Wi = juce::jmax (0, W - 2), Hi = juce::jmax (0, H - 2);
    const int A = juce::jmin (Hi, (int) (0.45f * (float) Hi));
    const int yb = 1 + Hi - A;
    const int T = Hi - A;

    const int a1 = juce::jmin (A, (int) (0.3f * (float) A));
    const int d = (int) (0.2f * (float) a1);
    notice.setBounds (2, yb + A - a1 + d, juce::jmax (0, Wi - 2), juce::jmax (0, a1 - 2 * d));

    const int k = (int) (0.15f * (float) Wi);
    const int kw = juce::jmax (1, (int) ((float) juce::jmax (0, Wi - 2 * k) * 0.02777777f));
    keyboard.setKeyWidth ((float) kw);
    const int keysWidth = 36 * kw + 1;
    keyboard.setBounds (W / 2 - keysWidth / 2, yb, keysWidth, A - a1);

    const int bw = (int) (0.062f * (float) keysWidth);
    const int th = (int) (0.9f * (float) T);
    const int bh = th - juce::jmin (th, 2);
    const int bx = keyboard.getX() + (keysWidth - 16 * bw - 30) / 2;

    for (int i = 0; i < numSteps; ++i)
        stepButtons[(size_t) i].setBounds (bx + i * (bw + 2), 1, bw, bh);

    const int s = juce::jlimit (4, 60, (int) (0.12f * (float) H));
    closeButton.setBounds (W - (int) (1.6f * (float) s), (int) (0.05f * (float) H), s, s);

    const int x = (int) (0.8f * (float) s), w = (int) (0.12f * (float) W);
    const int titleY = (int) (0.05f * (float) H);
    title.setBounds (x, titleY, w, s);
    const int h2 = (int) (1.5f * (float) s);
    noteLabel.setBounds (x, title.getBottom() + (int) (0.9f * (float) s), w, h2);
    const int h3 = (int) (0.5f * (float) h2);
    firstHint.setBounds (x, noteLabel.getBottom() + (int) (0.55f * (float) h2), w, h3);
    secondHint.setBounds (x, firstHint.getBottom() + (int) (0.7f * (float) h3), w, h3);
}
