/*
 * Tests the control strip's six panels and the clock panel inside a headless editor, covering knob
 * texts, radio selectors, Global/Step enablement, recolouring and layout. Input comes from two
 * sides, a simulated click or a parameter written as a host writes it, and the checks compare the
 * widget with the parameter. The fixture opens a new editor for each test, so stored defaults are
 * the starting point unless beforeOpen changes the processor first. A clicked selector can be read
 * at once, while one that follows a host write catches up on a later tick, so those checks pump
 * messages until it does.
 */
#include "CtrlStripTestSupport.h"

#include "../controls/ControlsTestSupport.h"
#include "../controls/RadioSelectorTestSupport.h"

using zqtest::HeadlessEditor;

namespace
{
// Each knob caption's parameter and a value with the text it must show.
struct KnobText
{
    // The key given to findKnob. A panel without a knob of this caption is skipped, so one entry
    // serves every panel that has it.
    const char* caption;
    const char* parameterId;
    // In the parameter's own units, not normalised to 0..1, as the -24 for seq_pshift shows.
    float value;
    const char* text;
};

// Several parameters are stored from zero but shown from one, so their texts differ from their
// values by one: Start 0 reads "1", Size 15 reads "16" and Knob Range 4 reads "5oct". Shuffle
// reads as a signed percentage, where 0.75 gives "+50%".
const KnobText knobTexts[] = {
    { "Shuffle", "seq_shuffle", 0.75f, "+50%" }, { "P-Shift", "seq_pshift", -24.0f, "-24st" },
    { "Start", "seq_strt", 0.0f, "1" },         { "Size", "seq_size", 15.0f, "16" },
    { "Velo", "seq_velo", 1.0f, "127" },        { "Gate", "seq_gate", 0.5f, "50%" },
    { "Acc", "seq_acc", 1.0f, "100%" },         { "Reset", "seq_reset", 1024.0f, "1024" },
    { "Knob Range", "darkseq_knobrng", 4.0f, "5oct" },
};

class CtrlStrip : public zqtest::CtrlStripFixture
{
protected:
    static int lit (const ZelRadioSelector& s) { return zqtest::litButton (s); }

    // Collects the captions in button order, so comparing the result with a list checks their
    // number and order as well as their wording.
    static juce::StringArray texts (const ZelRadioSelector& s)
    {
        juce::StringArray t;
        for (int i = 0; i < s.getNumButtons(); ++i)
            t.add (s.getButton (i).getButtonText());
        return t;
    }
};

// Counts value notifications from one parameter. JUCE sends one for each setValueNotifyingHost,
// even when the value stays the same, so a redundant write of that kind counts too. The gesture
// callback is pure virtual in JUCE and needs a body, but gestures are not writes.
struct WriteCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++writes; }
    void parameterGestureChanged (int, bool) override {}
    int writes = 0;
};
} // namespace

// Every knob of every panel shows its own format after binding (a binding
// installs a text of its own), hidden panels included.
TEST_F (CtrlStrip, EveryPanelsKnobsShowTheirValueTexts)
{
    // All values are set before any panel is read, because panels share parameters and each must
    // show the same final value.
    for (const auto& k : knobTexts)
        h->setParameter (k.parameterId, k.value);

    // Guards against a test that passes by finding nothing: a caption that no longer matches makes
    // findKnob return null, which skips the checks silently, and only this total reveals it.
    int checked = 0;
    for (int p = 0; p < 6; ++p)
    {
        auto& panel = strip().getPanel (p);
        for (const auto& k : knobTexts)
            if (auto* knob = panel.findKnob (k.caption))
            {
                // Asks the knob's formatter for the text instead of reading something drawn, so it
                // works for panels that are not showing.
                EXPECT_EQ (knob->knob.getTextFromValue (knob->knob.getValue()), juce::String (k.text))
                    << panel.getName() << " " << k.caption;
                EXPECT_EQ (knob->knob.getParameterId(), juce::String (k.parameterId));
                // A host shows the parameter with the same text.
                EXPECT_EQ (h->processor().getValueTreeState().getParameter (k.parameterId)->getCurrentValueAsText(),
                           juce::String (k.text)) << k.parameterId;
                ++checked;
            }
    }
    // Acid 8, Dark 6, M5816 7, Step16 5, Hexa 6, Euclid 5.
    EXPECT_EQ (checked, 37);
}

// The channel menu names its item as hosts name the value.
TEST_F (CtrlStrip, ChannelMenuShowsTheHostsText)
{
    auto* channel = h->processor().getValueTreeState().getParameter ("seq_midich");
    // 15 has to stay last, because the check after the loop reads the text that this value leaves
    // in the menu. The item index equals the stored value, so index 15 reads "CH 16".
    for (const float value : { 0.0f, 5.0f, 15.0f })
    {
        automate ("seq_midich", value);
        EXPECT_TRUE (zqtest::pumpUntil ([&] { return clock().channelBox.getSelectedItemIndex() == (int) value; }));
        EXPECT_EQ (clock().channelBox.getText(), channel->getCurrentValueAsText());
    }
    EXPECT_EQ (clock().channelBox.getText(), "CH 16");
}

TEST_F (CtrlStrip, SelectorTextsByPanel)
{
    EXPECT_EQ (texts (strip().acid.direction), juce::StringArray ({ ">", "<", "><1", "><2", "R1", "R2" }));
    EXPECT_EQ (texts (strip().dark.direction2), juce::StringArray ({ ">", "<", "?" }));
    EXPECT_EQ (texts (strip().dark.octave1), juce::StringArray ({ "-1", "0", "+1" }));
    EXPECT_EQ (strip().dark.octave1.getButton (0).getTooltip(), "Sets the row octave +/- 1octave");
    EXPECT_EQ (texts (clock().clockType), juce::StringArray ({ "-", "T", "D" }));

    for (auto* b : { &strip().m5816.veloGlobalStep, &strip().step16.gateGlobalStep })
        EXPECT_EQ (texts (*b), juce::StringArray ({ "Global", "Step" }));

    // Hosts name each value as its button does.
    auto& state = h->processor().getValueTreeState();
    using SelectorAndId = std::pair<ZelRadioSelector*, const char*>;
    // The pair type is spelled out in each entry because nested braces alone would give the loop
    // no type to deduce.
    for (auto [selector, id] : { SelectorAndId { &strip().acid.direction, "seq_dir" },
                                 SelectorAndId { &strip().dark.direction2, "darkseq_dir2" },
                                 SelectorAndId { &clock().clockType, "seq_clktype" } })
    {
        auto* p = state.getParameter (id);
        // getText expects a normalised value, so the button index goes through convertTo0to1
        // first. 1024 is the longest text accepted, far more than these captions need, so nothing
        // is cut short.
        for (int i = 0; i < selector->getNumButtons(); ++i)
            EXPECT_EQ (p->getText (p->convertTo0to1 ((float) i), 1024), selector->getButton (i).getButtonText()) << id << " " << i;
    }
    // The Euclid panel calls its second choice "Track" where the others say "Step", although it
    // shares their parameter.
    for (auto* b : { &strip().euclid.veloGlobalStep, &strip().euclid.gateGlobalStep })
        EXPECT_EQ (texts (*b), juce::StringArray ({ "Global", "Track" }));
}

// Every kind of selector: a click writes the button's index, a click on the
// lit button writes nothing, and the host's automation lights its button at
// the next tick. Selectors on one parameter follow each other.
TEST_F (CtrlStrip, SelectorsByClickAndByAutomation)
{
    auto& s = strip();
    // Each row uses a parameter of its own, so no row can disturb the default that a later row
    // expects to find lit. In the seq_dir row the light goes from button 0 to 3 by click, then to
    // 4 by automation.
    const struct
    {
        ZelRadioSelector* selector;
        ZelRadioSelector* follower; // shares the parameter, or nullptr
        const char* parameterId;
        // Not 0 for every selector: octave1 starts on its middle button, "0", which is index 1.
        int storedLit; // the default's button
        // Must differ from storedLit, or the first click would land on the lit button and the
        // count of one write would fail.
        int clicked;
        // Must differ from clicked, or the check before the tick could not tell the old light from
        // the new one.
        float automated;
    } cases[] = {
        { &clock().clockType, nullptr, "seq_clktype", 0, 2, 1.0f },
        { &s.acid.direction, &s.m5816.direction, "seq_dir", 0, 3, 4.0f },
        { &s.dark.direction2, nullptr, "darkseq_dir2", 0, 1, 2.0f },
        { &s.dark.octave1, nullptr, "darkseq_oct1", 1, 0, 2.0f },
        { &s.m5816.veloGlobalStep, &s.euclid.veloGlobalStep, "seqctrl_velo_globalstep", 0, 1, 0.0f },
        { &s.step16.gateGlobalStep, &s.m5816.gateGlobalStep, "seqctrl_gate_globalstep", 0, 1, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.parameterId);
        auto& sel = *c.selector;
        sel.setBounds (0, 0, 120, 40); // a hidden panel's selector may never have been laid out
        EXPECT_EQ (lit (sel), c.storedLit);

        WriteCounter counter;
        auto* param = h->processor().getValueTreeState().getParameter (c.parameterId);
        param->addListener (&counter);

        click (sel.getButton (c.clicked));
        EXPECT_EQ (parameter (c.parameterId), (float) c.clicked);
        EXPECT_EQ (lit (sel), c.clicked);
        EXPECT_EQ (counter.writes, 1);
        if (c.follower != nullptr)
        {
            // The clicked selector has already changed, but one that merely shares the parameter
            // hears of it later and has to be waited for.
            EXPECT_TRUE (zqtest::pumpUntil ([&] { return lit (*c.follower) == c.clicked; }));
        }

        click (sel.getButton (c.clicked));
        EXPECT_EQ (counter.writes, 1) << "the lit button wrote";
        // Removed before the automation so that only clicks are counted, and before the counter
        // goes out of scope, because the parameter keeps a plain pointer to it.
        param->removeListener (&counter);

        automate (c.parameterId, c.automated);
        // No messages have been pumped since the host's write, so the old button must still be
        // lit. This pins down that the selector follows on a tick and not inside the write itself.
        EXPECT_EQ (lit (sel), c.clicked) << "lit before the tick";
        EXPECT_TRUE (zqtest::pumpUntil ([&] { return lit (sel) == (int) c.automated; }));

        // The cast to a reference throws std::bad_cast if a button is of another type, so the loop
        // also proves that every button is a MappableButton.
        for (int i = 0; i < sel.getNumButtons(); ++i)
            EXPECT_EQ (dynamic_cast<MappableButton&> (sel.getButton (i)).getParameterId(), juce::String (c.parameterId));
    }
}

// Slot numbers in the ids count from 1 and the array from 0, so modsrc1 is slots[0] and moddep2 is
// slots[1].
TEST_F (CtrlStrip, DirectionSelectorsShowTheirSlotsBoundToTheParameter)
{
    h->setParameter ("seq_dir_modsrc1", 3.0f);
    h->setParameter ("darkseq_oct2_moddep2", -0.5f);
    EXPECT_EQ (strip().acid.direction.slots.slots[0].sourceSlider.getValue(), 3.0);
    EXPECT_EQ (strip().dark.octave2.slots.slots[1].depthKnob.getValue(), -0.5);
}

// "Step" disables the panel's global knob and enables the page's per-step
// controls; "Global" reverses both.
TEST_F (CtrlStrip, GlobalStepSwitchesTheKnobAndThePerStepControls)
{
    showSequencer (2);
    auto& panel = strip().m5816;
    panel.setBounds (panel.getBounds()); // shown, laid out
    // The starting point is "Global": knob enabled, per-step row disabled. The later checks would
    // prove nothing if it were otherwise, hence the ASSERTs.
    ASSERT_TRUE (panel.velo.isEnabled());
    ASSERT_FALSE (seq().getM5816Page().veloRow.isEnabled());

    click (panel.veloGlobalStep.getButton (1));
    EXPECT_EQ (parameter ("seqctrl_velo_globalstep"), 1.0f);
    EXPECT_FALSE (panel.velo.isEnabled());
    // Velocity and gate have separate switches, so changing one must leave the other's knob alone.
    EXPECT_TRUE (panel.gate.isEnabled());
    EXPECT_TRUE (seq().getM5816Page().veloRow.isEnabled());
    // The other panels' own knobs follow the shared parameter too.
    EXPECT_FALSE (strip().step16.velo.isEnabled());
    EXPECT_FALSE (strip().euclid.velo.isEnabled());

    click (panel.veloGlobalStep.getButton (0));
    EXPECT_TRUE (panel.velo.isEnabled());
    EXPECT_FALSE (seq().getM5816Page().veloRow.isEnabled());

    // Changed while another sequencer shows: the page follows when it shows.
    showSequencer (0);
    automate ("seqctrl_gate_globalstep", 1.0f);
    showSequencer (3);
    EXPECT_TRUE (seq().getStep16Page().gateRow.isEnabled());
    EXPECT_FALSE (strip().step16.gate.isEnabled());
}

// A stored "Step" is in force once the editor stands, without a click.
class CtrlStripWithStoredGateStep : public CtrlStrip
{
protected:
    // Returns a function instead of acting at once, because the processor exists only when the
    // editor is being built. SetUp calls this as a virtual, so the override takes effect.
    HeadlessEditor::ProcessorSetup beforeOpen() override
    {
        return [] (ZelQuintara2AudioProcessor& p)
        {
            // setValueNotifyingHost takes a normalised value. 1.0 is the top of the range, here
            // "Step", while the sequencer number 5 has to be converted first.
            auto* param = p.getValueTreeState().getParameter ("seqctrl_gate_globalstep");
            param->setValueNotifyingHost (1.0f);
            p.getValueTreeState().getParameter ("seq_mode")->setValueNotifyingHost (
                p.getValueTreeState().getParameter ("seq_mode")->convertTo0to1 (5.0f));
        };
    }
};

TEST_F (CtrlStripWithStoredGateStep, GateKnobsDisabledAndPerStepGateEnabledAfterOpening)
{
    // The delayed push runs 500 ms after binding.
    zqtest::pumpMessages (GlobalStepButton::delayedApplyMilliseconds + 100);
    // The list names the base pointer type because the three panels have different types and the
    // loop could not deduce a common one.
    for (auto* panel : std::initializer_list<GlobalStepCtrlPanel*> { &strip().m5816, &strip().step16, &strip().euclid })
    {
        EXPECT_FALSE (panel->gate.isEnabled()) << panel->getName();
        EXPECT_TRUE (panel->velo.isEnabled()) << panel->getName();
        EXPECT_EQ (lit (panel->gateGlobalStep), 1);
    }
    // Only the gate was stored as per-step, so the tracks' velocity controls must stay disabled.
    for (auto* track : seq().getEuclidPage().tracks)
    {
        EXPECT_TRUE (track->gate.isEnabled());
        EXPECT_FALSE (track->velo.isEnabled());
    }
    // The stored mode opens the Euclid page, yet the M5816 page has received the gate setting as
    // well, without being shown first.
    EXPECT_TRUE (seq().getM5816Page().gateRow.isEnabled());
}

// The pages are visited out of order, and no two neighbours in the list are equal, so each later
// pass has to make a real switch.
TEST_F (CtrlStrip, FollowsThePageWithoutTabButtons)
{
    EXPECT_EQ (strip().switcher.getTabBarDepth(), 0);
    EXPECT_EQ (strip().switcher.getBounds(), strip().getLocalBounds().reduced (1));

    for (int page : { 4, 1, 5, 0 })
    {
        showSequencer (page);
        auto& shown = strip().getPanel (page);
        EXPECT_EQ (shown.getParentComponent(), &strip().switcher);
        EXPECT_TRUE (shown.isVisible());
        EXPECT_EQ (shown.getBounds(), strip().switcher.getLocalBounds());
    }

    // Outside a sequencer-mode panel the strip shows Acid.
    CtrlPanel loose;
    // Moved off Acid first, so that index 0 afterwards can only be the work of
    // syncWithSequencerPage.
    loose.switcher.setCurrentTabIndex (3);
    loose.syncWithSequencerPage();
    EXPECT_EQ (loose.getCurrentTabIndex(), 0);
}

TEST_F (CtrlStrip, AColourModeChangeRecoloursHiddenPanels)
{
    juce::SharedResourcePointer<ColourTheme> theme;
    // Sequencer 4 is shown because none of the panels checked below belongs to it, so they are all
    // hidden when the colour changes.
    showSequencer (4);
    // Assigning the field recolours nothing by itself; updateColourMode has to follow.
    seq().colourMode = 6;
    seq().updateColourMode();

    const auto c = theme->forMode (13, 6);
    EXPECT_EQ (strip().acid.shuffle.knob.findColour (juce::Slider::backgroundColourId), c);
    EXPECT_EQ (strip().acid.direction.getButton (0).findColour (juce::TextButton::buttonColourId), c);
    EXPECT_EQ (strip().dark.octave2.getButton (2).findColour (juce::TextButton::buttonColourId), c);
    EXPECT_EQ (strip().dark.pitchSnapButton.findColour (juce::TextButton::buttonColourId), c);
    EXPECT_EQ (strip().euclid.gateGlobalStep.getButton (1).findColour (juce::TextButton::buttonColourId), c);
    // This button carries the plain colour as text in its "bgcolor" property and a version
    // darkened by 0.12 as its button colour. Both must follow the mode.
    EXPECT_EQ (strip().step16.reverseSkip.getProperties()["bgcolor"].toString(), c.toString());
    EXPECT_EQ (strip().step16.reverseSkip.findColour (juce::TextButton::buttonColourId), c.darker (0.12f));
    EXPECT_EQ (clock().clockType.getButton (1).findColour (juce::TextButton::buttonColourId), c);
    EXPECT_EQ (clock().clockKnob.findColour (juce::Slider::backgroundColourId), c);
}

// At any size, down to nothing, no child gets a negative size.
TEST_F (CtrlStrip, PanelsGiveNoNegativeSizes)
{
    // A std::function, because the lambda calls itself to descend through all levels of children
    // and needs a named object to refer to.
    std::function<void (juce::Component&)> check = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            EXPECT_GE (child->getWidth(), 0) << child->getName();
            EXPECT_GE (child->getHeight(), 0) << child->getName();
            check (*child);
        }
    };

    // The sizes stand for nothing at all, less than the margins, narrow but tall, and wide but
    // shallow.
    for (auto size : { juce::Point<int> (0, 0), { 2, 2 }, { 12, 500 }, { 173, 6 } })
    {
        SCOPED_TRACE (size.toString());
        for (int p = 0; p < 6; ++p)
        {
            auto& panel = strip().getPanel (p);
            panel.setSize (size.x, size.y);
            check (panel);
        }
        clock().setSize (size.x, size.y);
        check (clock());
    }

    // A very short Dark panel gives its toggle no height.
    strip().dark.setSize (173, 40);
    EXPECT_EQ (strip().dark.pitchSnapButton.getHeight(), 0);
}

TEST_F (CtrlStrip, DarkToggleAndKnobRangeReachBothPageHalves)
{
    auto& dark = strip().dark;
    auto& page = seq().getDarkPage();
    showSequencer (1);

    click (dark.pitchSnapButton);
    EXPECT_EQ (parameter ("darkseq_mwsnap"), 1.0f);
    // Dark is the page showing, so the click reaches both halves without a change of page.
    EXPECT_TRUE (page.upperHalf.isPitchSnapOn());
    EXPECT_TRUE (page.lowerHalf.isPitchSnapOn());

    // Automation while another page shows reaches the halves when Dark shows.
    showSequencer (0);
    automate ("darkseq_mwsnap", 0.0f);
    showSequencer (1);
    EXPECT_FALSE (page.upperHalf.isPitchSnapOn());
    EXPECT_FALSE (page.lowerHalf.isPitchSnapOn());

    EXPECT_EQ (dark.pitchSnapButton.getParameterId(), "darkseq_mwsnap");
    EXPECT_EQ (dark.groupLabel1.getText(), "Step  1-8");
    EXPECT_EQ (dark.groupLabel2.getText(), "Step  9-16");
}

// With no editor there is no page to pass changes on to, and the panel must cope with that. The
// processor is declared before the panel so that it is destroyed after it, while the panel's
// bindings still refer to its state.
TEST (CtrlStripAlone, DarkPanelOutsideTheEditorWorksOnItsParametersOnly)
{
    auto processor = zqtest::makeProcessor();
    auto& state = processor->getValueTreeState();
    DarkSeq_CtrlPanel dark;
    dark.setBounds (0, 0, 173, 328);
    dark.attachParameters (state);

    // The synchronous notification carries the change to the parameter before the next line reads
    // it; no messages are pumped in this test.
    dark.pitchSnapButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (state.getRawParameterValue ("darkseq_mwsnap")->load(), 1.0f);
    dark.knobRange.knob.setValue (2.0, juce::sendNotificationSync);
    EXPECT_EQ (state.getRawParameterValue ("darkseq_knobrng")->load(), 2.0f);
    EXPECT_EQ (dark.knobRange.knob.getTextFromValue (2.0), "3oct");
}

// A right press on a selector's button offers MIDI learn for its parameter
// and changes nothing.
TEST_F (CtrlStrip, RightPressOnASelectorOpensTheLearnMenuOnly)
{
    for (auto* sel : std::initializer_list<ZelRadioSelector*> { &strip().acid.direction, &clock().clockType })
    {
        // juce::Button makes mouseDown and mouseUp protected, while they are public in Component,
        // so the calls go through the base class.
        auto& b = static_cast<juce::Component&> (sel->getButton (2));
        const auto before = sel->getHiddenSlider().getValue();
        const zqtest::MenuCapture menus;
        {
            // Held for the press only. The scope ends before mouseUp, so the release sees no
            // button down.
            const zqtest::HeldButtons right (zqtest::rightButton);
            b.mouseDown (zqtest::mouseAt (b, b.getLocalBounds().getCentre().toFloat(), zqtest::rightButton));
        }
        b.mouseUp (zqtest::mouseAt (b, b.getLocalBounds().getCentre().toFloat(), {}));
        EXPECT_TRUE (menus.opened());
        // Both selectors start on button 0, so a lit button 2 could only have come from the press.
        EXPECT_FALSE (sel->getButton (2).getToggleState());
        EXPECT_EQ (sel->getHiddenSlider().getValue(), before);
    }
}

// The Acid and M5816 panels at the strip's size in the editor (171 by 326
// inside the strip's rim): H 315; Acid rows 52 high, 11 apart, from 66; M5816
// rows 50 high, 6 apart, from 61, the Global/Step band 39 high from 224.
TEST_F (CtrlStrip, AcidAndM5816LayoutsAtTheEditorsSize)
{
    using R = juce::Rectangle<int>;
    auto& acid = strip().acid;
    // Every number below depends on this exact size, so the test stops here if it differs.
    ASSERT_EQ (acid.getBounds(), R (0, 0, 171, 326));
    EXPECT_EQ (acid.direction.getBounds(), R (8, 7, 155, 48));
    EXPECT_EQ (acid.shuffle.getBounds(), R (8, 66, 70, 52));
    EXPECT_EQ (acid.pshift.getBounds(), R (94, 66, 69, 52));
    // Second row: 66 + 52 + 11 = 129. The fourth row starts at 66 + 3 * 63 = 255.
    EXPECT_EQ (acid.size.getBounds(), R (94, 129, 70, 52));
    EXPECT_EQ (acid.acc.getBounds(), R (8, 255, 70, 52));
    EXPECT_EQ (acid.reset.getBounds(), R (94, 255, 70, 52));
    // Direction buttons: two rows of three, the slots in the right 18 %.
    EXPECT_EQ (acid.direction.getButton (1).getBounds(), R (43, 2, 41, 22));
    // Index 5 is row 1, column 2. With buttons 41 by 22 starting at (2, 2), that gives x = 2 + 2 *
    // 41 = 84 and y = 2 + 22 = 24.
    EXPECT_EQ (acid.direction.getButton (5).getBounds(), R (84, 24, 41, 22));

    auto& m = strip().m5816;
    m.setBounds (acid.getBounds());
    EXPECT_EQ (m.direction.getBounds(), R (10, 4, 151, 47));
    EXPECT_EQ (m.shuffle.getBounds(), R (8, 61, 70, 50));
    // Third row: 61 + 2 * (50 + 6) = 173. The reset knob below the band starts at 224 + 39 + 6 =
    // 269.
    EXPECT_EQ (m.gate.getBounds(), R (94, 173, 70, 50));
    EXPECT_EQ (m.veloGlobalStep.getBounds(), R (8, 229, 56, 34));
    EXPECT_EQ (m.gateGlobalStep.getBounds(), R (94, 229, 56, 34));
    EXPECT_EQ (m.reset.getBounds(), R (8, 269, 70, 50));
}
