/*
 * Builds one page on which every step row shares a single set of columns, and acts as the hub
 * between those rows and the processor. Shifting goes to each row, which rotates its own values
 * through its controls. Randomise requests from the strip come back here and go on to the
 * processor, which does the actual change. The geometry is computed by a static function from
 * width and height alone, and resized() then applies the result.
 */
#include "gui/sequencers/Step16Panel.h"

#include "core/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"
#include "gui/sequencers/RowRandomiseButton.h"
#include "gui/sequencers/SequencerPageFrame.h"

ZelQuin2_Step16Panel::ZelQuin2_Step16Panel (juce::Value& currentStep) : StepRowsPage (3), stepLights (currentStep)
{
    setName ("Step16");
    addChildren ({ &pitchRow, &octRow, &veloRow, &gateRow, &stepActRow, &lockRow, &probabilityRow, &stepLights,
                   &randomisePanel });
}

ZelQuin2_Step16Panel::~ZelQuin2_Step16Panel() = default;

void ZelQuin2_Step16Panel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    pitchRow.attachParameters (state);
    randomisePanel.attachParameters (state);
    lockRow.attachParameters (state, "step16_lock");
    octRow.attachParameters (state, "step16_oct", 0.0);
    veloRow.attachParameters (state, "step16_velo", 0.625);
    gateRow.attachParameters (state, "step16_gate", 0.5);
    probabilityRow.attachParameters (state, "step16_prob", 1.0);
    stepActRow.attachParameters (state);
}

void ZelQuin2_Step16Panel::shiftSteps (int direction)
{
    pitchRow.shiftSteps (direction);
    octRow.shiftSteps (direction);
    veloRow.shiftSteps (direction);
    gateRow.shiftSteps (direction);
    stepActRow.shiftSteps (direction);
    lockRow.shiftSteps (direction);
    probabilityRow.shiftSteps (direction);
}

void ZelQuin2_Step16Panel::requestRandomise (int row, int mode)
{
    if (auto* processor = beginPatternAction (*this))
        processor->step16PatternAction (row, mode);
}

// Rewrites all note labels from the bars' current values, for when the names must be refreshed
// although no pitch has moved.
void ZelQuin2_Step16Panel::updatePitchNoteNames()
{
    for (int i = 0; i < StepColumns::numSteps; ++i)
        pitchRow.onPitchValueChange (i);
}

// Works down the page by cutting each row off the top of what remains, so the order of the cuts
// matters and each fraction refers to the remaining height, not to the whole page.
ZelQuin2_Step16Panel::Layout ZelQuin2_Step16Panel::computeLayout (int width, int height)
{
    Layout l;
    const auto trunc = [] (float v) { return (int) v; };
    const int H = height;

    const auto frame = SequencerPageFrame::layOut (width, height, 0.053f);
    l.randomise = frame.randomise;
    l.stepLights = frame.stepLights;
    l.columns = frame.columns;
    auto a = frame.rows;

    const int g = juce::jmax (2, trunc (0.014f * (float) H));
    // A slot of the given height whose row starts `gap` below its top.
    auto slot = [&a] (int slotHeight, int gap)
    {
        auto row = a.removeFromTop (juce::jmin (slotHeight, a.getHeight()));
        row.removeFromTop (juce::jmin (gap, row.getHeight()));
        return row;
    };

    // With 400 px left for the rows and H = 520, the gap g is 7 and pitch takes 148. Of the
    // remaining 252, each box slot gets 31, so its row is 24 high.
    l.pitch = a.removeFromTop (trunc (0.37f * (float) a.getHeight()));

    const int s = trunc (0.125f * (float) a.getHeight());
    for (auto* row : { &l.octave, &l.velocity, &l.gate })
        *row = slot (s, g);

    // Continuing the example, 159 px remain: step action takes a slot of 125, and probability a
    // slot of 14 (0.6 of the octave row's 24), 7 of which is gap.
    l.stepAction = slot (trunc (0.79f * (float) a.getHeight()), g);
    l.probability = slot (juce::roundToInt (0.6f * (float) l.octave.getHeight()), g);

    // Lock takes whatever is left and is stretched or cut to end one pixel above the page's
    // bottom. The jmax keeps its height from going negative on a very small page.
    l.lock = a.withBottom (juce::jmax (a.getY(), H - 1));
    l.lock.removeFromTop (juce::jmin (l.lock.getHeight(), g));
    return l;
}

void ZelQuin2_Step16Panel::resized()
{
    layoutArea = getLocalBounds();
    layout = computeLayout (getWidth(), getHeight());

    const auto& columns = layout.columns;
    placeOnColumns (octRow, layout.octave, columns);
    placeOnColumns (veloRow, layout.velocity, columns);
    placeOnColumns (gateRow, layout.gate, columns);
    placeOnColumns (stepActRow, layout.stepAction, columns);
    placeOnColumns (pitchRow, layout.pitch, columns);
    placeOnColumns (lockRow, layout.lock, columns);
    placeOnColumns (stepLights, layout.stepLights, columns);
    randomisePanel.setBounds (layout.randomise);
    placeOnColumns (probabilityRow, layout.probability, columns);
}
