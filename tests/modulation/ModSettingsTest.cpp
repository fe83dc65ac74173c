/*
 * Checks how the modulation settings objects turn parameter IDs and raw values into stored fields
 * and change flags. UnitSettings holds one unit's objects with the shared ones and offers each
 * change to them in turn until one takes it. A table of cases pairs an ID and value with a
 * function that reads the field back and, where one is expected, the flag it must raise. Further
 * tests cover the ID lists, the state before any parameter arrives, and the two-step hand-over of
 * published values.
 */
#include <gtest/gtest.h>

#include "modulation/ModLfoData.h"
#include "modulation/ModMacroData.h"
#include "modulation/ModMpeData.h"
#include "modulation/ModProbLfoData.h"
#include "modulation/ModSahData.h"
#include "modulation/ModStepLfoData.h"
#include "modulation/ModUnitData.h"

#include <functional>
#include <limits>

namespace
{
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Lets switches share the float-returning readers of the case table.
float b (bool v) { return v ? 1.0f : 0.0f; }

// The settings objects of one unit plus the shared unit and macro objects,
// with their ID lists built as the processor builds them.
struct UnitSettings
{
    ModLfoData lfo;
    ModProbLfoData plfo;
    ModStepLfoData slfo;
    ModMpeData mpe;
    ModSahData sah;
    ModUnitData units;
    ModMacroData macros;

    explicit UnitSettings (int unitIndex)
    {
        // The lists have to exist before anything is delivered, because changes are recognised by
        // ID. The index counts from 0 while the IDs count from 1, so index 2 answers to
        // "mod3_...". The unit and macro objects take no index: their IDs carry the number of the
        // unit or macro themselves.
        lfo.initParameterIds (unitIndex);
        plfo.initParameterIds (unitIndex);
        slfo.initParameterIds (unitIndex);
        mpe.initParameterIds (unitIndex);
        sah.initParameterIds (unitIndex);
        units.initParameterIds();
        macros.initParameterIds();
    }

    // The pointers refer to members of this object, so they must not outlive it.
    std::vector<ParameterReceiver*> all() { return { &lfo, &plfo, &slfo, &mpe, &sah, &macros, &units }; }

    bool deliver (const juce::String& id, float value)
    {
        // Stops at the first object that takes the change. False means that none of the seven
        // knows the ID, which the tests use to check that foreign IDs are refused.
        for (auto* r : all())
            if (r->handleParameterChange (id, value))
                return true;
        return false;
    }

    // Clears every change flag, as the engines do once they have taken a change.
    void takeAllChanges()
    {
        for (auto* f : flags())
            f->store (false);
    }

    std::vector<std::atomic<bool>*> flags()
    {
        // All eight change flags that the table test watches. A flag left out of this list would
        // go unchecked there and would also not be cleared by takeAllChanges().
        return { &plfo.rateChanged, &plfo.rateRangeChanged, &plfo.phaseRangeChanged, &plfo.probabilitiesChanged,
                 &slfo.speedChanged, &slfo.stepRatesChanged, &sah.sourceRateChanged, &sah.destinationRateChanged };
    }
};

using Reader = std::function<float (UnitSettings&)>;
using Flag = std::function<std::atomic<bool>* (UnitSettings&)>;

// One row of the table. The field and the flag are given as functions of a UnitSettings, not as
// pointers, because each row is tried on a fresh object that does not exist yet when the table is
// built.
struct Case
{
    const char* id; // unit 3's
    float value;
    Reader read;
    float expected;
    // Left null for parameters that must raise no flag at all; the test then expects every watched
    // flag to stay false.
    Flag raises = nullptr;
};

std::vector<Case> cases()
{
    // Named once here so the rows below can share them. Each returns the address of a flag inside
    // the object passed in, which the test compares with the addresses from flags().
    auto rateChanged = [] (UnitSettings& s) { return &s.plfo.rateChanged; };
    auto rateRange = [] (UnitSettings& s) { return &s.plfo.rateRangeChanged; };
    auto phaseRange = [] (UnitSettings& s) { return &s.plfo.phaseRangeChanged; };
    auto probs = [] (UnitSettings& s) { return &s.plfo.probabilitiesChanged; };
    auto speedChanged = [] (UnitSettings& s) { return &s.slfo.speedChanged; };
    auto stepRates = [] (UnitSettings& s) { return &s.slfo.stepRatesChanged; };
    auto srcRate = [] (UnitSettings& s) { return &s.sah.sourceRateChanged; };
    auto dstRate = [] (UnitSettings& s) { return &s.sah.destinationRateChanged; };

    // Whole-number fields drop the fraction and are clamped: wave 6.9 is stored as 6 and 9 as 7,
    // speed 30 as 24, a source wave of -1 as 0, and NaN as 0. Switches differ in their threshold:
    // the LFO's sync is on at 0.2, while the phase range stays off at 0.5. The offset is stored as
    // 2 * value - 1. The mode-two rate has two straight parts meeting at 1: 0.25 gives 0.1 + 0.25
    // * 1.8 = 0.55, and 0.75 gives 1 + 0.25 * 38 = 10.5.
    return {
        // LFO
        { "mod3_lfo_wave", 6.9f, [] (auto& s) { return (float) s.lfo.wave; }, 6.0f },
        { "mod3_lfo_wave", 9.0f, [] (auto& s) { return (float) s.lfo.wave; }, 7.0f },
        { "mod3_lfo_rate", 0.3f, [] (auto& s) { return s.lfo.rate.load(); }, 0.3f },
        { "mod3_lfo_sync", 0.2f, [] (auto& s) { return b (s.lfo.sync); }, 1.0f },   // value > 0
        { "mod3_lfo_ph", 1.0f, [] (auto& s) { return s.lfo.phase.load(); }, 1.0f },
        { "mod3_lfo_inv", 1.0f, [] (auto& s) { return b (s.lfo.invert); }, 1.0f },
        { "mod3_lfo_offst", 0.5f, [] (auto& s) { return s.lfo.offset.load(); }, 0.0f },
        { "mod3_lfo_offst", 0.0f, [] (auto& s) { return s.lfo.offset.load(); }, -1.0f },
        { "mod3_lfo_offst", 1.0f, [] (auto& s) { return s.lfo.offset.load(); }, 1.0f },
        { "mod3_lfo_jit", 0.4f, [] (auto& s) { return s.lfo.jitter.load(); }, 0.4f },
        { "mod3_lfo_squ", 1.0f, [] (auto& s) { return b (s.lfo.square); }, 1.0f },
        { "mod3_lfo_sat", 1.0f, [] (auto& s) { return b (s.lfo.saturate); }, 1.0f },
        { "mod3_lfo_wid", 1.0f, [] (auto& s) { return s.lfo.width.load(); }, 1.0f },
        { "mod3_lfo_smth", 0.6f, [] (auto& s) { return s.lfo.smoothing.load(); }, 0.6f },

        // probability LFO
        { "mod3_plfo_wp1", 0.004f, [] (auto& s) { return s.plfo.probability[0].load(); }, 0.004f, probs },
        { "mod3_plfo_wp8", 1.0f, [] (auto& s) { return s.plfo.probability[7].load(); }, 1.0f, probs },
        { "mod3_plfo_raterngonoff", 1.0f, [] (auto& s) { return b (s.plfo.rateRangeOn); }, 1.0f, rateRange },
        { "mod3_plfo_raterngmin", 0.2f, [] (auto& s) { return s.plfo.rateRangeMin.load(); }, 0.2f, rateRange },
        { "mod3_plfo_raterngmax", 0.8f, [] (auto& s) { return s.plfo.rateRangeMax.load(); }, 0.8f, rateRange },
        { "mod3_plfo_phrngonoff", 0.5f, [] (auto& s) { return b (s.plfo.phaseRangeOn); }, 0.0f, phaseRange },
        { "mod3_plfo_phrngmin", 0.1f, [] (auto& s) { return s.plfo.phaseRangeMin.load(); }, 0.1f, phaseRange },
        { "mod3_plfo_phrngmax", 0.9f, [] (auto& s) { return s.plfo.phaseRangeMax.load(); }, 0.9f, phaseRange },
        { "mod3_plfo_rate", 0.7f, [] (auto& s) { return s.plfo.rate.load(); }, 0.7f, rateChanged },
        { "mod3_plfo_sync", 1.0f, [] (auto& s) { return b (s.plfo.sync); }, 1.0f, rateChanged },
        { "mod3_plfo_ph", 0.25f, [] (auto& s) { return s.plfo.phase.load(); }, 0.25f },
        { "mod3_plfo_phinv", 1.0f, [] (auto& s) { return b (s.plfo.invert); }, 1.0f },
        { "mod3_plfo_sat", 1.0f, [] (auto& s) { return b (s.plfo.saturate) + 2.0f * b (s.plfo.square); }, 2.0f },
        { "mod3_plfo_squ", 1.0f, [] (auto& s) { return b (s.plfo.saturate) + 2.0f * b (s.plfo.square); }, 1.0f },

        // step LFO
        { "mod3_slfo_spd", 24.5f, [] (auto& s) { return (float) s.slfo.speed; }, 24.0f, speedChanged },
        { "mod3_slfo_spd", 30.0f, [] (auto& s) { return (float) s.slfo.speed; }, 24.0f, speedChanged },
        { "mod3_slfo_start", 14.0f, [] (auto& s) { return (float) s.slfo.start; }, 14.0f },
        { "mod3_slfo_size", 3.0f, [] (auto& s) { return (float) s.slfo.size; }, 3.0f },
        { "mod3_slfo_stepratemode", 1.0f, [] (auto& s) { return (float) s.slfo.stepRateMode; }, 1.0f },
        { "mod3_slfo_swg", 0.8f, [] (auto& s) { return s.slfo.swing.load(); }, 0.8f },
        { "mod3_slfo_w1", 12.0f, [] (auto& s) { return (float) s.slfo.wave[0]; }, 12.0f },
        { "mod3_slfo_w16", 13.0f, [] (auto& s) { return (float) s.slfo.wave[15]; }, 12.0f },
        { "mod3_slfo_vl7", 0.5f, [] (auto& s) { return s.slfo.level[6].load(); }, 0.5f },
        { "mod3_slfo_m1_r2", 25.0f, [] (auto& s) { return (float) s.slfo.modeOneRate[1]; }, 25.0f, stepRates },
        { "mod3_slfo_m1_r2", nan, [] (auto& s) { return (float) s.slfo.modeOneRate[1]; }, 0.0f, stepRates },
        { "mod3_slfo_m2_r3", 0.5f, [] (auto& s) { return s.slfo.modeTwoRate[2].load(); }, 1.0f },
        { "mod3_slfo_m2_r3", 1.0f, [] (auto& s) { return s.slfo.modeTwoRate[2].load(); }, 20.0f },
        { "mod3_slfo_m2_r3", 0.0f, [] (auto& s) { return s.slfo.modeTwoRate[2].load(); }, 0.1f },
        { "mod3_slfo_m2_r3", 0.25f, [] (auto& s) { return s.slfo.modeTwoRate[2].load(); }, 0.55f },
        { "mod3_slfo_m2_r3", 0.75f, [] (auto& s) { return s.slfo.modeTwoRate[2].load(); }, 10.5f },
        { "mod3_slfo_on16", 0.0f, [] (auto& s) { return s.slfo.stepOn[15].load(); }, 0.0f },

        // MPE envelope
        { "mod3_mpenv_frate", 0.9f, [] (auto& s) { return s.mpe.freeRate.load(); }, 0.9f },
        { "mod3_mpenv_srate", 27.0f, [] (auto& s) { return s.mpe.syncedRate.load(); }, 27.0f },
        { "mod3_mpenv_sync", 0.51f, [] (auto& s) { return b (s.mpe.sync); }, 1.0f },

        // sample and hold
        { "mod3_sah_srcwave", 4.0f, [] (auto& s) { return (float) s.sah.sourceWave; }, 4.0f },
        { "mod3_sah_srcwave", -1.0f, [] (auto& s) { return (float) s.sah.sourceWave; }, 0.0f },
        { "mod3_sah_srcrate", 0.2f, [] (auto& s) { return s.sah.sourceRate.load(); }, 0.2f, srcRate },
        { "mod3_sah_srcsync", 1.0f, [] (auto& s) { return b (s.sah.sourceSync); }, 1.0f, srcRate },
        { "mod3_sah_srcph", 1.0f, [] (auto& s) { return s.sah.sourcePhase.load(); }, 1.0f },
        { "mod3_sah_dstrate", 0.0f, [] (auto& s) { return s.sah.destinationRate.load(); }, 0.0f, dstRate },
        { "mod3_sah_dstsync", 1.0f, [] (auto& s) { return b (s.sah.destinationSync); }, 1.0f, dstRate },
        { "mod3_sah_smth", 1.0f, [] (auto& s) { return s.sah.smoothing.load(); }, 1.0f },

        // units and macros
        { "mod_unit2_type", 3.7f, [] (auto& s) { return (float) s.units.type[1]; }, 3.0f },
        { "mod_unit4_type", 5.0f, [] (auto& s) { return (float) s.units.type[3]; }, 4.0f },
        { "mod_unit1_onoff", 0.0f, [] (auto& s) { return b (s.units.on[0]); }, 0.0f },
        { "mod_unit3_onoff", 1.0f, [] (auto& s) { return b (s.units.on[2]); }, 1.0f },
        { "mod_macro1", 0.3f, [] (auto& s) { return s.macros.values[0].load(); }, 0.3f },
        { "mod_macro8", 1.0f, [] (auto& s) { return s.macros.values[7].load(); }, 1.0f },
    };
}
} // namespace

TEST (ModSettings, EachIdStoresIntoItsFieldAndRaisesOnlyItsChangeFlag)
{
    for (auto& c : cases())
    {
        SCOPED_TRACE (c.id);
        // Index 2 is the unit whose IDs begin with "mod3". A new object for each row means that a
        // value or flag from an earlier row cannot make a later one pass.
        UnitSettings s (2);
        // The flags start out true, so without this step a flag raised by the change could not be
        // told from one that was never cleared.
        s.takeAllChanges();
        ASSERT_TRUE (s.deliver (c.id, c.value));
        EXPECT_NEAR (c.read (s), c.expected, 1e-6f);

        // Null never equals the address of a real flag, so a row without a flag expects false for
        // all eight in the loop below. With a flag, the same comparison demands true for that one
        // and false for the other seven.
        std::atomic<bool>* expectedFlag = c.raises ? c.raises (s) : nullptr;
        for (auto* f : s.flags())
            EXPECT_EQ (f->load(), f == expectedFlag);
    }
}

TEST (ModSettings, IdListsHaveTheirLengthsOrderAndUnitNumber)
{
    UnitSettings s (0);
    // Only some positions are spelled out, mostly the first and last ID and the places where a new
    // group starts. For the step LFO, five single parameters are followed by five groups of 16, so
    // groups start at 5, 21, 37, 53 and 69, and the total is 5 + 5 * 16 = 85.
    struct Expect { ParameterReceiver* r; int count; std::vector<std::pair<int, const char*>> spots; };
    const std::vector<Expect> expects {
        { &s.lfo, 11, { { 0, "mod1_lfo_wave" }, { 5, "mod1_lfo_offst" }, { 10, "mod1_lfo_smth" } } },
        { &s.plfo, 20, { { 0, "mod1_plfo_wp1" }, { 8, "mod1_plfo_raterngonoff" }, { 14, "mod1_plfo_rate" }, { 18, "mod1_plfo_sat" }, { 19, "mod1_plfo_squ" } } },
        { &s.slfo, 85, { { 0, "mod1_slfo_spd" }, { 4, "mod1_slfo_swg" }, { 5, "mod1_slfo_w1" }, { 21, "mod1_slfo_vl1" }, { 37, "mod1_slfo_m1_r1" }, { 53, "mod1_slfo_m2_r1" }, { 69, "mod1_slfo_on1" }, { 84, "mod1_slfo_on16" } } },
        { &s.mpe, 3, { { 0, "mod1_mpenv_frate" }, { 1, "mod1_mpenv_srate" }, { 2, "mod1_mpenv_sync" } } },
        { &s.sah, 7, { { 0, "mod1_sah_srcwave" }, { 3, "mod1_sah_srcph" }, { 6, "mod1_sah_smth" } } },
        { &s.units, 8, { { 0, "mod_unit1_type" }, { 3, "mod_unit4_type" }, { 4, "mod_unit1_onoff" }, { 7, "mod_unit4_onoff" } } },
        { &s.macros, 8, { { 0, "mod_macro1" }, { 7, "mod_macro8" } } },
    };
    for (auto& e : expects)
    {
        EXPECT_EQ (e.r->getParameterIds().size(), e.count);
        // The position of an ID is part of what is checked here, so inserting a parameter in the
        // middle of a list shifts the later spots and fails the test even if every ID is still
        // present.
        for (auto& [pos, id] : e.spots)
            EXPECT_EQ (e.r->getParameterIds()[pos], juce::String (id));
    }

    // Another unit's IDs belong to that unit's objects only.
    EXPECT_FALSE (s.deliver ("mod2_lfo_rate", 0.1f));
    // IDs are matched with regard to case: this one differs from a valid ID of this unit only in
    // its capital R.
    EXPECT_FALSE (s.deliver ("mod1_lfo_Rate", 0.1f));
    EXPECT_FALSE (s.deliver ("fx_oct", 1.0f));
    // Still the initial value, so the refused changes above have not written to the field.
    EXPECT_EQ (s.lfo.rate.load(), 0.5f);
}

TEST (ModSettings, InitialValuesBeforeTheParameterDefaultsArrive)
{
    // Nothing is delivered in this test, so the fields show what their objects start with. These
    // values can differ from the parameter defaults that arrive later.
    UnitSettings s (1);
    EXPECT_EQ (s.lfo.wave.load(), 0);
    EXPECT_EQ (s.lfo.rate.load(), 0.5f);
    EXPECT_EQ (s.lfo.offset.load(), 0.0f);
    EXPECT_EQ (s.lfo.width.load(), 0.0f);
    for (auto& p : s.plfo.probability)
        EXPECT_EQ (p.load(), 0.5f);
    EXPECT_EQ (s.plfo.rateRangeMax.load(), 1.0f);
    EXPECT_EQ (s.plfo.phaseRangeMax.load(), 1.0f);
    EXPECT_EQ (s.slfo.speed.load(), 9);
    EXPECT_EQ (s.slfo.size.load(), 15);
    EXPECT_EQ (s.slfo.swing.load(), 0.5f);
    // This field holds the converted rate, not the raw parameter: 1.0 is what a setting of 0.5 is
    // turned into. Step index 4 stands in for all 16 here.
    EXPECT_EQ (s.slfo.modeTwoRate[4].load(), 1.0f);
    EXPECT_EQ (s.slfo.stepOn[4].load(), 1.0f);
    EXPECT_EQ (s.slfo.wave[4].load(), 0);
    EXPECT_EQ (s.mpe.freeRate.load(), 0.5f);
    // The raw parameter value, which the MPE engine turns into note index 26 - 12 = 14, a quarter
    // note.
    EXPECT_EQ (s.mpe.syncedRate.load(), 12.0f);
    EXPECT_FALSE (s.mpe.curveChanged.load());
    EXPECT_EQ (s.sah.sourceWave.load(), 0);
    EXPECT_EQ (s.sah.destinationRate.load(), 0.5f);
    for (auto* f : s.flags())
        EXPECT_TRUE (f->load()) << "every engine must compute its rates once";
    // Only the first unit is expected to be on at the start; the second stands for the others.
    EXPECT_TRUE (s.units.on[0].load());
    EXPECT_FALSE (s.units.on[1].load());
    for (auto& t : s.units.type)
        EXPECT_EQ (t.load(), 0);
    for (auto& m : s.macros.values)
        EXPECT_EQ (m.load(), 0.0f);
}

TEST (ModSettings, PublishedValuesReachTheirJuceValueOnlyWhenDelivered)
{
    ModLfoData lfo;
    lfo.publishedPhase.publish (0.25);
    // publish() has only stored the number in an atomic so far. A juce::Value that was never
    // assigned holds a void var, which shows that it was left alone. This split lets the audio
    // side publish without touching the juce::Value, while deliver() copies the latest number into
    // it.
    EXPECT_TRUE (lfo.publishedPhase.value.getValue().isVoid());
    lfo.publishedPhase.deliver();
    EXPECT_EQ ((double) lfo.publishedPhase.value.getValue(), 0.25);
}
