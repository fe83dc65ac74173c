/*
 * Draws the sequencer pages' shared base, a caption with sixteen step dots, and lays out the rows
 * beneath. The base listens to the playing step and repaints just the dots when it changes.
 * Subclasses place their children inside rowsArea, which depends on the dots' area, which in turn
 * depends on the caption.
 */
#include "gui/sequencers/SequencerPages.h"

SeqPagePlaceholder::SeqPagePlaceholder (const juce::String& caption, juce::Value step) : PlaceholderPanel (caption)
{
    // The member is made to share the caller's value source and is the one listened to, because
    // the step argument is gone once the constructor returns.
    currentStep.referTo (step);
    currentStep.addListener (this);
}

SeqPagePlaceholder::~SeqPagePlaceholder()
{
    currentStep.removeListener (this);
}

juce::Rectangle<int> SeqPagePlaceholder::stepDisplayArea() const
{
    auto area = getLocalBounds().reduced (8);
    area.removeFromTop (captionArea().getBottom());
    return area.removeFromTop (juce::jmin (18, area.getHeight()));
}

juce::Rectangle<int> SeqPagePlaceholder::rowsArea() const
{
    auto area = getLocalBounds().reduced (8);
    area.removeFromTop (stepDisplayArea().getBottom() + 4);
    return area;
}

void SeqPagePlaceholder::paint (juce::Graphics& g)
{
    PlaceholderPanel::paint (g);

    const auto area = stepDisplayArea().toFloat();
    // A step outside 0 to 15, such as -1, lights no dot.
    const int playing = (int) currentStep.getValue();
    const float w = area.getWidth() / 16.0f;

    for (int i = 0; i < 16; ++i)
    {
        g.setColour (i == playing ? juce::Colour (0xffe95464) : juce::Colours::white.withAlpha (0.18f));
        g.fillEllipse (juce::Rectangle<float> (area.getX() + (float) i * w, area.getY(), w, area.getHeight())
                           .withSizeKeepingCentre (6.0f, 6.0f));
    }
}

ZelQuin2_DarkPanel::ZelQuin2_DarkPanel (juce::Value step) : SeqPagePlaceholder ("Dark", step)
{
    addAndMakeVisible (upper);
    addAndMakeVisible (bottom);
}

void ZelQuin2_DarkPanel::resized()
{
    auto area = rowsArea();
    // The lower half takes what is left, so an odd height of 301 gives 150 and 151.
    upper.setBounds (area.removeFromTop (area.getHeight() / 2));
    bottom.setBounds (area);
}

VeloGatePagePlaceholder::VeloGatePagePlaceholder (const juce::String& caption, const juce::String& idPrefix,
                                                  juce::Value step)
    : SeqPagePlaceholder (caption, step), veloRow (idPrefix + "_velo", 16), gateRow (idPrefix + "_gate", 16)
{
    addAndMakeVisible (veloRow);
    addAndMakeVisible (gateRow);
}

void VeloGatePagePlaceholder::resized()
{
    auto area = rowsArea();
    // The two rows sit at the bottom of the area: with a height of 100 each is 25 high, 42 pixels
    // stay free above, and an 8 pixel gap parts them.
    const int rowHeight = juce::jmin (40, area.getHeight() / 4);
    area.removeFromTop (area.getHeight() - 2 * rowHeight - 8);
    veloRow.setBounds (area.removeFromTop (rowHeight));
    area.removeFromTop (8);
    gateRow.setBounds (area.removeFromTop (rowHeight));
}
