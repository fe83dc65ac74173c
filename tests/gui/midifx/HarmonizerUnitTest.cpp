/*
 * Checks the harmonizer panel and its six voices: the texts of their boxes, the parameters they
 * are bound to, restore, reset, power and layout. Each test builds its own UnitsInRack and works
 * the binding from either end, setting a parameter and reading the control, or moving the control
 * and reading the parameter. The panel counts voices from 0 and the parameter ids count from 1, so
 * voices[3] belongs to fx_harm_pshift4.
 */
#include "FxUnitsTestSupport.h"

using zqtest::UnitsInRack;

TEST (HarmonizerUnit, ValueTexts)
{
    // Fractions are cut towards zero, so -7.6 reads -7st. The sign comes from the value before the
    // cut: 0.4 reads +0st, while exactly 0.0 has no sign.
    const std::pair<double, const char*> shifts[] = { { 12.0, "+12st" }, { -7.6, "-7st" }, { 0.0, "0st" },
                                                      { 36.0, "+36st" }, { -36.0, "-36st" }, { 0.4, "+0st" } };
    for (auto [v, text] : shifts)
        EXPECT_EQ (HarmCtrlUnit2::pitchShiftText (v), text) << v;

    // Cut here as well: 0.555 is 55%, not the 56% that rounding would give.
    const std::pair<double, const char*> ratios[] = { { 1.0, "100%" }, { 0.555, "55%" }, { 2.0, "200%" },
                                                      { 0.01, "1%" } };
    for (auto [v, text] : ratios)
        EXPECT_EQ (HarmCtrlUnit2::veloRatioText (v), text) << v;

    // The boxes show them: the texts are set after the attachments.
    UnitsInRack r;
    auto& voice = r.harmonizer.voices[3];
    r.h.setParameter ("fx_harm_pshift4", -12.0f);
    EXPECT_EQ (voice.pitchShift.valueBox.getTextFromValue (voice.pitchShift.valueBox.getValue()), "-12st");
    // The ratio was not touched, so this is its default of 1.0.
    EXPECT_EQ (voice.veloRatio.valueBox.getTextFromValue (voice.veloRatio.valueBox.getValue()), "100%");
}

TEST (HarmonizerUnit, EachVoiceBindsItsOwnParameters)
{
    UnitsInRack r;

    for (int i = 0; i < 6; ++i)
    {
        auto& voice = r.harmonizer.voices[(size_t) i];
        const juce::String n (i + 1);
        EXPECT_EQ (voice.indexLabel.getText(), n + ":");
        // Ten ids per voice, and the order counts: the value, both depths, then both sources,
        // first for the pitch shift and then for the velocity.
        juce::StringArray ids;
        for (const juce::String value : { "fx_harm_pshift", "fx_harm_vel" })
            for (const juce::String suffix : { "", "_moddep1", "_moddep2", "_modsrc1", "_modsrc2" })
                ids.add (value + n + suffix);
        EXPECT_EQ (voice.getParameterIds(), ids);

        // The numbers differ from voice to voice (1 and 5 for the first, 6 and 10 for the last),
        // so a voice bound to a neighbour's parameter fails. The synchronous notification lets the
        // parameter be read straight away.
        voice.pitchShift.valueBox.setValue (i + 1, juce::sendNotificationSync);
        voice.veloRatio.slots[1].setSource (i + 5);
        EXPECT_EQ (r.h.parameter ("fx_harm_pshift" + n), (float) (i + 1));
        EXPECT_EQ (r.h.parameter ("fx_harm_vel" + n + "_modsrc2"), (float) (i + 5));
    }

    // The other direction, from parameter to box.
    r.h.setParameter ("fx_harm_vel6", 1.5f);
    EXPECT_FLOAT_EQ ((float) r.harmonizer.voices[5].veloRatio.valueBox.getValue(), 1.5f);
}

TEST (HarmonizerUnit, PartialRestoreChangesOnlyWhatTheTreeHolds)
{
    UnitsInRack r;
    auto& unit = r.harmonizer;

    // Each voice gets a shift of its own, so a restore that writes to the wrong voice shows up
    // below.
    for (int v = 1; v <= 6; ++v)
        r.h.setParameter ("fx_harm_pshift" + juce::String (v), (float) v);
    r.h.setParameter ("fx_harm_vel2", 0.5f);
    r.h.setParameter ("fx_harm_vel2_modsrc1", 4.0f);

    const auto tree = zqtest::treeOf ("MidiFX_Harmonizer", { { "fx_harm_pshift3", "-9" } });
    unit.restoreState (tree);

    for (int v = 1; v <= 6; ++v)
        EXPECT_EQ (r.h.parameter ("fx_harm_pshift" + juce::String (v)), v == 3 ? -9.0f : (float) v) << v;
    EXPECT_EQ (r.h.parameter ("fx_harm_vel2"), 0.5f);
    EXPECT_EQ (r.h.parameter ("fx_harm_vel2_modsrc1"), 4.0f);
    // The tree has no power property, so the unit stays on.
    EXPECT_TRUE (unit.isPowerOn());

    // Slots of a box take their depth whether or not a source is set yet.
    const auto slots = zqtest::treeOf ("MidiFX_Harmonizer", {
        { "fx_harm_vel5_moddep2", "0.75" },
        { "fx_harm_vel5_modsrc2", "11" },
    });
    unit.restoreState (slots);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_harm_vel5_moddep2"), 0.75f);
    EXPECT_EQ (r.h.parameter ("fx_harm_vel5_modsrc2"), 11.0f);
}

TEST (HarmonizerUnit, InitializeAndPower)
{
    UnitsInRack r;
    auto& unit = r.harmonizer;
    // Values away from their defaults, in the first and the last voice, so that the reset has
    // something to undo.
    r.h.setParameter ("fx_harm_pshift1", 7.0f);
    r.h.setParameter ("fx_harm_pshift1_modsrc1", 2.0f);
    r.h.setParameter ("fx_harm_pshift1_moddep1", 0.3f);
    r.h.setParameter ("fx_harm_vel6", 0.2f);
    r.h.setParameter ("fx_harm_vel6_modsrc2", 9.0f);
    unit.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    unit.powerButton.setToggleState (false, juce::sendNotificationSync);

    // Off: no voice takes input; nothing is dimmed.
    for (auto& voice : unit.voices)
    {
        EXPECT_FALSE (voice.pitchShift.valueBox.isEnabled());
        EXPECT_FALSE (voice.veloRatio.slots[0].depthKnob.isEnabled());
        EXPECT_FLOAT_EQ (voice.getAlpha(), 1.0f);
    }
    EXPECT_EQ (r.h.parameter ("fx_harm_onoff"), 0.0f);

    unit.resetToDefaults();

    for (int v = 1; v <= 6; ++v)
    {
        const juce::String n (v);
        EXPECT_EQ (r.h.parameter ("fx_harm_pshift" + n), 0.0f);
        // A ratio's neutral value is 1.0; shifts, sources and depths go back to 0.
        EXPECT_EQ (r.h.parameter ("fx_harm_vel" + n), 1.0f);
        for (const char* slot : { "_modsrc1", "_modsrc2", "_moddep1", "_moddep2" })
        {
            EXPECT_EQ (r.h.parameter ("fx_harm_pshift" + n + slot), 0.0f);
            EXPECT_EQ (r.h.parameter ("fx_harm_vel" + n + slot), 0.0f);
        }
    }

    // The reset also opens the minimised unit and switches it on again.
    EXPECT_FALSE (unit.isMinimised());
    EXPECT_EQ (r.h.parameter ("fx_harm_onoff"), 1.0f);
    EXPECT_TRUE (unit.voices[0].pitchShift.valueBox.isEnabled());
    EXPECT_EQ (unit.voices[0].pitchShift.valueBox.getTextFromValue (0.0), "0st");
}

TEST (HarmonizerUnit, VoicesStackEvenlyInTheBody)
{
    UnitsInRack r;
    auto& unit = r.harmonizer;
    const int h = unit.voices[0].getHeight();
    // Without a real height the checks for equal heights and containment could pass on empty
    // strips.
    ASSERT_GT (h, 10);

    for (size_t i = 0; i < unit.voices.size(); ++i)
    {
        const auto b = unit.voices[i].getBounds();
        EXPECT_TRUE (unit.bodyArea.contains (b)) << b.toString();
        EXPECT_EQ (b.getHeight(), h);
        if (i > 0)
        {
            // The gap is 2.6% of the unit's height, cut to whole pixels but at least one: a height
            // of 200 gives 5.2, so 5, and a height of 30 gives 0.78, so 1.
            EXPECT_EQ (b.getY() - unit.voices[i - 1].getBottom(), juce::jmax (1, (int) (0.026f * (float) unit.getHeight())));
        }
    }

    // In a strip: number, "P", the shift, "V", the ratio, left to right.
    auto& v = unit.voices[0];
    EXPECT_LE (v.indexLabel.getRight(), v.pitchLabel.getX());
    EXPECT_EQ (v.pitchLabel.getRight(), v.pitchShift.getX());
    EXPECT_LE (v.pitchShift.getRight(), v.veloLabel.getX());
    EXPECT_EQ (v.veloLabel.getRight(), v.veloRatio.getX());
    EXPECT_LE (v.veloRatio.getRight(), v.getWidth());
}
