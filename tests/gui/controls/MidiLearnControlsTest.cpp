/*
 * Opens the right-click menus of the learnable widgets in a real editor and follows each choice
 * through to the processor's controller assignments and parameters. Every test shares one pattern:
 * rightClick sends the mouse event, the captured menu is inspected, and menus.choose feeds an item
 * ID back as the user's choice. Incoming controllers are then simulated to complete or exercise an
 * assignment. The later tests cover the button that also offers a momentary or toggle mode, from
 * its longer menu to the way its presses move the attached parameter.
 */
#include "ControlsTestSupport.h"

#include "gui/controls/FxKnob.h"
#include "gui/controls/MappableControls.h"
#include "gui/controls/MidiLearn.h"

using namespace zqtest;

namespace
{
// The four learnable widgets, each with the parameter ID set as its owner sets it.
struct Learnable
{
    const char* name;
    // Returns the base type so that one loop can treat all the widgets alike, although each takes
    // its ID differently: through setParameterId, setParamId or the plain field paramId.
    std::function<std::unique_ptr<juce::Component> (const juce::String&)> make;
};

// The button needs showModeMenu off here: with the mode items its menu has seven entries and ends
// in "Toggle", so neither the count of four nor rightClick's reading of the last line would hold.
const Learnable learnables[] = {
    { "MappableButton", [] (const juce::String& id) { auto b = std::make_unique<MappableButton>(); b->setParameterId (id); return std::unique_ptr<juce::Component> (std::move (b)); } },
    { "MappableSlider", [] (const juce::String& id) { auto s = std::make_unique<MappableSlider>(); s->paramId = id; return std::unique_ptr<juce::Component> (std::move (s)); } },
    { "FxKnob", [] (const juce::String& id) { auto k = std::make_unique<FxKnob>(); k->setParameterId (id); return std::unique_ptr<juce::Component> (std::move (k)); } },
    { "MomentaryButton without mode menu", [] (const juce::String& id) { auto b = std::make_unique<MomentaryButton> (2); b->showModeMenu = false; b->setParamId (id); return std::unique_ptr<juce::Component> (std::move (b)); } },
};

struct LearnControls : EditorFixture
{
    // Right-clicks the control and returns the assigned line of the menu it opened.
    juce::String rightClick (juce::Component& c)
    {
        HeldButtons held (rightButton);
        c.mouseDown (mouseAt (c, { 5.0f, 5.0f }, rightButton));
        // The fallback text matches no expected line, so a menu that failed to open shows up as a
        // readable mismatch instead of a read from an empty list.
        return menus.opened() ? menus.items().back().text : juce::String ("<no menu>");
    }

    // Keeps the latest menu between rightClick and choose, so a test must open a control's menu
    // before choosing from it. Choosing 0 stands for a dismissal.
    MenuCapture menus;
};
} // namespace

TEST_F (LearnControls, EveryWidgetLearnsShowsAndUnlearnsThroughTheProcessor)
{
    for (const auto& l : learnables)
    {
        SCOPED_TRACE (l.name);
        // The editor was built on a reference to the processor, so it has to go before the
        // processor is replaced. Fresh ones for each widget keep assignments from leaking into the
        // next pass.
        editor.reset();
        processor = makeProcessor();
        processor->prepareToPlay (48000.0, 512);
        editor = std::make_unique<ZelQuintara2AudioProcessorEditor> (*processor);
        editor->setSize (1140, 650);

        auto control = l.make ("seq_shuffle");
        editor->addAndMakeVisible (*control);
        control->setBounds (10, 10, 40, 40);

        // The menu's items, in order, and its size from the editor's width.
        EXPECT_EQ (rightClick (*control), "Assigned CC: --");
        const auto items = menus.items();
        ASSERT_EQ (items.size(), 4u);
        EXPECT_EQ (items[0].id, 1);
        EXPECT_EQ (items[0].text, "Midi Learn");
        EXPECT_TRUE (items[0].enabled);
        EXPECT_EQ (items[1].id, 2);
        EXPECT_EQ (items[1].text, "Midi UnLearn");
        EXPECT_TRUE (items[2].separator);
        EXPECT_EQ (items[3].id, 3);
        EXPECT_FALSE (items[3].enabled);
        EXPECT_EQ (menus.options.getMinimumWidth(), 85);
        EXPECT_EQ (menus.options.getStandardItemHeight(), 29);
        EXPECT_EQ (menus.options.getTargetComponent(), control.get());
        // The control is 40 wide, so a width of 0 means the menu opens at a point rather than
        // along the control's bounds, even though the control remains its target component.
        EXPECT_EQ (menus.options.getTargetScreenArea().getWidth(), 0);

        // "Midi Learn" arms the processor; the next controller takes the ID.
        menus.choose (1);
        EXPECT_TRUE (processor->ccLearnActive.load());
        EXPECT_TRUE (processor->getJobs().isPending (ZelQuintara2AudioProcessor::learnWindowJob));
        sendController (7, 64);
        EXPECT_EQ (rightClick (*control), "Assigned CC: 7");

        // Dismissing the menu changes nothing.
        menus.choose (0);
        EXPECT_EQ (processor->getAssignedCcText ("seq_shuffle"), "7");
        // Learning was armed above, so false here also shows that it ended after controller 7 was
        // taken and that the dismissal did not arm it again.
        EXPECT_FALSE (processor->ccLearnActive.load());

        // "Midi UnLearn" forgets it.
        rightClick (*control);
        menus.choose (2);
        EXPECT_EQ (processor->getAssignedCcText ("seq_shuffle"), "--");
        // The assignment is checked from both sides: the ID has no controller text, and the
        // controller has no parameter, which is index -1.
        EXPECT_EQ (processor->getCcParameterIndex (7), -1);
        // The control leaves while its parent editor still exists; the next pass begins by
        // deleting that editor.
        control.reset();
    }
}

// Inside the main panel, which carries the window's scale, a menu is sized from
// the unscaled editor: JUCE scales it with its target once more.
TEST_F (LearnControls, MenusInAScaledPanelGrowWithTheWindowOnce)
{
    juce::Component panel;
    FxKnob knob;
    editor->setSize (2280, 1300);
    editor->addAndMakeVisible (panel);
    panel.setBounds (0, 0, 1140, 650);
    panel.setTransform (juce::AffineTransform::scale (2.0f));
    panel.addAndMakeVisible (knob);
    knob.setBounds (10, 10, 40, 40);

    rightClick (knob);
    // The same figures as in the 1140 wide editor. JUCE doubles 85 to 170 on screen; a width
    // already doubled to 170 here would end up at 340.
    EXPECT_EQ (menus.options.getMinimumWidth(), 85);
    EXPECT_EQ (menus.options.getStandardItemHeight(), 29);
}

TEST_F (LearnControls, AnIdOnTwoControllersShowsAndUnlearnsTheLowerOne)
{
    FxKnob knob;
    knob.setParameterId ("seq_shuffle");
    editor->addAndMakeVisible (knob);
    // Learned in descending order, so showing 3 cannot come from simply keeping the first
    // controller learned.
    learn ("seq_shuffle", 9);
    learn ("seq_shuffle", 3);

    EXPECT_EQ (rightClick (knob), "Assigned CC: 3");
    menus.choose (2);
    EXPECT_EQ (processor->getCcParameterIndex (3), -1);
    // One unlearn removes one controller only, so 9 still drives the parameter and takes over the
    // menu line.
    EXPECT_EQ (processor->getCcParameterIndex (9), indexOf (*processor, "seq_shuffle"));
    EXPECT_EQ (rightClick (knob), "Assigned CC: 9");
}

TEST_F (LearnControls, AControllerLearnedForASecondParameterMovesToIt)
{
    FxKnob shuffle, gate;
    shuffle.setParameterId ("seq_shuffle");
    gate.setParameterId ("seq_gate");
    editor->addAndMakeVisible (shuffle);
    editor->addAndMakeVisible (gate);

    learn ("seq_shuffle", 20);
    rightClick (gate);
    menus.choose (1);
    // Controller 20 already belongs to seq_shuffle. A parameter may have several controllers, but
    // a controller has just one parameter, so learning it again takes it away from the first.
    sendController (20, 100);

    EXPECT_EQ (rightClick (shuffle), "Assigned CC: --");
    EXPECT_EQ (rightClick (gate), "Assigned CC: 20");

    // The controller now drives the second parameter only.
    const float shuffleBefore = param ("seq_shuffle");
    sendController (20, 127);
    // The change may arrive late, so wait for seq_gate first. Comparing seq_shuffle any earlier
    // would prove nothing, as the controller might not have been handled yet.
    ASSERT_TRUE (pumpUntil ([&] { return param ("seq_gate") == 1.0f; }));
    EXPECT_EQ (param ("seq_shuffle"), shuffleBefore);
}

TEST_F (LearnControls, OutsideAnEditorTheRightClickOpensNothing)
{
    juce::Component panel;
    FxKnob knob;
    MomentaryButton button;
    panel.addAndMakeVisible (knob);
    panel.addAndMakeVisible (button);

    rightClick (knob);
    rightClick (button);
    EXPECT_FALSE (menus.opened());

    // A result arriving after the control left the editor does nothing either.
    MidiLearnMenu::handleResult (&knob, "seq_shuffle", 1);
    // Result 1 is "Midi Learn", which arms the processor when the control sits in an editor.
    EXPECT_FALSE (processor->ccLearnActive.load());
}

namespace
{
// Receives the button's mode changes merely by being its parent; the test passes it to the button
// in no other way. Calls are kept in order, so back() is the latest.
struct ModeStorePanel : juce::Component, ButtonModeStore
{
    void storeButtonMode (int index, bool momentary) override { stored.push_back ({ index, momentary }); }
    std::vector<std::pair<int, bool>> stored;
};
} // namespace

TEST_F (LearnControls, TheModeMenuSwitchesAndRecordsTheChosenMode)
{
    ModeStorePanel panel;
    // The 3 is the index that storeButtonMode gets back. The button is declared before its
    // attachment because the attachment listens to it and must be destroyed first.
    MomentaryButton button (3);
    button.setParamId ("seq_clkstrthostsync");
    editor->addAndMakeVisible (panel);
    panel.addAndMakeVisible (button);
    juce::AudioProcessorValueTreeState::ButtonAttachment attachment (state(), "seq_clkstrthostsync", button);

    rightClick (button);
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 7u);
    // IDs 3 and 4 are the modes here, so the assigned line has ID 5 instead of the short menu's 3.
    // The entries with ID 0 and no text are the separators.
    const std::vector<std::pair<int, const char*>> expected { { 1, "Midi Learn" }, { 2, "Midi UnLearn" }, { 0, "" },
                                                              { 5, "Assigned CC:  --" }, { 0, "" },
                                                              { 3, "Momentary" }, { 4, "Toggle" } };
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (items[i].id, expected[i].first);
        EXPECT_EQ (items[i].text, expected[i].second);
    }
    EXPECT_FALSE (items[3].enabled);
    EXPECT_FALSE (items[5].ticked);
    EXPECT_TRUE (items[6].ticked);

    // Switched on as a toggle, then made momentary: the choice is recorded and the button goes off.
    button.setToggleState (true, juce::sendNotificationSync);
    // Must be on beforehand, or the 0 expected after the switch would prove nothing.
    ASSERT_EQ (param ("seq_clkstrthostsync"), 1.0f);
    menus.choose (3);
    EXPECT_TRUE (button.isMomentary);
    EXPECT_FALSE (button.getToggleState());
    // The attachment writes the parameter when the button notifies its listeners, so 0 shows that
    // going off was not silent.
    EXPECT_EQ (param ("seq_clkstrthostsync"), 0.0f);
    ASSERT_EQ (panel.stored.size(), 1u);
    EXPECT_EQ (panel.stored[0], std::make_pair (3, true));

    rightClick (button);
    EXPECT_TRUE (menus.items()[5].ticked);
    menus.choose (4);
    EXPECT_FALSE (button.isMomentary);
    EXPECT_EQ (panel.stored.back(), std::make_pair (3, false));

    // Its learn items act on the processor like every learnable control's.
    rightClick (button);
    menus.choose (1);
    EXPECT_TRUE (processor->ccLearnActive.load());
}

TEST_F (LearnControls, MomentaryAndToggleActionWithTheirParameter)
{
    MomentaryButton button;
    editor->addAndMakeVisible (button);
    button.setBounds (0, 0, 30, 20);
    juce::AudioProcessorValueTreeState::ButtonAttachment attachment (state(), "seq_clkstrthostsync", button);

    auto press = [&] {
        HeldButtons held (leftButton);
        button.mouseDown (mouseAt (button, { 5.0f, 5.0f }, leftButton));
    };
    auto release = [&] { button.mouseUp (mouseAt (button, { 5.0f, 5.0f }, {})); };

    // Toggle: flips at each press, and the parameter follows at the press.
    press();
    EXPECT_EQ (param ("seq_clkstrthostsync"), 1.0f);
    release();
    // Only the press flips a toggle; a release that flipped too would bring this back to 0.
    EXPECT_EQ (param ("seq_clkstrthostsync"), 1.0f);
    press();
    EXPECT_EQ (param ("seq_clkstrthostsync"), 0.0f);
    release();

    // Momentary: on exactly while held.
    button.isMomentary = true;
    // The second toggle press left the button off, so this press switches it on.
    press();
    EXPECT_TRUE (button.getToggleState());
    EXPECT_EQ (param ("seq_clkstrthostsync"), 1.0f);
    release();
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (param ("seq_clkstrthostsync"), 0.0f);

    // A press on a momentary button that is already on switches it off at once.
    button.setToggleState (true, juce::sendNotificationSync);
    press();
    EXPECT_FALSE (button.getToggleState());
    // The release must leave it off: flipping the state again would turn it back on.
    release();
    EXPECT_FALSE (button.getToggleState());
}
