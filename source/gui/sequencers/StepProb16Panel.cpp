/*
 * Runs a row of sixteen rotary knobs, one per step, each bound to the parameter named by a prefix
 * and its number. attachParameters() makes the bindings and the value text, and resized() places
 * the knobs on the columns in columnRects. shiftSteps() moves the values on by one step through
 * the knobs, with notifications on, as if each had been turned. Value popups need an editor above
 * the row, so they are switched on after a delay and not in the constructor.
 */
#include "gui/sequencers/StepProb16Panel.h"

#include "gui/controls/ColourChannels.h"
#include "gui/editor/PluginEditor.h"
#include "parameters/ParameterText.h"

StepProb16Panel::StepProb16Panel (int kindToUse) : kind (kindToUse)
{
    for (auto& knob : knobs)
    {
        addAndMakeVisible (knob);
        knob.setName ({});
        knob.setLookAndFeel (&look.get());
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        // JUCE measures these angles clockwise from the top, so 1.2 pi to 2.8 pi is a sweep of 288
        // degrees, centred on 2 pi, straight up.
        knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, true);
        knob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        knob.getProperties().set ("fontsize", 2.5);
        knob.setTooltip (tooltipText);
    }

    setTooltip (tooltipText);
}

StepProb16Panel::~StepProb16Panel()
{
    // The attachments are bound to the knobs and so must go while the knobs still exist.
    attachments.clear();

    for (auto& knob : knobs)
        knob.setLookAndFeel (nullptr);
}

juce::String StepProb16Panel::probabilityText (double value)
{
    return "Prob " + ParameterText::toText (ParameterText::Format::probability, value);
}

void StepProb16Panel::attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& idPrefix,
                                        double defaultValueToUse)
{
    attachments.clear();

    for (int n = 1; n <= StepColumns::numSteps; ++n)
    {
        // Ids count from 1 and the array from 0: knobs[0] gets the prefix followed by "1".
        auto& knob = knobs[(size_t) n - 1];
        const auto id = idPrefix + juce::String (n);
        attachments.add (new PolledSliderAttachment (state, id, knob));
        knob.setParameterId (id);
        // Set after the attachment is made, so this text applies even if making it installs a
        // function of its own.
        knob.textFromValueFunction = [] (double v) { return probabilityText (v); };
        knob.setColour (juce::TooltipWindow::textColourId, themeColour (13));
    }

    defaultValue = defaultValueToUse;

    // The row may be deleted during the 1.8 seconds; the weak reference is then null and nothing
    // happens.
    juce::Timer::callAfterDelay (1800,
                                 [weak = juce::WeakReference<StepProb16Panel> (this)]
                                 {
                                     if (auto* row = weak.get())
                                         row->setPopups (false);
                                 });
}

void StepProb16Panel::enableValuePopups()
{
    // The first knob stands for the row: while its popup is showing, the call changes nothing.
    if (knobs[0].getCurrentPopupDisplay() != nullptr)
        return;

    setPopups (true);
}

// Popups while dragging are turned on in either case; onHover decides whether they also appear
// under a resting mouse, for 2000 ms. Outside an editor the settings stay as they are, because the
// popup needs it as its parent.
void StepProb16Panel::setPopups (bool onHover)
{
    auto* editor = findParentEditor (this);
    if (editor == nullptr)
        return;

    for (auto& knob : knobs)
        knob.setPopupDisplayEnabled (true, onHover, editor, 2000);
}

void StepProb16Panel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void StepProb16Panel::resized()
{
    layoutArea = getLocalBounds();
    knobRects = StepColumns::controlRects (columnRects, getHeight());
    // The gap is taken off both sides and is at least 1: a column 40 wide gives a gap of 2 and a
    // knob of 36.
    knobGap = juce::jmax (1, (int) (0.07f * (float) knobRects.getReference (0).getWidth()));

    for (int i = 0; i < StepColumns::numSteps; ++i)
    {
        const auto r = knobRects.getReference (i);
        knobs[(size_t) i].setBounds (r.getX() + knobGap, r.getY(), juce::jmax (0, r.getWidth() - 2 * knobGap),
                                     juce::jmax (0, r.getHeight()));
    }
}

void StepProb16Panel::shiftSteps (int direction)
{
    // All values are read before the first is written, or a step could pick up one that has
    // already moved. With direction 0, the values 10, 20 up to 160 become 20, 30 up to 160, and
    // then 10.
    std::array<double, StepColumns::numSteps> values;

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = knobs[i].getValue();

    StepColumns::rotate (values, direction);

    for (size_t i = 0; i < values.size(); ++i)
        knobs[i].setValue (values[i], juce::sendNotificationSync);
}

void StepProb16Panel::updateColourMode()
{
    backgroundColour = themeColour (25);
    const auto base = themeColour (13);
    // Modes 0, 1 and 2 have their own track entries; every other mode takes 73.
    const int trackEntry = colourMode == 0 ? 37 : colourMode == 1 ? 49 : colourMode == 2 ? 61 : 73;

    for (auto& knob : knobs)
    {
        knob.setColour (juce::Slider::rotarySliderOutlineColourId, ColourChannels::towardWhite (base, 0.8333333f));
        knob.setColour (juce::Slider::backgroundColourId, base);
        knob.setColour (juce::Slider::trackColourId, themeColour (trackEntry));

        // Has to follow the general background colour above, which would otherwise overwrite this
        // darker one for mode 11.
        if (colourMode == 11)
            knob.setColour (juce::Slider::backgroundColourId, ColourChannels::scaled (themeColour (25), 0.8333333f));

        knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff202020));
    }

    repaint();
}
