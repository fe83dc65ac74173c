#pragma once

#include "engine/ProcBase.h"
#include "modulation/ModulationChannelSource.h"

#include <atomic>
#include <cstdint>
#include <vector>

struct SeqCtrlSnapshot;

// One step's output from a sequencer engine. The rack changes events in place;
// the main engine numbers and sounds them.
struct SeqStepEvent
{
    int32_t id = -1;
    int32_t sampleOffset = -1;
    bool slide = false;
    int32_t lengthSamples = 0;
    float velocity = 0.0f;
    int32_t note = -1;

    static SeqStepEvent noNote() noexcept { return {}; }
};

// Base of the six sequencer engines. Each engine owns one seedable generator so
// a test can fix its random decisions.
class ZelSeqEngBase : public ZelProcBase
{
public:
    ZelSeqEngBase();
    ~ZelSeqEngBase() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override { processSpec = spec; }

    // Called once per block for the active engine, also without a boundary.
    // Appends to events (the caller empties it first). stepTick in: a boundary
    // falls in this block; an engine sets it (and subStepPlayed) only when it
    // sounds a sub-step. stepPosition is the published step index: an atomic,
    // because the audio thread never sets a juce::Value.
    virtual void processStep (std::vector<SeqStepEvent>& events, bool& stepTick, bool& subStepPlayed,
                              int clockStep, double samplesPerTick, int barCount,
                              std::atomic<int>& stepPosition, double stepTicks, int& sampleOffset,
                              int stepCounter, int resetPeriod, int snapshot,
                              const SeqCtrlSnapshot* seqCtrl, int blockLength) = 0;

    // Keeps a copy of the block description; its length is replaced per call.
    // A channel is asked of `source`, when there is one, before it is read.
    virtual void setModulationBlock (const juce::dsp::AudioBlock<float>& block,
                                     ModulationChannelSource* source = nullptr)
    {
        modulationBlock = block;
        modulationSource = source;
    }

    void setSeed (juce::int64 seed) noexcept { random.setSeed (seed); }

    // The summed, depth-shaped modulation of one value at a sample of the block
    // (a negative sample index reads each channel's maximum), within +-0.999999.
    double getModulationAmount (int blockLength, int source1, float depth1,
                                int source2, float depth2, int sampleIndex) const noexcept
    {
        return modulationAmount (modulationBlock, curveTables->curve (0), blockLength,
                                 source1, depth1, source2, depth2, sampleIndex, modulationSource);
    }

    // The same read for any holder of a modulation block and the depth curve;
    // `channels`, when given, computes a channel before it is read.
    static double modulationAmount (const juce::dsp::AudioBlock<float>& block,
                                    const EngineCurveTables::Table& depthCurve, int blockLength,
                                    int source1, float depth1, int source2, float depth2,
                                    int sampleIndex, ModulationChannelSource* channels = nullptr) noexcept;

    // A draw below one, as every engine's probability tests compare against.
    float drawUnit() noexcept { return juce::jmin (random.nextFloat(), 0.9999999f); }

    juce::Random random;
    const juce::Range<int> stepRange { 0, 16 };

protected:
    // Whether this call plays a step: a boundary falls in the block and the
    // engine has its data. Otherwise appends the block's silent event.
    static bool beginsStep (std::vector<SeqStepEvent>& events, bool stepTick,
                            const SeqCtrlSnapshot* seqCtrl, const void* patternData)
    {
        if (stepTick)
            return hasStepData (events, seqCtrl, patternData);

        events.push_back (SeqStepEvent::noNote());
        return false;
    }

    // Whether the engine has its data; otherwise appends the block's silent event.
    static bool hasStepData (std::vector<SeqStepEvent>& events, const SeqCtrlSnapshot* seqCtrl,
                             const void* patternData)
    {
        if (seqCtrl != nullptr && patternData != nullptr)
            return true;

        events.push_back (SeqStepEvent::noNote());
        return false;
    }

    // Starts the engine over on every step the reset period divides, step 0 included.
    void resetOnPeriod (int stepCounter, int resetPeriod)
    {
        if (resetPeriod > 0 && stepCounter % resetPeriod == 0)
            reset();
    }

    juce::dsp::AudioBlock<float> modulationBlock;
    ModulationChannelSource* modulationSource = nullptr;
};
