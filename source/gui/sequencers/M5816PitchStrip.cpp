/*
 * Shows a pitch knob per step with the note name of its value underneath. A knob change runs
 * through its onValueChange callback to showNoteName(), which rewrites that step's label. Shifting
 * goes through shiftBuffer: all knobs are read, the buffer is rotated and all knobs are written
 * back. The page must set columnRects before resized() runs, since knobs and labels are placed
 * from them.
 */
#include "gui/sequencers/M5816PitchStrip.h"

#include "gui/sequencers/AcidPitchOctStrip.h"
#include "gui/sequencers/PitchKnobColumn.h"
#include "gui/theme/NoteNames.h"

M5816Seq_Pitchx16Panel::M5816Seq_Pitchx16Panel()
{
    for (size_t i = 0; i < StepColumns::numSteps; ++i)
    {
        addAndMakeVisible (pitchKnobs[i]);
        addAndMakeVisible (noteLabels[i]);
        PitchKnobColumn::setUp (pitchKnobs[i], noteLabels[i], knobLook.get(), labelLook.get(), "Set the pitch value");
    }
}

M5816Seq_Pitchx16Panel::~M5816Seq_Pitchx16Panel()
{
    for (size_t i = 0; i < StepColumns::numSteps; ++i)
    {
        noteLabels[i].setLookAndFeel (nullptr);
        pitchKnobs[i].knob.setLookAndFeel (nullptr);
    }
}

void M5816Seq_Pitchx16Panel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    for (int n = 1; n <= StepColumns::numSteps; ++n)
    {
        // Parameter IDs count from 1, arrays from 0: n = 1 binds "m5816_pitch1" to knob 0.
        pitchKnobs[(size_t) n - 1].attachToParameter (state, "m5816_pitch" + juce::String (n));
        pitchKnobs[(size_t) n - 1].knob.onValueChange = [this, n] { showNoteName (n - 1); };
        // The callback is installed after the knob was attached and may have missed the value set
        // then, so the label is filled in once by hand.
        showNoteName (n - 1);
    }
}

void M5816Seq_Pitchx16Panel::showNoteName (int step)
{
    // Steps outside 0 to numSteps - 1 are ignored, so callers may pass an unchecked index.
    if (! juce::isPositiveAndBelow (step, StepColumns::numSteps))
        return;

    auto& label = noteLabels[(size_t) step];
    label.setText (noteNameOfPitch (pitchKnobs[(size_t) step].knob.getValue(), this), juce::dontSendNotification);
}

void M5816Seq_Pitchx16Panel::shiftSteps (int direction)
{
    double values[5];

    // Every knob is read before any is written. Shifting in place would overwrite a neighbour's
    // values before they were copied. The plain array is what the knob calls take, and the buffer
    // holds std::array so that rotate() can move whole steps.
    for (size_t i = 0; i < StepColumns::numSteps; ++i)
    {
        pitchKnobs[i].getAllValues (values);
        std::copy (std::begin (values), std::end (values), shiftBuffer[i].begin());
    }

    StepColumns::rotate (shiftBuffer, direction);

    for (size_t i = 0; i < StepColumns::numSteps; ++i)
    {
        std::copy (shiftBuffer[i].begin(), shiftBuffer[i].end(), std::begin (values));
        pitchKnobs[i].setAllValues (values);
    }
}

void M5816Seq_Pitchx16Panel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void M5816Seq_Pitchx16Panel::resized()
{
    layoutArea = getLocalBounds();
    knobRects.clearQuick();
    labelRects.clearQuick();

    const auto column0 = StepColumns::column (columnRects, 0);
    const int cw = column0.getWidth();
    const int h = getHeight();
    // The top space follows the column's full height, while the knob band follows its width. With
    // a column 40 wide and 500 high and a row 90 high, d is 9 and band 57, so the knob is 48 high.
    const int d = juce::jmax (2, (int) (0.019f * (float) column0.getHeight()));
    const int band = juce::jmin (h, (int) (1.43f * (float) cw));

    for (int i = 0; i < StepColumns::numSteps; ++i)
    {
        const int x = StepColumns::column (columnRects, i).getX();
        const int knobTop = juce::jmin (d, band);
        knobRects.add ({ x, knobTop, cw, band - knobTop });

        // The label starts one pixel below the knob if there is room: at 58 with height 32 in that
        // example. In a row only 50 high, band is cut to 50 and the label gets height 0.
        const int labelTop = h - band >= 1 ? band + 1 : band;
        labelRects.add ({ x, labelTop, cw, h - labelTop });
    }

    for (size_t i = 0; i < StepColumns::numSteps; ++i)
    {
        pitchKnobs[i].setBounds (knobRects.getReference ((int) i));
        const auto l = labelRects.getReference ((int) i);
        noteLabels[i].setBounds (l.getX() + 1, l.getY(), l.getWidth() <= 2 ? 0 : l.getWidth() - 2, l.getHeight());
    }
}

void M5816Seq_Pitchx16Panel::updateColourMode()
{
    backgroundColour = themeColour (25);

    // Mode 11 keeps the thumb background the knob has.
    const auto thumb = colourMode == 11 ? std::nullopt
                                        : std::optional (AcidSeq_PitchOctx16Panel::thumbBackground (backgroundColour, colourMode));

    for (size_t i = 0; i < StepColumns::numSteps; ++i)
        PitchKnobColumn::colour (pitchKnobs[i], noteLabels[i], *theme, colourMode, backgroundColour, thumb);

    repaint();
}
