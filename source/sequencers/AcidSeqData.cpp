/*
 * Ties the fields of an Acid row to their storage keys and parameter ids, and loads the rows. One
 * table of member pointers serves the row description, the parameter list and the modulation
 * flags, so the id stems and the order of the routed values are kept in one place. Loading first
 * puts a copy into snapshotTree and then leaves the reading of the rows to PatternBlock.
 */
#include "sequencers/AcidSeqData.h"
#include "sequencers/StepParamIds.h"

namespace
{
    // The routed values of an Acid step in their id and key order.
    struct AcidRouted
    {
        const char* id;
        // Pointers to members, not to data, so one table works for any row: (r.*v.depth)[e] picks
        // the element in row r.
        std::atomic<float> (AcidSnapshot::*depth)[2 * AcidSnapshot::numSteps];
        std::atomic<int> (AcidSnapshot::*source)[2 * AcidSnapshot::numSteps];
        std::atomic<bool> (AcidSnapshot::*flag)[AcidSnapshot::numSteps];
    };

    // The order must follow AcidSeqData::Value, which updateModActiveFlag uses as an index. "on"
    // must stay last, because describeParameters pairs the entries before it with float values.
    const AcidRouted routed[] = {
        { "seq_pitch", &AcidSnapshot::pitchDepth, &AcidSnapshot::pitchSource, &AcidSnapshot::pitchModActive },
        { "seq_oct", &AcidSnapshot::octaveDepth, &AcidSnapshot::octaveSource, &AcidSnapshot::octaveModActive },
        { "seq_acc", &AcidSnapshot::accentDepth, &AcidSnapshot::accentSource, &AcidSnapshot::accentModActive },
        { "seq_sld", &AcidSnapshot::slideDepth, &AcidSnapshot::slideSource, &AcidSnapshot::slideModActive },
        { "seq_on", &AcidSnapshot::onDepth, &AcidSnapshot::onSource, &AcidSnapshot::onModActive },
    };

    using StepParamIds::slotId;
}

// Numbers are given as key, field, default, lowest and highest value.
void AcidSnapshot::describe (PatternRows::Builder<AcidSnapshot>& t, AcidSnapshot& r)
{
    using PatternKeyCodec::Codec;

    for (int s = 0; s < numSteps; ++s)
    {
        // Keys count steps from 1 and arrays from 0, so pitch[0] is stored as "seq_pitch1".
        const auto n = juce::String (s + 1);

        t.number ("seq_pitch" + n, r.pitch[s], 0.0, 0.0, 12.0);
        t.flag ("seq_pitch_modactivestate" + n, r.pitchModActive[s], false, Codec::boolFlag);
        t.number ("seq_oct" + n, r.octave[s], 0.0, -2.0, 2.0);
        t.flag ("seq_oct_modactivestate" + n, r.octaveModActive[s], false, Codec::boolFlag);
        t.number ("seq_acc" + n, r.accent[s], 0.0, 0.0, 1.0);
        t.flag ("seq_acc_modactivestate" + n, r.accentModActive[s], false, Codec::boolFlag);
        t.number ("seq_sld" + n, r.slide[s], 0.0, 0.0, 1.0);
        t.flag ("seq_sld_modactivestate" + n, r.slideModActive[s], false, Codec::boolFlag);
        // With the probability's default of 1, a row at its defaults plays all its steps, as the
        // parameter defaults do.
        t.flag ("seq_on" + n, r.on[s], true, Codec::boolFlag);
        t.flag ("seq_on_modactivestate" + n, r.onModActive[s], false, Codec::boolFlag);
        // Probability has no routing of its own; AcidEngine shifts it by the routing stored under
        // "seq_on".
        t.number ("seq_prob" + n, r.probability[s], 1.0, 0.0, 1.0);

        for (int k = 0; k < 2; ++k)
        {
            for (auto& v : routed)
            {
                t.source (slotId (v.id, s, "_modsrc", k), (r.*v.source)[2 * s + k]);
                t.depth (slotId (v.id, s, "_moddep", k), (r.*v.depth)[2 * s + k]);
            }
        }

        // Hands over each flag together with the two source and depth pairs it stands for.
        for (auto& v : routed)
            t.routing ((r.*v.flag)[s], (r.*v.source)[2 * s], (r.*v.depth)[2 * s],
                       (r.*v.source)[2 * s + 1], (r.*v.depth)[2 * s + 1]);
    }
}

AcidSeqData::AcidSeqData() : PatternBlock ("Acid_Snapshot") {}

// Each routed value adds 16 values, 32 sources and 32 depths. Five of these make 400 entries, and
// the 16 probabilities bring the list to 416.
void AcidSeqData::describeParameters (ParameterList& list, AcidSnapshot& r)
{
    constexpr int steps = AcidSnapshot::numSteps;
    // Leaves out "on", whose elements are bool and do not fit this array; the loop below handles
    // it apart.
    std::atomic<float> (AcidSnapshot::*values[])[steps] = { &AcidSnapshot::pitch, &AcidSnapshot::octave,
                                                            &AcidSnapshot::accent, &AcidSnapshot::slide };

    for (size_t v = 0; v < std::size (routed); ++v)
    {
        for (int s = 0; s < steps; ++s)
        {
            if (v < std::size (values))
                list.add (routed[v].id + juce::String (s + 1), (r.*values[v])[s]);
            else
                list.add (routed[v].id + juce::String (s + 1), r.on[s]);
        }

        // Here e counts slots across all steps: element 5 is step index 2, slot index 1, the same
        // layout describe uses.
        for (int e = 0; e < 2 * steps; ++e)
            list.add (slotId (routed[v].id, e / 2, "_modsrc", e % 2), (r.*routed[v].source)[e]);
        for (int e = 0; e < 2 * steps; ++e)
            list.add (slotId (routed[v].id, e / 2, "_moddep", e % 2), (r.*routed[v].depth)[e]);
    }

    for (int s = 0; s < steps; ++s)
        list.add ("seq_prob" + juce::String (s + 1), r.probability[s]);
}

void AcidSeqData::updateModActiveFlag (Value value, int step, int row)
{
    // Out-of-range steps and rows are ignored, but value is not checked before it indexes the
    // table.
    if (! juce::isPositiveAndBelow (row, numRows) || ! juce::isPositiveAndBelow (step, AcidSnapshot::numSteps))
        return;

    updateModActiveFlagOf ((rows[(size_t) row].*routed[(size_t) value].flag)[step], row);
}

void AcidSeqData::readFromValueTree (juce::ValueTree tree)
{
    // An invalid tree leaves both the rows and the earlier copy as they were.
    if (! tree.isValid())
        return;

    snapshotTree.copyPropertiesAndChildrenFrom (tree, nullptr);
    PatternBlock::readFromValueTree (snapshotTree);
}

void AcidSeqData::readFromDocument (const CheckedXmlDocument& document, int element)
{
    // If the start tag cannot be parsed, the earlier copy stays, while the rows are still read
    // below.
    if (const auto properties = document.parseStartTag (element))
        snapshotTree.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*properties), nullptr);

    PatternBlock::readFromDocument (document, element);
}
