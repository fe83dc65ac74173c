/*
 * Writes a block of modulation by running a phase clock into the output buffer and then replacing
 * the phases with the current wave's values. When a new cycle begins, startCycle draws a wave, a
 * level and, if enabled, a rate and phase offset, and the output is rewritten from that point.
 * Change flags are taken before the clock runs, so new settings act on the same block. currentWave
 * and previousEndPhase carry the cycle from one block to the next.
 */
#include "modulation/ModProbLfoEngine.h"
#include "engine/BlockPath.h"

template <typename FloatType>
void ZelMod_ProbLfoEngine<FloatType>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->takeSpec (newSpec);
    phasor.prepare (newSpec);
    currentWave = -1;
    this->reseedUnlessFixed();
    reset();
}

template <typename FloatType>
void ZelMod_ProbLfoEngine<FloatType>::reset()
{
    phasor.phase = 0.0f;
    // Phases stay below 1, so this value makes the next block start a new cycle.
    previousEndPhase = 1.0f;
    currentWave = -1;
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_ProbLfoEngine<FloatType>::updateRate() noexcept
{
    phasor.synced = settings.sync.load();
    phasor.setRateTarget (this->settingRate (phasor.synced));
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_ProbLfoEngine<FloatType>::updateRateRange() noexcept
{
    if (! settings.rateRangeOn.load())
    {
        updateRate();
        return;
    }

    const float lo = settings.rateRangeMin.load(), hi = settings.rateRangeMax.load();
    // A range of 0.2 to 0.6 and a draw of 0.5 give v = 0.4, which runs free at 0.4 * 19.99 + 0.01
    // = 8.006 Hz.
    const float v = juce::jlimit (0.0f, 1.0f, this->drawBelowOne() * (hi - lo) + lo);
    // Linear here, and synced without the small extra factor of the fixed rate.
    const float hz = phasor.synced ? std::abs (Base::rateFromSyncValue (v, phasor.bpm)) : v * 19.99f + 0.01f;
    phasor.setRateTarget (std::isfinite (hz) ? hz : 0.0f);
}

template <typename FloatType>
float ZelMod_ProbLfoEngine<FloatType>::randomPhaseOffset() noexcept
{
    const float lo = settings.phaseRangeMin.load(), hi = settings.phaseRangeMax.load();
    return juce::jlimit (0.0f, 1.0f, this->drawBelowOne() * (hi - lo) + lo);
}

template <typename FloatType>
ZQ_BLOCK_PATH int ZelMod_ProbLfoEngine<FloatType>::chooseNextWave() noexcept
{
    if (settings.probabilitiesChanged.exchange (false))
        for (size_t i = 0; i < weights.size(); ++i)
            weights[i] = ParamConvert::toInt (settings.probability[i].load() * 100.0f, 0, 100);

    int total = 0;
    for (auto w : weights)
        total += w;

    // All weights at zero mean equal chances; nextInt also needs a limit above zero.
    if (total == 0)
        return this->random.nextInt (ModProbLfoData::numWaves);

    // With weights 50, 0, 30 and then zeros, h runs from 0 to 79: 49 picks wave 0 and 50 picks
    // wave 2, as a zero weight leaves sum unchanged.
    const int h = this->random.nextInt (total);
    int sum = 0;
    for (int i = 0; i < ModProbLfoData::numWaves; ++i)
    {
        sum += weights[(size_t) i];
        if (h < sum)
            return i;
    }
    return ModProbLfoData::numWaves - 1;
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_ProbLfoEngine<FloatType>::startCycle() noexcept
{
    currentWave = chooseNextWave();
    randomLevel = this->drawBelowOne();
    if (settings.rateRangeOn.load())
        updateRateRange();
    if (settings.phaseRangeOn.load())
        phasor.phaseOffset = Base::phaseOffsetFor (randomPhaseOffset());
}

template <typename FloatType>
float ZelMod_ProbLfoEngine<FloatType>::waveValue (int wave, float phase) const noexcept
{
    return wave == ModProbLfoData::numWaves - 1 ? randomLevel : tables[(size_t) wave]->processSampleUnchecked (phase);
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_ProbLfoEngine<FloatType>::writeWave (float* out, const float* ph, int n) const noexcept
{
    if (currentWave == ModProbLfoData::numWaves - 1)
    {
        juce::FloatVectorOperations::fill (out, randomLevel, n);
        return;
    }

    tables[(size_t) currentWave]->processUnchecked (ph, out, n);
}

// Offset 0.25 and phases 0.15, 0.20, 0.25 give own phases 0.90, 0.95, 0, so the result is 2.
// Sample 0 is read as the first predecessor, so n must be at least 1; a wrap between blocks is
// left to previousEndPhase.
template <typename FloatType>
ZQ_BLOCK_PATH int ZelMod_ProbLfoEngine<FloatType>::firstWrap (const float* ph, int n, float offset) noexcept
{
    auto ownPhase = [offset] (float p) { return p - offset < 0.0f ? p - offset + 1.0f : p - offset; };
    int i = 1;
#if ZQ_SHAPE_TABLE_SSE2
    // Four samples at a time, each own phase worked out as ownPhase does.
    const __m128 o = _mm_set1_ps (offset), one = _mm_set1_ps (1.0f), zero = _mm_setzero_ps();
    auto ownFour = [&] (const float* p)
    {
        const __m128 d = _mm_sub_ps (_mm_loadu_ps (p), o);
        return _mm_add_ps (d, _mm_and_ps (_mm_cmplt_ps (d, zero), one));
    };
    // Loading the same phases one place back compares each sample with its predecessor. The lowest
    // set bit is the earliest fall, so a mask of binary 1100 returns i + 2.
    for (; i + 4 <= n; i += 4)
        if (const int fell = _mm_movemask_ps (_mm_cmplt_ps (ownFour (ph + i), ownFour (ph + i - 1))))
            for (int lane = 0;; ++lane)
                if ((fell >> lane) & 1)
                    return i + lane;
#endif
    float previous = ownPhase (ph[i - 1]);
    for (; i < n; ++i)
    {
        const float current = ownPhase (ph[i]);
        if (current < previous)
            return i;
        previous = current;
    }
    return -1;
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_ProbLfoEngine<FloatType>::processModulation (Block& block, float ppq, bool isPlaying, int, bool, int numSamples)
{
    const int n = writableSamples (numSamples, block.getNumSamples(), (juce::uint32) this->preparedSamples);
    auto* out = Base::channelZero (block, n);
    if (out == nullptr)
        return;

    if (isPlaying)
        this->syncToPosition (ppq);

    // exchange clears the flag before the settings are loaded, so a change made meanwhile raises
    // it again for the next block.
    if (settings.rateRangeChanged.exchange (false))
        updateRateRange();

    if (settings.phaseRangeChanged.exchange (false) && settings.phaseRangeOn.load())
        phasor.phaseOffset = Base::phaseOffsetFor (randomPhaseOffset());

    // Runs after the range update, so with both flags up the fixed rate holds until a cycle start
    // draws again.
    if (settings.rateChanged.exchange (false))
        updateRate();

    if (! settings.phaseRangeOn.load())
        this->followPhaseSetting();

    // The phases go into the output, which the wave's values then replace.
    phasor.process (out, n);

    if (currentWave < 0)
        startCycle();

    // A cycle starts where the clock's own phase wrapped. Ending below the last
    // block's end (or after a reset or a jump back) is the usual sign; a block
    // spanning a whole cycle or more ends higher and is caught by the scan.
    int wrapAt = firstWrap (out, n, phasor.phaseOffset);
    // Must follow the scan, since it overwrites the phases the scan reads.
    writeWave (out, out, n);

    if (previousEndPhase > phasor.phase || wrapAt >= 0)
    {
        // The new cycle runs from the wrap (the block start after a reset or a
        // jump back) at the new cycle's rate and offset.
        wrapAt = juce::jmax (0, wrapAt);
        startCycle();
        const float increment = phasor.getTargetRate() / phasor.sampleRate;
        for (int i = wrapAt; i < n; ++i)
        {
            // fmod keeps the phase below 1 for the unchecked lookup. At 10 Hz and 48,000 samples
            // per second, 1,200 samples past wrapAt give 0.25 plus the offset; further wraps in
            // this block repeat the same wave.
            const float p = std::fmod ((float) (i - wrapAt) * increment + phasor.phaseOffset, 1.0f);
            out[i] = waveValue (currentWave, p);
        }
    }
    previousEndPhase = phasor.phase;

    // "_plfo_sat" drives the squaring stage, "_plfo_squ" the saturation.
    this->applyShapeStages (out, n);

    Base::clipToUnit (out, n);

    // The tiny random part can make a flat wave's published level differ between blocks.
    const float level = juce::FloatVectorOperations::findMaximum (out, n) + this->drawBelowOne() * 0.000001f;
    settings.publishedLevel.publish ((double) level);
}

template class ZelMod_ProbLfoEngine<float>;
