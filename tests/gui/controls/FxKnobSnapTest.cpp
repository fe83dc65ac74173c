/*
 * Checks how FxKnob::snapValue turns an attempted value into the one the knob takes. With a mouse
 * button held it acts as a drag, where certain names catch at the centre; without one it acts as a
 * wheel event, where a stepping knob moves one step from its current value. The table calls
 * snapValue directly, the second test feeds its results back with setValue as a slider does, and
 * the last goes through JUCE's own wheel handling.
 */
#include "ControlsTestSupport.h"

#include "gui/controls/FxKnob.h"

using namespace zqtest;

namespace
{
// The attempted value gives a wheel step only its direction: from 60, an attempt at 70 still
// expects 61. In mode 0 the step is a twelfth, so 0.52, or 6.24 twelfths, goes up to 7/12. Modes 1
// and 2 step by 1 here.
struct SnapCase
{
    const char* what;
    const char* name;
    bool stepping;
    int mode;
    double min, max, current, attempted;
    bool buttonHeld;
    double expected;
};

// clang-format off
const SnapCase snapCases[] = {
    { "bipolar knob caught at its centre",       "Shuffle", false, 0, 0, 1, 0.3, 0.505, true,  0.5 },
    { "bipolar knob left outside the catch",     "Shuffle", false, 0, 0, 1, 0.3, 0.515, true,  0.515 },
    { "catch edges are open",                    "Oct",     false, 0, 0, 1, 0.3, 0.51,  true,  0.51 },
    { "names are case-sensitive",                "shuffle", false, 0, 0, 1, 0.3, 0.505, true,  0.505 },
    { "a plain knob never snaps",                "Gate",    false, 0, 0, 1, 0.3, 0.505, true,  0.505 },
    { "a drag on a stepping knob is free",       "Pitch",   true,  0, 0, 1, 0.3, 0.437, true,  0.437 },
    { "wheel up one twelfth",                    "Pitch",   true,  0, 0, 1, 0.25, 0.4,  false, 4.0 / 12.0 },
    { "wheel down one twelfth",                  "Pitch",   true,  0, 0, 1, 0.25, 0.1,  false, 2.0 / 12.0 },
    { "wheel up from between two steps",         "Pitch",   true,  0, 0, 1, 0.52, 0.7,  false, 7.0 / 12.0 },
    { "wheel up at the top stays in range",      "Pitch",   true,  0, 0, 1, 1.0, 1.1,   false, 1.0 },
    { "wheel down at the bottom stays at 0",     "Pitch",   true,  0, 0, 1, 0.0, -0.1,  false, 0.0 },
    { "mode 1 at 127 upwards stays",             "Note",    true,  1, 0, 127, 127, 128, false, 127 },
    { "mode 1 one up",                           "Note",    true,  1, 0, 127, 60, 70,   false, 61 },
    { "mode 2 at -60 downwards stays",           "Shift",   true,  2, -60, 60, -60, -61, false, -60 },
    { "mode 2 one down",                         "Shift",   true,  2, -60, 60, 5, 0,    false, 4 },
    { "mode 1 kept in the knob's smaller range", "Note",    true,  1, 0, 100, 100, 101, false, 100 },
    { "an unknown mode gives 0",                 "Note",    true,  7, 0, 127, 60, 61,   false, 0 },
};
// clang-format on
} // namespace

TEST (FxKnobSnap, DetentAndOneStepPerWheelEvent)
{
    for (const auto& c : snapCases)
    {
        SCOPED_TRACE (c.what);
        FxKnob knob;
        knob.setName (c.name);
        // The range precedes the value, as JUCE would clip 60 to its default upper limit of 10. It
        // has no interval, so any stepping comes from snapValue.
        knob.setRange (c.min, c.max);
        knob.setValue (c.current, juce::dontSendNotification);
        knob.steppingEnabled = c.stepping;
        knob.stepMode = c.mode;
        // Named and local to the loop body, so the global button state lasts through the call
        // below and is reset before the next row.
        HeldButtons held (c.buttonHeld ? leftButton : juce::ModifierKeys());
        // The drag mode is notDragging even for the drag rows, so the held button is what
        // separates drag from wheel.
        EXPECT_NEAR (knob.snapValue (c.attempted, juce::Slider::notDragging), c.expected, 1e-9);
    }
}

// The wheel steps from where the knob is, whatever moved it since the last step.
TEST (FxKnobSnap, WheelStepsFromTheCurrentValueAfterADragOrALoad)
{
    FxKnob knob;
    knob.setName ("Pitch");
    knob.setRange (0.0, 1.0);
    knob.steppingEnabled = true;

    // Stepped at the bottom, then dragged (or loaded) to the middle.
    knob.setValue (0.0, juce::dontSendNotification);
    // snapValue only returns the result, so it is stored here to become the start of the next
    // step.
    knob.setValue (knob.snapValue (0.1, juce::Slider::notDragging), juce::dontSendNotification);
    EXPECT_NEAR (knob.getValue(), 1.0 / 12.0, 1e-12);
    knob.setValue (0.5, juce::dontSendNotification);

    // Down from 0.5 is 5/12, not a jump from the earlier wheel position.
    EXPECT_NEAR (knob.snapValue (0.4, juce::Slider::notDragging), 5.0 / 12.0, 1e-12);

    // Wheeled past the top, the knob turns back at the first step down.
    knob.setValue (1.0, juce::dontSendNotification);
    // If steps were counted beyond the top, the first step down would still lie above 1 and the
    // knob would seem stuck; 11/12 shows that none were.
    for (int i = 0; i < 5; ++i)
        knob.setValue (knob.snapValue (1.1, juce::Slider::notDragging), juce::dontSendNotification);
    EXPECT_EQ (knob.getValue(), 1.0);
    EXPECT_NEAR (knob.snapValue (0.9, juce::Slider::notDragging), 11.0 / 12.0, 1e-12);
}

// A real wheel event, through the slider's own wheel handling.
TEST (FxKnobSnap, AWheelEventMovesExactlyOneStep)
{
    FxKnob knob;
    knob.setName ("Pitch");
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setRange (0.0, 1.0);
    knob.setValue (0.5, juce::dontSendNotification);
    knob.setBounds (0, 0, 40, 40);
    knob.steppingEnabled = true;

    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 2.0f; // far more than one step's worth
    // The event carries no button, since JUCE ignores the wheel while one is down. The slider
    // passes its attempted value through snapValue, so 6/12 becomes 7/12 despite the large delta.
    knob.mouseWheelMove (mouseAt (knob, { 5.0f, 5.0f }, {}), wheel);
    EXPECT_NEAR (knob.getValue(), 7.0 / 12.0, 1e-12);
}
