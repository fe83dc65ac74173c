// The MPE envelope page: its bound controls, Sync switching the speed
// control, the edit buttons and the layout of its strip.

#include "MpeTestSupport.h"

#include "modulation/ModEngineBase.h"

#include <cmath>

using namespace zqtest;

TEST (MpePanel, SyncShowsTheMenuOrTheKnobHoweverItIsSet)
{
    OpenModWindow w;
    w.window().showUnit (1);
    w.h.setParameter ("mod_unit2_type", 3.0f);
    auto& p = w.mpe (1);
    // Returns the menu's state first and the knob's second, so one comparison shows that exactly
    // one of them is visible.
    auto shown = [&] { return std::make_pair (p.loopSpeedBox.isVisible(), p.loopSpeedSlider.isVisible()); };

    EXPECT_EQ (shown(), std::make_pair (false, true));

    p.syncButton.triggerClick();
    // A triggered click is handled later through a message, so the test waits for the parameter
    // before it looks at the controls.
    EXPECT_TRUE (pumpUntil ([&] { return w.h.parameter ("mod2_mpenv_sync") == 1.0f; }));
    EXPECT_EQ (shown(), std::make_pair (true, false));

    // Host automation and state loads come through the attachment.
    w.h.setParameter ("mod2_mpenv_sync", 0.0f);
    // The attachment updates the button on the message thread, which needs the pump.
    pumpMessages (10);
    EXPECT_EQ (shown(), std::make_pair (false, true));
}

TEST (MpePanel, SyncedRateItemsAndBoundControls)
{
    OpenModWindow w;
    auto& p = w.mpe (0);
    // One item for each value from 0 to 27.
    EXPECT_EQ (p.loopSpeedBox.getNumItems(), 28);
    EXPECT_EQ (p.loopSpeedBox.getText(), "1/4") << "default 12";

    w.h.setParameter ("mod1_mpenv_srate", 27.0f);
    pumpMessages (10);
    EXPECT_EQ (p.loopSpeedBox.getText(), "16/1") << "the engine plays sixteen bars for 27, as for 26";

    w.h.setParameter ("mod1_mpenv_frate", 0.8f);
    pumpMessages (10);
    EXPECT_NEAR (p.loopSpeedSlider.getValue(), 0.8, 1.0e-6);
}

// Each synced-rate value's item names the note length the engine plays for it.
TEST (MpePanel, EverySyncedRateItemNamesTheEnginesNoteValue)
{
    OpenModWindow w;
    auto& p = w.mpe (0);

    // "a/b", with D for dotted and T for triplet, at 120 bpm.
    auto hertzOf = [] (const juce::String& text)
    {
        // Gives the length in bars: 1/4 is 0.25. A letter after the second number is ignored by
        // the conversion and handled below.
        double bars = text.upToFirstOccurrenceOf ("/", false, false).getDoubleValue()
                      / text.fromFirstOccurrenceOf ("/", false, false).getDoubleValue();
        if (text.endsWith ("D"))
            bars *= 1.5;
        else if (text.endsWith ("T"))
            bars *= 2.0 / 3.0;
        // At 120 beats per minute and four beats to a bar, half a bar passes each second. 1/4
        // gives 0.5 / 0.25 = 2 Hz, and 1/8T gives 0.5 / 0.0833 = 6 Hz.
        return 120.0 / 240.0 / bars;
    };

    for (int value = 0; value <= 27; ++value)
    {
        w.h.setParameter ("mod1_mpenv_srate", (float) value);
        pumpMessages (5);
        const auto text = p.loopSpeedBox.getText();
        // The engine takes the value scaled to 0..1 and reversed: 0 becomes 1, 12 becomes about
        // 0.556 and 27 becomes 0. The sign of the rate is dropped, because the text gives a length
        // alone.
        const double engineHz = std::abs (ZelMod2_EngineBase<float>::rateFromSyncValue (1.0f - (float) value / 27.0f, 120.0f));
        // The tolerance grows with the rate, so slow rates are judged as strictly as fast ones. At
        // 2 Hz it is 0.0002.
        EXPECT_NEAR (hertzOf (text), engineHz, engineHz * 1.0e-4) << value << " reads " << text;
        // Hosts name the same note value.
        EXPECT_EQ (w.h.processor().getValueTreeState().getParameter ("mod1_mpenv_srate")->getCurrentValueAsText(), text)
            << value;
    }
}

TEST (MpePanel, ControlNamesAndIds)
{
    OpenModWindow w;
    auto& p = w.mpe (3);
    juce::StringArray ids;
    for (auto& b : p.editButtons)
        ids.add (b.getComponentID() + "=" + b.getButtonText());
    // The order matters too, because other tests pick these buttons by index: 0 randomises, 1
    // clears, 2 and 3 shift left and right.
    EXPECT_EQ (ids, juce::StringArray ({ "rnd=R", "rst=C", "left=<", "right=>" }));
    EXPECT_EQ (p.syncButton.getComponentID(), "sync");
    EXPECT_EQ (p.loopSpeedBox.getName(), "Loop Speed");
    EXPECT_EQ (p.loopSpeedSlider.getName(), "loopSpdHz");
    EXPECT_EQ (p.presetBar.previousButton.getComponentID(), "<");
    EXPECT_EQ (p.presetBar.presetButton.getComponentID(), "preset");
    EXPECT_EQ (p.presetBar.nextButton.getComponentID(), ">");
    EXPECT_EQ (p.presetBar.presetButton.getButtonText(), "Preset");
    EXPECT_EQ (p.envPanel.editHint.getText(), "break point -> curve point -> delete point = right click on it");
}

TEST (MpePanel, ClearLeavesOnePointNamedInit)
{
    OpenModWindow w;
    w.h.setParameter ("mod_unit1_type", 3.0f);
    auto& p = w.mpe (0);
    p.editButtons[0].triggerClick();
    // A random envelope has at least two break points and one curve point, so three points show
    // that the click has been handled.
    EXPECT_TRUE (pumpUntil ([&] { return p.envPanel.pointsField.points.size() >= 3; }));

    p.editButtons[1].triggerClick();
    // The click is handled later, so the points are compared once the new name has appeared.
    EXPECT_TRUE (pumpUntil ([&] { return p.presetBar.presetButton.getButtonText() == "init*"; }));
    EXPECT_EQ (p.envPanel.pointsField.getPointList(), MpeEnvelopePoints::PointList { MpeEnvelopePoints::defaultPoint() });
}

TEST (MpePanel, StripLayoutAt1000By500)
{
    OpenModWindow w;
    auto& p = w.mpe (0);
    // Setting the bounds lays the page out at once, so no pump is needed before the checks.
    p.setBounds (0, 0, 1000, 500);

    EXPECT_EQ (p.envPanel.getBounds(), juce::Rectangle<int> (0, 15, 1000, 408));
    EXPECT_EQ (p.editButtons[0].getBounds(), juce::Rectangle<int> (751, 440, 57, 43));
    // The four buttons touch one another, ending at 979 and leaving 21 pixels to the right edge.
    EXPECT_EQ (p.editButtons[3].getBounds().getRight(), 751 + 4 * 57);
    // The two share one place, since Sync shows one of them at a time.
    EXPECT_EQ (p.loopSpeedBox.getBounds(), p.loopSpeedSlider.getBounds());
    EXPECT_EQ (p.loopSpeedSlider.getX(), p.speedLabel.getRight() + 16);
    EXPECT_EQ (p.syncButton.getX(), p.loopSpeedSlider.getRight() + 15);
    // With the next line, this keeps Sync, the preset bar and the edit buttons from overlapping.
    EXPECT_LT (p.syncButton.getRight(), p.presetBar.getX());
    EXPECT_LT (p.presetBar.getRight(), p.editButtons[0].getX());
}

TEST (MpePanel, PositionBarFollowsThePublishedPosition)
{
    OpenModWindow w;
    auto& bar = w.mpe (2).envPanel.positionBar;
    auto& published = w.mpeData (2).scanPosition;

    struct Case { double published; float shown; };
    // A position past the end is held at 1. Not a number becomes 0, which keeps it out of the
    // drawing.
    const Case cases[] = { { 0.25, 0.25f }, { 0.999, 0.999f }, { 1.5, 1.0f }, { std::nan (""), 0.0f } };

    for (const auto& c : cases)
    {
        // The order matters: a value is published, then delivered, and only then can the bar read
        // it. All of it is done by hand, without a playing engine.
        published.publish (c.published);
        published.deliver();
        bar.readPosition();
        EXPECT_FLOAT_EQ (bar.position, c.shown) << c.published;
    }
}
