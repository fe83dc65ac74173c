/*
 * Gives the effects one shared way to read modulation: modulationReadIndex picks the sample, and
 * getModulationAmount turns two slots into one limited amount.
 */
#include "midifx/MidiFxProcBase.h"
#include "engine/BlockPath.h"

ZQ_BLOCK_PATH int ZelMidiFxProcBase::modulationReadIndex (const StepEvents& stepEvents, int blockLength) noexcept
{
    // An offset of 700 in a 512-sample block reads at 511. Offsets of 0 or below are passed over.
    for (const auto& e : stepEvents)
        if (e.sampleOffset > 0)
            return juce::jmax (0, juce::jmin ((int) e.sampleOffset, blockLength - 1));
    return -1;
}

ZQ_BLOCK_PATH float ZelMidiFxProcBase::getModulationAmount (const juce::dsp::AudioBlock<float>& modBlock, int source1,
                                              float depth1, int source2, float depth2,
                                              int sampleIndex) const noexcept
{
    // The same read as the sequencer engines', over the whole given block.
    const double sum = ZelSeqEngBase::modulationAmount (modBlock, curveTables->curve (0), (int) modBlock.getNumSamples(),
                                                        juce::jlimit (0, 12, source1), depth1,
                                                        juce::jlimit (0, 12, source2), depth2, sampleIndex,
                                                        modulationSource);
    // A sum of 1.4 comes back as 0.999999, strictly below 1.
    return juce::jlimit (-0.999999f, 0.999999f, (float) sum);
}
