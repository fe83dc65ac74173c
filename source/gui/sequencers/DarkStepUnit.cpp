/*
 * Builds the controls of one sequencer step and ties them to parameters whose ids count steps from
 * 1. The three-way choices run in a loop: a click sets a hidden slider, and the slider's change
 * lights the matching button, so clicks and parameter changes end in the same state. The unit owns
 * the button block and hands it the step index and the colour mode. The note name and the semitone
 * steps depend on a range read from the enclosing page at the moment of the call, so a new range
 * shows after the next call. Colours are stored by updateColourMode and read later by painting and
 * by the light.
 */
#include "gui/sequencers/DarkStepUnit.h"

#include "gui/controls/ColourChannels.h"
#include "gui/sequencers/ConnectedButtons.h"
#include "gui/sequencers/DarkPanel.h"
#include "gui/theme/NoteNames.h"

#include <cmath>

namespace
{
// A very small component makes the subtractions in the layout go below zero; clamping here turns
// such a part into an empty rectangle, while its position stays as computed.
juce::Rectangle<int> nonNegative (int x, int y, int w, int h)
{
    return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
}

using Spec = ConnectedButtonSpec;
// Edge flags for the two-by-three block: each button names the sides on which it touches a
// neighbour, so "On", at the top left, has right and bottom.
constexpr int L = Spec::left, R = Spec::right, T = Spec::top, B = Spec::bottom;

// The position in the table is the parameter value: 0 On, 1 Off, 2 Skip. Reordering the rows would
// change what stored values mean.
const Spec triggerSpecs[3] = { { "On", "This step will be triggered", R | B },
                               { "Off", "This step will not be triggered", R | T | B },
                               { "Skip", "This step will be skipped", R | T } };
const Spec flowSpecs[3] = { { "Cont", "Normal step", L | B },
                            { "Jump", "Jump step", L | T | B },
                            { "Stop", "Sequencer will stop here", L | T } };
} // namespace

DarkSeq_StepButton::DarkSeq_StepButton()
{
    for (int i = 0; i < 3; ++i)
    {
        // The two columns get different group ids because all six buttons share one parent, and
        // JUCE radio groups are told apart by id within a parent.
        triggerSpecs[i].setUp (*this, triggerButtons[(size_t) i], triggerGroup, look.get());
        flowSpecs[i].setUp (*this, flowButtons[(size_t) i], flowGroup, look.get());
    }

    wireColumn (triggerButtons, buttonASlider);
    wireColumn (flowButtons, buttonBSlider);
    updateColourMode();
}

// The attachments go first, while the sliders they are bound to still exist. The buttons then let
// go of the shared look before it can be released.
DarkSeq_StepButton::~DarkSeq_StepButton()
{
    attachments.clear();

    for (auto* column : { &triggerButtons, &flowButtons })
        for (auto& button : *column)
            button.setLookAndFeel (nullptr);
}

// Joins one column to its slider in both directions. The lambdas hold references to members, so
// they are valid just as long as this object lives, which its being non-copyable protects.
void DarkSeq_StepButton::wireColumn (std::array<MappableButton, 3>& buttons, juce::Slider& slider)
{
    for (int i = 0; i < 3; ++i)
        buttons[(size_t) i].onClick = [&slider, i]
        {
            // Clicking the choice already set sends nothing. A new one is sent synchronously, so
            // the slider's onValueChange has run by the time the click handler returns.
            if ((int) slider.getValue() != i)
                slider.setValue (i, juce::sendNotificationSync);
        };

    slider.onValueChange = [&buttons, &slider]
    {
        const int i = (int) slider.getValue();
        // A value outside 0 to 2 leaves the buttons as they are. Without dontSendNotification the
        // toggle would fire onClick and start the loop again; turning one button on also turns off
        // the others in its radio group.
        if (juce::isPositiveAndBelow (i, 3) && ! buttons[(size_t) i].getToggleState())
            buttons[(size_t) i].setToggleState (true, juce::dontSendNotification);
    };
}

// Can be called again for another step: the old bindings are dropped before new ones are made on
// the same sliders. The index counts from 0 and the ids from 1, so index 0 binds
// "darkseq_buttona1" and "darkseq_buttonb1".
void DarkSeq_StepButton::attachParameters (juce::AudioProcessorValueTreeState& state, int stepIndex)
{
    const auto n = juce::String (stepIndex + 1);
    attachments.clear();
    attachments.add (new PolledSliderAttachment (state, "darkseq_buttona" + n, buttonASlider));
    attachments.add (new PolledSliderAttachment (state, "darkseq_buttonb" + n, buttonBSlider));

    for (auto [buttons, slider, id] : { std::tuple { &triggerButtons, &buttonASlider, "darkseq_buttona" + n },
                                        std::tuple { &flowButtons, &buttonBSlider, "darkseq_buttonb" + n } })
    {
        // A slider that already holds the parameter's value reports no change, so the matching
        // button is lit here directly. The clamp makes an out-of-range value light the first or
        // last button.
        const int i = juce::jlimit (0, 2, (int) slider->getValue());
        (*buttons)[(size_t) i].setToggleState (true, juce::dontSendNotification);

        for (auto& button : *buttons)
            button.setParameterId (id);
    }
}

void DarkSeq_StepButton::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

// Truncated sizes leave spare pixels, which are split to centre the block. At 60 by 42, c is 29, b
// is 40 and d is 13, so x and y are both 1: the columns start at 1 and 30, the rows at 1, 14 and
// 27.
void DarkSeq_StepButton::resized()
{
    layoutArea = getLocalBounds();
    const int W = getWidth();
    const int c = (int) (0.49f * (float) W);
    const int b = juce::jmax (0, getHeight() - 2);
    const int d = (int) (0.33f * (float) b);
    const int x = (W - 2 * c) / 2;
    const int y = 1 + (b - 3 * d) / 2;

    for (int i = 0; i < 3; ++i)
    {
        triggerButtons[(size_t) i].setBounds (x, y + i * d, c, d);
        flowButtons[(size_t) i].setBounds (x + c, y + i * d, c, d);
    }
}

void DarkSeq_StepButton::updateColourMode()
{
    const auto& C = *theme;
    const int m = colourMode;
    backgroundColour = themeColour (25);

    juce::Colour textOff, button, textOn;
    // For the button face and the lit text, the cases take palette entry 25 plus the mode, except
    // mode 6, which takes 91. Modes 5, 8, 9 and 10, and any unknown one, use the default.
    switch (m)
    {
        case 0: textOff = juce::Colour (0xff5f5f5f); button = C[25].darker (0.18f); textOn = C[25]; break;
        case 1: textOff = C[26].brighter (0.35f); button = C[26].darker (0.1f); textOn = C[26].darker (0.6f); break;
        case 2: textOff = C[51].darker (0.5f); button = C[27].darker (0.1f); textOn = C[27].darker (0.6f); break;
        case 3: textOff = C[52].darker (0.5f); button = C[28].darker (0.1f); textOn = C[28].darker (0.6f); break;
        case 4: textOff = C[5].brighter (0.9f); button = C[29].brighter (0.1f); textOn = C[29].darker (0.6f); break;
        case 6: textOff = C[91].darker (1.2f); button = C[91].darker (0.25f); textOn = C[91]; break;
        case 7: textOff = C[32].brighter (0.9f); button = C[32].darker (0.15f); textOn = C[32].darker (0.6f); break;
        case 11: textOff = C[36].brighter (0.3f); button = C[36].darker (0.3f); textOn = C[36].brighter (0.3f); break;
        default:
            textOff = juce::Colour (0xff909090);
            button = themeColour (25).brighter (0.1f);
            textOn = themeColour (25).darker (0.7f);
            break;
    }

    for (auto* column : { &triggerButtons, &flowButtons })
        for (auto& b : *column)
        {
            // TextButton has no colour id for what lies behind the button, so that colour travels
            // as a property in hex text.
            b.getProperties().set ("bgcolor", ColourChannels::hexText (themeColour (25)));
            b.setColour (juce::TextButton::buttonOnColourId, themeColour (49));
            b.setColour (juce::TextButton::textColourOffId, textOff);
            b.setColour (juce::TextButton::buttonColourId, button);
            b.setColour (juce::TextButton::textColourOnId, textOn);
        }

    repaint();
}

//==============================================================================
DarkSeq_StepUnit::DarkSeq_StepUnit()
{
    pitchKnob.knob.setName ("Pitch");
    pitchKnob.setKnobTooltip ("Sets the step pitch value");
    pitchKnob.knob.setLookAndFeel (&knobLook.get());
    pitchKnob.useStepLayout();

    for (auto* label : { &noteLabel, &stepLabel })
    {
        label->setJustificationType (juce::Justification::centred);
        label->setLookAndFeel (&labelLook.get());
    }
    // Shown until setStepIndex and attachParameters supply the real number and note.
    noteLabel.setText ("C", juce::dontSendNotification);
    stepLabel.setText ("1", juce::dontSendNotification);

    lockButton.setLookAndFeel (&lockLook.get());
    lockButton.setClickingTogglesState (true);
    lockButton.setTooltip ("If lock, this step will ignore randomize action");

    for (juce::Component* child : std::initializer_list<juce::Component*> {
             &ledShape, &pitchKnob, &noteLabel, &stepLabel, &lockButton, &stepButtons })
        addAndMakeVisible (child);

    // Called in a constructor, this runs this class's own version; it gives the light its first
    // fill and passes the mode to the step buttons.
    updateColourMode();
}

DarkSeq_StepUnit::~DarkSeq_StepUnit()
{
    lockAttachment.reset();
    lockButton.setLookAndFeel (nullptr);
    noteLabel.setLookAndFeel (nullptr);
    stepLabel.setLookAndFeel (nullptr);
    pitchKnob.knob.setLookAndFeel (nullptr);
}

// Changes just the stored index and the label. attachParameters takes its own index and does not
// set this one, so a caller has to pass the same number to both.
void DarkSeq_StepUnit::setStepIndex (int index)
{
    stepIndex = index;
    stepLabel.setText (juce::String (index + 1), juce::dontSendNotification);
}

void DarkSeq_StepUnit::attachParameters (juce::AudioProcessorValueTreeState& state, int step)
{
    const auto n = juce::String (step + 1);
    pitchKnob.attachToParameter (state, "darkseq_pitch" + n);
    stepButtons.attachParameters (state, step);
    // Assigning alone would build the new attachment before destroying the old one, leaving both
    // bound to lockButton for a moment.
    lockAttachment.reset();
    lockAttachment = std::make_unique<PolledButtonAttachment> (state, "darkseq_lock" + n, lockButton);
    // The callback is installed after the knob is attached, so the note name for the starting
    // value has to be written by the direct call below.
    pitchKnob.knob.onValueChange = [this] { onPitchChanged(); };
    showNoteName();
}

void DarkSeq_StepUnit::setLed (bool on)
{
    ledShape.setFill (on ? ledOnColour : ledOffColour);
}

// The fill is the only record of the light's state. When both colours are equal the fill can't
// tell on from off, and the answer is false.
bool DarkSeq_StepUnit::isLedLit() const
{
    return ledShape.getFill() == juce::FillType (ledOnColour) && ledOnColour != ledOffColour;
}

void DarkSeq_StepUnit::onPitchChanged()
{
    showNoteName();
}

// Rounds up to the next semitone but forgives an excess below about 0.0001, which a plain ceiling
// would not. With range 0, 0.5 gives 6.9999 and so note 6, while 0.51 gives 7.1199 and note 7.
// Range 4 at value 1 reaches 60, the upper limit.
int DarkSeq_StepUnit::noteNumberOf (double pitchValue, int knobRange)
{
    const float n = std::floor ((float) (knobRange + 1) * (float) pitchValue * 12.0f + 0.9999f);
    return (int) juce::jlimit (0.0f, 60.0f, n);
}

// Searches the parents on each call, so the result is -1 until the unit has been added somewhere
// inside a page.
int DarkSeq_StepUnit::pageKnobRange() const
{
    if (auto* page = findParentComponentOfClass<ZelQuin2_DarkPanel>())
        return (int) page->knobRangeSlider.getValue();
    return -1;
}

// Outside a page the range counts as 0, one octave. The remainder drops the octave, so notes 1 and
// 13 show the same name. This class does not listen to the page's range slider; call this again
// after it moves.
void DarkSeq_StepUnit::showNoteName()
{
    const int note = noteNumberOf (pitchKnob.knob.getValue(), juce::jmax (0, pageKnobRange()));
    noteLabel.setText (noteNameOfPitch (note % 12, this), juce::dontSendNotification);
}

// A range of 2 gives 36 steps of 1/36 each. Outside a page the knob keeps its earlier count and
// size. As with the note name, a changed range needs another call.
void DarkSeq_StepUnit::setPitchSnap (bool on)
{
    auto& knob = pitchKnob.knob;
    knob.steppingEnabled = on;
    knob.stepMode = 0;

    const int range = pageKnobRange();
    if (range >= 0)
    {
        knob.stepCount = 12.0 * (range + 1);
        knob.stepSize = 1.0 / knob.stepCount;
    }
}

void DarkSeq_StepUnit::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (25));
}

// Splits the area inside a one-pixel margin into a narrow left column, the knob at its right and
// the step buttons below. At 62 by 202, a is 60, b 200, L 24 and T 114, which puts the knob at x
// 25, y 6, 36 wide and 104 high.
void DarkSeq_StepUnit::resized()
{
    layoutArea = getLocalBounds();
    const auto trunc = [] (float v) { return (int) v; };
    const int a = juce::jmax (0, getWidth() - 2), b = juce::jmax (0, getHeight() - 2);

    // The locals L, T, R and B hide the edge flags of the same letters for the rest of this
    // method.
    const int L = juce::jmin (a, trunc (0.41f * (float) a));
    const int T = juce::jmin (b, trunc (0.573f * (float) b));
    const int k = trunc (0.045f * (float) T);
    pitchKnob.setBounds (nonNegative (L + 1, 1 + k, a - L, T - 2 * k));

    const int R = b - T;
    int g = trunc (0.02f * (float) R);
    // The gap is at least 1 pixel, unless the band R itself is empty, as G is capped to it. In the
    // example R is 86 and G is 1, so the buttons start at y 117 and end at 200.
    if (g < 2)
        g = 1;
    const int G = juce::jmin (R, g);
    stepButtons.setBounds (nonNegative (2, T + G + 2, a - 2, R - G - 2));

    // The left column is stacked as number, light, lock and note. Continuing the example, u is 23,
    // B 68 and C 9, so the note label starts at y 79 and is 35 high, ending level with T.
    const int u = L - juce::jmin (L, 1);
    const int B = juce::jmin (T, trunc (0.6f * (float) T));
    const int r = T - B;
    const int C = juce::jmin (r, trunc (0.2f * (float) r));
    const int inset = trunc (0.1f * (float) u);
    const auto note = nonNegative (1 + inset, B + C + 2, u - 2 * inset, r - C - 2);
    noteLabel.setBounds (note);

    const int B2 = juce::jmin (B, trunc (0.5f * (float) B));
    stepLabel.setBounds (nonNegative (1, 1, L - juce::jmin (L, trunc (0.5f * (float) L)),
                                      B2 - juce::jmin (B2, trunc (0.2f * (float) B2))));

    // The light takes what is left of B under the number, less insets on each side. Here B3 is 34,
    // which gives a light at x 7, y 38, 9 wide and 6 high.
    const int B3 = B - B2;
    const int A = B3 - 2 * trunc (0.1f * (float) B3);
    const int M = L - 2 * trunc (0.2f * (float) B3);
    const auto led = nonNegative (1 + trunc (0.2f * (float) B3), 1 + B2 + trunc (0.1f * (float) B3),
                                  M - juce::jmin (M, trunc (0.25f * (float) M)), A - juce::jmin (A, trunc (0.81f * (float) A)));
    const juce::Parallelogram<float> ledArea (led.toFloat());
    if (ledShape.getRectangle() != ledArea)
        ledShape.setRectangle (ledArea);

    // The lock fills the space between the light's bottom and the note's top, so it has to be
    // placed after both. With 44 and 79 and an inset of 4 it runs from y 48 to 75.
    const int Y = led.getBottom(), N = note.getY();
    const int lockInsetX = trunc (0.2f * (float) u), lockInsetY = trunc (0.175f * (float) u);
    lockButton.setBounds (nonNegative (1 + lockInsetX, juce::jmin (N, Y) + lockInsetY, u - 2 * lockInsetX,
                                       (N - Y) - 2 * lockInsetY));
}

void DarkSeq_StepUnit::updateColourMode()
{
    const auto& C = *theme;
    const int m = colourMode;

    // The button block keeps its own colourMode, so it must be set before its colours are worked
    // out.
    stepButtons.colourMode = m;
    stepButtons.updateColourMode();

    pitchKnob.setKnobColour (themeColour (25));
    pitchKnob.knob.setColour (juce::Slider::thumbColourId, themeColour (109));
    pitchKnob.knob.setColour (juce::Slider::rotarySliderOutlineColourId, themeColour (121));
    pitchKnob.setModDepthOutlineColour (themeColour (145));

    struct ModeColours
    {
        juce::Colour noteBackground, noteText, ledOff, ledOn;
    };
    // One row per mode, 0 to 11. All rows are built on each call, so the palette has to reach
    // entry 228 whichever mode is active.
    const ModeColours table[12] = {
        { C[205].darker (0.05f), C[217].brighter (0.1f), juce::Colour (0xff353535), C[49] },
        { C[206], C[218], juce::Colour (0xff292929), C[50] },
        { C[207], C[219], C[27].darker (1.0f), C[51] },
        { C[28], C[220].brighter (0.1f), juce::Colour (0xff252525), C[52] },
        { C[29], C[221], juce::Colour (0xff1f1f1f), juce::Colour (0xffcbcccd) },
        { C[30], C[222], juce::Colour (0xff1f1f1f), C[54] },
        { C[31], C[223].darker (0.2f), C[31].darker (0.8f), C[55] },
        { C[212], C[224], C[32].darker (1.5f), C[56] },
        { C[213], C[225], juce::Colour (0xff1f1f1f), C[57] },
        { C[214], C[226], juce::Colour (0xff1f1f1f), C[58] },
        { C[215], C[227], juce::Colour (0xff1f1f1f), C[59] },
        { C[36].darker (0.1f), C[228].darker (0.2f), C[36].darker (1.5f), C[12].darker (0.1f) },
    };
    // A mode outside the table takes the nearest end row; 14 would use row 11.
    const auto& row = table[juce::jlimit (0, 11, m)];
    noteLabel.setColour (juce::Label::backgroundColourId, row.noteBackground);
    noteLabel.setColour (juce::Label::textColourId, row.noteText);
    ledOffColour = row.ledOff;
    ledOnColour = row.ledOn;

    stepLabel.setColour (juce::Label::backgroundColourId, themeColour (25));
    stepLabel.setColour (juce::Label::textColourId, m == 2 ? C[219].brighter (0.1f) : themeColour (217));

    // These are the defaults for all modes; the switch below then replaces some of them, so it has
    // to come second.
    lockButton.setColour (juce::TextButton::buttonOnColourId, themeColour (49));
    lockButton.setColour (juce::TextButton::buttonColourId, themeColour (169));
    lockButton.setColour (juce::TextButton::textColourOffId, themeColour (193).withAlpha ((juce::uint8) 0xcc));
    lockButton.setColour (juce::TextButton::textColourOnId, themeColour (49).brighter (0.1f));
    switch (m)
    {
        case 1: lockButton.setColour (juce::TextButton::buttonColourId, C[26]); break;
        case 4: lockButton.setColour (juce::TextButton::buttonColourId, C[89]); break;
        case 6:
            lockButton.setColour (juce::TextButton::buttonColourId, C[31]);
            lockButton.setColour (juce::TextButton::textColourOffId, C[31].darker (0.3f));
            lockButton.setColour (juce::TextButton::textColourOnId, C[55].darker (0.1f));
            break;
        case 7:
            lockButton.setColour (juce::TextButton::buttonColourId, C[32]);
            lockButton.setColour (juce::TextButton::textColourOffId, C[32].darker (0.8f));
            break;
        case 11:
            lockButton.setColour (juce::TextButton::buttonColourId, C[36]);
            lockButton.setColour (juce::TextButton::textColourOffId, C[36].darker (0.45f));
            lockButton.setColour (juce::TextButton::textColourOnId, C[36].darker (1.9f));
            break;
        default: break;
    }

    const auto background = themeColour (25);
    pitchKnob.setThumbBgColour (m == 2   ? C[27].darker (0.55f)
                                : m == 4 ? C[29].darker (0.35f)
                                : m == 5 || m == 8 || m == 9 || m == 10 ? background.darker (0.4f)
                                : m == 7 ? C[32].darker (0.6f)
                                         : juce::Colour (0xff2d2d1f));

    // The old fill may match neither new colour, which would confuse isLedLit, so the light is put
    // out. A lit step stays dark until the next setLed (true).
    ledShape.setFill (ledOffColour);
    repaint();
}
