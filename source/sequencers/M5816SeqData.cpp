/*
 * Ties each field of a snapshot row to the key it is saved under and to the parameter id that sets
 * it. describe walks the row step by step and gives keys, defaults, ranges and routing groups;
 * describeParameters lists the ids kind by kind. Both draw on the same tables and id helpers, so a
 * key and its parameter reach the same field. Ranges appear only in describe, as
 * ParameterList::add looks them up in the row layout.
 */
#include "sequencers/M5816SeqData.h"
#include "sequencers/StepParamIds.h"

namespace
{
    using Snap = M5816Snapshot;
    constexpr int steps = Snap::numSteps;

    // The one-slot routed values in their id and key order.
    struct OneSlotValue
    {
        const char* id;
        // Pointers to the row's arrays, so one loop can serve several values: (r.*v.value)[s] is
        // step s of whichever array the entry names.
        std::atomic<float> (Snap::*value)[steps];
        std::atomic<float> (Snap::*depth)[steps];
        std::atomic<int> (Snap::*source)[steps];
        std::atomic<bool> (Snap::*flag)[steps];
        double def, lo, hi;
    };

    // Entry order sets both the key order within a step and the id order in the parameter list.
    // The strings are saved keys, so changing one cuts it off from states already stored.
    const OneSlotValue oneSlotValues[] = {
        { "m5816_oct", &Snap::octave, &Snap::octaveDepth, &Snap::octaveSource, &Snap::octaveModActive, 0.0, -2.0, 2.0 },
        { "m5816_velo", &Snap::velocity, &Snap::velocityDepth, &Snap::velocitySource, &Snap::velocityModActive, 0.63, 0.0, 1.0 },
        { "m5816_gate", &Snap::gate, &Snap::gateDepth, &Snap::gateSource, &Snap::gateModActive, 0.5, 0.0, 1.0 },
    };

    // The switch-like float values after the step action, in id order.
    struct PlainValue
    {
        const char* id;
        std::atomic<float> (Snap::*value)[steps];
        double def;
    };

    const PlainValue switchValues[] = {
        { "m5816_sld", &Snap::slide, 0.0 },
        { "m5816_skip", &Snap::skip, 0.0 },
        { "m5816_on", &Snap::on, 1.0 },
    };

    using StepParamIds::stepId;
    using StepParamIds::slotId;

    // Numbers count from 1 in the text: step 0 with "_subonoff" and k = 2 gives
    // "m5816_step1_subonoff3".
    juce::String subStepId (int step, const char* kind, int k)
    {
        return "m5816_step" + juce::String (step + 1) + kind + juce::String (k + 1);
    }
}

void M5816Snapshot::describe (PatternRows::Builder<M5816Snapshot>& t, M5816Snapshot& r)
{
    using PatternKeyCodec::Codec;

    for (int s = 0; s < numSteps; ++s)
    {
        t.number (stepId ("m5816_pitch", s), r.pitch[s], 0.0, 0.0, 12.0);
        t.flag (stepId ("m5816_pitch_modactivestate", s), r.pitchModActive[s], false, Codec::boolFlag);

        for (auto& v : oneSlotValues)
        {
            t.number (stepId (v.id, s), (r.*v.value)[s], v.def, v.lo, v.hi);
            t.flag (juce::String (v.id) + "_modactivestate" + juce::String (s + 1), (r.*v.flag)[s], false, Codec::boolFlag);
        }

        t.number (stepId ("m5816_prob", s), r.probability[s], 1.0, 0.0, 1.0);

        for (int k = 0; k < 2; ++k)
        {
            t.source (slotId ("m5816_pitch", s, "_modsrc", k), r.pitchSource[2 * s + k]);
            t.depth (slotId ("m5816_pitch", s, "_moddep", k), r.pitchDepth[2 * s + k]);
        }

        for (auto& v : oneSlotValues)
        {
            t.source (slotId (v.id, s, "_modsrc", 0), (r.*v.source)[s]);
            t.depth (slotId (v.id, s, "_moddep", 0), (r.*v.depth)[s]);
        }

        for (auto& v : switchValues)
            t.number (stepId (v.id, s), (r.*v.value)[s], v.def, 0.0, 1.0);

        // The step action indexes the engine's action table: keep it within 0..6.
        t.truncated (stepId ("m5816_scount", s), r.stepAction[s], 3.0, 0.0, 6.0);

        // Sub-step keys are read as on when not 0. A missing link reads as unlinked, like
        // the row and parameter defaults, so an incomplete state never ties every
        // ratchet into one long note.
        for (int k = 0; k < numSubSteps; ++k)
        {
            // As the default tree lacks these keys, a written row has more properties than the
            // defaults and never compares equal to them.
            t.flag (subStepId (s, "_subonoff", k), r.subStepOn[s][k], true, Codec::boolSwitch).inDefaultTree = false;
            if (k < numConnects)
                t.flag (subStepId (s, "_subconnect", k), r.subStepConnect[s][k], false, Codec::boolSwitch).inDefaultTree = false;
        }

        // Groups a flag with its sources and depths, which lets storeParameter refresh the flag
        // when one of them changes. The engine skips pitch modulation while this flag is false.
        t.routing (r.pitchModActive[s], r.pitchSource[2 * s], r.pitchDepth[2 * s],
                   r.pitchSource[2 * s + 1], r.pitchDepth[2 * s + 1]);
        for (auto& v : oneSlotValues)
            t.routing ((r.*v.flag)[s], (r.*v.source)[s], (r.*v.depth)[s]);
    }
}

M5816SeqData::M5816SeqData() : PatternBlock ("M5816_Snapshot")
{
    // For example, slotToStep[7] is 3 and stepToSlot[3] is 6.
    fillSlotMaps (slotToStep, stepToSlot);
}

// Called by initParameterIds for the first instance to build the list; only field offsets are
// kept, so the ids serve all rows. The kinds add up to 80 for pitch, 144 for the one-slot values,
// 16 actions, 64 switches, 48 links, 48 switch-like values and 16 probabilities: 416. The
// modulation-active flags get no id, being derived from sources and depths.
void M5816SeqData::describeParameters (ParameterList& list, M5816Snapshot& r)
{
    for (int s = 0; s < steps; ++s)
        list.add (stepId ("m5816_pitch", s), r.pitch[s]);
    // k runs over slots, not steps: k = 7 is the second slot of step 3.
    for (int k = 0; k < 2 * steps; ++k)
        list.add (slotId ("m5816_pitch", k / 2, "_modsrc", k % 2), r.pitchSource[k]);
    for (int k = 0; k < 2 * steps; ++k)
        list.add (slotId ("m5816_pitch", k / 2, "_moddep", k % 2), r.pitchDepth[k]);

    for (auto& v : oneSlotValues)
    {
        for (int s = 0; s < steps; ++s)
            list.add (stepId (v.id, s), (r.*v.value)[s]);
        for (int s = 0; s < steps; ++s)
            list.add (slotId (v.id, s, "_modsrc", 0), (r.*v.source)[s]);
        for (int s = 0; s < steps; ++s)
            list.add (slotId (v.id, s, "_moddep", 0), (r.*v.depth)[s]);
    }

    for (int s = 0; s < steps; ++s)
        list.add (stepId ("m5816_scount", s), r.stepAction[s]);
    for (int s = 0; s < steps; ++s)
        for (int k = 0; k < Snap::numSubSteps; ++k)
            list.add (subStepId (s, "_subonoff", k), r.subStepOn[s][k]);
    for (int s = 0; s < steps; ++s)
        for (int k = 0; k < Snap::numConnects; ++k)
            list.add (subStepId (s, "_subconnect", k), r.subStepConnect[s][k]);

    for (auto& v : switchValues)
        for (int s = 0; s < steps; ++s)
            list.add (stepId (v.id, s), (r.*v.value)[s]);
    for (int s = 0; s < steps; ++s)
        list.add (stepId ("m5816_prob", s), r.probability[s]);
}

void M5816SeqData::updateModActiveFlag (int step, int row)
{
    // The row is checked here as well as in updateModActiveFlagOf, because rows is indexed before
    // that call is made. Out-of-range arguments do nothing.
    if (juce::isPositiveAndBelow (row, numRows) && juce::isPositiveAndBelow (step, steps))
        updateModActiveFlagOf (rows[(size_t) row].pitchModActive[step], row);
}
