/*
 * Assembles the step page from its row components and keeps them on one set of columns. resized()
 * asks computeLayout() for the bands and hands each row its band together with the shared columns,
 * so a step lines up from top to bottom. Parameter binding and step shifting are passed on to the
 * rows, which hold the values. Randomise requests go to the processor instead and touch no row
 * here.
 */
#include "gui/sequencers/M5816Panel.h"

#include "core/PluginProcessor.h"
#include "gui/sequencers/SequencerPageFrame.h"

ZelQuin2_M5816Panel::ZelQuin2_M5816Panel (juce::Value& currentStep) : StepRowsPage (2), stepLights (currentStep)
{
    setName ("M5816");
    addChildren ({ &pitchRow, &octaveRow, &skipRow, &veloRow, &gateRow, &stepActionRow, &slideRow, &triggerRow,
                   &lockRow, &probabilityRow, &stepLights, &randomisePanel });
}

ZelQuin2_M5816Panel::~ZelQuin2_M5816Panel() = default;

void ZelQuin2_M5816Panel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    pitchRow.attachParameters (state);
    randomisePanel.attachParameters (state);
    slideRow.attachParameters (state, "m5816_sld");
    skipRow.attachParameters (state, "m5816_skip");
    triggerRow.attachParameters (state, "m5816_on");
    lockRow.attachParameters (state, "m5816_lock");
    octaveRow.attachParameters (state, "m5816_oct", 0.0);
    veloRow.attachParameters (state, "m5816_velo", 0.625);
    gateRow.attachParameters (state, "m5816_gate", 0.5);
    probabilityRow.attachParameters (state, "m5816_prob", 1.0);
    stepActionRow.attachParameters (state);
}

void ZelQuin2_M5816Panel::shiftSteps (int direction)
{
    // Held until all ten rows have moved, so other holders of the page lock never see some rows
    // shifted and others not. The step action row takes its own lock inside this one. Every row
    // gets the same direction, or a step's values would end up in different columns.
    const juce::ScopedLock sl (getPageLock());

    pitchRow.shiftSteps (direction);
    octaveRow.shiftSteps (direction);
    veloRow.shiftSteps (direction);
    gateRow.shiftSteps (direction);
    stepActionRow.shiftSteps (direction);
    skipRow.shiftSteps (direction);
    slideRow.shiftSteps (direction);
    triggerRow.shiftSteps (direction);
    probabilityRow.shiftSteps (direction);
    lockRow.shiftSteps (direction);
}

void ZelQuin2_M5816Panel::updatePitchNoteNames()
{
    // Rereads every knob without changing a value, whereas the row's own callback refreshes a
    // label only when its knob moves.
    for (int i = 0; i < StepColumns::numSteps; ++i)
        pitchRow.showNoteName (i);
}

void ZelQuin2_M5816Panel::requestRandomise (int row, int mode)
{
    // Without a processor from beginPatternAction() the request is dropped.
    if (auto* processor = beginPatternAction (*this))
        processor->m5816PatternAction (row, mode);
}

ZelQuin2_M5816Panel::Layout ZelQuin2_M5816Panel::computeLayout (int width, int height)
{
    Layout l;
    const auto trunc = [] (float v) { return (int) v; };
    const int H = height;

    auto frame = SequencerPageFrame::layOut (width, height, 0.053f);
    l.randomise = frame.randomise;
    l.stepLights = frame.stepLights;
    l.columns = frame.columns;
    // A reference, so each removeFromTop() below shrinks what is left and every later fraction
    // applies to the remainder, not to the full height. The order of the cuts is therefore part of
    // the layout.
    auto& a = frame.rows;

    const int gap = juce::jmax (2, trunc (0.017f * (float) H));
    // Takes the band by value and trims only that copy. The full band has already been cut from
    // the rows, and one shorter than the gap ends with height 0, not a negative one.
    auto belowGap = [gap] (juce::Rectangle<int> band)
    {
        band.removeFromTop (juce::jmin (gap, band.getHeight()));
        return band;
    };

    l.pitch = a.removeFromTop (trunc (0.32f * (float) a.getHeight()));

    // Measured once, so the three rows are equal. With a page height of 500 and 410 for the rows,
    // gap is 8, pitch takes 131 of 410, and rowH is 0.11 of the remaining 279, or 30, of which 22
    // show below the gap.
    const int rowH = trunc (0.11f * (float) a.getHeight());
    for (auto* row : { &l.octave, &l.velocity, &l.gate })
        *row = belowGap (a.removeFromTop (rowH));

    const auto actionBand = a.removeFromTop (trunc (1.76f * (float) rowH));
    const int m = trunc (0.09f * (float) actionBand.getHeight());
    // In the same example the band is 52 high and m is 4, so the cells start 5 pixels down and are
    // 43 high.
    l.stepAction = { actionBand.getX(), actionBand.getY() + m + 1, actionBand.getWidth(),
                     juce::jmax (0, actionBand.getHeight() - 2 * m - 1) };

    const int bh = trunc (0.23f * (float) a.getHeight());
    for (auto* row : { &l.slide, &l.skip, &l.trigger })
        *row = belowGap (a.removeFromTop (bh));
    // Sized from the trigger row after its gap was taken off, not from bh. Lock then gets all that
    // remains, so rounding losses collect there.
    l.probability = belowGap (a.removeFromTop (trunc (0.69f * (float) l.trigger.getHeight())));
    l.lock = belowGap (a);
    l.lock = { l.lock.getX(), l.lock.getY() + 1, l.lock.getWidth(), juce::jmax (0, l.lock.getHeight() - 2) };
    return l;
}

void ZelQuin2_M5816Panel::resized()
{
    layoutArea = getLocalBounds();
    layout = computeLayout (getWidth(), getHeight());

    const auto& columns = layout.columns;
    placeOnColumns (pitchRow, layout.pitch, columns);
    placeOnColumns (octaveRow, layout.octave, columns);
    placeOnColumns (veloRow, layout.velocity, columns);
    placeOnColumns (gateRow, layout.gate, columns);
    placeOnColumns (stepActionRow, layout.stepAction, columns);
    placeOnColumns (slideRow, layout.slide, columns);
    placeOnColumns (skipRow, layout.skip, columns);
    placeOnColumns (triggerRow, layout.trigger, columns);
    placeOnColumns (probabilityRow, layout.probability, columns);
    placeOnColumns (lockRow, layout.lock, columns);
    placeOnColumns (stepLights, layout.stepLights, columns);
    // This panel has one entry per row rather than per step, so it needs no columns.
    randomisePanel.setBounds (layout.randomise);
}
