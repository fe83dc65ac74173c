/*
 * Checks the clock panel inside the editor: knob and channel texts, the two momentary buttons and
 * the layout. Tests set parameters through the editor helper and expect the controls to follow at
 * once, without pumping messages; input on a control must reach its parameter just as directly.
 * One test uses a panel bound to no parameters.
 */
#include "CtrlStripTestSupport.h"

#include "../controls/ControlsTestSupport.h"

using R = juce::Rectangle<int>;

namespace
{
class ClockPanel : public zqtest::CtrlStripFixture
{
protected:
    juce::String knobText() { return clock().clockKnob.getTextFromValue (clock().clockKnob.getValue()); }
};
} // namespace

TEST_F (ClockPanel, ClockAndChannelTexts)
{
    EXPECT_EQ (knobText(), "1/16"); // the default 7
    for (auto [value, text] : { std::pair { 0.0f, "8/1" }, { 9.0f, "1/64" }, { 4.0f, "1/2" } })
    {
        h->setParameter ("seq_clock", value);
        EXPECT_EQ (knobText(), juce::String (text));
    }
    EXPECT_EQ (clock().clockKnob.paramId, "seq_clock");

    auto& box = clock().channelBox;
    EXPECT_EQ (box.getNumItems(), 16);
    EXPECT_EQ (box.getText(), "CH 1");
    h->setParameter ("seq_midich", 15.0f);
    EXPECT_EQ (box.getText(), "CH 16");
    // Indices and parameter values both count from 0, so 4 selects the fifth channel.
    box.setSelectedItemIndex (4, juce::sendNotificationSync);
    EXPECT_EQ (parameter ("seq_midich"), 4.0f);
}

TEST_F (ClockPanel, UnboundKnobClampsItsText)
{
    ClockSetPanel loose;
    // Wider than 0 to 9, so that 12 and -2 reach the text function and must give the texts of 9
    // and 0.
    loose.clockKnob.setRange (-5.0, 20.0);
    for (auto [value, text] : { std::pair { 12.0, "1/64" }, { -2.0, "8/1" }, { 3.0, "1/1" } })
        EXPECT_EQ (loose.clockKnob.getTextFromValue (value), juce::String (text));
}

// Re-Start and Re-Sync read 1 only while held; a right press changes nothing.
TEST_F (ClockPanel, MomentaryButtonsHoldTheirParameterWhilePressed)
{
    const struct
    {
        int button;
        const char* parameterId;
    } cases[] = { { 0, "seq_restart" }, { 1, "seq_resync" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.parameterId);
        auto& b = clock().reButtons[(size_t) c.button];
        EXPECT_EQ (b.getParamId(), c.parameterId);
        const auto at = b.getLocalBounds().getCentre().toFloat();

        {
            // Ends before mouseUp, so the release is handled with no button held.
            const zqtest::HeldButtons left (zqtest::leftButton);
            b.mouseDown (zqtest::mouseAt (b, at, zqtest::leftButton));
            EXPECT_EQ (parameter (c.parameterId), 1.0f);
        }
        b.mouseUp (zqtest::mouseAt (b, at, {}));
        EXPECT_EQ (parameter (c.parameterId), 0.0f);

        {
            // In place before the press, so that it catches the menu the press opens.
            const zqtest::MenuCapture menus;
            const zqtest::HeldButtons right (zqtest::rightButton);
            b.mouseDown (zqtest::mouseAt (b, at, zqtest::rightButton));
            EXPECT_TRUE (menus.opened()) << "the learn menu";
        }
        EXPECT_EQ (parameter (c.parameterId), 0.0f);
    }
}

TEST_F (ClockPanel, LayoutAtTheEditorsSize)
{
    auto& c = clock();
    // The positions below hold only for this panel size, so a different one stops the test here.
    ASSERT_EQ (c.getBounds(), R (9, 354, 173, 54));
    // m 1, Hi 52, Wi 171; T 27, L 25; pT 3, pL 3; yT 4, hT 20; yL 31, hL 19.
    EXPECT_EQ (c.clockLabel.getBounds(), R (1, 5, 43, 18));
    EXPECT_EQ (c.clockKnob.getBounds(), R (50, 4, 59, 20));  // K 65, gap 6
    // The knob ends at 109 and the gap of 6 leads to 115; the width of 57 then reaches 172, where
    // the channel box also ends.
    EXPECT_EQ (c.clockType.getBounds(), R (115, 4, 57, 20)); // R - K 63, gap 6
    // The lower row starts at 1 + 27 + 3 = 31, and its height is 25 less 3 above and below.
    EXPECT_EQ (c.channelBox.getBounds(), R (134, 31, 38, 19)); // C 47, gap 9
    EXPECT_EQ (c.reButtons[0].getBounds(), R (1, 31, 58, 19)); // F 122, b 58
    // Two buttons of 58 and a gap of 6 fill the 122: 1 + 58 + 6 = 65.
    EXPECT_EQ (c.reButtons[1].getBounds(), R (65, 31, 58, 19));
}
