#include "gui/sequencers/EuclidPanel.h"

ZelQuin2_EuclidPanel::ZelQuin2_EuclidPanel (EuclidSeqData& source, juce::Value& currentStep)
    : rhythmDisplay (&source, currentStep)
{
    setName ("Euclid");
    addAndMakeVisible (rhythmDisplay);
    rhythmDisplay.setInterceptsMouseClicks (false, false);

    for (int t = 0; t < EuclidSeq_RhythmDispPanel::trackCount; ++t)
        addAndMakeVisible (tracks.add (new EuclidSeq_TrkCtrlPanel (t)));
}

ZelQuin2_EuclidPanel::~ZelQuin2_EuclidPanel()
{
    // Track 4 first, down to track 1; the display goes last with its member.
    tracks.clear (true);
}

void ZelQuin2_EuclidPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    for (auto* t : tracks)
        t->attachParameters (state);
}

void ZelQuin2_EuclidPanel::refreshTracks()
{
    ++refreshCount;
    for (auto* t : tracks)
        t->refreshPitchKnob();
}

void ZelQuin2_EuclidPanel::setStepControlEnabled (int kind, int mode)
{
    for (auto* t : tracks)
        t->setStepControlEnabled (kind, mode);
}

void ZelQuin2_EuclidPanel::setTrackPattern (int track, const std::vector<int>& pattern)
{
    rhythmDisplay.setTrackPattern (track, pattern);
}

void ZelQuin2_EuclidPanel::setTrackEnabled (int track, bool on)
{
    rhythmDisplay.setTrackEnabled (track, on);
}

void ZelQuin2_EuclidPanel::resized()
{
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    const int c = juce::jmin (W, (int) ((float) H * 1.01f));
    rhythmDisplay.setBounds (W - c + 1, 1, juce::jmax (0, c - 2), juce::jmax (0, H - 2));

    int b = W - c;
    b -= juce::jmax (1, (int) ((float) b * 0.01f));
    const int trackWidth = juce::jmax (0, b);

    int y = juce::jmin (1, H);
    const int R = H - y;
    const int q = (int) ((float) R * 0.25f);
    int left = R;
    for (auto* t : tracks)
    {
        const int h = juce::jmax (0, juce::jmin (q, left));
        t->setBounds (0, y, trackWidth, h);
        y += h;
        left -= h;
    }
}

void ZelQuin2_EuclidPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void ZelQuin2_EuclidPanel::updateColourMode()
{
    backgroundColour = themeColour (25);
    rhythmDisplay.colourMode = colourMode;
    rhythmDisplay.updateColourMode();

    for (auto* t : tracks)
    {
        t->colourMode = colourMode;
        t->updateColourMode();
    }
    repaint();
}
