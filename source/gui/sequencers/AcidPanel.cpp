#include "gui/sequencers/AcidPanel.h"

#include "core/PluginProcessor.h"
#include "gui/sequencers/SequencerPageFrame.h"

ZelQuin2_AcidPanel::ZelQuin2_AcidPanel (juce::Value& currentStep) : StepLockPage (0), stepLights (currentStep)
{
    setName ("Acid");
    for (juce::Component* child : std::initializer_list<juce::Component*> {
             &pitchOctave, &accentRow, &slideRow, &triggerRow, &lockRow, &probabilityRow, &modulationStrip, &stepLights,
             &randomisePanel })
        addAndMakeVisible (child);

    stepLights.toBack();
}

ZelQuin2_AcidPanel::~ZelQuin2_AcidPanel() = default;

void ZelQuin2_AcidPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    pitchOctave.attachParameters (state);
    randomisePanel.attachParameters (state);
    accentRow.attachParameters (state, "seq_acc");
    slideRow.attachParameters (state, "seq_sld");
    triggerRow.attachParameters (state, "seq_on");
    lockRow.attachParameters (state, "seq_lock");
    probabilityRow.attachParameters (state, "seq_prob", 1.0);
    modulationStrip.attachParameters (state);
}

void ZelQuin2_AcidPanel::shiftSteps (int direction)
{
    pitchOctave.shiftSteps (direction);
    accentRow.shiftSteps (direction);
    slideRow.shiftSteps (direction);
    triggerRow.shiftSteps (direction);
    lockRow.shiftSteps (direction);
    probabilityRow.shiftSteps (direction);
}

void ZelQuin2_AcidPanel::updatePitchNoteNames()
{
    for (int i = 0; i < StepColumns::numSteps; ++i)
        pitchOctave.showNoteName (i);
}

void ZelQuin2_AcidPanel::requestRandomise (int row, int mode)
{
    if (auto* processor = beginPatternAction (*this))
        processor->acidPatternAction (row, mode);
}

void ZelQuin2_AcidPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

ZelQuin2_AcidPanel::Layout ZelQuin2_AcidPanel::computeLayout (int width, int height)
{
    Layout l;
    const auto trunc = [] (float v) { return (int) v; };
    const int H = height;

    auto frame = SequencerPageFrame::layOut (width, height, 0.059f);
    l.randomise = frame.randomise;
    l.stepLights = frame.stepLights;
    l.columns = frame.columns;
    auto& a = frame.rows;

    const int gap = juce::jmax (2, trunc (0.016f * (float) H));
    l.pitchOctave = a.removeFromTop (trunc (0.41f * (float) a.getHeight()));

    const int r = trunc (0.133f * (float) a.getHeight());
    for (auto* row : { &l.accent, &l.slide, &l.trigger })
    {
        *row = a.removeFromTop (r);
        row->removeFromTop (gap);
    }

    l.probability = a.removeFromTop (trunc (0.68f * (float) l.trigger.getHeight()));
    l.probability.removeFromTop (gap);
    l.modulation = a.removeFromTop (trunc (0.835f * (float) a.getHeight()));
    l.modulation.removeFromTop (2);
    l.lock = a;
    l.lock.removeFromTop (1);
    return l;
}

void ZelQuin2_AcidPanel::resized()
{
    layoutArea = getLocalBounds();
    layout = computeLayout (getWidth(), getHeight());

    pitchOctave.columnRects = layout.columns;
    accentRow.columnRects = layout.columns;
    slideRow.columnRects = layout.columns;
    triggerRow.columnRects = layout.columns;
    probabilityRow.columnRects = layout.columns;
    lockRow.columnRects = layout.columns;
    stepLights.columnRects = layout.columns;
    modulationStrip.columnRects = layout.columns;

    pitchOctave.setBounds (layout.pitchOctave);
    accentRow.setBounds (layout.accent);
    slideRow.setBounds (layout.slide);
    triggerRow.setBounds (layout.trigger);
    probabilityRow.setBounds (layout.probability);
    modulationStrip.setBounds (layout.modulation);
    lockRow.setBounds (layout.lock);
    stepLights.setBounds (layout.stepLights);
    randomisePanel.setBounds (layout.randomise);
}

void ZelQuin2_AcidPanel::visibilityChanged()
{
    probabilityRow.enableValuePopups();
}

void ZelQuin2_AcidPanel::updateColourMode()
{
    for (ZelQuintara2_GuiBase* child : std::initializer_list<ZelQuintara2_GuiBase*> {
             &stepLights, &randomisePanel, &pitchOctave, &accentRow, &slideRow, &triggerRow, &probabilityRow, &lockRow,
             &modulationStrip })
    {
        child->colourMode = colourMode;
        child->updateColourMode();
    }

    backgroundColour = themeColour (25);
    repaint();
}
