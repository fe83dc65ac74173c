#pragma once

// STAND-IN for the modulation handler until the real one is built: the same
// operations the main engine calls; every channel reads 0.

#include "engine/ProcBase.h"
#include "modulation/ModHandlerSettings.h"

#include <juce_dsp/juce_dsp.h>

template <typename FloatType>
class ZelQuin2_ModHandler : public ZelProcBase
{
public:
    explicit ZelQuin2_ModHandler (const ModHandlerSettings&) {}

    void prepare (const juce::dsp::ProcessSpec& spec) override { processSpec = spec; }
    void reset() override {}

    // Hands a host tempo change to every modulator engine of every unit.
    void setBpm (FloatType) {}

    void fillModulationBlock (juce::dsp::AudioBlock<FloatType>& block, FloatType ppq, bool isPlaying,
                              int loopRestartSample, bool loopRestart, int numSamples)
    {
        juce::ignoreUnused (ppq, isPlaying, loopRestartSample, loopRestart);
        block.getSubBlock (0, (size_t) numSamples).clear();
    }
};
