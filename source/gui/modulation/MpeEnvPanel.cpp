/*
 * Lays out the envelope area and moves the bar that shows the engine's position. The bar polls
 * positionValue on a timer that runs only while it is shown in a window: visibility and parent
 * changes start or stop it, and each tick checks again. The panel derives its areas from its
 * height, passes its colour on to its children and builds preset XML from the points in the field.
 */
#include "gui/modulation/MpeEnvPanel.h"

#include "gui/controls/ColourChannels.h"
#include "gui/controls/ShownInWindow.h"

#include <cmath>

ZelMPE_PosBar::ZelMPE_PosBar()
{
    setPaintingIsUnclipped (true);
    setInterceptsMouseClicks (false, false);
}

void ZelMPE_PosBar::updatePolling()
{
    // A running timer is left alone, as starting it again would put off the next tick.
    if (! isShownInWindow (*this))
        stopTimer (0);
    else if (! isTimerRunning (0))
        startTimer (0, 40);
}

void ZelMPE_PosBar::timerCallback (int)
{
    // An ancestor can be hidden without any callback reaching this bar, so the tick itself has to
    // notice and stop.
    if (isShownInWindow (*this))
        readPosition();
    else
        stopTimer (0);
}

void ZelMPE_PosBar::readPosition()
{
    const double v = positionValue.getValue();
    // A value that is not finite counts as 0, and 1.4 is cut to 1, so paint can use position as a
    // fraction of the width.
    const float next = std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, (float) v) : 0.0f;

    if (next != position)
    {
        position = next;
        repaint();
    }
}

void ZelMPE_PosBar::resized()
{
    barArea = { 0.0f, 0.5f, (float) getWidth(), (float) getHeight() - 1.0f };
}

void ZelMPE_PosBar::paint (juce::Graphics& g)
{
    // Painted unclipped: fillAll would cover the whole envelope area.
    g.setColour ((*theme)[457]);
    g.fillRect (getLocalBounds());
    g.setColour (barColour);
    // A bar 300 wide at position 0.25 is filled for 75 pixels.
    g.fillRect (0.0f, 0.5f, (float) getWidth() * position, (float) getHeight() - 1.0f);
}

//==============================================================================
ZelMPE_EnvPanel::ZelMPE_EnvPanel (ModMpeData& data, int unit) : pointsField (data, unit)
{
    unitIndex = unit;
    addAndMakeVisible (pointsField);

    const std::pair<juce::Label*, const char*> hints[] = {
        { &addHint, "add break point = right click" },
        { &editHint, "break point -> curve point -> delete point = right click on it" }
    };

    for (auto [label, text] : hints)
    {
        addAndMakeVisible (*label);
        label->setText (text, juce::dontSendNotification);
        // labelLook is declared before the labels, so it is destroyed after them.
        label->setLookAndFeel (&labelLook.get());
        label->setEditable (false);
        label->setInterceptsMouseClicks (false, false);
        label->setJustificationType (juce::Justification::centred);
    }

    addAndMakeVisible (positionBar);
}

std::unique_ptr<juce::XmlElement> ZelMPE_EnvPanel::createPresetXml (const juce::String& presetName)
{
    // The stored tree is brought up to date first. The preset is built from the points themselves,
    // so it holds what the field shows even if writePointsTree leaves a newly loaded tree alone.
    pointsField.writePointsTree();
    auto xml = MpeEnvelopePoints::writeTree (pointsField.getPointList(), unitIndex).createXml();
    xml->setAttribute ("presetname", presetName);
    return xml;
}

void ZelMPE_EnvPanel::updateColours()
{
    pointsField.setMainColour (mainColour);
    const auto light = ColourChannels::towardWhite (mainColour, 0.9090909f);
    positionBar.barColour = light.withAlpha ((juce::uint8) 0xb2);

    for (auto* label : { &addHint, &editHint })
    {
        label->setColour (juce::Label::backgroundColourId, (*theme)[457]);
        label->setColour (juce::Label::textColourId, light.withAlpha ((juce::uint8) 0xe6));
    }

    repaint();
}

void ZelMPE_EnvPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*theme)[13]);
}

void ZelMPE_EnvPanel::layoutChildren()
{
    setLayoutAreaFromBounds();
    const float W = (float) getWidth(), H = (float) getHeight();
    const float m = 0.051f * H;

    auto inner = getLocalBounds().toFloat().reduced (m);
    inner.removeFromTop (juce::jmin (juce::jmax (0.025f * H, 1.0f), inner.getHeight()));
    inner.removeFromBottom (juce::jmin (0.08f * H, inner.getHeight()));
    // For 400 by 200 the margin is 10.2; 5 more go at the top and 16 at the bottom, which gives a
    // field of 380 by 159 at (10, 15).
    fieldArea = inner.toNearestInt();

    // The hints share the strip under the field: in the same example it starts at 175 and is 24
    // high.
    const int labelTop = fieldArea.getBottom() + 1;
    const int labelHeight = juce::jmax (0, getHeight() - 1 - labelTop);
    addHintArea = { fieldArea.getX(), labelTop, juce::jmax (0, (int) (0.34f * (float) fieldArea.getWidth())), labelHeight };
    const int secondX = addHintArea.getRight() + 1;
    editHintArea = { secondX, labelTop, juce::jmax (0, (int) (0.93f * W) - secondX), labelHeight };

    const int g = juce::jmax (1, (int) (0.022f * H));
    // The gap g stays free above and below the bar. A height of 200 gives g = 4 and a box of 7,
    // which the final reduction trims to 5.
    barBox = juce::Rectangle<int> (fieldArea.getX(), g, fieldArea.getWidth(), juce::jmax (0, fieldArea.getY() - g - g))
                 .reduced (0, 1);

    pointsField.setBounds (fieldArea.reduced (2));
    positionBar.setBounds (barBox);
    addHint.setBounds (addHintArea);
    editHint.setBounds (editHintArea);
}
