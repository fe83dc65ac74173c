/*
 * Plays the Hexa walk: when a step begins, it moves to a new position by weighted chance, decides
 * whether the step sounds, and adds either a note or a no-note event. processStep first copies the
 * row's weights into whole-number member arrays, which the choice and modulation methods then
 * read, so that loading has to come first. currentStep carries the walk from one call to the next,
 * with -1 for a walk not yet begun. All draws share one generator, so adding, dropping or
 * reordering a draw changes everything a seeded engine plays afterwards.
 */
#include "sequencers/HexaEngine.h"
#include "engine/BlockPath.h"

#include "engine/SeqCtrlSnapshotData.h"
#include "sequencers/EngineStepMath.h"
#include "sequencers/HexaSeqData.h"

using namespace EngineStepMath;

namespace
{
// A stored weight 0..1 as a whole number 0..100.
template <size_t n>
void loadWeights (std::array<int, n>& out, const std::array<std::atomic<float>, n>& values) noexcept
{
    for (size_t i = 0; i < n; ++i)
    {
        const float v = values[i].load();
        // 0.126 becomes 13. The finite check comes before rounding, so a NaN or infinite weight
        // counts as 0.
        out[i] = std::isfinite (v) ? juce::jlimit (0, 100, juce::roundToInt (v * 100.0f)) : 0;
    }
}
} // namespace

ZelQuin2_HexaEngine::ZelQuin2_HexaEngine (HexaSeqData* data) : patternData (data) {}

void ZelQuin2_HexaEngine::reset()
{
    // The walk starts again at the centre. The generator runs on rather than
    // being reseeded, so that a seeded engine stays reproducible.
    currentStep = -1;
}

int ZelQuin2_HexaEngine::weightedPick (const Weights& weights, int uniformCount, int fallback)
{
    int sum = 0;
    for (int i = 0; i < weights.count; ++i)
        sum += weights.w[(size_t) i];

    // nextInt needs a positive limit, so the case of all weights 0 is settled before the weighted
    // draw.
    if (sum <= 0)
        return random.nextInt (uniformCount);

    // Weights 0, 30, 70 give a sum of 100. With r = 45, index 0 takes nothing, index 1 fails (45 <
    // 30) and leaves 15, and index 2 takes it (15 < 70). A weight of 0 cannot be picked, as r is
    // not below 0.
    int r = random.nextInt (sum);
    for (int i = 0; i < weights.count; ++i)
    {
        if (r < weights.w[(size_t) i])
            return i;
        r -= weights.w[(size_t) i];
    }
    return fallback;
}

// Works on a copy: the loaded member weights stay unmodulated, and entries without an active
// routing pass through unchanged.
ZelQuin2_HexaEngine::Weights ZelQuin2_HexaEngine::applyActionModulation (WeightGroup group, const HexaSnapshot& row,
                                                                         int blockLength, int sampleOffset) const
{
    const ModulationAt amount { *this, blockLength, sampleOffset };
    Weights out;

    auto modulate = [&] (const auto& loaded, const auto& routings)
    {
        out.count = (int) loaded.size();
        for (size_t i = 0; i < loaded.size(); ++i)
        {
            double w = loaded[i];
            // Weights use only the first modulation slot. Weight 40 with amount 0.256 gives 65.6,
            // cut to 65; with amount -0.5 it gives -10, which the clamp below turns into 0.
            if (routings[i].modActive.load())
                w = std::trunc (100.0 * amount.firstSlot (routings[i]) + w);
            out.w[i] = (int) juce::jlimit (0.0, 100.0, w);
        }
    };

    if (group == stepActions)
        modulate (stepActWeights, row.stepActMod);
    else if (group == centreSteps)
        modulate (centerStepActWeights, row.centerStepActMod);
    else
        modulate (stepOctWeights, row.stepOctMod);
    return out;
}

ZQ_BLOCK_PATH int ZelQuin2_HexaEngine::chooseNextStep (const HexaSnapshot& row, int blockLength, int sampleOffset)
{
    auto loaded = [] (const auto& weights)
    {
        Weights out;
        out.count = (int) weights.size();
        std::copy (weights.begin(), weights.end(), out.w.begin());
        return out;
    };

    // A walk not yet begun starts at the centre and uses no random number for it.
    if (currentStep < 0 || currentStep > 6)
        return 0;

    if (currentStep == 0)
    {
        const auto weights = row.isCenterStepModActive.load() ? applyActionModulation (centreSteps, row, blockLength, sampleOffset)
                                                              : loaded (centerStepActWeights);
        // Summed here because weightedPick's own even choice among seven would include staying at
        // the centre.
        int sum = 0;
        for (int i = 0; i < weights.count; ++i)
            sum += weights.w[(size_t) i];
        // With no weights the walk leaves the centre for any outer step.
        return sum <= 0 ? random.nextInt (6) + 1 : weightedPick (weights, 7, 0);
    }

    const auto weights = row.isStepActModActive.load() ? applyActionModulation (stepActions, row, blockLength, sampleOffset)
                                                       : loaded (stepActWeights);
    // With every weight 0, each of the five moves is equally likely.
    switch (weightedPick (weights, 5, 0))
    {
        // The ring runs 1 to 6 without the centre, so 6 is followed by 1, and going back from 1
        // leads to 6.
        case 0: return currentStep == 6 ? 1 : currentStep + 1;
        case 1: return currentStep == 1 ? 6 : currentStep - 1;
        case 2: return currentStep;
        // This takes a second draw and may land on the current step again.
        case 3: return random.nextInt (6) + 1;
        default: return 0;
    }
}

bool ZelQuin2_HexaEngine::decide (float probability, const ModRouting& routing, double amount)
{
    float a = probability;
    // Probability 0.3 with amount 0.4 gives 0.7 and rounds to 1, a sure yes without a draw; with
    // amount 0.1 it rounds to 0, which still takes a draw.
    if (routing.modActive.load())
        a = juce::jlimit (0.0f, 1.0f, roundHalfAway (a + (float) amount));
    if (a < 1.0f)
        a = a >= drawUnit() ? 1.0f : 0.0f;
    return a > 0.5f;
}

ZQ_BLOCK_PATH ZelQuin2_HexaEngine::NoteOptions ZelQuin2_HexaEngine::rollNoteOptions (const HexaSnapshot& row, const SeqCtrlSnapshot& ctrl,
                                                                        int step, int blockLength, int sampleOffset)
{
    const ModulationAt amount { *this, blockLength, sampleOffset };
    NoteOptions o { row.pitch[(size_t) step].load(), ctrl.pitchShift.value.load(), ctrl.velocity.value.load(),
                    ctrl.gate.value.load(), ctrl.accent.value.load() };

    const auto& pitchMod = row.pitchMod[(size_t) step];
    // A full amount spans the twelve semitones: pitch 4 with amount 0.5 becomes 10.
    if (pitchMod.modActive.load())
        o.pitch = juce::jlimit (0.0f, 12.0f, roundHalfAway ((float) ((double) o.pitch + 12.0 * amount (pitchMod))));
    // floor rounds downwards on both sides of 0: from shift 0, amount 0.25 gives 12.125 and so 12,
    // while -0.25 gives -12.125 and so -13.
    if (ctrl.pitchShift.mod.modActive.load())
        o.pitchShift = juce::jlimit (-24.0f, 24.0f, std::floor (o.pitchShift + 48.5f * (float) amount (ctrl.pitchShift.mod)));

    auto unitValue = [&] (float& v, const ModulatedValue& source)
    {
        if (source.mod.modActive.load())
            v = juce::jlimit (0.0f, 1.0f, v + (float) amount (source.mod));
    };
    unitValue (o.velocity, ctrl.velocity);
    unitValue (o.gate, ctrl.gate);
    unitValue (o.accent, ctrl.accent);

    // Each amount is read only where its routing is active.
    auto amountIf = [&] (const ModRouting& r) { return r.modActive.load() ? amount (r) : 0.0; };
    // Accent is decided before slur; swapping the two lines would hand each the other's draw.
    o.accentOn = decide (row.accProb.load(), row.accProbMod, amountIf (row.accProbMod));
    o.slurOn = decide (row.slurProb.load(), row.slurProbMod, amountIf (row.slurProbMod));
    return o;
}

ZQ_BLOCK_PATH void ZelQuin2_HexaEngine::processStep (std::vector<SeqStepEvent>& events, bool& stepTick, bool& subStepPlayed,
                                       int clockStep, double samplesPerTick, int barCount,
                                       std::atomic<int>& stepPosition, double stepTicks, int& sampleOffset,
                                       int stepCounter, int resetPeriod, int snapshot,
                                       const SeqCtrlSnapshot* seqCtrl, int blockLength)
{
    juce::ignoreUnused (subStepPlayed, clockStep, barCount);

    // seqCtrl and patternData are dereferenced below without another check, so this test has to
    // stay first.
    if (! beginsStep (events, stepTick, seqCtrl, patternData))
        return;

    // Comes before the walk moves, so that a reset made here already puts this step at the centre.
    resetOnPeriod (stepCounter, resetPeriod);

    const auto& row = patternData->rows[(size_t) juce::jlimit (0, 11, snapshot)];
    const auto& ctrl = *seqCtrl;
    loadWeights (stepActWeights, row.stepAct);
    loadWeights (centerStepActWeights, row.centerStepAct);
    loadWeights (stepOctWeights, row.stepOct);

    const int step = chooseNextStep (row, blockLength, sampleOffset);
    // The walk and the shown position advance before the trigger is decided, so a silent step
    // still moves on.
    currentStep = step;
    stepPosition.store (step);

    // The trigger reads the modulation's maximum over the block.
    float p = (float) row.trigProb.load();
    if (row.trigProbModActive.load())
    {
        const double m = getModulationAmount (blockLength, row.trigProbSource[0].load(), (float) row.trigProbDepth[0].load(),
                                              row.trigProbSource[1].load(), (float) row.trigProbDepth[1].load(), -1);
        // The lower limit lies just above 0, so modulation cannot bring the probability to exactly
        // 0.
        p = juce::jlimit (0.0000001f, 1.0f, p + (float) m);
    }
    // At 1 or more the step sounds without a draw. Written as negated comparisons, a NaN
    // probability fails both and gives no note. A silent step also skips the accent, slur and
    // octave draws.
    if (! (p >= 1.0f) && ! (p >= drawUnit()))
    {
        events.push_back (SeqStepEvent::noNote());
        return;
    }

    const auto o = rollNoteOptions (row, ctrl, step, blockLength, sampleOffset);

    const auto octaveWeights = row.isStepOctModActive.load() ? applyActionModulation (octaves, row, blockLength, sampleOffset)
                                                             : Weights { { stepOctWeights[0], stepOctWeights[1], stepOctWeights[2],
                                                                           stepOctWeights[3], stepOctWeights[4] }, 5 };
    // Index 0 to 4 becomes octave -2 to +2, so index 2 leaves the pitch where it is.
    const int octave = weightedPick (octaveWeights, 5, 0) - 2;

    // Slur sets the factor to 1.25 whatever the gate says; otherwise the gate is held at 0.99, so
    // the factor stays below 1.
    const double factor = o.slurOn ? 1.25 : (double) juce::jlimit (0.0f, 0.99f, o.gate);
    const int length = lengthSamples (samplesPerTick, stepTicks, factor);

    float velocity = o.velocity;
    // Accent closes part of the gap to full velocity: 0.6 with accent 0.5 gives 0.4 * 0.5 + 0.6 =
    // 0.8. Accent 0 changes nothing and accent 1 gives 1.
    if (o.accentOn)
        velocity = (float) ((1.0 - (double) o.velocity) * (double) o.accent + (double) o.velocity);

    events.push_back (noteEvent (sampleOffset, o.slurOn, length, velocity, stepNote (o.pitch, octave, o.pitchShift)));
}
