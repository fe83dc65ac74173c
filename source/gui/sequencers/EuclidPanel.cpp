/*
 * Builds a Euclid page from placeholder panels: the rhythm display takes the left third and four
 * track panels share the rest from top to bottom. Colour changes run from the page to its
 * children, each of which gets the mode before it is told to recolour itself.
 */
#include "gui/sequencers/EuclidPanel.h"

EuclidSeq_RhythmDispPanel::EuclidSeq_RhythmDispPanel (EuclidSeqData& s, juce::Value step)
    : PlaceholderPanel ("Euclid Rhythm"), source (s)
{
    setInterceptsMouseClicks (false, false);
    currentStep.referTo (step);
}

EuclidSeq_TrkCtrlPanel::EuclidSeq_TrkCtrlPanel (int trackIndex)
    : PlaceholderPanel ("Track " + juce::String (trackIndex + 1)),
      track (trackIndex),
      velo ("euclid_trk" + juce::String (trackIndex + 1) + "_velo", 1),
      gate ("euclid_trk" + juce::String (trackIndex + 1) + "_gate", 1)
{
    addAndMakeVisible (velo);
    addAndMakeVisible (gate);
}

void EuclidSeq_TrkCtrlPanel::resized()
{
    auto area = getLocalBounds().reduced (6);
    // Starts below the caption; the control row is 18 high at most and shrinks with a low panel.
    area.removeFromTop (captionArea().getBottom());
    auto row = area.removeFromBottom (juce::jmin (18, area.getHeight()));
    velo.setBounds (row.removeFromLeft (row.getWidth() / 2).reduced (4, 0));
    gate.setBounds (row.reduced (4, 0));
}

ZelQuin2_EuclidPanel::ZelQuin2_EuclidPanel (EuclidSeqData& source, juce::Value currentStep)
    : rhythmDisplay (source, currentStep)
{
    setName ("Euclid");
    addAndMakeVisible (rhythmDisplay);

    // The owned array deletes the panels; the page itself only parents them.
    for (int t = 0; t < 4; ++t)
        addAndMakeVisible (tracks.add (new EuclidSeq_TrkCtrlPanel (t)));
}

void ZelQuin2_EuclidPanel::resized()
{
    auto area = getLocalBounds();
    rhythmDisplay.setBounds (area.removeFromLeft (area.getWidth() / 3));
    // Taken before the loop, because removeFromTop shrinks the area. A height of 203 gives 50
    // each.
    const int h = area.getHeight() / 4;

    for (auto* t : tracks)
        t->setBounds (area.removeFromTop (h));
}

void ZelQuin2_EuclidPanel::updateColourMode()
{
    rhythmDisplay.colourMode = colourMode;
    rhythmDisplay.updateColourMode();

    for (auto* t : tracks)
    {
        t->colourMode = colourMode;
        t->updateColourMode();
    }
}

void ZelQuin2_EuclidPanel::refreshTracks()
{
    ++refreshCount;

    for (auto* t : tracks)
        t->repaint();
}
