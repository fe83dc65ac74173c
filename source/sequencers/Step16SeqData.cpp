#include "sequencers/Step16SeqData.h"
#include "sequencers/StepParamIds.h"

namespace
{
using Step16Row = Step16Snapshot;
constexpr int step16Steps = Step16Row::stepCount;

// A per-step modulated value: its id word, range, row default and slot count.
struct ModulatedSpec
{
    const char* word;
    Step16Row::Steps<std::atomic<float>> Step16Row::*values;
    Step16Row::Steps<ModRouting> Step16Row::*routing;
    double lo, hi, defaultValue;
    int slots;
};

const ModulatedSpec modulatedSpecs[] = {
    { "step16_pitch", &Step16Row::pitch, &Step16Row::pitchMod, 0.0, 12.0, 0.0, 2 },
    { "step16_oct", &Step16Row::octave, &Step16Row::octaveMod, -2.0, 2.0, 0.0, 1 },
    { "step16_velo", &Step16Row::velocity, &Step16Row::velocityMod, 0.0, 1.0, Step16Row::defaultVelocity, 1 },
    { "step16_gate", &Step16Row::gate, &Step16Row::gateMod, 0.0, 1.0, Step16Row::defaultGate, 1 },
};

using StepParamIds::stepId;
using StepParamIds::slotId;
} // namespace

// Twenty-one keys per step, all of step 1 first: the four values each with its
// flag, then their routings, then step action, divide/repeat and probability.
void Step16Snapshot::describe (PatternRows::Builder<Step16Snapshot>& t, Step16Snapshot& r)
{
    using PatternKeyCodec::Codec;

    for (int s = 0; s < step16Steps; ++s)
    {
        const juce::String n (s + 1);
        for (const auto& spec : modulatedSpecs)
        {
            t.number (stepId (spec.word, s), (r.*spec.values)[(size_t) s], spec.defaultValue, spec.lo, spec.hi);
            t.flag (spec.word + juce::String ("_modactivestate") + n, (r.*spec.routing)[(size_t) s].modActive, false, Codec::boolFlag);
        }
        for (const auto& spec : modulatedSpecs)
        {
            auto& mod = (r.*spec.routing)[(size_t) s];
            t.source (slotId (spec.word, s, "_modsrc", 0), mod.source1);
            t.depth (slotId (spec.word, s, "_moddep", 0), mod.depth1);
            if (spec.slots == 2)
            {
                t.source (slotId (spec.word, s, "_modsrc", 1), mod.source2);
                t.depth (slotId (spec.word, s, "_moddep", 1), mod.depth2);
            }
            t.routing (mod, spec.slots == 2);
        }
        // A missing step action reads as Normal (0), the same as a missing row.
        t.integer ("step16_stepact" + n, r.stepAction[(size_t) s], 0.0, 0.0, 7.0);
        t.integer ("step16_stepactdivmul" + n, r.stepActDivMul[(size_t) s], 0.0, 0.0, 1.0);
        t.number ("step16_prob" + n, r.probability[(size_t) s], defaultProbability, 0.0, 1.0);
    }
}

// Per value: its 16 values, then its sources, then its depths (pitch alternating
// slot 1 and 2 per step); then step actions, divide/repeat switches, probabilities.
void Step16SeqData::describeParameters (ParameterList& list, Step16Snapshot& r)
{
    for (const auto& spec : modulatedSpecs)
    {
        for (int s = 0; s < step16Steps; ++s)
            list.add (stepId (spec.word, s), (r.*spec.values)[(size_t) s]);
        for (int s = 0; s < step16Steps; ++s)
            for (int slot = 0; slot < spec.slots; ++slot)
                list.add (slotId (spec.word, s, "_modsrc", slot), slot == 0 ? (r.*spec.routing)[(size_t) s].source1 : (r.*spec.routing)[(size_t) s].source2);
        for (int s = 0; s < step16Steps; ++s)
            for (int slot = 0; slot < spec.slots; ++slot)
                list.add (slotId (spec.word, s, "_moddep", slot), slot == 0 ? (r.*spec.routing)[(size_t) s].depth1 : (r.*spec.routing)[(size_t) s].depth2);
    }
    for (int s = 0; s < step16Steps; ++s)
        list.add (stepId ("step16_stepact", s), r.stepAction[(size_t) s]);
    for (int s = 0; s < step16Steps; ++s)
        list.add (stepId ("step16_stepactdivmul", s), r.stepActDivMul[(size_t) s]);
    for (int s = 0; s < step16Steps; ++s)
        list.add (stepId ("step16_prob", s), r.probability[(size_t) s]);
}
