/*
 * Tests that a radio selector and the plugin parameter it is attached to follow each other in both
 * directions. The fixture makes a fresh processor for each test, and the tests change parameters
 * through its state tree, then compare the selector's lit button, selected index and hidden
 * slider. Clicks and automation reach the buttons through the message loop, so the tests pump it
 * before they expect a button to change.
 */
#include "../../core/ProcessorTestSupport.h"

#include "RadioSelectorTestSupport.h"

namespace
{
// Three text buttons, as the clock-type selector has.
struct ThreeWay : ZelRadioSelector
{
    ThreeWay() : ZelRadioSelector ("Three")
    {
        for (auto* text : { "a", "b", "c" })
            addTextButton (text, "tip");
    }

    // Gives each button a 20 by 20 cell in one row, so three buttons fill the 60 by 20 bounds set
    // by the tests that click.
    void resized() override
    {
        for (int i = 0; i < getNumButtons(); ++i)
            getButton (i).setBounds (i * 20, 0, 20, 20);
    }
};

// Counts what reaches the parameter, as the host would see it.
struct WriteCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++writes; }
    void parameterGestureChanged (int, bool) override {}
    int writes = 0;
};

class RadioSelector : public ::testing::Test
{
protected:
    void SetUp() override { processor = zqtest::makeProcessor(); }

    juce::AudioProcessorValueTreeState& state() { return processor->getValueTreeState(); }

    float plain (const char* id)
    {
        auto* p = state().getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    void automate (const char* id, float value)
    {
        auto* p = state().getParameter (id);
        // The value comes in the parameter's own units, such as index 2, but the host call takes 0
        // to 1, so it is converted first.
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    static int lit (const ZelRadioSelector& s) { return zqtest::litButton (s); }

    // A click as the mouse makes it (it arrives as a message).
    static void click (juce::Button& b)
    {
        b.triggerClick();
        zqtest::pumpMessages (20);
    }

    // Outlives the selectors, which are locals of the test bodies, so the parameters still exist
    // when a selector lets go of them.
    std::unique_ptr<zqtest::TestProcessor> processor;
};
} // namespace

TEST_F (RadioSelector, BindingLightsTheStoredValueAndTeachesTheButtonsTheId)
{
    // Set before the selector exists, so binding has to read the stored value and cannot rely on a
    // change notice.
    automate ("seq_clktype", 2.0f);
    ThreeWay s;
    ASSERT_EQ (lit (s), -1);

    s.attachParameter (state(), "seq_clktype");

    EXPECT_TRUE (s.isBound());
    EXPECT_EQ (s.getSelectedIndex(), 2);
    EXPECT_EQ (lit (s), 2);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (dynamic_cast<MappableButton&> (s.getButton (i)).getParameterId(), "seq_clktype");
        EXPECT_EQ ((int) s.getButton (i).getProperties()["index"], i);
        EXPECT_EQ (s.getButton (i).getRadioGroupId(), ZelRadioSelector::radioGroupId);
    }
    EXPECT_FALSE (s.getHiddenSlider().getParentComponent() != nullptr);
}

TEST_F (RadioSelector, AClickWritesItsIndexAndTheLitButtonWritesNothing)
{
    ThreeWay s;
    s.setBounds (0, 0, 60, 20);
    s.attachParameter (state(), "seq_clktype");
    WriteCounter counter;
    // Added after binding, so the count holds only what the clicks cause.
    state().getParameter ("seq_clktype")->addListener (&counter);

    click (s.getButton (2));
    EXPECT_EQ (plain ("seq_clktype"), 2.0f);
    EXPECT_EQ (lit (s), 2);
    EXPECT_EQ (counter.writes, 1);

    // A repeated write of 2 would leave the value and the lit button as they are; only the counter
    // can show it.
    click (s.getButton (2));
    EXPECT_EQ (lit (s), 2);
    EXPECT_EQ (counter.writes, 1);

    click (s.getButton (0));
    EXPECT_EQ (plain ("seq_clktype"), 0.0f);
    EXPECT_EQ (counter.writes, 2);

    // The parameter keeps a bare pointer to the counter and outlives it, so the counter must be
    // removed before the test body ends.
    state().getParameter ("seq_clktype")->removeListener (&counter);
}

TEST_F (RadioSelector, AutomationLightsItsButtonAtTheNextTickNotBefore)
{
    ThreeWay s;
    s.attachParameter (state(), "seq_clktype");
    ASSERT_EQ (lit (s), 0);

    automate ("seq_clktype", 1.0f);
    // The slider follows at once; the buttons wait for the tick.
    EXPECT_EQ (s.getHiddenSlider().getValue(), 1.0);
    EXPECT_EQ (lit (s), 0);
    EXPECT_EQ (s.getSelectedIndex(), 0);

    EXPECT_TRUE (zqtest::pumpUntil ([&] { return lit (s) == 1; }));
    EXPECT_EQ (s.getSelectedIndex(), 1);

    // A later change is picked up the same way; between changes no timer runs.
    EXPECT_FALSE (s.isTimerRunning (ZelRadioSelector::tickTimerId));
    automate ("seq_clktype", 2.0f);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return lit (s) == 2; }));
}

TEST_F (RadioSelector, AMissingParameterLeavesTheButtonsSwitchingAmongThemselves)
{
    ThreeWay s;
    s.setBounds (0, 0, 60, 20);
    s.attachParameter (state(), "no_such_parameter");

    EXPECT_FALSE (s.isBound());
    // A failed binding still lights the first button, unlike a selector that was never attached,
    // where none is lit.
    EXPECT_EQ (lit (s), 0);

    click (s.getButton (1));
    EXPECT_EQ (lit (s), 1);
    EXPECT_EQ (s.getSelectedIndex(), 1);
}

TEST_F (RadioSelector, BindingAgainDropsTheEarlierParameter)
{
    ThreeWay s;
    s.attachParameter (state(), "seq_clktype");
    s.attachParameter (state(), "snapshot_snap");

    // If the first attachment were still alive, this would move the slider off 0.
    automate ("seq_clktype", 2.0f);
    EXPECT_EQ (s.getHiddenSlider().getValue(), 0.0);

    automate ("snapshot_snap", 1.0f);
    EXPECT_EQ (s.getHiddenSlider().getValue(), 1.0);
    EXPECT_EQ (dynamic_cast<MappableButton&> (s.getButton (0)).getParameterId(), "snapshot_snap");
}
