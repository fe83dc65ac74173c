/*
 * Maps a Dark row's fields to stored attributes and to parameter ids, and derives the Jump and
 * Stop values from its buttons. describe gives each stored field its default and range, while
 * describeParameters ties the same fields to their ids. The button B ids are registered with a
 * hook, and afterParameterStored answers that hook by recounting the row.
 */
#include "sequencers/DarkSeqData.h"

namespace
{
    constexpr int buttonBHook = 0;
    constexpr double lastStep = DarkSnapshot::numSteps - 1;

    // Step and slot count from zero here but from one in the id: step 2, slot 1 with _modsrc gives
    // darkseq_pitch3_modsrc2.
    juce::String slotId (int step, const char* suffix, int slot)
    {
        return "darkseq_pitch" + juce::String (step + 1) + suffix + juce::String (slot + 1);
    }
}

void DarkSnapshot::describe (PatternRows::Builder<DarkSnapshot>& t, DarkSnapshot& r)
{
    using PatternKeyCodec::Codec;

    // Read back as stored, within the step range, so that no count or position can
    // index outside the sixteen steps.
    t.integer ("numbjumps", r.numbJumps, 0.0, 0.0, numSteps);
    t.integer ("firstjump", r.firstJump, -1.0, -1.0, lastStep);
    t.integer ("lastjumps", r.lastJumps, -1.0, -1.0, lastStep);
    t.integer ("stoppos", r.stopPos, -1.0, -1.0, lastStep);

    for (int s = 0; s < numSteps; ++s)
    {
        const auto n = juce::String (s + 1);

        t.number ("darkseq_pitch" + n, r.pitch[s], 0.0, 0.0, 1.0);
        t.flag ("darkseq_pitch_modactivestate" + n, r.pitchModActive[s], false, Codec::boolFlag);
        t.truncated ("darkseq_buttona" + n, r.buttonA[s], 0.0, 0.0, 2.0);
        t.truncated ("darkseq_buttonb" + n, r.buttonB[s], 0.0, 0.0, 2.0);

        for (int k = 0; k < 2; ++k)
        {
            t.source (slotId (s, "_modsrc", k), r.modSource[2 * s + k]);
            t.depth (slotId (s, "_moddep", k), r.modDepth[2 * s + k]);
        }

        t.routing (r.pitchModActive[s], r.modSource[2 * s], r.modDepth[2 * s], r.modSource[2 * s + 1], r.modDepth[2 * s + 1]);
    }
}

void DarkSnapshot::updateJumpsAndStop() noexcept
{
    int count = 0, first = -1, last = -1, stop = -1;

    for (int s = 0; s < numSteps; ++s)
    {
        const auto b = buttonB[s].load();

        if (b == 1)
        {
            // last is written from the second Jump on, so a single Jump leaves it at -1. Jumps on
            // steps 3, 7 and 12 give count 3, first 3 and last 12.
            if (++count == 1)
                first = s;
            else
                last = s;
        }
        else if (b == 2)
        {
            // Steps are visited in ascending order, so a later Stop overwrites an earlier one.
            stop = s;
        }
    }

    numbJumps.exchange (count);
    firstJump.exchange (first);
    lastJumps.exchange (last);
    stopPos.exchange (stop);
}

DarkSeqData::DarkSeqData() : PatternBlock ("Dark_Snapshot")
{
    fillSlotMaps (slotToStep, stepToSlot);
}

void DarkSeqData::describeParameters (ParameterList& list, DarkSnapshot& r)
{
    constexpr int steps = DarkSnapshot::numSteps;

    for (int s = 0; s < steps; ++s)
        list.add ("darkseq_pitch" + juce::String (s + 1), r.pitch[s]);
    // k / 2 is the step and k % 2 its slot, the same layout describe uses: k = 5 is slot 1 of step
    // 2.
    for (int k = 0; k < 2 * steps; ++k)
        list.add (slotId (k / 2, "_modsrc", k % 2), r.modSource[k]);
    for (int k = 0; k < 2 * steps; ++k)
        list.add (slotId (k / 2, "_moddep", k % 2), r.modDepth[k]);
    for (int s = 0; s < steps; ++s)
        list.add ("darkseq_buttona" + juce::String (s + 1), r.buttonA[s]);
    for (int s = 0; s < steps; ++s)
        list.add ("darkseq_buttonb" + juce::String (s + 1), r.buttonB[s], buttonBHook);
}

void DarkSeqData::afterParameterStored (int hook, int row)
{
    if (hook == buttonBHook)
        rows[(size_t) row].updateJumpsAndStop();
}

void DarkSeqData::updateModActiveFlag (int step, int row)
{
    // An index outside the rows or steps is ignored.
    if (juce::isPositiveAndBelow (row, numRows) && juce::isPositiveAndBelow (step, DarkSnapshot::numSteps))
        updateModActiveFlagOf (rows[(size_t) row].pitchModActive[step], row);
}
