/*
 * Pins down the parameter IDs of the MIDI FX models: their spelling, their position in each
 * model's list, the tree type beside them, and which model accepts them. The expected table is
 * matched to MidiFxModelSet::all() by index, so both must keep the same order. The remaining tests
 * feed IDs to the models and check that a refused ID returns false and leaves stored values alone,
 * and that initialising twice does not pile up entries.
 */
#include <gtest/gtest.h>

#include "MidiFxModelSet.h"

#include <set>

namespace
{
struct IdListCase
{
    const char* name;
    // Length of the whole list including the on/off switch at position 0. The harmonizer has 1 + 6
    // voices * 2 values * 5 IDs = 61, the CC model 1 + 8 slots * 8 IDs = 65.
    int count;
    const char* treeType; // "" for none
    // Sampled positions, chosen where a family begins or ends or where the order is irregular. The
    // octave lists both sources before both depths, the harmonizer pairs each source with its
    // depth, and the echo delay puts the depth before the source.
    std::vector<std::pair<int, const char*>> spots;
};

// Takes an index into MidiFxModelSet::all() and must stay below the number of rows, as there is no
// bounds check. The table is static, so the returned reference outlives the call.
const IdListCase& caseFor (int i)
{
    static const std::vector<IdListCase> cases {
        { "oct", 6, "MidiFX_Octave", { { 0, "fx_oct_onoff" }, { 1, "fx_oct" }, { 2, "fx_oct_modsrc1" }, { 3, "fx_oct_modsrc2" }, { 4, "fx_oct_moddep1" }, { 5, "fx_oct_moddep2" } } },
        { "transp", 7, "MidiFX_Transpose", { { 1, "fx_tp" }, { 5, "fx_tp_moddep2" }, { 6, "fx_tp_midictrl" } } },
        { "harm", 61, "MidiFX_Harmonizer", { { 0, "fx_harm_onoff" }, { 1, "fx_harm_pshift1" }, { 2, "fx_harm_pshift1_modsrc1" }, { 3, "fx_harm_pshift1_moddep1" }, { 4, "fx_harm_pshift1_modsrc2" }, { 5, "fx_harm_pshift1_moddep2" }, { 6, "fx_harm_vel1" }, { 10, "fx_harm_vel1_moddep2" }, { 11, "fx_harm_pshift2" }, { 60, "fx_harm_vel6_moddep2" } } },
        { "scale", 7, "MidiFX_Scale", { { 1, "fx_scale_root" }, { 2, "fx_scale_root_modsrc1" }, { 6, "fx_scale_rootshft" } } },
        { "velo", 16, "MidiFX_Velocity", { { 1, "fx_vel_rnd" }, { 6, "fx_vel_rnghi" }, { 8, "fx_vel_rnghi_modsrc2" }, { 11, "fx_vel_rnglo" }, { 15, "fx_vel_rnglo_moddep2" } } },
        { "chance", 28, "MidiFX_Chance", { { 1, "fx_chance_ch" }, { 6, "fx_chance_tarhi" }, { 11, "fx_chance_tarlo" }, { 16, "fx_chance_tarkey1" }, { 27, "fx_chance_tarkey12" } } },
        { "echo", 39, "MidiFX_NoteEcho", { { 1, "fx_necho_delay_stime" }, { 2, "fx_necho_delay_ftime" }, { 3, "fx_necho_delay_moddep1" }, { 4, "fx_necho_delay_modsrc1" }, { 5, "fx_necho_delay_sync" }, { 6, "fx_necho_offset" }, { 14, "fx_necho_pitch_modsrc1" }, { 15, "fx_necho_stepvel1" }, { 23, "fx_necho_steponoff1" }, { 38, "fx_necho_stepshift8" } } },
        { "midiCtrl", 21, "MidiFX_MidiCtrl", { { 1, "fx_midictrl_mw" }, { 6, "fx_midictrl_mwmin" }, { 7, "fx_midictrl_mwmax" }, { 8, "fx_midictrl_at" }, { 14, "fx_midictrl_atmax" }, { 15, "fx_midictrl_pb" }, { 20, "fx_midictrl_pbmax" } } },
        { "cc", 65, "MidiFX_MidiCC", { { 1, "fx_ccctrl_target1" }, { 2, "fx_ccctrl_val1" }, { 3, "fx_ccctrl_val1_modsrc1" }, { 6, "fx_ccctrl_val1_moddep2" }, { 7, "fx_ccctrl_val1max" }, { 8, "fx_ccctrl_val1min" }, { 9, "fx_ccctrl_target2" }, { 64, "fx_ccctrl_val8min" } } },
        { "scale2", 3, "MidiFX_Scale2", { { 0, "fx_scale2_onoff" }, { 1, "fx_scale2_root" }, { 2, "fx_scale2_rootshft" } } },
        { "rec", 1, "", { { 0, "record_leng" } } },
    };
    return cases[(size_t) i];
}
} // namespace

TEST (MidiFxModelIds, ListsTreeTypesAndPositionsAreExact)
{
    MidiFxModelSet set;
    auto models = set.all();

    for (int i = 0; i < (int) models.size(); ++i)
    {
        const auto& c = caseFor (i);
        SCOPED_TRACE (c.name);
        const auto& ids = models[(size_t) i]->getParameterIds();
        // A sampled position cannot reveal an extra ID at the end of a list; the length does.
        EXPECT_EQ (ids.size(), c.count);
        for (auto& [pos, id] : c.spots)
            EXPECT_EQ (ids[pos], juce::String (id)) << "position " << pos;

        if (*c.treeType == 0)
            EXPECT_FALSE (models[(size_t) i]->state.isValid());
        else
            EXPECT_EQ (models[(size_t) i]->state.getType().toString(), juce::String (c.treeType));
    }
}

TEST (MidiFxModelIds, NoTwoModelsShareAnIdAndEveryIdReachesItsOwnModel)
{
    MidiFxModelSet set;
    std::set<juce::String> seen;

    for (auto* owner : set.all())
    {
        for (auto& id : owner->getParameterIds())
        {
            // Insertion fails for an ID already seen, whether it came from another model or
            // earlier in the same list.
            EXPECT_TRUE (seen.insert (id).second) << id;
            // Offers the ID to all models, the owner included, and expects true from the owner
            // alone. Delivery stops at the first taker, so a second taker would never be reached.
            for (auto* other : set.all())
                EXPECT_EQ (other->handleParameterChange (id, 0.0f), other == owner) << id;
        }
    }
}

TEST (MidiFxModelIds, ForeignOrCaseChangedIdIsRefusedAndChangesNothing)
{
    MidiFxModelSet set;
    // Stores 1 first so that a wrongly accepted 2 would show in the checks below.
    set.oct.handleParameterChange ("fx_oct", 1.0f);

    EXPECT_FALSE (set.oct.handleParameterChange ("fx_tp", 2.0f));
    EXPECT_FALSE (set.oct.handleParameterChange ("FX_OCT", 2.0f));
    EXPECT_FALSE (set.oct.handleParameterChange ("fx_ccctrl_page", 1.0f));
    EXPECT_FALSE (set.deliver ("fx_ccctrl_page", 1.0f)); // the panel's page switch belongs to no model
    EXPECT_FALSE (set.deliver ("fx_necho_steppitch1", 1.0f));
    EXPECT_EQ (set.oct.octave.value.load(), 1.0f);

    // The direct setter must ignore an unknown ID as well.
    set.oct.setParameterValue ("nonsense", 2.0f);
    EXPECT_EQ (set.oct.octave.value.load(), 1.0f);
}

TEST (MidiFxModelIds, InitialiseAgainRebuildsListAndTreeFromEmpty)
{
    MidiFxOctData oct;
    oct.initialise();
    oct.writeToValueTree();
    // Makes sure there is something to clear; otherwise the zero below would prove nothing.
    ASSERT_GT (oct.state.getNumProperties(), 0);

    oct.initialise();
    // Appending to the old list would give 12.
    EXPECT_EQ (oct.getParameterIds().size(), 6);
    EXPECT_EQ (oct.state.getNumProperties(), 0);
}
