#include "CtrlStripTestSupport.h"

#include "../controls/ControlsTestSupport.h"

namespace
{
class ResetCountEntry : public zqtest::CtrlStripFixture
{
protected:
    ResetKnob& acidReset() { return strip().acid.reset; }

    // The entry window the last click opened, or nullptr.
    ZelResetCountWndw* openWindow() { return h->find<ZelResetCountWndw>(); }

    ZelResetCountWndw* clickKnob (ResetKnob& knob)
    {
        zqtest::pressOn (knob);
        return openWindow();
    }

    // Types the text and presses Return, as the user does (the editor
    // handles Return as a message).
    static void typeAndReturn (ZelResetCountWndw& w, const juce::String& text)
    {
        w.editor.setText (text, false);
        w.editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        zqtest::pumpMessages (20);
    }
};
} // namespace

TEST_F (ResetCountEntry, TypedTextAndWhatItSets)
{
    const struct
    {
        const char* text;
        float expected; // -1: unchanged
    } cases[] = {
        { "16", 16.0f },      { "  12 steps", 12.0f }, { "-5", 0.0f },   { "5000", 1024.0f }, { "7.6", 8.0f },
        { ".5e1", 5.0f },     { "", -1.0f },           { "abc", -1.0f }, { "-", -1.0f },      { "nan", -1.0f },
        { "-inf", -1.0f },    { "inf", -1.0f },        { "1e999", -1.0f }, { "x16", -1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        h->setParameter ("seq_reset", 3.0f);
        auto* w = clickKnob (acidReset());
        ASSERT_NE (w, nullptr);
        EXPECT_EQ (w->title, "Enter the reset count (0~1024)");
        const juce::Component::SafePointer<ZelResetCountWndw> window (w);

        typeAndReturn (*w, c.text);
        // Return closes the window, whatever was typed.
        EXPECT_TRUE (zqtest::pumpUntil ([&] { return window == nullptr; }));
        EXPECT_EQ (parameter ("seq_reset"), c.expected < 0.0f ? 3.0f : c.expected);
    }
}

TEST_F (ResetCountEntry, OnlyALeftClickOnTheKnobItselfOpensTheEntry)
{
    showSequencer (3);
    auto& knob = strip().step16.reset;
    ASSERT_GT (knob.knobBounds.getWidth(), 0);

    {
        const zqtest::HeldButtons right (zqtest::rightButton);
        EXPECT_EQ (clickKnob (knob), nullptr);
    }

    // A press on a modulation slot goes to the slot.
    auto& slot = knob.slots[0];
    EXPECT_NE (knob.getComponentAt (slot.getBounds().getCentre()), &knob);
    EXPECT_EQ (knob.getComponentAt (knob.knobBounds.getCentre()), &knob) << "the main knob takes no press itself";

    // Dragging over the knob moves no value.
    h->setParameter ("seq_reset", 5.0f);
    const auto at = knob.knobBounds.getCentre().toFloat();
    knob.mouseDrag (zqtest::mouseAt (knob, at.translated (0, -40), zqtest::leftButton, at, true));
    EXPECT_EQ (parameter ("seq_reset"), 5.0f);

    auto* w = clickKnob (knob);
    ASSERT_NE (w, nullptr);
    // Sized from the sequencer area's height, pointing at the knob inside the editor.
    const int areaHeight = seq().getHeight();
    EXPECT_EQ (w->getWidth(), (int) (0.35f * (float) areaHeight));
    EXPECT_EQ (w->getHeight(), (int) (0.18f * (float) areaHeight));
    auto* box = w->findParentComponentOfClass<juce::CallOutBox>();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getParentComponent(), &h->editor());
    juce::SharedResourcePointer<ColourTheme> theme;
    EXPECT_EQ (box->findColour (juce::BubbleComponent::backgroundColourId), (*theme)[13]);
    EXPECT_EQ (w->backgroundColour, theme->forMode (13, seq().colourMode));
    box->dismiss();
}

TEST_F (ResetCountEntry, AKnobOutsideASequencerPanelOpensNothing)
{
    ResetKnob loose;
    h->editor().addAndMakeVisible (loose);
    loose.setBounds (0, 0, 60, 80);
    zqtest::pressOn (loose);
    EXPECT_EQ (openWindow(), nullptr);
    h->editor().removeChildComponent (&loose);
}

// The editor closes while the entry is open: the entry goes with it and
// writes nothing; the next editor opens an entry of its own.
TEST_F (ResetCountEntry, ClosingTheEditorWithTheEntryOpen)
{
    h->setParameter ("seq_reset", 3.0f);
    auto* w = clickKnob (acidReset());
    ASSERT_NE (w, nullptr);
    const juce::Component::SafePointer<ZelResetCountWndw> window (w);

    h->close();
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return window == nullptr; }));
    EXPECT_EQ (parameter ("seq_reset"), 3.0f);

    h->open();
    auto* again = clickKnob (h->mainPanel().getSeqModePanel()->getCtrlStrip().acid.reset);
    ASSERT_NE (again, nullptr);
    typeAndReturn (*again, "16");
    EXPECT_EQ (parameter ("seq_reset"), 16.0f);
}

// An entry whose knob is gone only closes on Return.
TEST (ResetCountWindow, OutlivingItsKnobWritesNothing)
{
    auto processor = zqtest::makeProcessor();
    auto& state = processor->getValueTreeState();
    auto knob = std::make_unique<ResetKnob>();
    knob->attachToParameter (state, "seq_reset");

    ZelResetCountWndw window ("Enter the reset count (0~1024)", juce::Colours::black, juce::Colours::white, knob.get());
    window.editor.setText ("16", false);
    knob.reset();
    window.returnPressed();
    EXPECT_EQ (state.getRawParameterValue ("seq_reset")->load(), 0.0f);

    // With its knob, the same text reaches the parameter.
    ResetKnob bound;
    bound.attachToParameter (state, "seq_reset");
    ZelResetCountWndw second ("", juce::Colours::black, juce::Colours::white, &bound);
    second.editor.setText ("16", false);
    second.returnPressed();
    EXPECT_EQ (state.getRawParameterValue ("seq_reset")->load(), 16.0f);
}
