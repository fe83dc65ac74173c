/*
 * Checks what a parameter change does inside the models: which field an ID reaches, how the value
 * is converted, what the defaults are and when the modulation flags move. The value table pairs
 * each ID with a small reader function, so one loop can deliver a value to a fresh MidiFxModelSet
 * and read the field back as a float. Further tests look at a set before any parameter arrives,
 * step each modulation flag through its combinations of source and depth, and follow the note
 * chance key table from the model to its reader.
 */
#include <gtest/gtest.h>

#include "MidiFxModelSet.h"

#include <cmath>
#include <functional>
#include <limits>

namespace
{
using Reader = std::function<float (MidiFxModelSet&)>;

struct ValueCase
{
    const char* id;
    float value;
    // Reads the field directly rather than through the model's parameter interface, so an ID wired
    // to the wrong field is caught.
    Reader read;
    // Compared exactly: amounts are stored as they arrive, and the other conversions end in whole
    // numbers.
    float expected;
};

// Reaches a switch, a source and the record length. Every comparison with NaN is false, and
// converting it to int is undefined in C++, so it has to be dealt with before the cast; all three
// expect 0.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Turns a flag into 0 or 1 so that switches share the reader type of the amounts.
float b (bool v) { return v ? 1.0f : 0.0f; }

// One row per family of every model: the field an ID selects and how the value is stored.
std::vector<ValueCase> valueCases()
{
    // IDs count from 1 and arrays from 0, so fx_harm_vel4 is velocityFactor[3] and fx_ccctrl_val3
    // is slots[2]. The max IDs land in fields called range, since they scale the value and are not
    // an upper limit. Switches need more than 0.5, so 0.5 itself is off. Integers drop their
    // fraction and then stop at the ends of their range: 64.9 becomes 64, 1.0e9 becomes 128 and -4
    // becomes 0. Switches that start on, such as fx_necho_steponoff4, are tested with 0 so that
    // the stored value differs from the default.
    return {
        // switches: value > 0.5
        { "fx_oct_onoff", 0.5f, [] (auto& s) { return b (s.oct.onFlag); }, 0.0f },
        { "fx_oct_onoff", 0.51f, [] (auto& s) { return b (s.oct.onFlag); }, 1.0f },
        { "fx_oct_onoff", nan, [] (auto& s) { return b (s.oct.onFlag); }, 0.0f },
        { "fx_tp_midictrl", 1.0f, [] (auto& s) { return b (s.transp.midiControl); }, 1.0f },
        { "fx_scale_rootshft", 1.0f, [] (auto& s) { return b (s.scale.rootShift); }, 1.0f },
        { "fx_chance_tarkey12", 0.0f, [] (auto& s) { return b (s.chance.targetKey[11]); }, 0.0f },
        { "fx_chance_tarkey3", 1.0f, [] (auto& s) { return b (s.chance.targetKey[2]); }, 1.0f },
        { "fx_necho_delay_sync", 0.0f, [] (auto& s) { return b (s.echo.delaySync); }, 0.0f },
        { "fx_necho_steponoff4", 0.0f, [] (auto& s) { return b (s.echo.stepOn[3]); }, 0.0f },
        { "fx_scale2_rootshft", 1.0f, [] (auto& s) { return b (s.scale2.rootShift); }, 1.0f },
        { "fx_ccctrl_onoff", 0.0f, [] (auto& s) { return b (s.cc.onFlag); }, 0.0f },

        // sources: truncated, limited to 0..12, NaN as none
        { "fx_oct_modsrc1", 2.9f, [] (auto& s) { return (float) s.oct.octave.mod.source1; }, 2.0f },
        { "fx_tp_modsrc2", 12.0f, [] (auto& s) { return (float) s.transp.transpose.mod.source2; }, 12.0f },
        { "fx_harm_vel4_modsrc2", 7.5f, [] (auto& s) { return (float) s.harm.velocityFactor[3].mod.source2; }, 7.0f },
        { "fx_harm_pshift6_modsrc1", 40.0f, [] (auto& s) { return (float) s.harm.shift[5].mod.source1; }, 12.0f },
        { "fx_vel_rnglo_modsrc1", -3.0f, [] (auto& s) { return (float) s.velo.rangeLow.mod.source1; }, 0.0f },
        { "fx_chance_tarhi_modsrc2", nan, [] (auto& s) { return (float) s.chance.targetHigh.mod.source2; }, 0.0f },
        { "fx_necho_repeat_modsrc1", 5.0f, [] (auto& s) { return (float) s.echo.repeat.mod.source1; }, 5.0f },
        { "fx_necho_delay_modsrc1", 3.0f, [] (auto& s) { return (float) s.echo.delayMod.source1; }, 3.0f },
        { "fx_midictrl_pb_modsrc2", 9.0f, [] (auto& s) { return (float) s.midiCtrl.pitchBend.mod.source2; }, 9.0f },
        { "fx_ccctrl_val8_modsrc1", 4.0f, [] (auto& s) { return (float) s.cc.slots[7].value.mod.source1; }, 4.0f },

        // depths and amounts: unchanged
        { "fx_oct", -2.0f, [] (auto& s) { return s.oct.octave.value.load(); }, -2.0f },
        { "fx_oct_moddep2", -0.25f, [] (auto& s) { return s.oct.octave.mod.depth2.load(); }, -0.25f },
        { "fx_tp", 7.0f, [] (auto& s) { return s.transp.transpose.value.load(); }, 7.0f },
        { "fx_scale_root", 5.0f, [] (auto& s) { return s.scale.root.value.load(); }, 5.0f },
        { "fx_scale_root_moddep1", 0.5f, [] (auto& s) { return s.scale.root.mod.depth1.load(); }, 0.5f },
        { "fx_harm_pshift3", -36.0f, [] (auto& s) { return s.harm.shift[2].value.load(); }, -36.0f },
        { "fx_harm_vel6", 0.01f, [] (auto& s) { return s.harm.velocityFactor[5].value.load(); }, 0.01f },
        { "fx_harm_vel2_moddep1", 0.75f, [] (auto& s) { return s.harm.velocityFactor[1].mod.depth1.load(); }, 0.75f },
        { "fx_vel_rnd", 0.3f, [] (auto& s) { return s.velo.randomAmount.value.load(); }, 0.3f },
        { "fx_vel_rnghi", 0.6f, [] (auto& s) { return s.velo.rangeHigh.value.load(); }, 0.6f },
        { "fx_vel_rnglo_moddep2", -1.0f, [] (auto& s) { return s.velo.rangeLow.mod.depth2.load(); }, -1.0f },
        { "fx_chance_ch", 0.25f, [] (auto& s) { return s.chance.chance.value.load(); }, 0.25f },
        { "fx_chance_tarlo", 0.2f, [] (auto& s) { return s.chance.targetLow.value.load(); }, 0.2f },
        { "fx_necho_delay_stime", 3.0f, [] (auto& s) { return s.echo.delaySyncedTime.load(); }, 3.0f },
        { "fx_necho_delay_ftime", 0.75f, [] (auto& s) { return s.echo.delayFreeTime.load(); }, 0.75f },
        { "fx_necho_delay_moddep1", -0.5f, [] (auto& s) { return s.echo.delayMod.depth1.load(); }, -0.5f },
        { "fx_necho_offset", -1.0f, [] (auto& s) { return s.echo.offset.value.load(); }, -1.0f },
        { "fx_necho_repeat", 7.0f, [] (auto& s) { return s.echo.repeat.value.load(); }, 7.0f },
        { "fx_necho_pitch", -12.0f, [] (auto& s) { return s.echo.pitch.value.load(); }, -12.0f },
        { "fx_necho_pitch_moddep1", 0.4f, [] (auto& s) { return s.echo.pitch.mod.depth1.load(); }, 0.4f },
        { "fx_necho_stepvel8", 0.5f, [] (auto& s) { return s.echo.stepVelocity[7].load(); }, 0.5f },
        { "fx_necho_stepshift1", -1.0f, [] (auto& s) { return s.echo.stepShift[0].load(); }, -1.0f },
        { "fx_midictrl_mw", 0.5f, [] (auto& s) { return s.midiCtrl.modWheel.value.load(); }, 0.5f },
        { "fx_midictrl_mwmin", 0.2f, [] (auto& s) { return s.midiCtrl.modWheelMin.load(); }, 0.2f },
        { "fx_midictrl_mwmax", 0.5f, [] (auto& s) { return s.midiCtrl.modWheelRange.load(); }, 0.5f },
        { "fx_midictrl_at", 0.9f, [] (auto& s) { return s.midiCtrl.aftertouch.value.load(); }, 0.9f },
        { "fx_midictrl_atmin", 0.1f, [] (auto& s) { return s.midiCtrl.aftertouchMin.load(); }, 0.1f },
        { "fx_midictrl_atmax", 0.3f, [] (auto& s) { return s.midiCtrl.aftertouchRange.load(); }, 0.3f },
        { "fx_midictrl_pb", -1.0f, [] (auto& s) { return s.midiCtrl.pitchBend.value.load(); }, -1.0f },
        { "fx_midictrl_pbmax", 0.25f, [] (auto& s) { return s.midiCtrl.pitchBendRange.load(); }, 0.25f },
        { "fx_ccctrl_val3", 0.7f, [] (auto& s) { return s.cc.slots[2].value.value.load(); }, 0.7f },
        { "fx_ccctrl_val3max", 0.5f, [] (auto& s) { return s.cc.slots[2].range.load(); }, 0.5f },
        { "fx_ccctrl_val3min", 0.4f, [] (auto& s) { return s.cc.slots[2].minimum.load(); }, 0.4f },
        { "fx_ccctrl_val5_moddep2", 0.9f, [] (auto& s) { return s.cc.slots[4].value.mod.depth2.load(); }, 0.9f },

        // integers: truncated and limited to the parameter's range
        { "fx_ccctrl_target2", 128.0f, [] (auto& s) { return (float) s.cc.slots[1].target; }, 128.0f },
        { "fx_ccctrl_target2", 64.9f, [] (auto& s) { return (float) s.cc.slots[1].target; }, 64.0f },
        { "fx_ccctrl_target2", 1.0e9f, [] (auto& s) { return (float) s.cc.slots[1].target; }, 128.0f },
        { "fx_scale2_root", 7.9f, [] (auto& s) { return (float) s.scale2.root; }, 7.0f },
        { "fx_scale2_root", -4.0f, [] (auto& s) { return (float) s.scale2.root; }, 0.0f },
        { "record_leng", 12.7f, [] (auto& s) { return (float) s.rec.recordLength; }, 12.0f },
        { "record_leng", 500.0f, [] (auto& s) { return (float) s.rec.recordLength; }, 128.0f },
        { "record_leng", nan, [] (auto& s) { return (float) s.rec.recordLength; }, 0.0f },
    };
}
} // namespace

TEST (MidiFxModelValues, EachIdStoresIntoItsFieldWithItsConversion)
{
    for (auto& c : valueCases())
    {
        // A new set per row keeps an earlier row on the same ID from supplying the expected value.
        MidiFxModelSet set;
        SCOPED_TRACE (c.id);
        // Goes through all models, so a row also fails if no model accepts the ID.
        ASSERT_TRUE (set.deliver (c.id, c.value));
        EXPECT_EQ (c.read (set), c.expected);
    }
}

// A set that has been initialised but has had no parameters must already hold usable values. These
// are the values in force until the first change arrives.
TEST (MidiFxModelValues, ConstructorDefaultsBeforeAnyParameterArrives)
{
    MidiFxModelSet set;

    for (auto* m : set.all())
        EXPECT_TRUE (m->onFlag.load());

    EXPECT_EQ (set.oct.octave.value.load(), 0.0f);
    EXPECT_EQ (set.transp.keyRangeBase.load(), 129);
    EXPECT_FALSE (set.transp.midiControl.load());
    for (int v = 0; v < 6; ++v)
    {
        EXPECT_EQ (set.harm.shift[(size_t) v].value.load(), 0.0f);
        // The velocity factor starts at 1, not 0: it scales, so 0 would silence the dynamics
        // rather than leave them alone.
        EXPECT_EQ (set.harm.velocityFactor[(size_t) v].value.load(), 1.0f);
    }
    // The map and, further down, the key table start out marked as changed, so the initial
    // contents count as new for whoever picks them up.
    EXPECT_TRUE (set.scale.mapDirty.load());
    // The starting map is the identity: each of the twelve entries holds its own index.
    EXPECT_EQ (set.scale.getMapText(), "SCALE:0 1 2 3 4 5 6 7 8 9 10 11");
    EXPECT_EQ (set.velo.rangeHigh.value.load(), 1.0f);
    EXPECT_EQ (set.velo.randomAmount.value.load(), 0.0f);
    EXPECT_EQ (set.chance.chance.value.load(), 1.0f);
    EXPECT_EQ (set.chance.targetHigh.value.load(), 1.0f);
    for (auto& k : set.chance.targetKey)
        EXPECT_FALSE (k.load());
    EXPECT_TRUE (set.chance.keyTableChanged.load());
    // Sync and all the steps start on, so a 0 is needed to see a change in them.
    EXPECT_TRUE (set.echo.delaySync.load());
    EXPECT_EQ (set.echo.repeat.value.load(), 0.0f);
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_EQ (set.echo.stepVelocity[(size_t) k].load(), 1.0f);
        EXPECT_TRUE (set.echo.stepOn[(size_t) k].load());
    }
    // A range of 1 together with a minimum of 0 passes the value through unscaled.
    EXPECT_EQ (set.midiCtrl.modWheelRange.load(), 1.0f);
    EXPECT_EQ (set.midiCtrl.aftertouchRange.load(), 1.0f);
    EXPECT_EQ (set.midiCtrl.pitchBendRange.load(), 1.0f);
    for (auto& slot : set.cc.slots)
    {
        // Target 0 means no controller, so an untouched slot sends nothing whatever its value is.
        EXPECT_EQ (slot.target.load(), 0);
        EXPECT_EQ (slot.range.load(), 1.0f);
        EXPECT_EQ (slot.minimum.load(), 0.0f);
    }
    EXPECT_EQ (set.scale2.root.load(), 0);
    EXPECT_EQ (set.rec.recordLength.load(), 0);
}

// Every modulatable value of every model: its flag follows the slot rule and
// no other value's flag moves.
TEST (MidiFxModelValues, ModulationActiveFlagNeedsASourceAndADepthInOneSlot)
{
    // The ID is the stem to which the test adds _modsrc1, _moddep1 and so on; the function reads
    // the flag that belongs to it.
    struct FlagCase { const char* valueId; std::function<bool (MidiFxModelSet&)> active; };
    // Families that repeat, such as harmonizer voices and CC slots, are represented by one member
    // from the middle, where an index that is off by one would hit a neighbour.
    const std::vector<FlagCase> cases {
        { "fx_oct", [] (auto& s) { return s.oct.octave.mod.modActive.load(); } },
        { "fx_tp", [] (auto& s) { return s.transp.transpose.mod.modActive.load(); } },
        { "fx_scale_root", [] (auto& s) { return s.scale.root.mod.modActive.load(); } },
        { "fx_harm_pshift4", [] (auto& s) { return s.harm.shift[3].mod.modActive.load(); } },
        { "fx_harm_vel4", [] (auto& s) { return s.harm.velocityFactor[3].mod.modActive.load(); } },
        { "fx_vel_rnd", [] (auto& s) { return s.velo.randomAmount.mod.modActive.load(); } },
        { "fx_vel_rnghi", [] (auto& s) { return s.velo.rangeHigh.mod.modActive.load(); } },
        { "fx_vel_rnglo", [] (auto& s) { return s.velo.rangeLow.mod.modActive.load(); } },
        { "fx_chance_ch", [] (auto& s) { return s.chance.chance.mod.modActive.load(); } },
        { "fx_chance_tarhi", [] (auto& s) { return s.chance.targetHigh.mod.modActive.load(); } },
        { "fx_chance_tarlo", [] (auto& s) { return s.chance.targetLow.mod.modActive.load(); } },
        { "fx_midictrl_mw", [] (auto& s) { return s.midiCtrl.modWheel.mod.modActive.load(); } },
        { "fx_midictrl_at", [] (auto& s) { return s.midiCtrl.aftertouch.mod.modActive.load(); } },
        { "fx_midictrl_pb", [] (auto& s) { return s.midiCtrl.pitchBend.mod.modActive.load(); } },
        { "fx_ccctrl_val6", [] (auto& s) { return s.cc.slots[5].value.mod.modActive.load(); } },
    };

    // Counts raised flags over all the rows, so that a change leaking into another value shows up
    // as 2 or more.
    auto countActive = [&] (MidiFxModelSet& s)
    {
        int n = 0;
        for (auto& c : cases)
            n += c.active (s) ? 1 : 0;
        return n;
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.valueId);
        const juce::String id (c.valueId);
        // Starts with no source and no depth, hence no flag raised.
        MidiFxModelSet s;

        // The depth goes in before the source on purpose: the flag must not depend on which of the
        // two arrives last.
        s.deliver (id + "_moddep1", 0.3f);
        EXPECT_FALSE (c.active (s)) << "depth without a source";
        s.deliver (id + "_modsrc1", 4.0f);
        EXPECT_TRUE (c.active (s));
        // The model's own flag is already known to be up, so exactly 1 means no other listed flag
        // went with it.
        EXPECT_EQ (countActive (s), 1) << "another value's flag moved";

        // Source 4 stays selected; the depth alone takes the flag down again.
        s.deliver (id + "_moddep1", 0.0f);
        EXPECT_FALSE (c.active (s)) << "source with depth 0";

        s.deliver (id + "_modsrc2", 12.0f);
        // A negative depth counts too, so the rule is depth not equal to 0 rather than above 0.
        // Slot 1 still has a source without a depth and adds nothing.
        s.deliver (id + "_moddep2", -0.1f);
        EXPECT_TRUE (c.active (s)) << "second slot alone";

        // The test is made on the stored integer: 0.4 truncates to 0, which is no source, even
        // though the value delivered was not 0.
        s.deliver (id + "_modsrc2", 0.4f);
        EXPECT_FALSE (c.active (s)) << "source truncated to none";

        // The value itself recomputes nothing.
        s.deliver (id + "_modsrc1", 1.0f);
        // Slot 1 now has both halves and the flag is up. Delivering 0 to the value itself must not
        // take it down, because the flag describes the modulation and not the value being
        // modulated.
        s.deliver (id + "_moddep1", 1.0f);
        s.deliver (id, 0.0f);
        EXPECT_TRUE (c.active (s));
    }
}

// The model raises a flag when a key changes, and takeKeyTable() copies the table just when that
// flag is up. The flag has to be cleared before the copy: a key stored by another thread in the
// meantime raises it again and is fetched next time, whereas clearing afterwards would lose that
// change.
TEST (MidiFxModelValues, NoteChanceKeyTableHandOffClearsTheFlagBeforeCopying)
{
    MidiFxNoteChanceData chance;
    chance.initialise();
    for (int k = 1; k <= 12; ++k)
        chance.handleParameterChange ("fx_chance_tarkey" + juce::String (k), 1.0f);

    // All keys start as false here, so reading true below proves that the table was copied.
    MidiFxNoteChanceData::KeyTable keys {};
    ASSERT_TRUE (chance.takeKeyTable (keys));
    for (bool k : keys)
        EXPECT_TRUE (k);
    // Twelve changes make one hand-off: the flag records that something changed, not how often.
    EXPECT_FALSE (chance.takeKeyTable (keys)) << "nothing new";

    // Key 5 is index 4. Its neighbour at index 5 stays true, which shows both that the right key
    // changed and that the rest of the table is kept.
    chance.handleParameterChange ("fx_chance_tarkey5", 0.0f);
    ASSERT_TRUE (chance.takeKeyTable (keys));
    EXPECT_FALSE (keys[4]);
    EXPECT_TRUE (keys[5]);

    // Storing any other value raises nothing.
    chance.handleParameterChange ("fx_chance_ch", 0.5f);
    // The chance value belongs to the same model but not to the key table, so changing it must not
    // cause a needless copy.
    EXPECT_FALSE (chance.takeKeyTable (keys));
}
