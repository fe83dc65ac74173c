/*
 * Draws sixteen pitch bars and acts as the mouse target for them all. The bars ignore the mouse,
 * so the row finds the bar under the pointer, remembers it in currentBar and passes the events on,
 * switching bars in the middle of a drag. That lookup uses the rectangles and drag limits that
 * resized() stores, so a layout must come before any mouse handling can find a bar. Value changes
 * in a bar flow back to the row only to update the note name below it.
 */
#include "gui/sequencers/Step16PitchRow.h"

#include "gui/theme/NoteNames.h"

Step16Seq_Pitchx16Panel::Step16Seq_Pitchx16Panel()
{
    for (size_t i = 0; i < StepColumns::numSteps; ++i)
    {
        auto& control = pitchControls[i];
        addAndMakeVisible (control);
        control.knob.setName ("Pitch");
        control.knob.setSliderStyle (juce::Slider::LinearBarVertical);
        control.knob.setLookAndFeel (&barLook.get());
        control.setKnobTooltip ("Set the step pitch value");
        control.useStepLayout();
        // The row hands the bar its mouse events; the slots take their own.
        control.setInterceptsMouseClicks (false, true);
        control.knob.setInterceptsMouseClicks (false, false);

        auto& label = noteLabels[i];
        addAndMakeVisible (label);
        label.setText ("C", juce::dontSendNotification);
        label.setLookAndFeel (&labelLook.get());
        label.setJustificationType (juce::Justification::centred);
    }

    setTooltip ("Set the step pitch value");
}

// The looks are shared objects that are deleted with their last user, so the labels and knobs let
// go of them here first.
Step16Seq_Pitchx16Panel::~Step16Seq_Pitchx16Panel()
{
    for (size_t i = 0; i < StepColumns::numSteps; ++i)
    {
        noteLabels[i].setLookAndFeel (nullptr);
        pitchControls[i].knob.setLookAndFeel (nullptr);
    }
}

void Step16Seq_Pitchx16Panel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // Parameters count from 1 and the arrays from 0: n = 1 binds "step16_pitch1" to control 0.
    for (int n = 1; n <= StepColumns::numSteps; ++n)
    {
        auto& control = pitchControls[(size_t) n - 1];
        control.attachToParameter (state, "step16_pitch" + juce::String (n));
        control.knob.onValueChange = [this, n] { onPitchValueChange (n - 1); };
        // The callback is installed only after attaching, so the label is filled once by hand for
        // the value the bar already holds.
        onPitchValueChange (n - 1);
    }
}

// The step is not range-checked; callers must pass 0 to numSteps - 1.
void Step16Seq_Pitchx16Panel::onPitchValueChange (int step)
{
    const auto i = (size_t) step;
    noteLabels[i].setText (noteNameOfPitch (pitchControls[i].knob.getValue(), this), juce::dontSendNotification);
}

// Takes a snapshot of every control before writing any. Writing in place would overwrite a
// neighbour's values before they had been moved on.
void Step16Seq_Pitchx16Panel::shiftSteps (int direction)
{
    struct Record
    {
        double values[5];
    };
    std::array<Record, StepColumns::numSteps> records;

    for (size_t i = 0; i < records.size(); ++i)
        pitchControls[i].getAllValues (records[i].values);

    StepColumns::rotate (records, direction);

    for (size_t i = 0; i < records.size(); ++i)
        pitchControls[i].setAllValues (records[i].values);
}

// A point in a gap between columns or over the note names finds nothing, and so does any point
// before the first layout, when barRects is still empty. The pointer returned refers to a member
// of this row.
FxKnob* Step16Seq_Pitchx16Panel::findStepAt (juce::Point<int> point)
{
    for (int i = 0; i < barRects.size(); ++i)
        if (barRects.getReference (i).contains (point))
            return &pitchControls[(size_t) i].knob;

    return nullptr;
}

void Step16Seq_Pitchx16Panel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

// Reads columnRects, so the columns must be in place before the row gets its bounds. With H = 148
// and a column 400 px high, d is 7 and b is 122: the bars run from y 7 to 122, and the labels
// start at 123 with a height of 25.
void Step16Seq_Pitchx16Panel::resized()
{
    layoutArea = getLocalBounds();
    barRects.clear();
    labelRects.clear();

    const int H = getHeight();
    const auto column0 = StepColumns::column (columnRects, 0);
    const int d = juce::jmax (2, (int) (0.019f * (float) column0.getHeight()));
    const int b = (int) (0.83f * (float) H);
    // On a tiny row b can be less than d; taking the smaller one keeps the bar height b - top from
    // going negative.
    const int top = juce::jmin (d, b);

    for (int i = 0; i < StepColumns::numSteps; ++i)
    {
        const int x = StepColumns::column (columnRects, i).getX();
        barRects.add ({ x, top, column0.getWidth(), b - top });
        labelRects.add ({ x, b + 1, column0.getWidth(), juce::jmax (0, H - b - 1) });
    }

    // These feed the pointer clamp in mouseDrag. The limits lie one pixel inside the outer bars
    // because a rectangle's right edge is not part of it.
    rowMiddle = H / 2;
    dragLeft = barRects.getReference (0).getX() + 1;
    dragRight = barRects.getReference (StepColumns::numSteps - 1).getRight() - 1;

    for (size_t i = 0; i < StepColumns::numSteps; ++i)
    {
        pitchControls[i].setBounds (barRects.getReference ((int) i));
        const auto l = labelRects.getReference ((int) i);
        noteLabels[i].setBounds (l.getX() + 1, l.getY(), juce::jmax (0, l.getWidth() - 2), l.getHeight());
    }
}

void Step16Seq_Pitchx16Panel::updateColourMode()
{
    backgroundColour = themeColour (25);
    // Modes 0, 1, 6 and 11 pick a theme entry of their own for the bar; the other modes share the
    // darkened entry 109.
    const auto thumb = colourMode == 0    ? (*theme)[73]
                       : colourMode == 1  ? (*theme)[110].darker (1.35f)
                       : colourMode == 6  ? (*theme)[7]
                       : colourMode == 11 ? (*theme)[36].darker (1.2f)
                                          : themeColour (109).darker (1.2f);

    for (size_t i = 0; i < StepColumns::numSteps; ++i)
    {
        auto& control = pitchControls[i];
        control.setKnobColour (backgroundColour);
        control.knob.setColour (juce::Slider::rotarySliderOutlineColourId, themeColour (121));
        // The slots keep the row's background, as on the other pages, so an
        // empty slot's "+" stays visible.
        control.setModDepthOutlineColour (themeColour (145));
        control.knob.setColour (juce::Slider::thumbColourId, thumb);

        noteLabels[i].setColour (juce::Label::backgroundColourId,
                                 colourMode == 11 ? (*theme)[36].darker (0.1f) : themeColour (205));
        noteLabels[i].setColour (juce::Label::textColourId, themeColour (217));
    }

    repaint();
}

// A null bar is ignored, so the mouse handlers can call this without checking. The handler is a
// pointer to a virtual method, so the bar's own override runs.
void Step16Seq_Pitchx16Panel::forward (FxKnob* bar, const juce::MouseEvent& e,
                                       void (juce::Component::*handler) (const juce::MouseEvent&))
{
    if (bar != nullptr)
        (bar->*handler) (e.getEventRelativeTo (bar));
}

void Step16Seq_Pitchx16Panel::mouseDown (const juce::MouseEvent& e)
{
    currentBar = findStepAt (e.getPosition());
    forward (currentBar, e, &juce::Component::mouseDown);
}

// Only the bar lookup uses the clamped x and the row's middle height; the forwarded event keeps
// the real position. The pointer can therefore leave the row at the top, bottom or sides and still
// drive a bar: with dragLeft = 11, an x of 3 still finds the first one.
void Step16Seq_Pitchx16Panel::mouseDrag (const juce::MouseEvent& e)
{
    auto* bar = findStepAt ({ juce::jlimit (dragLeft, juce::jmax (dragLeft, dragRight), e.x), rowMiddle });

    // In a gap between columns the current bar stays as it is and waits for the pointer to reach a
    // bar again.
    if (bar == nullptr)
        return;

    // Crossing into another bar ends the gesture on the old one and starts a new press on the new
    // one, so each bar sees a complete down and up pair. The press stands in for this event's
    // drag. If the drag began in a gap, currentBar is null and the mouseUp goes nowhere.
    if (bar != currentBar)
    {
        forward (currentBar, e, &juce::Component::mouseUp);
        currentBar = bar;
        forward (currentBar, e, &juce::Component::mouseDown);
        return;
    }

    forward (currentBar, e, &juce::Component::mouseDrag);
}

void Step16Seq_Pitchx16Panel::mouseUp (const juce::MouseEvent& e)
{
    forward (currentBar, e, &juce::Component::mouseUp);
    currentBar = nullptr;
}

// Remembers the entered bar so that mouseExit can address the same one, unless a press has changed
// currentBar in between.
void Step16Seq_Pitchx16Panel::mouseEnter (const juce::MouseEvent& e)
{
    currentBar = findStepAt (e.getPosition());
    forward (currentBar, e, &juce::Component::mouseEnter);
    if (currentBar != nullptr)
        currentBar->repaint();
}

void Step16Seq_Pitchx16Panel::mouseExit (const juce::MouseEvent& e)
{
    forward (currentBar, e, &juce::Component::mouseExit);
    currentBar = nullptr;
}
