/*
 * Checks that a two-thumb slider and the two parameters bound to its ends agree, whichever side a
 * change starts from. Each test gets a new processor and calls attach() itself, so a value set
 * earlier is picked up by binding and a later one arrives as an update. Changes made on the
 * message thread must show in the slider at once; those from another thread arrive only once
 * messages are pumped.
 */
#include "../../core/ProcessorTestSupport.h"
#include "../controls/ControlsTestSupport.h"

#include "gui/modulation/TwoValueSliderAttachment.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
const char* const minId = "mod2_plfo_phrngmin";
const char* const maxId = "mod2_plfo_phrngmax";

struct TwoValueAttachment : ::testing::Test
{
    void SetUp() override { processor = zqtest::makeProcessor(); }

    // Changes from other threads reach the controls by the poll an open editor runs.
    ParameterPoll::WhileEditorOpen pollAsWithAnOpenEditor;

    void TearDown() override
    {
        // The attachment goes first, while the parameters it is bound to still exist. The slider
        // is a plain member and outlives both.
        attachment.reset();
        processor.reset();
    }

    void attach (const char* low = minId, const char* high = maxId)
    {
        attachment = std::make_unique<TwoValueSliderAttachment> (state(), low, high, slider);
    }

    juce::AudioProcessorValueTreeState& state() { return processor->getValueTreeState(); }
    float value (const char* id) { return state().getRawParameterValue (id)->load(); }

    void setFrom (const char* id, float v)
    {
        auto* p = state().getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (v));
    }

    // As a host's automation does, on a thread of its own.
    void setOffMessageThread (const char* id, float v)
    {
        // Joining means the parameter already holds the new value on return, so only its delivery
        // to the slider is still pending.
        std::thread ([&] { setFrom (id, v); }).join();
    }

    std::unique_ptr<zqtest::TestProcessor> processor;
    juce::Slider slider { juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox };
    std::unique_ptr<TwoValueSliderAttachment> attachment;
};
} // namespace

TEST_F (TwoValueAttachment, BoundChangedOffTheMessageThreadLeavesTheOtherBound)
{
    setFrom (minId, 0.25f);
    attach();
    EXPECT_FLOAT_EQ ((float) slider.getMinValue(), 0.25f);

    setOffMessageThread (maxId, 0.9f);
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return slider.getMaxValue() > 0.89; }));
    EXPECT_FLOAT_EQ ((float) slider.getMinValue(), 0.25f);

    // The user's next drag of the other thumb writes the minimum it shows.
    slider.setMaxValue (0.8, juce::sendNotificationSync);
    // A drag writes both thumbs, so a minimum thumb disturbed by the outside change would show up
    // here as a wrong parameter value.
    EXPECT_FLOAT_EQ (value (minId), 0.25f);
    EXPECT_FLOAT_EQ (value (maxId), 0.8f);
}

TEST_F (TwoValueAttachment, MessageThreadChangeKeepsTheOtherPendingUpdate)
{
    attach();
    // Nothing pumps messages between these two writes, so the maximum's update is still waiting
    // when the minimum's reaches the slider directly.
    setOffMessageThread (maxId, 0.7f);
    setFrom (minId, 0.3f); // before the pending update runs
    EXPECT_FLOAT_EQ ((float) slider.getMinValue(), 0.3f);

    ASSERT_TRUE (zqtest::pumpUntil ([&] { return std::abs (slider.getMaxValue() - 0.7) < 1e-4; }));
    EXPECT_FLOAT_EQ ((float) slider.getMinValue(), 0.3f);
    EXPECT_FLOAT_EQ (value (minId), 0.3f);
    EXPECT_FLOAT_EQ (value (maxId), 0.7f);
}

TEST_F (TwoValueAttachment, HostMinimumAboveMaximumPushesTheThumbOnly)
{
    setFrom (maxId, 0.5f);
    attach();
    setFrom (minId, 0.8f);
    EXPECT_FLOAT_EQ ((float) slider.getMinValue(), 0.8f);
    // The slider cannot show a minimum above its maximum, so the upper thumb is pushed from 0.5 to
    // at least 0.8. That push must not be written back, or automating one parameter would change
    // the other.
    EXPECT_GE (slider.getMaxValue(), 0.8);
    EXPECT_FLOAT_EQ (value (maxId), 0.5f);
}

TEST_F (TwoValueAttachment, UserDragsWriteBothAndRightDragsNothing)
{
    attach();
    slider.setMinValue (0.2, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (value (minId), 0.2f);
    EXPECT_FLOAT_EQ (value (maxId), 1.0f);

    {
        // The right button counts as held until the block ends, so both thumb moves in it are
        // right drags.
        zqtest::HeldButtons held (zqtest::rightButton);
        slider.setMinValue (0.4, juce::sendNotificationSync);
        slider.setMaxValue (0.6, juce::sendNotificationSync);
    }
    EXPECT_FLOAT_EQ (value (minId), 0.2f);
    EXPECT_FLOAT_EQ (value (maxId), 1.0f);
}

TEST_F (TwoValueAttachment, SpansFromTheMinimumsStartToTheMaximumsEnd)
{
    // Parameters of different ranges: -1..1 and 0..7 in whole steps.
    attach ("fx_necho_offset", "fx_necho_repeat");
    EXPECT_EQ (slider.getMinimum(), -1.0);
    EXPECT_EQ (slider.getMaximum(), 7.0);
    EXPECT_EQ (slider.getInterval(), 1.0);

    // A missing parameter counts as 0 to 1 and is never written.
    attachment.reset();
    // Declared before its attachment so that it is destroyed after it.
    juce::Slider other { juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox };
    TwoValueSliderAttachment missing (state(), "no_such_min", maxId, other);
    EXPECT_EQ (other.getMinimum(), 0.0);
    other.setMinValue (0.5, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (value (maxId), 1.0f);
}
