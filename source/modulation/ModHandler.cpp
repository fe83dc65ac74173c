#include "modulation/ModHandler.h"
#include "engine/BlockPath.h"

template <typename FloatType>
ZelQuin2_ModUnitEngine<FloatType>::ZelQuin2_ModUnitEngine (int u, ModUnitData& unitSettings, ModLfoData& lfoSettings,
                                                           ModProbLfoData& probLfoSettings, ModStepLfoData& stepLfoSettings,
                                                           ModMpeData& mpeSettings, ModSahData& sahSettings)
    : unitIndex (u),
      lfo (lfoSettings, u),
      probLfo (probLfoSettings, u),
      stepLfo (stepLfoSettings, u),
      mpe (mpeSettings, u),
      sah (sahSettings, u),
      engines { &lfo, &probLfo, &stepLfo, &mpe, &sah },
      units (unitSettings)
{
}

template <typename FloatType>
void ZelQuin2_ModUnitEngine<FloatType>::prepare (const juce::dsp::ProcessSpec& spec)
{
    processSpec = spec;
    for (auto* e : engines)
        e->prepare (spec);
}

template <typename FloatType>
void ZelQuin2_ModUnitEngine<FloatType>::reset()
{
    for (auto* e : engines)
        e->reset();
}

template <typename FloatType>
void ZelQuin2_ModUnitEngine<FloatType>::setSeed (juce::int64 seed) noexcept
{
    for (size_t t = 0; t < engines.size(); ++t)
        engines[t]->setSeed (seed * 8 + (juce::int64) t);
}

template <typename FloatType>
void ZelQuin2_ModUnitEngine<FloatType>::setBpm (float bpm)
{
    for (auto* e : engines)
        e->setBpm (bpm);
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelQuin2_ModUnitEngine<FloatType>::processModulation (juce::dsp::AudioBlock<FloatType>& channel, float ppq,
                                                           bool isPlaying, int loopRestartSample, bool loopRestart,
                                                           int numSamples)
{
    if (! units.on[(size_t) unitIndex].load())
    {
        channel.clear();
        return;
    }

    getEngine (units.type[(size_t) unitIndex].load()).processModulation (channel, ppq, isPlaying, loopRestartSample,
                                                                        loopRestart, numSamples);
}

template <typename FloatType>
bool ZelQuin2_ModUnitEngine<FloatType>::skipModulation (float ppq, bool isPlaying, int loopRestartSample,
                                                        bool loopRestart, int numSamples)
{
    return getEngine (units.type[(size_t) unitIndex].load()).skipModulation (ppq, isPlaying, loopRestartSample,
                                                                            loopRestart, numSamples);
}

template <typename FloatType>
bool ZelQuin2_ModUnitEngine<FloatType>::peakModulation (float ppq, bool isPlaying, int loopRestartSample,
                                                        bool loopRestart, int numSamples, float& peak)
{
    return getEngine (units.type[(size_t) unitIndex].load()).peakModulation (ppq, isPlaying, loopRestartSample,
                                                                            loopRestart, numSamples, peak);
}

template <typename FloatType>
ZelQuin2_ModHandler<FloatType>::ZelQuin2_ModHandler (const ModHandlerSettings& s)
    : macros (s.macros), unitData (s.units), unitLevels (s.unitLevels)
{
    for (int u = 0; u < numUnits; ++u)
        if (s.units != nullptr && s.lfo[u] != nullptr && s.probLfo[u] != nullptr && s.stepLfo[u] != nullptr
            && s.mpe[u] != nullptr && s.sah[u] != nullptr)
            units[(size_t) u] = std::make_unique<ZelQuin2_ModUnitEngine<FloatType>> (
                u, *s.units, *s.lfo[u], *s.probLfo[u], *s.stepLfo[u], *s.mpe[u], *s.sah[u]);

    random.setSeedRandomly();
}

template <typename FloatType>
void ZelQuin2_ModHandler<FloatType>::setSeed (juce::int64 seed) noexcept
{
    random.setSeed (seed);
    for (auto& unit : units)
        if (unit != nullptr)
            unit->setSeed (seed * 4 + unit->unitIndex);
}

template <typename FloatType>
void ZelQuin2_ModHandler<FloatType>::prepare (const juce::dsp::ProcessSpec& spec)
{
    processSpec = spec;
    for (auto& unit : units)
        if (unit != nullptr)
            unit->prepare (spec);
    macros.prepare (spec);
    for (auto& h : heldUnits)
        h.forget();
    // 40 ms with 0.04 in single precision: 1,919 samples at 48 kHz.
    publishInterval = juce::jmax (1, (int) (spec.sampleRate * (double) 0.04f));
}

template <typename FloatType>
void ZelQuin2_ModHandler<FloatType>::reset()
{
    for (auto& unit : units)
        if (unit != nullptr)
            unit->reset();
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelQuin2_ModHandler<FloatType>::setBpm (FloatType bpm)
{
    for (auto& unit : units)
        if (unit != nullptr)
            unit->setBpm ((float) bpm);
}

template <typename FloatType>
void ZelQuin2_ModHandler<FloatType>::fillModulationBlock (juce::dsp::AudioBlock<FloatType>& block, FloatType ppq,
                                                          bool isPlaying, int loopRestartSample, bool loopRestart,
                                                          int numSamples)
{
    beginModulationBlock (block, ppq, isPlaying, loopRestartSample, loopRestart, numSamples);
    for (int u = 0; u < numUnits; ++u)
        prepareChannel (u);
    finishModulationBlock();
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelQuin2_ModHandler<FloatType>::beginModulationBlock (juce::dsp::AudioBlock<FloatType>& block, FloatType ppq,
                                                           bool isPlaying, int loopRestartSample, bool loopRestart,
                                                           int numSamples)
{
    blockOpen = false;
    pending.fill (false);
    for (auto& p : peaks)
        p.length = -1;

    const int n = juce::jmin (numSamples, (int) block.getNumSamples());
    if (n < 1 || block.getNumChannels() < (size_t) numChannels)
        return;

    // A block longer than the prepared size (hosts should never send one) holds
    // the last computed value over the rest rather than overrun a buffer.
    const int computed = juce::jmin (n, (int) processSpec.maximumBlockSize);
    auto whole = block.getSubBlock (0, (size_t) n);
    if (computed < 1)
    {
        whole.clear();
        for (auto& h : heldUnits)
            h.forget();
        return;
    }

    open = { whole, n, computed, (float) ppq, isPlaying, loopRestart, loopRestartSample };
    blockOpen = true;

    for (int u = 0; u < numUnits; ++u)
    {
        // Read from the settings: a unit that is off leaves its own object untouched.
        pending[(size_t) u] = units[(size_t) u] != nullptr && unitData->on[(size_t) u].load();
        if (pending[(size_t) u])
            heldUnits[(size_t) u].forget();
        else
            heldUnits[(size_t) u].fill (whole.getChannelPointer ((size_t) u), 0.0f, n);
    }

    auto macroChannels = whole.getSubBlock (0, (size_t) computed)
                             .getSubsetChannelBlock ((size_t) firstMacroChannel, (size_t) (numChannels - firstMacroChannel));
    macros.processModulation (macroChannels, (float) ppq, isPlaying, loopRestartSample, loopRestart, computed);
    for (int c = firstMacroChannel; c < numChannels; ++c)
        extendChannel (c);
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelQuin2_ModHandler<FloatType>::prepareChannel (int channel) noexcept
{
    if (blockOpen && juce::isPositiveAndBelow (channel, numUnits) && pending[(size_t) channel])
        computeUnit (channel);
}

template <typename FloatType>
ZQ_BLOCK_PATH float ZelQuin2_ModHandler<FloatType>::channelPeak (int channel, const float* samples, int length) noexcept
{
    // Outside an open block the channels may hold anything.
    if (! blockOpen || ! juce::isPositiveAndBelow (channel, numChannels))
        return juce::FloatVectorOperations::findMaximum (samples, length);
    return memoisedPeak (channel, samples, length);
}

template <typename FloatType>
float ZelQuin2_ModHandler<FloatType>::memoisedPeak (int channel, const float* samples, int length) noexcept
{
    auto& p = peaks[(size_t) channel];
    if (p.samples != samples || p.length != length)
    {
        // A unit that is off holds its value: nothing to read.
        float held = 0.0f;
        const bool known = channel < numUnits && heldUnits[(size_t) channel].holds (samples, length, held);
        p = { samples, length, known ? held : juce::FloatVectorOperations::findMaximum (samples, length) };
    }
    return p.value;
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelQuin2_ModHandler<FloatType>::computeUnit (int u)
{
    pending[(size_t) u] = false;
    peaks[(size_t) u].length = -1;
    auto channel = open.whole.getSubBlock (0, (size_t) open.computed).getSingleChannelBlock ((size_t) u);
    units[(size_t) u]->processModulation (channel, open.ppq, open.isPlaying, open.loopRestartSample,
                                          open.loopRestart, open.computed);
    extendChannel (u);
}

template <typename FloatType>
void ZelQuin2_ModHandler<FloatType>::extendChannel (int channel) noexcept
{
    if (open.computed < open.length)
    {
        auto* ch = open.whole.getChannelPointer ((size_t) channel);
        juce::FloatVectorOperations::fill (ch + open.computed, ch[open.computed - 1], open.length - open.computed);
    }
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelQuin2_ModHandler<FloatType>::finishModulationBlock()
{
    if (! blockOpen)
        return;
    blockOpen = false;

    publishCountdown -= open.length;
    const bool publish = publishCountdown <= 0;

    // The levels read every unit's peak; otherwise a unit nothing read only moves on.
    for (int u = 0; u < numUnits; ++u)
        if (pending[(size_t) u])
        {
            auto& unit = *units[(size_t) u];
            float peak = 0.0f;
            if (publish && unit.peakModulation (open.ppq, open.isPlaying, open.loopRestartSample, open.loopRestart,
                                                open.computed, peak))
            {
                // Past the computed samples the channel would hold the last one, which the peak covers.
                peaks[(size_t) u] = { open.whole.getChannelPointer ((size_t) u), open.length, peak };
            }
            else if (publish || ! unit.skipModulation (open.ppq, open.isPlaying, open.loopRestartSample,
                                                       open.loopRestart, open.computed))
            {
                computeUnit (u);
            }
            pending[(size_t) u] = false;
        }

    if (publish)
    {
        publishLevels (open.whole, open.length);
        publishCountdown = publishInterval;
    }
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelQuin2_ModHandler<FloatType>::publishLevels (const juce::dsp::AudioBlock<FloatType>& block, int n) noexcept
{
    if (unitLevels == nullptr)
        return;

    // One small random addition for all four, so the editor sees a change.
    const float r = random.nextFloat();
    for (int u = 0; u < numUnits; ++u)
    {
        const float peak = memoisedPeak (u, block.getChannelPointer ((size_t) u), n);
        unitLevels[u].exchange (juce::jlimit (0.0f, 1.0f, peak + r * 1.0e-7f));
    }
}

template class ZelQuin2_ModUnitEngine<float>;
template class ZelQuin2_ModHandler<float>;
