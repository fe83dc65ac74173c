/*
 * Drives the chance unit's parameters through r.h and reads the panel through r.chance, and clicks
 * the panel's keys to see the parameters follow. Every test builds its own rack, so no state
 * carries over between them. Parameter writes are expected to show in the controls by the next
 * line, whereas a key click needs the message loop pumped first. Restore and reset are judged
 * mainly by the parameters they leave behind.
 */
#include "FxUnitsTestSupport.h"

using zqtest::UnitsInRack;

TEST (NoteChanceUnit, ValueTexts)
{
    // 0.999 is 99.9 percent and must read 99%, so the fraction is cut off and 100% stays reserved
    // for a full chance.
    const std::pair<double, const char*> chances[] = { { 0.5, "50%" }, { 0.999, "99%" }, { 1.0, "100%" }, { 0.0, "0%" } };
    for (auto [v, text] : chances)
        EXPECT_EQ (ZelMidiFX_TrigChance::chanceText (v), text) << v;

    // On the 0 to 127 scale 0.5 is 63.5 and must read 63, but 0.99999 is 126.999 and must read
    // 127. Plain rounding would fail the first of these and plain truncation the second.
    const std::pair<double, const char*> limits[] = { { 1.0, "127" }, { 0.5, "63" }, { 0.0, "0" }, { 0.99999, "127" } };
    for (auto [v, text] : limits)
        EXPECT_EQ (ZelMidiFX_TrigChance::rangeText (v), text) << v;

    UnitsInRack r;
    r.h.setParameter ("fx_chance_tarlo", 0.5f);
    auto& lo = r.chance.rangeBoxes[1].valueBox;
    EXPECT_EQ (lo.getTextFromValue (lo.getValue()), "63");
    auto& chance = r.chance.chanceBox.valueBox;
    EXPECT_EQ (chance.getTextFromValue (chance.getValue()), "100%");
}

TEST (NoteChanceUnit, KeysBindTheirTargetKeys)
{
    UnitsInRack r;
    auto& picker = r.chance.keyPicker;
    // Parameter numbers are the semitone plus one, so the white keys 0, 2, 4, 5, 7, 9, 11 become
    // these ids.
    const int whiteIds[] = { 1, 3, 5, 6, 8, 10, 12 };
    const int blackIds[] = { 2, 4, 7, 9, 11 };

    // A failed ASSERT in here only leaves the lambda, so the loops below still go on to the next
    // key.
    auto check = [&] (MidiKeyButton& key, int n)
    {
        const auto id = "fx_chance_tarkey" + juce::String (n);
        EXPECT_EQ (key.semitone, n - 1);
        ASSERT_TRUE (key.getToggleState());
        // triggerClick posts the click as a message, so the parameter changes only once the loop
        // is pumped.
        key.triggerClick();
        ASSERT_TRUE (zqtest::pumpUntil ([&] { return r.h.parameter (id) == 0.0f; })) << id;
        r.h.setParameter (id, 1.0f);
        EXPECT_TRUE (key.getToggleState()) << id;
    };

    for (int i = 0; i < 7; ++i)
        check (*picker.whiteKeys[(size_t) i], whiteIds[i]);
    for (int j = 0; j < 5; ++j)
        check (*picker.blackKeys[(size_t) j], blackIds[j]);

    // Black keys lie over the white keys they follow.
    EXPECT_GT (picker.blackKeys[0]->getX(), picker.whiteKeys[0]->getX());
    EXPECT_LT (picker.blackKeys[0]->getX(), picker.whiteKeys[1]->getX());
    // Later children are painted on top and get the mouse first, so the last white key must come
    // before the first black one.
    EXPECT_LT (picker.getIndexOfChildComponent (picker.whiteKeys[6].get()),
               picker.getIndexOfChildComponent (picker.blackKeys[0].get()));
}

TEST (NoteChanceUnit, RestoreAndInitialize)
{
    UnitsInRack r;
    auto& unit = r.chance;

    // Hi below Lo is taken as it is.
    const auto preset = zqtest::treeOf ("MidiFX_Chance", {
        { "fx_chance_ch", "0.3" },
        { "fx_chance_tarhi", "0.2" },
        { "fx_chance_tarlo", "0.6" },
        { "fx_chance_ch_modsrc2", "8" },
        { "fx_chance_ch_moddep2", "-0.5" },
        { "fx_chance_tarkey1", "0" },
        { "fx_chance_tarkey2", "0.5" },
        { "fx_chance_tarkey3", "0.6" },
    });
    unit.restoreState (preset);

    EXPECT_FLOAT_EQ (r.h.parameter ("fx_chance_ch"), 0.3f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_chance_tarhi"), 0.2f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_chance_tarlo"), 0.6f);
    EXPECT_EQ (r.h.parameter ("fx_chance_ch_modsrc2"), 8.0f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_chance_ch_moddep2"), -0.5f);
    EXPECT_EQ (r.h.parameter ("fx_chance_tarkey1"), 0.0f);
    // A key turns on only above one half: 0.5 gives off, 0.6 gives on.
    EXPECT_EQ (r.h.parameter ("fx_chance_tarkey2"), 0.0f);
    EXPECT_EQ (r.h.parameter ("fx_chance_tarkey3"), 1.0f);
    EXPECT_FALSE (unit.keyPicker.keyOf (0).getToggleState());

    // Keys a preset does not name stay as they are.
    r.h.setParameter ("fx_chance_tarkey12", 0.0f);
    unit.restoreState (juce::ValueTree ("MidiFX_Chance"));
    EXPECT_EQ (r.h.parameter ("fx_chance_tarkey12"), 0.0f);
    EXPECT_EQ (r.h.parameter ("fx_chance_tarkey1"), 0.0f);

    unit.resetToDefaults();
    EXPECT_EQ (r.h.parameter ("fx_chance_ch"), 1.0f);
    EXPECT_EQ (r.h.parameter ("fx_chance_tarhi"), 1.0f);
    EXPECT_EQ (r.h.parameter ("fx_chance_tarlo"), 0.0f);
    EXPECT_EQ (r.h.parameter ("fx_chance_ch_modsrc2"), 0.0f);
    EXPECT_EQ (r.h.parameter ("fx_chance_ch_moddep2"), 0.0f);
    // Keys 1, 2 and 12 are off at this point, so the loop sees real changes.
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ (r.h.parameter ("fx_chance_tarkey" + juce::String (n)), 1.0f) << n;
}

TEST (NoteChanceUnit, PowerDisablesTheControlsAndDimsTheKeys)
{
    UnitsInRack r;
    auto& unit = r.chance;
    r.h.setParameter ("fx_chance_onoff", 0.0f);

    EXPECT_FALSE (unit.chanceBox.isEnabled());
    EXPECT_FALSE (unit.rangeBoxes[0].isEnabled());
    EXPECT_FALSE (unit.rangeBoxes[1].isEnabled());
    EXPECT_FALSE (unit.keyPicker.isEnabled());
    // JUCE keeps alpha in 8 bits, so 0.35 comes back as 89/255, about 0.349.
    EXPECT_NEAR (unit.keyPicker.getAlpha(), 0.35f, 0.005f);
    EXPECT_FLOAT_EQ (unit.chanceBox.getAlpha(), 1.0f);
    EXPECT_TRUE (unit.chanceLabel.isEnabled());

    r.h.setParameter ("fx_chance_onoff", 1.0f);
    EXPECT_TRUE (unit.keyPicker.isEnabled());
    EXPECT_FLOAT_EQ (unit.keyPicker.getAlpha(), 1.0f);
}

TEST (NoteChanceUnit, LayoutStacksChanceRangeAndKeys)
{
    UnitsInRack r;
    auto& unit = r.chance;

    const juce::Array<juce::Component*> parts { &unit.chanceBox, &unit.rangeBoxes[0], &unit.rangeBoxes[1],
                                                &unit.keyPicker, &unit.targetKeysLabel, &unit.rangeLabel };
    for (auto* c : parts)
    {
        EXPECT_TRUE (unit.bodyArea.contains (c->getBounds())) << c->getBounds().toString();
        EXPECT_FALSE (c->getBounds().isEmpty());
    }

    // getBottom is one past the last row: LT asks for a gap of at least one pixel, LE lets the
    // parts touch.
    EXPECT_LT (unit.chanceBox.getBottom(), unit.rangeLabel.getY());
    EXPECT_LE (unit.rangeLabel.getBottom(), unit.rangeBoxes[0].getY());
    EXPECT_LT (unit.rangeBoxes[0].getBottom(), unit.rangeBoxes[1].getY());
    EXPECT_LT (unit.rangeBoxes[1].getBottom(), unit.targetKeysLabel.getY());
    EXPECT_LE (unit.targetKeysLabel.getBottom(), unit.keyPicker.getY());
    EXPECT_EQ (unit.rangeLabels[0].getY(), unit.rangeBoxes[0].getY());
}
