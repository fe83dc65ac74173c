/*
 * Builds the Acid page out of one strip per kind of step value and passes page-wide requests on to
 * those strips. attachParameters binds each strip to its own parameter prefix, and shiftSteps
 * moves the step values by calling each strip that takes part. Layout is computed first as plain
 * rectangles in computeLayout, and resized then places the strips from them on one shared set of
 * step columns.
 */
#include "gui/sequencers/AcidPanel.h"

#include "core/PluginProcessor.h"
#include "gui/sequencers/SequencerPageFrame.h"

ZelQuin2_AcidPanel::ZelQuin2_AcidPanel (juce::Value& currentStep) : StepRowsPage (0), stepLights (currentStep)
{
    setName ("Acid");
    addChildren ({ &pitchOctave, &accentRow, &slideRow, &triggerRow, &lockRow, &probabilityRow, &modulationStrip,
                   &stepLights, &randomisePanel });

    // Sends the lights behind their siblings, so the rows draw over them wherever they overlap.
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
    // The names are read from the pitch knobs, so the knobs must already hold their new values
    // when this runs.
    for (int i = 0; i < StepColumns::numSteps; ++i)
        pitchOctave.showNoteName (i);
}

void ZelQuin2_AcidPanel::requestRandomise (int row, int mode)
{
    // A null result from beginPatternAction means the request is dropped; row and mode are passed
    // on unchecked.
    if (auto* processor = beginPatternAction (*this))
        processor->acidPatternAction (row, mode);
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

    // Rows are cut from the top down, so their order here matters. With H 400 and a rows area 310
    // high, gap is 6, pitchOctave takes 127 and r is 24, leaving accent, slide and trigger 18
    // each.
    const int gap = juce::jmax (2, trunc (0.016f * (float) H));
    l.pitchOctave = a.removeFromTop (trunc (0.41f * (float) a.getHeight()));

    const int r = trunc (0.133f * (float) a.getHeight());
    for (auto* row : { &l.accent, &l.slide, &l.trigger })
    {
        *row = a.removeFromTop (r);
        row->removeFromTop (gap);
    }

    // Measured on the trigger row after its gap is gone: 18 gives 12, less the gap of 6. In the
    // same example modulation then gets 80 and lock the last 16.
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

    const auto& columns = layout.columns;
    placeOnColumns (pitchOctave, layout.pitchOctave, columns);
    placeOnColumns (accentRow, layout.accent, columns);
    placeOnColumns (slideRow, layout.slide, columns);
    placeOnColumns (triggerRow, layout.trigger, columns);
    placeOnColumns (probabilityRow, layout.probability, columns);
    placeOnColumns (modulationStrip, layout.modulation, columns);
    placeOnColumns (lockRow, layout.lock, columns);
    placeOnColumns (stepLights, layout.stepLights, columns);
    randomisePanel.setBounds (layout.randomise);
}
