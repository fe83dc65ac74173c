/*
 * Describes the Hexa row to the shared pattern code, once as saved keys and once as parameter ids,
 * and keeps the flags that say which modulation is active. Both descriptions draw on groupSpecs
 * for the elements and on forEachProbability for the three probabilities, but each lists them in
 * its own order. A group's position in that table also serves as its hook and as its Group value,
 * which is how a stored routing leads back to the any-flag of its group. The engine reads the
 * any-flags to decide whether a set of weights needs modulating at all.
 */
#include "sequencers/HexaSeqData.h"

namespace
{
using HexaRow = HexaSnapshot;

// An element group: its id word, range and defaults, and where its values,
// routings and any-flag live.
struct GroupSpec
{
    const char* word;
    int count;
    // Modulation slots per element: two for pitches, one for weights.
    int slots;
    double hi;
    // Sized for the largest group; defaults not listed are 0.
    std::array<double, 7> defaults;
    // Functions rather than member pointers, because the groups' arrays have different lengths and
    // therefore different types.
    std::atomic<float>* (*value) (HexaRow&, int);
    ModRouting* (*routing) (HexaRow&, int);
    // Null for pitch, which has no any-flag.
    std::atomic<bool> HexaRow::*anyFlag;
};

// The order has to match the first four values of HexaSeqData::Group, and describe picks entries
// by number. The default weights make a plain loop: from the centre to step 1, then next each
// time, 2 up to 6 and back to 1, in octave 0.
const GroupSpec groupSpecs[] = {
    { "hexa_pitch", HexaRow::pitchCount, 2, 12.0, {},
      [] (HexaRow& r, int e) { return &r.pitch[(size_t) e]; }, [] (HexaRow& r, int e) { return &r.pitchMod[(size_t) e]; }, nullptr },
    { "hexa_stepact", HexaRow::stepActCount, 1, 1.0, { 1.0 },
      [] (HexaRow& r, int e) { return &r.stepAct[(size_t) e]; }, [] (HexaRow& r, int e) { return &r.stepActMod[(size_t) e]; }, &HexaRow::isStepActModActive },
    { "hexa_centerstepact", HexaRow::centerStepActCount, 1, 1.0, { 0.0, 1.0 },
      [] (HexaRow& r, int e) { return &r.centerStepAct[(size_t) e]; }, [] (HexaRow& r, int e) { return &r.centerStepActMod[(size_t) e]; }, &HexaRow::isCenterStepModActive },
    { "hexa_stepoct", HexaRow::stepOctCount, 1, 1.0, { 0.0, 0.0, 1.0 },
      [] (HexaRow& r, int e) { return &r.stepOct[(size_t) e]; }, [] (HexaRow& r, int e) { return &r.stepOctMod[(size_t) e]; }, &HexaRow::isStepOctModActive },
};
constexpr int elementGroupCount = 4;

// Elements count from 0 and ids from 1, so the centre's pitch, element 0, is "hexa_pitch1".
juce::String elementId (const GroupSpec& g, int e) { return g.word + juce::String (e + 1); }
// Slots are numbered from 1 in the same way: slot 1 of that pitch's source is
// "hexa_pitch1_modsrc2".
juce::String slotId (const juce::String& id, const char* suffix, int slot) { return id + suffix + juce::String (slot + 1); }

// The three probabilities as (value, slots) for the description; the trigger
// probability keeps double fields.
template <typename Add>
void forEachProbability (HexaRow& r, Add&& add)
{
    // Callers depend on this argument order: id, value, default, flag, then source and depth of
    // slot 1 and of slot 2. By default every step triggers, without slur or accent.
    add ("hexa_trigprob", r.trigProb, 1.0, r.trigProbModActive, r.trigProbSource[0], r.trigProbDepth[0], r.trigProbSource[1], r.trigProbDepth[1]);
    add ("hexa_slurprob", r.slurProb, 0.0, r.slurProbMod.modActive, r.slurProbMod.source1, r.slurProbMod.depth1, r.slurProbMod.source2, r.slurProbMod.depth2);
    add ("hexa_accprob", r.accProb, 0.0, r.accProbMod.modActive, r.accProbMod.source1, r.accProbMod.depth1, r.accProbMod.source2, r.accProbMod.depth2);
}
} // namespace

// 131 keys: per element N (pitch with centre step, then step action with octave)
// the value, its flag and its routing; then the probabilities, their flags and
// routing by slot; last the three any-flags.
void HexaSnapshot::describe (PatternRows::Builder<HexaSnapshot>& t, HexaSnapshot& r)
{
    using PatternKeyCodec::Codec;

    auto element = [&] (const GroupSpec& g, int e)
    {
        const auto id = elementId (g, e);
        auto& mod = *g.routing (r, e);
        t.number (id, *g.value (r, e), g.defaults[(size_t) e], 0.0, g.hi);
        // Here the element number comes last, as in "hexa_pitch_modactivestate1", while the
        // routing keys have it right after the group word.
        t.flag (g.word + juce::String ("_modactivestate") + juce::String (e + 1), mod.modActive, false, Codec::boolFlag);
        for (int slot = 0; slot < g.slots; ++slot)
        {
            t.source (slotId (id, "_modsrc", slot), slot == 0 ? mod.source1 : mod.source2);
            t.depth (slotId (id, "_moddep", slot), slot == 0 ? mod.depth1 : mod.depth2);
        }
        t.routing (mod, g.slots == 2);
    };

    // Pitch and centre weights can share a loop because both have seven elements; the next loop
    // pairs the two groups of five. Together they give 7 * (6 + 4) + 5 * (4 + 4) = 110 of the 131
    // keys.
    for (int e = 0; e < pitchCount; ++e)
    {
        element (groupSpecs[0], e);
        element (groupSpecs[2], e);
    }
    for (int e = 0; e < stepActCount; ++e)
    {
        element (groupSpecs[1], e);
        element (groupSpecs[3], e);
    }

    // Separate passes keep the key order: three values, then three flags, then routing. Merging
    // them would interleave the keys.
    forEachProbability (r, [&] (const char* id, auto& value, double def, auto&...) { t.number (id, value, def, 0.0, 1.0); });
    forEachProbability (r, [&] (const char* id, auto&, double, auto& flag, auto&...)
                        { t.flag (id + juce::String ("_modactivestate"), flag, false, Codec::boolFlag); });
    // The slot is the outer loop, so slot 1 of all three probabilities comes before any slot 2.
    for (int slot = 0; slot < 2; ++slot)
        forEachProbability (r, [&] (const char* id, auto&, double, auto&, auto& s1, auto& d1, auto& s2, auto& d2)
                            {
                                t.source (slotId (id, "_modsrc", slot), slot == 0 ? s1 : s2);
                                t.depth (slotId (id, "_moddep", slot), slot == 0 ? d1 : d2);
                            });
    forEachProbability (r, [&] (const char*, auto&, double, auto& flag, auto& s1, auto& d1, auto& s2, auto& d2)
                        { t.routing (flag, s1, d1, s2, d2); });

    // Unlike the Euclid flags, these are part of the saved keys.
    t.flag ("isstepactmodactive", r.isStepActModActive, false, Codec::boolFlag);
    t.flag ("iscenterstepmodactive", r.isCenterStepModActive, false, Codec::boolFlag);
    t.flag ("isstepoctmodactive", r.isStepOctModActive, false, Codec::boolFlag);
}

// Per element group: its values, then sources, then depths (pitch alternating
// slot 1 and 2 per element); then each probability with its sources and depths.
void HexaSeqData::describeParameters (ParameterList& list, HexaSnapshot& r)
{
    // The groups give 35, 15, 21 and 15 ids, and the probabilities five each, which adds up to the
    // 101 of idCount.
    for (int g = 0; g < elementGroupCount; ++g)
    {
        const auto& spec = groupSpecs[g];
        for (int e = 0; e < spec.count; ++e)
            list.add (elementId (spec, e), *spec.value (r, e));
        // Sources and depths carry the group as hook, but the values above do not: a new weight
        // cannot change whether its routing is active.
        for (int e = 0; e < spec.count; ++e)
            for (int slot = 0; slot < spec.slots; ++slot)
                list.add (slotId (elementId (spec, e), "_modsrc", slot), slot == 0 ? spec.routing (r, e)->source1 : spec.routing (r, e)->source2, g);
        for (int e = 0; e < spec.count; ++e)
            for (int slot = 0; slot < spec.slots; ++slot)
                list.add (slotId (elementId (spec, e), "_moddep", slot), slot == 0 ? spec.routing (r, e)->depth1 : spec.routing (r, e)->depth2, g);
    }
    // No hook is passed, as the probabilities have no any-flag to refresh.
    forEachProbability (r, [&] (const char* id, auto& value, double, auto&, auto& s1, auto& d1, auto& s2, auto& d2)
                        {
                            list.add (id, value);
                            list.add (slotId (id, "_modsrc", 0), s1);
                            list.add (slotId (id, "_modsrc", 1), s2);
                            list.add (slotId (id, "_moddep", 0), d1);
                            list.add (slotId (id, "_moddep", 1), d2);
                        });
}

// A weight's routing changed (the hook is its group): its element flag is
// already up to date, so only the group's any-flag is recomputed, in one store.
void HexaSeqData::afterParameterStored (int hook, int row)
{
    // hook indexes the table without a check, so it has to be one of the four element groups.
    const auto& spec = groupSpecs[hook];
    if (spec.anyFlag == nullptr)
        return;

    auto& r = rows[(size_t) row];
    // Collected in a local: clearing the flag first would let the engine see false for a moment
    // and play the weights unmodulated. If weight 2 loses its routing while weight 4 keeps one,
    // the result stays true.
    bool any = false;
    for (int e = 0; e < spec.count; ++e)
        any = any || spec.routing (r, e)->modActive.load();
    (r.*spec.anyFlag).exchange (any);
}

void HexaSeqData::updateModActiveFlag (Group group, int element, int row)
{
    if (! juce::isPositiveAndBelow (row, numRows))
        return;

    auto& r = rows[(size_t) row];
    // The probability groups have one flag each, so element is ignored for them.
    if (group >= trigProbGroup)
    {
        // In the order of the last three Group values: accProbGroup is 6 and trigProbGroup 4,
        // which gives index 2.
        std::atomic<bool>* flags[] = { &r.trigProbModActive, &r.slurProbMod.modActive, &r.accProbMod.modActive };
        updateModActiveFlagOf (*flags[group - trigProbGroup], row);
        return;
    }

    const auto& spec = groupSpecs[group];
    if (! juce::isPositiveAndBelow (element, spec.count))
        return;
    // The element's flag is updated first, because afterParameterStored builds the any-flag from
    // the element flags and would otherwise use the old one.
    updateModActiveFlagOf (spec.routing (r, element)->modActive, row);
    afterParameterStored (group, row);
}
