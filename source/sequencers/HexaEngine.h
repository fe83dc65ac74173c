#pragma once

#include "sequencers/SeqEngineBase.h"

#include <array>

class HexaSeqData;
struct HexaSnapshot;
struct ModRouting;

// The Hexa sequencer: a weighted random walk over a centre (step 0) and a ring
// of six outer steps, with a trigger probability, weighted octaves, and accent
// and slur by chance. Every draw comes from the engine's one generator, in a
// fixed order per step: the walk, the trigger, then accent, slur and octave.
class ZelQuin2_HexaEngine : public ZelSeqEngBase
{
public:
    enum WeightGroup
    {
        stepActions = 0,
        centreSteps = 1,
        octaves = 2
    };

    explicit ZelQuin2_HexaEngine (HexaSeqData* data);

    void reset() override;
    void processStep (std::vector<SeqStepEvent>& events, bool& stepTick, bool& subStepPlayed,
                      int clockStep, double samplesPerTick, int barCount,
                      std::atomic<int>& stepPosition, double stepTicks, int& sampleOffset,
                      int stepCounter, int resetPeriod, int snapshot,
                      const SeqCtrlSnapshot* seqCtrl, int blockLength) override;

private:
    // Up to seven integer weights.
    struct Weights
    {
        std::array<int, 7> w {};
        int count = 0;
    };

    struct NoteOptions
    {
        float pitch, pitchShift, velocity, gate, accent;
        bool accentOn = false, slurOn = false;
    };

    int chooseNextStep (const HexaSnapshot& row, int blockLength, int sampleOffset);
    Weights applyActionModulation (WeightGroup group, const HexaSnapshot& row, int blockLength, int sampleOffset) const;
    // The weighted index of one draw, or fallback when no weight takes it;
    // uniformCount choices when every weight is 0.
    int weightedPick (const Weights& weights, int uniformCount, int fallback);
    // A probability decision: modulated probabilities round to 0 or 1; below 1 one draw.
    bool decide (float probability, const ModRouting& routing, double amount);
    NoteOptions rollNoteOptions (const HexaSnapshot& row, const SeqCtrlSnapshot& ctrl, int step,
                                 int blockLength, int sampleOffset);

    int currentStep = -1;
    std::array<int, 5> stepActWeights {};
    std::array<int, 7> centerStepActWeights {};
    std::array<int, 5> stepOctWeights {};
    HexaSeqData* patternData;
};
