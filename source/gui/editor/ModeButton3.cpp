/*
 * Keeps the lit radio button, the hidden slider and the shown page on one index, currentIndex. A
 * click goes through buttonClicked to the slider, which the attachment ties to the parameter; a
 * slider move from the parameter's side arrives in sliderValueChanged, which lights the button
 * silently. Both handlers store the new index before acting on it, so the echo of a change finds
 * nothing new and the loop ends.
 */
#include "gui/editor/ModeButton3.h"

#include "gui/editor/SeqModeMainPanel.h"
#include "gui/theme/StyleProperties.h"

namespace
{
using B = juce::Button;
// Joins each button to its neighbours in a grid of two rows by three, in the order of the names;
// another layout needs other flags.
constexpr int connectedEdges[ModeButton3::numModes] = {
    B::ConnectedOnRight | B::ConnectedOnBottom,
    B::ConnectedOnLeft | B::ConnectedOnRight | B::ConnectedOnBottom,
    B::ConnectedOnLeft | B::ConnectedOnBottom,
    B::ConnectedOnRight | B::ConnectedOnTop,
    B::ConnectedOnLeft | B::ConnectedOnRight | B::ConnectedOnTop,
    B::ConnectedOnLeft | B::ConnectedOnTop,
};

// The text colour of an unselected button, by colour mode (Green: see below).
constexpr juce::uint32 textOffByMode[12] = { 0xffcacaca, 0xff808080, 0xff959595, 0xff888888, 0xff808080, 0xff909090,
                                             0,          0xff979797, 0xff909090, 0xff909090, 0xff909090, 0xff909090 };
// Slot 6 of the table above holds 0, so updateColourMode replaces it with a darkened theme colour.
constexpr int greenMode = 6;
} // namespace

ModeButton3::ModeButton3()
{
    setName ("modeselector");

    for (int i = 0; i < numModes; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.addListener (this);
        b.setRadioGroupId (1000);
        b.setLookAndFeel (&*look);
        b.setClickingTogglesState (true);
        b.setTooltip ("Changes the sequencer mode");
        b.setButtonText (names[i]);
        b.setName (names[i]);
        b.setConnectedEdges (connectedEdges[i]);
    }

    slider.addListener (this);
}

ModeButton3::~ModeButton3()
{
    attachments.clear();

    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void ModeButton3::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    attachments.push_back (std::make_unique<PolledSliderAttachment> (state, parameterId, slider));
    // A stored value outside 0..5 is brought into range, since it indexes the buttons. The toggle
    // is silent, so buttonClicked does not run.
    currentIndex = juce::jlimit (0, numModes - 1, (int) slider.getValue());
    buttons[(size_t) currentIndex].setToggleState (true, juce::dontSendNotification);
    showPage();
}

void ModeButton3::showPage()
{
    // Without such a parent nothing happens, so the selector must sit in the panel before
    // attachParameter can show the stored page.
    if (auto* seq = findParentComponentOfClass<ZelQuin2_SeqModeMainPanel>())
        seq->selectSequencerPage (currentIndex);
}

void ModeButton3::buttonClicked (juce::Button* button)
{
    // In a radio group the button that goes out reports a click too; only the lit one counts.
    if (! button->getToggleState())
        return;

    const int index = names.indexOf (button->getButtonText());

    if (index != currentIndex && index >= 0)
    {
        currentIndex = index;
        // This enters sliderValueChanged before it returns; with currentIndex already set, that
        // handler leaves early and the page is selected once, below.
        slider.setValue (index, juce::sendNotificationSync);
    }

    showPage();
}

void ModeButton3::sliderValueChanged (juce::Slider*)
{
    const int index = (int) slider.getValue();

    if (index == currentIndex || index < 0 || index >= numModes)
        return;

    currentIndex = index;
    buttons[(size_t) index].setToggleState (true, juce::dontSendNotification);
    showPage();
}

void ModeButton3::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));
}

void ModeButton3::resized()
{
    layoutChildren();
}

void ModeButton3::layoutChildren()
{
    setLayoutAreaFromBounds();
    const int w = getWidth(), h = getHeight();
    const int mx = (int) (0.03f * (float) w), my = (int) (0.08f * (float) h);
    const int wi = juce::jmax (0, w - 2 * mx), hi = juce::jmax (0, h - 2 * my);
    const int bw = (int) (0.31f * (float) wi), bh = (int) (0.45f * (float) hi), gap = (int) (0.1f * (float) hi);
    // Centres the grid; the 2 is the pair of one-pixel gaps between three columns. At 1000 x 100
    // the buttons are 291 x 37, with columns at 62, 354 and 646 and rows at 9 and 54.
    const int x0 = mx + (wi - 3 * bw - 2) / 2, y0 = my + (hi - 2 * bh - gap) / 2;

    for (int i = 0; i < numModes; ++i)
        buttons[(size_t) i].setBounds (x0 + (i % 3) * (bw + 1), y0 + (i / 3) * (bh + gap), bw, bh);
}

void ModeButton3::updateColourMode()
{
    const auto ground = themeColour (13);
    const bool green = colourMode == greenMode;
    juce::Colour textOff (textOffByMode[juce::jlimit (0, 11, colourMode)]);

    if (green)
    {
        const auto c = themeColour (85);
        textOff = juce::Colour ((juce::uint8) (c.getRed() / 1.3), (juce::uint8) (c.getGreen() / 1.3),
                                (juce::uint8) (c.getBlue() / 1.3), c.getAlpha());
    }

    for (auto& b : buttons)
    {
        b.setColour (juce::TextButton::buttonOnColourId, green ? themeColour (85) : juce::Colour (0xffc5c5c5));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
        b.setColour (juce::TextButton::buttonColourId, themeColour (97));
        b.setColour (juce::TextButton::textColourOffId, textOff);
        StyleProperties::setText (b, StyleProperties::bgColour, ground.toString());
    }

    repaint();
}
