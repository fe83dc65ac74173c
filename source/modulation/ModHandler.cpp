/*
 * Runs the selected modulators into the channels of one audio block and hands out the channels'
 * peaks. beginModulationBlock stores the block, the play position and the set of running units in
 * perBlock; the later calls work from that state alone until finishModulationBlock closes the
 * block. A running unit is written by computeUnit, either when a reader asks through
 * prepareChannel or at the finish when its engine can neither skip the block nor give a bare peak.
 * A reader must therefore call prepareChannel before it reads a unit's samples or asks for their
 * peak.
 */
#include "modulation/ModHandler.h"
#include "engine/BlockPath.h"
#include "core/ModUnitLevels.h"

template <typename FloatType>
ZelQuin2_ModUnitEngine<FloatType>::ZelQuin2_ModUnitEngine (int u, ModUnitData& unitSettings, ModLfoData& lfoSettings,
                                                           ModProbLfoData& probLfoSettings, ModStepLfoData& stepLfoSettings,
                                                           ModMpeData& mpeSettings, ModSahData& sahSettings)
    : unitIndex (u),
      units (unitSettings),
      lfo (lfoSettings, u),
      probLfo (probLfoSettings, u),
      stepLfo (stepLfoSettings, u),
      mpe (mpeSettings, u),
      sah (sahSettings, u)
{
    // The position in this list is the type number getEngine takes, and setSeed derives each
    // engine's seed from it as well, so reordering changes both.
    engines = { &lfo, &probLfo, &stepLfo, &mpe, &sah };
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
    // Five engines fit within the factor 8 and the handler's units within its factor 4, so no two
    // engines share a seed: seed 1 gives unit 2 the value 6, and its engine 3 gets 51.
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
    // The handler asks only for units that were on when the block began, so this catches a switch
    // turned off since then; the engine does not move on.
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
    // Unlike processModulation, this and peakModulation do not test the on switch: the caller must
    // ask only for a unit that is running.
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
    // A unit missing any of its settings stays null and its channel is filled with 0. A unit that
    // exists also proves that unitData is not null, which beginModulationBlock relies on.
    for (int u = 0; u < numUnits; ++u)
        if (s.units != nullptr && s.lfo[u] != nullptr && s.probLfo[u] != nullptr && s.stepLfo[u] != nullptr
            && s.mpe[u] != nullptr && s.sah[u] != nullptr)
            units[(size_t) u] = std::make_unique<ZelQuin2_ModUnitEngine<FloatType>> (
                u, *s.units, *s.lfo[u], *s.probLfo[u], *s.stepLfo[u], *s.mpe[u], *s.sah[u]);

    perBlock.random.setSeedRandomly();
}

template <typename FloatType>
void ZelQuin2_ModHandler<FloatType>::setSeed (juce::int64 seed) noexcept
{
    perBlock.random.setSeed (seed);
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
    // A fill remembered from before would let the next one return early without writing;
    // forgetting makes the zeros go out again.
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
    // Every running unit is computed here, so finishModulationBlock finds none pending and is left
    // with the levels.
    for (int u = 0; u < numUnits; ++u)
        prepareChannel (u);
    finishModulationBlock();
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelQuin2_ModHandler<FloatType>::beginModulationBlock (juce::dsp::AudioBlock<FloatType>& block, FloatType ppq,
                                                           bool isPlaying, int loopRestartSample, bool loopRestart,
                                                           int numSamples)
{
    // Closed before the checks below, so that after an early return prepareChannel and
    // finishModulationBlock do nothing and channelPeak scans the samples it is given.
    perBlock.open = false;
    perBlock.pending = 0;
    perBlock.knownPeaks = 0;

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
        // The clear above bypasses HeldChannel::fill, so what the channels remember can no longer
        // be relied on.
        for (auto& h : heldUnits)
            h.forget();
        return;
    }

    // openChannel, openLength and extendChannel all read perBlock.whole, so it has to be set
    // before the loops below.
    auto& b = perBlock;
    b.whole = whole;
    b.ppq = (float) ppq;
    b.isPlaying = isPlaying;
    b.loopRestart = loopRestart;
    b.loopRestartSample = loopRestartSample;
    b.open = true;

    for (int u = 0; u < numUnits; ++u)
    {
        // Read from the settings: a unit that is off leaves its own object untouched.
        if (units[(size_t) u] != nullptr && unitData->on[(size_t) u].load())
        {
            // With units 0 and 2 on, pending becomes 5. This bit, not the switch, decides for the
            // rest of the block whether the unit is still to run.
            b.pending = (juce::uint8) (b.pending | (1 << u));
            // The engine may overwrite the zeros, so peakOf must not take them for the channel's
            // content, and the channel must be filled anew once the unit goes off.
            heldUnits[(size_t) u].forget();
        }
        else
        {
            // Filled over all n samples, beyond the prepared size too, so this channel needs no
            // extendChannel.
            heldUnits[(size_t) u].fill (openChannel (u), 0.0f, n);
        }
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
    // computeUnit clears the pending bit, so a second request in the same block does not move the
    // engine on twice. Macro channels and units that are off were already written at the start.
    if (perBlock.open && juce::isPositiveAndBelow (channel, numUnits) && isPending (channel))
        computeUnit (channel);
}

template <typename FloatType>
ZQ_BLOCK_PATH float ZelQuin2_ModHandler<FloatType>::channelPeak (int channel, const float* samples, int length) noexcept
{
    // Outside an open block the channels may hold anything.
    if (! perBlock.open || ! juce::isPositiveAndBelow (channel, numChannels))
        return juce::FloatVectorOperations::findMaximum (samples, length);
    return memoisedPeak (channel, samples, length);
}

template <typename FloatType>
float ZelQuin2_ModHandler<FloatType>::memoisedPeak (int channel, const float* samples, int length) noexcept
{
    auto& p = peaks[(size_t) channel];
    // One entry per channel: a request with another pointer or length replaces it, so readers that
    // alternate between two lengths make the channel be searched each time.
    if (! knowsPeak (channel, samples, length))
    {
        p = { samples, length, peakOf (channel, samples, length) };
        perBlock.knownPeaks = (juce::uint16) (perBlock.knownPeaks | (1 << channel));
    }
    return p.value;
}

template <typename FloatType>
bool ZelQuin2_ModHandler<FloatType>::knowsPeak (int channel, const float* samples, int length) const noexcept
{
    const auto& p = peaks[(size_t) channel];
    // The bit is needed besides the pointer and length, which can both match an entry left from an
    // earlier block with other samples.
    return ((perBlock.knownPeaks >> channel) & 1) != 0 && p.samples == samples && p.length == length;
}

template <typename FloatType>
float ZelQuin2_ModHandler<FloatType>::peakOf (int channel, const float* samples, int length) const noexcept
{
    // Lets publishLevels reuse a peak a reader already asked for, provided it covered the same
    // samples and length.
    if (knowsPeak (channel, samples, length))
        return peaks[(size_t) channel].value;

    // A unit that is off, or a macro at rest, holds its value: nothing to read.
    float held = 0.0f;
    if (channel < numUnits && heldUnits[(size_t) channel].holds (samples, length, held))
        return held;
    if (channel >= firstMacroChannel && macros.holds (channel - firstMacroChannel, samples, length, held))
        return held;
    return juce::FloatVectorOperations::findMaximum (samples, length);
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelQuin2_ModHandler<FloatType>::computeUnit (int u)
{
    perBlock.pending = (juce::uint8) (perBlock.pending & ~(1 << u));
    // A peak taken before this point describes what the channel held before the engine wrote it.
    perBlock.knownPeaks = (juce::uint16) (perBlock.knownPeaks & ~(1 << u));
    const auto& b = perBlock;
    const int computed = openComputed();
    auto channel = b.whole.getSubBlock (0, (size_t) computed).getSingleChannelBlock ((size_t) u);
    units[(size_t) u]->processModulation (channel, b.ppq, b.isPlaying, b.loopRestartSample, b.loopRestart, computed);
    extendChannel (u);
}

template <typename FloatType>
void ZelQuin2_ModHandler<FloatType>::extendChannel (int channel) noexcept
{
    const int length = openLength(), computed = openComputed();
    // With a prepared size of 512 and a block of 600, samples 512 to 599 repeat sample 511. An
    // open block has at least one computed sample, so the index computed - 1 is valid.
    if (computed < length)
    {
        auto* ch = openChannel (channel);
        juce::FloatVectorOperations::fill (ch + computed, ch[computed - 1], length - computed);
    }
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelQuin2_ModHandler<FloatType>::finishModulationBlock()
{
    auto& b = perBlock;
    if (! b.open)
        return;
    b.open = false;

    const int length = openLength(), computed = openComputed();
    // Counted in samples: at 48 kHz with blocks of 512, the countdown goes from 1,919 to 1,407,
    // 895, 383 and -129, so the fourth block after a publish is due.
    b.publishCountdown -= length;
    // Levels nobody shows are not worked out: they stay due until a panel shows them.
    const bool due = b.publishCountdown <= 0;
    const bool publish = due && unitLevels != nullptr && unitLevels->readers.load (std::memory_order_relaxed) > 0;
    // Held at 0 so the count does not run ever further below zero while no panel reads; the first
    // block with a reader then publishes at once.
    if (due && ! publish)
        b.publishCountdown = 0;

    // The levels read every unit's peak; otherwise a unit nothing read only
    // moves on. A peak worked out here serves the levels alone: the block
    // closes, so it is not kept.
    std::array<float, numUnits> levels {};
    juce::uint8 levelsFound = 0;
    for (int u = 0; u < numUnits; ++u)
        if (isPending (u))
        {
            auto& unit = *units[(size_t) u];
            float peak = 0.0f;
            if (publish && unit.peakModulation (b.ppq, b.isPlaying, b.loopRestartSample, b.loopRestart, computed, peak))
            {
                // Past the computed samples the channel would hold the last one, which the peak covers.
                levels[(size_t) u] = peak;
                levelsFound = (juce::uint8) (levelsFound | (1 << u));
            }
            else if (publish || ! unit.skipModulation (b.ppq, b.isPlaying, b.loopRestartSample, b.loopRestart, computed))
            {
                computeUnit (u);
            }
        }
    b.pending = 0;

    if (publish)
    {
        publishLevels (levels, levelsFound);
        b.publishCountdown = publishInterval;
    }
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelQuin2_ModHandler<FloatType>::publishLevels (std::array<float, numUnits>& levels,
                                                                  juce::uint8 found) noexcept
{
    if (unitLevels == nullptr)
        return;

    // The units left over are computed, off or absent, so their channels hold this block's values;
    // a skipped unit never gets here, because skipping happens only without a publish.
    for (int u = 0; u < numUnits; ++u)
        if (((found >> u) & 1) == 0)
            levels[(size_t) u] = peakOf (u, openChannel (u), openLength());

    // One small random addition for all four, so the editor sees a change.
    const float r = perBlock.random.nextFloat();
    for (int u = 0; u < numUnits; ++u)
    {
        // The addition stays below 1.0e-7, and the limit leaves a full level at exactly 1.
        unitLevels->levels[(size_t) u].store (juce::jlimit (0.0f, 1.0f, levels[(size_t) u] + r * 1.0e-7f), std::memory_order_release);
    }
}

// The member bodies are in this file, so another sample type would need its own instantiation
// here.
template class ZelQuin2_ModUnitEngine<float>;
template class ZelQuin2_ModHandler<float>;
