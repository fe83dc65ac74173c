/*
 * Seeds an engine's random generator and works out how far two modulation sources move a value.
 * Each slot takes one reading from its source's channel and scales it by the curved depth; the two
 * results are then added and limited.
 */
#include "sequencers/SeqEngineBase.h"
#include "engine/BlockPath.h"

ZelSeqEngBase::ZelSeqEngBase()
{
    random.setSeedRandomly();
}

ZQ_BLOCK_PATH double ZelSeqEngBase::modulationAmount (const juce::dsp::AudioBlock<float>& block,
                                        const EngineCurveTables::Table& depthCurve, int blockLength,
                                        int source1, float depth1, int source2, float depth2,
                                        int sampleIndex, ModulationChannelSource* channels) noexcept
{
    const auto numChannels = (int) block.getNumChannels();
    const auto length = juce::jmin (blockLength, (int) block.getNumSamples());

    auto slot = [&] (int source, float depth) -> double
    {
        // A source outside the block's channels reads nothing rather than past them.
        if (source < 1 || source > numChannels || depth == 0.0f || ! std::isfinite (depth) || length < 1)
            return 0.0;

        // Source numbers start at 1, so source 3 reads channel 2. The channel is prepared first
        // because its samples may not be computed yet.
        if (channels != nullptr)
            channels->prepareChannel (source - 1);
        const float* channel = block.getChannelPointer ((size_t) (source - 1));
        float value = 0.0f;
        // findMaximum is signed, so samples of -0.8 and -0.2 read as -0.2.
        if (sampleIndex >= 0)
            value = channel[juce::jmin (sampleIndex, length - 1)];
        else if (channels != nullptr)
            value = channels->channelPeak (source - 1, channel, length);
        else
            value = juce::FloatVectorOperations::findMaximum (channel, length);

        const float shaped = EngineCurveTables::signedCurve (depthCurve, depth);
        return (double) (shaped * value);
    };

    // Only the sum is limited: slots of 0.7 and 0.6 give 0.999999.
    const double sum = slot (source1, depth1) + slot (source2, depth2);
    return juce::jlimit (-0.999999, 0.999999, sum);
}
