/*
 * Shows each step's pitch knob, note name and octave slider in one column, and keeps the three in
 * line with each other. The knob's value is the source of the note name: a change of the knob
 * calls showNoteName, which rewrites the label. Shifting reads all steps into a local copy,
 * rotates it and writes it back through the controls. columnRects has to be filled before resized
 * runs, because the columns' positions and width come from it.
 */
#include "gui/sequencers/AcidPitchOctStrip.h"

#include "gui/controls/ColourChannels.h"
#include "gui/sequencers/PitchKnobColumn.h"
#include "gui/theme/NoteNames.h"

AcidSeq_PitchOctx16Panel::AcidSeq_PitchOctx16Panel()
{
    for (size_t i = 0; i < StepColumns::numSteps; ++i)
    {
        addAndMakeVisible (pitchKnobs[i]);
        addAndMakeVisible (noteLabels[i]);
        PitchKnobColumn::setUp (pitchKnobs[i], noteLabels[i], knobLook.get(), labelLook.get(), "Set the step pitch value");
    }

    for (auto& octave : octaveSliders)
    {
        addAndMakeVisible (octave);
        octave.setLookAndFeel (&octaveLook.get());
        octave.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        octave.setTooltip ("Sets the step octave +/- 2 octaves");
    }
}

AcidSeq_PitchOctx16Panel::~AcidSeq_PitchOctx16Panel()
{
    // The attachments refer to the sliders, so they go first. The controls then let go of their
    // looks, which they point to without owning.
    octaveAttachments.clear();

    for (size_t i = 0; i < StepColumns::numSteps; ++i)
    {
        noteLabels[i].setLookAndFeel (nullptr);
        octaveSliders[i].setLookAndFeel (nullptr);
        pitchKnobs[i].knob.setLookAndFeel (nullptr);
    }
}

void AcidSeq_PitchOctx16Panel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // Drops earlier bindings before new ones are made, so a slider is not bound twice if this is
    // called again.
    octaveAttachments.clear();

    for (int n = 1; n <= StepColumns::numSteps; ++n)
    {
        // Parameter names count from 1 and the arrays from 0: seq_pitch16 belongs to
        // pitchKnobs[15].
        const auto i = (size_t) n - 1;
        pitchKnobs[i].attachToParameter (state, "seq_pitch" + juce::String (n));
        octaveAttachments.add (new PolledSliderAttachment (
            state, "seq_oct" + juce::String (n), octaveSliders[i]));
        octaveSliders[i].parameterId = "seq_oct" + juce::String (n);
        pitchKnobs[i].knob.onValueChange = [this, n] { showNoteName (n - 1); };
        // Fills the label at once, since onValueChange only reports changes made after it was
        // installed.
        showNoteName (n - 1);
    }
}

void AcidSeq_PitchOctx16Panel::showNoteName (int step)
{
    auto& label = noteLabels[(size_t) step];
    label.setText (noteNameOfPitch (pitchKnobs[(size_t) step].knob.getValue(), this), juce::dontSendNotification);
    label.repaint();
}

void AcidSeq_PitchOctx16Panel::shiftSteps (int direction)
{
    struct Step
    {
        double pitch[5];
        double octave;
    };
    std::array<Step, StepColumns::numSteps> steps;

    // All steps are read before any is written. Moving values in place would overwrite a step
    // before its neighbour had taken its old value.
    for (size_t i = 0; i < steps.size(); ++i)
    {
        pitchKnobs[i].getAllValues (steps[i].pitch);
        steps[i].octave = octaveSliders[i].getValue();
    }

    StepColumns::rotate (steps, direction);

    for (size_t i = 0; i < steps.size(); ++i)
    {
        pitchKnobs[i].setAllValues (steps[i].pitch);
        // Synchronous notification lets the slider's listeners hear the new value before the call
        // returns.
        octaveSliders[i].setValue (steps[i].octave, juce::sendNotificationSync);
    }
}

void AcidSeq_PitchOctx16Panel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void AcidSeq_PitchOctx16Panel::resized()
{
    layoutArea = getLocalBounds();
    knobRects.clear();
    labelRects.clear();
    octaveRects.clear();

    const auto column0 = StepColumns::column (columnRects, 0);
    // Every band uses the first column's width; only the x position is taken from each column.
    const int cw = column0.getWidth();
    const int h = getHeight();
    const int gap = juce::jmax (2, (int) (0.019f * (float) column0.getHeight()));

    for (int i = 0; i < StepColumns::numSteps; ++i)
    {
        juce::Rectangle<int> band (StepColumns::column (columnRects, i).getX(), 0, cw, h);

        // For a column 40 wide and 160 high with h 160, gap is 3 and kb 57, so the knob is 54
        // high. lb is then 15, giving a label of 14, and the 88 pixels left become an octave
        // slider of 83. The jmin calls limit each cut to the height still there, so a short strip
        // shrinks its lower parts to nothing.
        const int kb = juce::jmin ((int) (1.43f * (float) cw), h);
        auto knob = band.removeFromTop (kb);
        knob.removeFromTop (juce::jmin (gap, kb));

        const int lb = juce::jmin ((int) (0.28f * (float) knob.getHeight()), band.getHeight());
        auto label = band.removeFromTop (lb);
        label.removeFromTop (juce::jmin (1, lb));

        auto octave = band;
        octave.removeFromTop (juce::jmin (gap, octave.getHeight()));
        octave.removeFromTop (juce::jmin (1, octave.getHeight()));
        octave.removeFromBottom (juce::jmin (1, octave.getHeight()));

        knobRects.add (knob);
        labelRects.add (label);
        octaveRects.add (octave);
    }

    for (size_t i = 0; i < StepColumns::numSteps; ++i)
    {
        pitchKnobs[i].setBounds (knobRects.getReference ((int) i));
        const auto l = labelRects.getReference ((int) i);
        // The label is inset by one pixel on each side; jmax stops a column under 2 pixels wide
        // from giving a negative width.
        noteLabels[i].setBounds (l.getX() + 1, l.getY(), juce::jmax (0, l.getWidth() - 2), l.getHeight());
        octaveSliders[i].setBounds (octaveRects.getReference ((int) i));
    }
}

juce::Colour AcidSeq_PitchOctx16Panel::thumbBackground (juce::Colour background, int mode)
{
    switch (mode)
    {
        case 2: return ColourChannels::scaled (background, 0.64516133f);
        case 4: return ColourChannels::scaled (background, 0.7407407f);
        case 5: case 8: case 9: case 10: return ColourChannels::scaled (background, 0.71428573f);
        case 7: return ColourChannels::scaled (background, 0.625f);
        case 11: return ColourChannels::scaled (background, 0.32258067f);
        // Modes without a case, such as 0, 1, 3 and 6, get this fixed colour whatever the
        // background is.
        default: return juce::Colour (0xff2d2d1f);
    }
}

void AcidSeq_PitchOctx16Panel::updateColourMode()
{
    // Set before the loop, because the knob and slider colours below are derived from it, and
    // paint fills with it.
    backgroundColour = themeColour (25);

    for (size_t i = 0; i < StepColumns::numSteps; ++i)
    {
        PitchKnobColumn::colour (pitchKnobs[i], noteLabels[i], *theme, colourMode, backgroundColour,
                                 thumbBackground (backgroundColour, colourMode));

        auto& octave = octaveSliders[i];
        octave.setColour (juce::Slider::backgroundColourId, backgroundColour);
        octave.setColour (juce::Slider::thumbColourId, themeColour (37));
        octave.setColour (juce::Slider::rotarySliderOutlineColourId, themeColour (157));
        octave.setColour (juce::Slider::rotarySliderFillColourId, backgroundColour);
    }

    repaint();
}
