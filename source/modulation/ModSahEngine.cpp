/*
 * Holds a level and replaces it when the destination clock wraps, taking the new one from a random
 * draw or from a waveform read at the source clock's phase. Each block places synced clocks from
 * the host while playing, takes changed rates and moves the clocks, then fills, smooths and clips
 * the output. Copies of the clocks taken before they move let the block's phases be worked out
 * again. heldValue and previousDestinationPhase link one block to the next.
 */
#include "modulation/ModSahEngine.h"
#include "engine/BlockPath.h"

template <typename FloatType>
ZelMod_SahEngine<FloatType>::ZelMod_SahEngine (ModSahData& s, int unit) : settings (s), unitIndex (unit)
{
    buildWaveTables();
}

// Table order must match SourceWave, since processModulation uses the wave as the table index;
// random, the fifth, has no table.
template <typename FloatType>
void ZelMod_SahEngine<FloatType>::buildWaveTables()
{
    // Bell, triangle, ramp up, ramp down.
    this->waveforms->buildTables (tables, std::array<int, 4> { 0, 2, 6, 9 });
}

template <typename FloatType>
void ZelMod_SahEngine<FloatType>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->takeSpec (newSpec);
    sourceClock.prepare (newSpec);
    destinationClock.prepare (newSpec);
    smoother.sampleRate = (float) newSpec.sampleRate;
    smoothingCoefficient.forget(); // it depends on the sample rate
    reset();
}

// heldValue and the smoother's memory are left alone, so the held level survives a reset.
template <typename FloatType>
void ZelMod_SahEngine<FloatType>::reset()
{
    sourceClock.phase = 0.0f;
    destinationClock.phase = 0.0f;
}

template <typename FloatType>
void ZelMod_SahEngine<FloatType>::syncToPosition (float ppq)
{
    sourceClock.followHost (ppq);
    destinationClock.followHost (ppq);
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_SahEngine<FloatType>::setBpm (float bpm)
{
    // Synced rates follow at the next rate update.
    this->tempo = std::isfinite (bpm) ? juce::jmax (bpm, 10.0f) : 120.0f;
    sourceClock.setTempo (this->tempo);
    destinationClock.setTempo (this->tempo);
}

template <typename FloatType>
void ZelMod_SahEngine<FloatType>::updateSourceRate() noexcept
{
    // Glides; without the small factor the destination update applies.
    sourceClock.setRateTarget (Base::lfoRate (settings.sourceSync.load(), settings.sourceRate.load(), this->tempo, 1.0f));
}

template <typename FloatType>
void ZelMod_SahEngine<FloatType>::updateDestinationRate() noexcept
{
    sourceClock.synced = settings.sourceSync.load();
    destinationClock.synced = settings.destinationSync.load();

    const float dstSetting = settings.destinationRate.load();
    const float destination = destinationClock.synced ? std::abs (Base::rateFromSyncValue (dstSetting, this->tempo)) * 1.0001f
                                                      : exponentialRate (dstSetting, 0.01f, 299.0f);

    // Sets the source at once too: when both rate flags are up, this runs second and ends the
    // glide updateSourceRate began.
    sourceClock.setRateNow (Base::lfoRate (sourceClock.synced, settings.sourceRate.load(), this->tempo, 1.0001f));
    destinationClock.setRateNow (std::isfinite (destination) ? destination : 0.0f);
}

template <typename FloatType>
void ZelMod_SahEngine<FloatType>::processModulation (Block& block, float ppq, bool isPlaying, int, bool, int numSamples)
{
    const int n = writableSamples (numSamples, block.getNumSamples(), (juce::uint32) this->preparedSamples);
    auto* out = Base::channelZero (block, n);
    if (out == nullptr)
        return;

    if (isPlaying)
        syncToPosition (ppq);

    if (settings.sourceRateChanged.exchange (false))
        updateSourceRate();
    if (settings.destinationRateChanged.exchange (false))
        updateDestinationRate();

    // The clocks move over the block; their phases are read from where they started.
    const int wave = juce::jlimit ((int) ModSahData::bell, (int) ModSahData::random, settings.sourceWave.load());
    if (wave != ModSahData::random)
    {
        const float phaseSetting = Base::phaseOffsetFor (settings.sourcePhase.load());
        if (phaseSetting != sourceClock.phaseOffset)
            sourceClock.phaseOffset = phaseSetting;
    }
    const Phasor sourceFromStart = sourceClock;
    // While random is chosen the source clock is not advanced, so a free-running one resumes from
    // where it stood.
    if (wave != ModSahData::random)
        sourceClock.advance (n);

    const Phasor destinationFromStart = destinationClock;
    destinationClock.advance (n);

    juce::FloatVectorOperations::fill (out, juce::jmax (heldValue, 0.0f), n);

    // At most one new value per block, taken where the sampling clock wrapped.
    // A block spanning a whole cycle or more may end above its start: scan for it.
    const float endPhase = destinationClock.phase;
    // A previous end of 0.98 and an end of 0.03 show a wrap directly. At 200 Hz and 48,000 samples
    // per second a cycle lasts 240 samples, so a longer block can wrap and still end higher.
    bool wrapped = previousDestinationPhase > endPhase;
    float before = 0.0f;
    if (! wrapped)
        forEachPhasePart (destinationFromStart, n, [&] (const float* dst, int first, int count)
        {
            for (int i = 0; i < count && ! wrapped; ++i)
            {
                wrapped = first + i > 0 && dst[i] < before;
                before = dst[i];
            }
            // endPhase belongs to the sample after the block, so this catches a wrap just past the
            // last one.
            wrapped = wrapped || (first + count == n && dst[count - 1] > endPhase);
            return ! wrapped;
        });

    if (wrapped)
    {
        const float perSample = destinationClock.getTargetRate() / destinationClock.sampleRate;
        int k = 0;
        if (perSample > 0.0f)
        {
            const float since = endPhase / perSample;
            // Comparing as floats before the cast keeps a huge quotient from overflowing int, and
            // k within 0 to n - 1 leaves the fill below at least one sample.
            k = since < (float) (n - 1) ? juce::jmax (0, (int) since) : n - 1;
        }

        if (wave == ModSahData::random)
            heldValue = this->random.nextFloat();
        else
        {
            float sourcePhase = 0.0f;
            forEachPhasePart (sourceFromStart, k + 1, [&sourcePhase, k] (const float* p, int first, int count)
            {
                // For k = 200 the parts hold 128 and 73 phases, and p[72] of the second is sample
                // 200.
                if (first + count == k + 1)
                    sourcePhase = p[count - 1];
                return true;
            });
            heldValue = tables[(size_t) wave]->processSampleUnchecked (sourcePhase);
        }
        juce::FloatVectorOperations::fill (out + k, juce::jmax (heldValue, 0.0f), n - k);
    }
    previousDestinationPhase = endPhase;

    const float smoothing = settings.smoothing.load();
    if (smoothing > 0.0f)
    {
        // A setting of 1 at 48,000 samples per second gives 0.6 seconds, or 28,800 samples, and so
        // a coefficient of 1 / 28,800.
        smoother.coefRise = smoother.coefFall = smoothingCoefficient.get (
            { smoothing }, [&] { return OnePoleSmoother::coefficientFor (smoothing, 3.5f, this->spec.sampleRate); });
        smoother.process (out, n);
    }

    Base::clipToUnit (out, n);

    // With n = 512 and a displayStep of 300, position 0 shows samples 0 and 300 and stores 600,
    // which the next block of that size takes as 88.
    int p = displayPosition % n;
    settings.displayValueA.store (out[p]);
    p = (p + displayStep) % n;
    settings.displayValueB.store (out[p]);
    displayPosition = p + displayStep;
}

template class ZelMod_SahEngine<float>;
