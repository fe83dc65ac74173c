/*
 * Checks how the models write themselves into their ValueTrees: property names, order and value
 * types, and how often listeners are notified. Expected names are built per model index, in the
 * order of MidiFxModelSet::all(), and compared with what writeToValueTree() leaves behind. The
 * last test closes the loop by feeding one set's trees back as parameter changes into a second set
 * and comparing the resulting trees. The first ten models have a tree; the recorder, at index 10,
 * has none.
 */
#include <gtest/gtest.h>

#include "MidiFxModelSet.h"

namespace
{
// Source and depth alternate here, unlike some of the parameter ID lists, so the two orders cannot
// stand in for each other.
juce::StringArray withSlots (const juce::String& id)
{
    return { id + "_modsrc1", id + "_moddep1", id + "_modsrc2", id + "_moddep2" };
}

juce::StringArray concat (std::initializer_list<juce::StringArray> parts)
{
    juce::StringArray all;
    for (auto& p : parts)
        all.addArray (p);
    return all;
}

// The property names each model writes, in the order it writes them.
juce::StringArray expectedOrder (int model)
{
    // The tree is not a copy of the ID list. The on/off switch is left out everywhere,
    // fx_tp_midictrl is not written for transpose, and the scale model adds fx_scale_table, which
    // is no parameter.
    switch (model)
    {
        case 0: return concat ({ { "fx_oct" }, withSlots ("fx_oct") });
        case 1: return concat ({ { "fx_tp" }, withSlots ("fx_tp") });
        case 2:
        {
            juce::StringArray a;
            for (int v = 1; v <= 6; ++v)
            {
                // Each voice writes both values, then slot 1 of both, then slot 2 of both: 10
                // names, 60 for six voices.
                const juce::String s ("fx_harm_pshift" + juce::String (v)), f ("fx_harm_vel" + juce::String (v));
                a.addArray ({ s, f, s + "_modsrc1", s + "_moddep1", f + "_modsrc1", f + "_moddep1",
                              s + "_modsrc2", s + "_moddep2", f + "_modsrc2", f + "_moddep2" });
            }
            return a;
        }
        case 3: return concat ({ { "fx_scale_root" }, withSlots ("fx_scale_root"), { "fx_scale_rootshft", "fx_scale_table" } });
        case 4: return concat ({ { "fx_vel_rnd" }, withSlots ("fx_vel_rnd"), { "fx_vel_rnghi" }, withSlots ("fx_vel_rnghi"),
                                 { "fx_vel_rnglo" }, withSlots ("fx_vel_rnglo") });
        case 5:
        {
            // The three values come first, then slot 1 of all three, then slot 2 of all three,
            // then the keys: 3 + 6 + 6 + 12 = 27 names.
            juce::StringArray a { "fx_chance_ch", "fx_chance_tarhi", "fx_chance_tarlo" };
            for (int k = 1; k <= 2; ++k)
                for (auto* v : { "fx_chance_ch", "fx_chance_tarhi", "fx_chance_tarlo" })
                    a.addArray ({ v + juce::String ("_modsrc") + juce::String (k), v + juce::String ("_moddep") + juce::String (k) });
            for (int k = 1; k <= 12; ++k)
                a.add ("fx_chance_tarkey" + juce::String (k));
            return a;
        }
        case 6:
        {
            // Plain values first, then the steps grouped by step number, then one source and depth
            // for each of four values: 6 + 24 + 8 = 38 names. The ID list groups the steps by kind
            // instead.
            juce::StringArray a { "fx_necho_delay_stime", "fx_necho_delay_ftime", "fx_necho_delay_sync",
                                  "fx_necho_offset", "fx_necho_repeat", "fx_necho_pitch" };
            for (int k = 1; k <= 8; ++k)
                a.addArray ({ "fx_necho_stepvel" + juce::String (k), "fx_necho_steponoff" + juce::String (k), "fx_necho_stepshift" + juce::String (k) });
            a.addArray ({ "fx_necho_delay_modsrc1", "fx_necho_delay_moddep1", "fx_necho_offset_modsrc1", "fx_necho_offset_moddep1",
                          "fx_necho_repeat_modsrc1", "fx_necho_repeat_moddep1", "fx_necho_pitch_modsrc1", "fx_necho_pitch_moddep1" });
            return a;
        }
        case 7:
        {
            // Pitch bend has a range but no minimum, so the list has 8 plain names rather than 9.
            juce::StringArray a { "fx_midictrl_mw", "fx_midictrl_mwmin", "fx_midictrl_mwmax", "fx_midictrl_at",
                                  "fx_midictrl_atmin", "fx_midictrl_atmax", "fx_midictrl_pb", "fx_midictrl_pbmax" };
            for (int k = 1; k <= 2; ++k)
                for (auto* v : { "fx_midictrl_mw", "fx_midictrl_at", "fx_midictrl_pb" })
                    a.addArray ({ v + juce::String ("_modsrc") + juce::String (k), v + juce::String ("_moddep") + juce::String (k) });
            return a;
        }
        case 8:
        {
            juce::StringArray a;
            for (int k = 1; k <= 8; ++k)
            {
                const juce::String v ("fx_ccctrl_val" + juce::String (k));
                // A slot writes max before min, then its modulation: 8 names, 64 for eight slots.
                a.addArray ({ "fx_ccctrl_target" + juce::String (k), v, v + "max", v + "min" });
                a.addArray (withSlots (v));
            }
            return a;
        }
        case 9: return { "fx_scale2_root", "fx_scale2_rootshft" };
        default: return {};
    }
}

bool isIntegerProperty (const juce::String& name)
{
    // The fx_scale2_ prefix takes in fx_scale2_rootshft too: it is a switch in the model but an
    // int in the tree, whereas fx_scale_rootshft is written as a bool.
    return name.contains ("_modsrc") || name.startsWith ("fx_ccctrl_target") || name.startsWith ("fx_scale2_");
}

bool isBoolProperty (const juce::String& name)
{
    return name == "fx_scale_rootshft" || name.startsWith ("fx_chance_tarkey") || name == "fx_necho_delay_sync"
        || name.startsWith ("fx_necho_steponoff");
}

// A tree listener that counts property changes.
struct ChangeCounter : juce::ValueTree::Listener
{
    // Counts properties added as well as changed. JUCE does not call the listener when a property
    // is set to the value it already has.
    int count = 0;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++count; }
};
} // namespace

TEST (MidiFxModelTree, PropertiesHaveTheExactNamesOrderAndTypesAndNeverTheOnSwitch)
{
    MidiFxModelSet set;
    auto models = set.all();

    // Stops before the recorder, which has no tree to write to.
    for (int i = 0; i < 10; ++i)
    {
        auto* m = models[(size_t) i];
        SCOPED_TRACE (m->state.getType().toString());
        m->writeToValueTree();

        EXPECT_EQ (propertyNames (m->state), expectedOrder (i));
        // The switch is the first entry of each model's ID list.
        EXPECT_FALSE (m->state.hasProperty (m->getParameterIds()[0])) << "on/off written";

        for (int p = 0; p < m->state.getNumProperties(); ++p)
        {
            const auto name = m->state.getPropertyName (p).toString();
            const auto& v = m->state[name];
            // The type is checked as well as the name because a var converts silently, so
            // comparing values alone would not notice an int written as a double.
            if (name == "fx_scale_table")
                EXPECT_TRUE (v.isString());
            else if (isIntegerProperty (name))
                EXPECT_TRUE (v.isInt()) << name;
            else if (isBoolProperty (name))
                EXPECT_TRUE (v.isBool()) << name;
            else
                EXPECT_TRUE (v.isDouble()) << name;
        }
    }
}

TEST (MidiFxModelTree, RecorderHasNoTreeAndWritesNothing)
{
    MidiRecData rec;
    rec.initialise();
    rec.writeToValueTree();
    EXPECT_FALSE (rec.state.isValid());
}

TEST (MidiFxModelTree, WritingBeforeInitialiseIsHarmless)
{
    // Without initialise() the state is still an invalid tree, and writing must not create one.
    MidiFxCcData cc;
    cc.writeToValueTree();
    EXPECT_FALSE (cc.state.isValid());
}

TEST (MidiFxModelTree, WritingTwiceWithoutAChangeNotifiesOnlyOnce)
{
    MidiFxVeloData velo;
    velo.initialise();
    ChangeCounter counter;
    // Added after initialise(), which sets up the tree, and before the first write, so that every
    // property is counted.
    velo.state.addListener (&counter);

    velo.writeToValueTree();
    const int first = counter.count;
    // Three values, each with two sources and two depths: 3 * 5 = 15.
    EXPECT_EQ (first, 15);
    velo.writeToValueTree();
    EXPECT_EQ (counter.count, first);

    velo.handleParameterChange ("fx_vel_rnd", 0.4f);
    velo.writeToValueTree();
    // Just the changed property notifies, although the whole model is written again.
    EXPECT_EQ (counter.count, first + 1);
    // The counter is destroyed before the model, being declared later, so it must be detached
    // first.
    velo.state.removeListener (&counter);
}

// What a unit preset stores comes back through the parameters (as the unit
// panel restores it) to the same values.
TEST (MidiFxModelTree, TreeRoundTripsThroughParametersIntoAFreshModel)
{
    MidiFxModelSet source;
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    juce::Random rng (7);
    for (auto* m : source.all())
        for (auto& id : m->getParameterIds())
            m->handleParameterChange (id, id.contains ("_modsrc") || id.contains ("target") ? (float) rng.nextInt (13)
                                                                                           : rng.nextFloat());

    MidiFxModelSet restored;
    auto from = source.all();
    auto to = restored.all();
    for (size_t i = 0; i < 10; ++i)
    {
        SCOPED_TRACE (from[i]->state.getType().toString());
        from[i]->writeToValueTree();
        for (int p = 0; p < from[i]->state.getNumProperties(); ++p)
        {
            const auto name = from[i]->state.getPropertyName (p);
            // The scale table is text and no parameter can carry it, so it is restored separately
            // below.
            if (name.toString() != "fx_scale_table")
            {
                // A float survives the trip through the tree's double unchanged, and ints and
                // bools become whole numbers, so no tolerance is needed.
                EXPECT_TRUE (to[i]->handleParameterChange (name.toString(), (float) from[i]->state[name]));
            }
        }
        // Index 3 is the scale model in all().
        if (i == 3)
            restored.scale.parseScaleMap (from[i]->state["fx_scale_table"].toString());

        // The restored model holds the values but its tree is still empty until it is written.
        to[i]->writeToValueTree();
        EXPECT_TRUE (to[i]->state.isEquivalentTo (from[i]->state));
    }
}
