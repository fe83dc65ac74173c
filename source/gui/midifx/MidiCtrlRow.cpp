/*
 * Builds one controller row: a modulatable knob above a range box and, except for pitch bend, a
 * minimum box. The knob's text is computed from its own value together with the boxes' values, so
 * a change in a box makes the knob rewrite its text. attachParameters ties the controls to their
 * parameters and then puts in the text functions; it also keeps the parameter id that restoreState
 * later uses to find the row's values in a tree.
 */
#include "gui/midifx/MidiCtrlRow.h"

#include "gui/midifx/UnitColours.h"
#include "gui/midifx/UnitStateReading.h"
#include "gui/midifx/UnitNumberBoxes.h"
#include "parameters/ParameterText.h"


using UnitColours::darken;
using UnitColours::lighten;

MidiCtrlUnit::MidiCtrlUnit (const juce::String& rowName) : name (rowName)
{
    addAndMakeVisible (knob);
    knob.knob.setName (name);
    knob.setKnobColour (themeColour (542));
    knob.setModDepthOutlineColour (themeColour (638));
    knob.knob.setColour (juce::Slider::thumbColourId, themeColour (614));
    knob.setKnobTooltip (name == "MW"   ? "Sets the modwheel control value"
                         : name == "PB" ? "Sets the pitchbend control value"
                                        : "Sets the aftertouch control value");
    // The popup shows the knob's text both while dragging and on hover, for 2000 ms in the latter
    // case. With no parent component given, it opens as a window of its own and is not clipped by
    // the row.
    knob.knob.setPopupDisplayEnabled (true, true, nullptr, 2000);

    setUpBox (boxes[0], "Rng");
    // For pitch bend the second box is never made visible or given the box look, so later code
    // skips its parameter and value too.
    if (! isPitchBend())
        setUpBox (boxes[1], "Min");

    boxes[0].setTooltip ("Sets the range of the output value");
    boxes[1].setTooltip ("Sets the minimum value of the output value");

    // The knob's text follows the range and minimum it is sent with.
    for (auto& box : boxes)
        box.onValueChange = [this] { knob.knob.updateText(); };

    applyBoxColours();
}

MidiCtrlUnit::~MidiCtrlUnit()
{
    // The attachments refer to the boxes, so they go before the boxes are taken apart. The look
    // and feel is then detached while boxLook still holds it.
    attachments.clear();
    for (auto& box : boxes)
        box.setLookAndFeel (nullptr);
}

void MidiCtrlUnit::setUpBox (FxKnob& box, const juce::String& boxName)
{
    addAndMakeVisible (box);
    box.setLookAndFeel (&*boxLook);
    box.setName (boxName);
    setUpUnitNumberBox (box);
}

void MidiCtrlUnit::attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    // Kept for restoreState, which builds its property names from it; the row therefore has to be
    // attached before it is restored.
    parameterId = id;
    knob.attachToParameter (state, id);
    // Drops the attachments of an earlier call, so that a box is never tied to two parameters at
    // once.
    attachments.clear();

    const int boxCount = isPitchBend() ? 1 : 2;
    for (int i = 0; i < boxCount; ++i)
    {
        // The id "fx_midictrl_mw", for example, gives "fx_midictrl_mwmax" for Rng and
        // "fx_midictrl_mwmin" for Min.
        const auto boxId = id + (i == 0 ? "max" : "min");
        attachments.push_back (std::make_unique<PolledSliderAttachment> (state, boxId, boxes[i]));
        boxes[i].setParameterId (boxId);
    }

    // After the attachments, which install texts of their own.
    boxes[0].textFromValueFunction = rangeText;
    boxes[1].textFromValueFunction = minimumText;

    // The lambdas read the boxes each time a text is made, so the knob shows the current range and
    // minimum without being attached again.
    if (isPitchBend())
        knob.knob.textFromValueFunction = [this] (double v) { return pitchBendText (v, boxes[0].getValue()); };
    else
        knob.knob.textFromValueFunction = [this] (double v)
        { return outputText (v, boxes[0].getValue(), boxes[1].getValue()); };

    // Setting a text function does not redraw the text already shown, so each slider is asked for
    // a fresh one.
    for (FxKnob* s : { &boxes[0], &boxes[1], &knob.knob })
        s->updateText();
}

void MidiCtrlUnit::resetToDefaults()
{
    knob.setValueAndClearMods (0.0);
    boxes[0].setValue (1.0, juce::sendNotificationSync);
    if (! isPitchBend())
        boxes[1].setValue (0.0, juce::sendNotificationSync);
}

void MidiCtrlUnit::restoreState (const juce::ValueTree& tree)
{
    UnitStateReading::restoreModulated (knob, tree, parameterId);

    // Each box is set only if its own number was read, so a tree with just one of them leaves the
    // other box as it is.
    float v = 0.0f;
    if (UnitStateReading::readNumber (tree, parameterId + "max", v))
        boxes[0].setValue (v, juce::sendNotificationSync);
    if (! isPitchBend() && UnitStateReading::readNumber (tree, parameterId + "min", v))
        boxes[1].setValue (v, juce::sendNotificationSync);
}

juce::String MidiCtrlUnit::rangeText (double value)
{
    return "RNG " + ParameterText::toText (ParameterText::Format::rangePercent, value);
}

juce::String MidiCtrlUnit::minimumText (double value)
{
    return "Min  " + ParameterText::toText (ParameterText::Format::noteByte, value);
}

juce::String MidiCtrlUnit::outputText (double value, double range, double minimum)
{
    return ParameterText::toText (ParameterText::Format::controllerOutput, value, { range, minimum });
}

juce::String MidiCtrlUnit::pitchBendText (double value, double range)
{
    return ParameterText::toText (ParameterText::Format::pitchBendOutput, value, { range });
}

void MidiCtrlUnit::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (542));
}

void MidiCtrlUnit::resized()
{
    // The knob takes 60.5% of the height and the boxes share the rest. With H = 100, k is 60, R
    // 40, f 4, g 2 and h2 19, so the areas start at 66 and 85, are 15 high each, and the second
    // ends exactly at 100.
    const int W = getWidth(), H = getHeight();
    const int k = juce::jmin (H, (int) (H * 0.605));
    knob.setBounds (0, 0, W, k);

    const int R = H - k;
    const int f = juce::jmax ((int) (R * 0.11), 1);
    const int g = juce::jmin (R, (int) (R * 0.05));
    const int h2 = juce::jmin (R - g, (int) ((R - g) * 0.5));

    // An empty area is skipped: Rng takes the next one.
    juce::Array<juce::Rectangle<int>> areas;
    for (auto area : { juce::Rectangle<int> (0, k + g + f, W, juce::jmax (h2 - f, 0)),
                       juce::Rectangle<int> (0, k + g + h2 + f, W, juce::jmax (R - g - h2 - f, 0)) })
        if (! area.isEmpty())
            areas.add (area);

    // A box left without an area keeps its old bounds. With R = 3 the first area has height 0 and
    // the second 1, so Rng gets the second and Min none.
    for (int i = 0; i < 2; ++i)
        if (i < areas.size())
            boxes[i].setBounds (areas[i].reduced (1));
}

void MidiCtrlUnit::applyBoxColours()
{
    const int m = colourMode;
    const auto light = themeColour (530);
    // These modes get a fixed light grey outline in place of one derived from the theme colour.
    const bool darkModes = m == 5 || m == 8 || m == 9 || m == 10;

    for (auto& box : boxes)
    {
        box.setColour (juce::Slider::backgroundColourId, themeColour (542));
        box.setColour (juce::Slider::textBoxTextColourId, darken (light, 0.625f));
        box.setColour (juce::Slider::textBoxOutlineColourId,
                       darkModes ? juce::Colour (0xffcccccc) : lighten (light, 0.33333334f));
    }
}

void MidiCtrlUnit::updateColourMode()
{
    knob.setKnobColour (themeColour (542));
    knob.knob.setColour (juce::Slider::rotarySliderOutlineColourId, themeColour (626));
    knob.setModDepthOutlineColour (themeColour (638));
    knob.knob.setColour (juce::Slider::thumbColourId, themeColour (614));
    applyBoxColours();
    knob.knob.setColour (juce::Slider::textBoxTextColourId,
                         lighten (themeColour (542), colourMode == 0 ? 0.37037036f : 0.4761905f));
    repaint();
}
