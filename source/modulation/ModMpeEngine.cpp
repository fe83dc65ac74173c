/*
 * Plays a drawn curve as a modulator: a phasor scans a table of the curve's points, and each phase
 * is replaced by the curve's value there. For each block the clock takes over a waiting curve,
 * reads the sync and rate settings, sets the rate, follows the host while it plays, and then
 * moves. Skipping a block runs the same clock without output, so the scan is in the right place
 * when rendering resumes.
 */
#include "modulation/ModMpeEngine.h"
#include "engine/BlockPath.h"

template <typename FloatType>
ZelMod_MpeEngine<FloatType>::ZelMod_MpeEngine (ModMpeData& s, int unit) : settings (s), unitIndex (unit)
{
    buildWaveTables();
}

template <typename FloatType>
void ZelMod_MpeEngine<FloatType>::buildWaveTables()
{
    // Silent until the first curve arrives.
    table.fill (0.0f);
    workingCopy.fill (0.0f);
    updateRate();
}

template <typename FloatType>
void ZelMod_MpeEngine<FloatType>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->takeSpec (newSpec);
    phasor.prepare (newSpec);
    phasor.phase = 0.0f;
    updateRate();
}

template <typename FloatType>
void ZelMod_MpeEngine<FloatType>::reset()
{
    phasor.phase = 0.0f;
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_MpeEngine<FloatType>::updateRate() noexcept
{
    // The key lists each value the rate is worked out from; with one left out, a change to it
    // would leave the old rate in use.
    const float hz = rateMemo.get ({ phasor.synced ? 1.0f : 0.0f, syncedValue, freeValue, this->tempo }, [this] {
        return phasor.synced ? std::abs (Base::rateFromSyncValue (1.0f - syncedValue, this->tempo))
                             : exponentialRate (freeValue, 0.01f, 10.0f);
    });
    // A rate that is not finite becomes 0, so that it cannot spoil the phase.
    phasor.setRateNow (std::isfinite (hz) ? hz : 0.0f);
}

template <typename FloatType>
void ZelMod_MpeEngine<FloatType>::syncToPosition (float ppq)
{
    phasor.followHost (ppq);
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_MpeEngine<FloatType>::setBpm (float bpm)
{
    // A tempo of 0 or none counts as 120.
    this->tempo = bpm > 0.0f && std::isfinite (bpm) ? juce::jmax (bpm, 10.0f) : 120.0f;
    phasor.setTempo (this->tempo);
    // The free rate does not depend on the tempo, so only a synced one is worked out again.
    if (phasor.synced)
        updateRate();
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_MpeEngine<FloatType>::processModulation (Block& block, float ppq, bool isPlaying, int, bool, int numSamples)
{
    const int n = writableSamples (numSamples, block.getNumSamples(), (juce::uint32) this->preparedSamples);
    auto* out = Base::channelZero (block, n);
    if (out == nullptr)
        return;

    // The phases go into the output, which the curve's values then replace;
    // its last entry repeats its first, so a cycle closes on itself.
    runClock (out, ppq, isPlaying, n);
    ShapeTable::readBlock (table.data(), curvePoints - 1, out, out, n);

    publishPosition (n);
}

template <typename FloatType>
bool ZelMod_MpeEngine<FloatType>::skipModulation (float ppq, bool isPlaying, int, bool, int numSamples)
{
    const int n = juce::jmin (numSamples, this->preparedSamples);
    if (n < 1)
        return true;

    runClock (nullptr, ppq, isPlaying, n);
    publishPosition (n);
    return true;
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_MpeEngine<FloatType>::runClock (float* ph, float ppq, bool isPlaying, int n) noexcept
{
    // Never waits: while a writer holds the curve, the old one plays on.
    if (settings.takeCurve (workingCopy))
    {
        std::copy (workingCopy.begin(), workingCopy.end(), table.begin());
        table[curvePoints] = workingCopy[0];
    }

    phasor.synced = settings.sync.load();
    // Only the setting in use is read; the other keeps its last value. A synced rate of 12 becomes
    // 0.444, which updateRate turns round to 0.556.
    if (phasor.synced)
        syncedValue = juce::jlimit (0.0f, 27.0f, settings.syncedRate.load()) / 27.0f;
    else
        freeValue = settings.freeRate.load();
    // Set before the clock moves, so a changed rate already counts for this block.
    updateRate();

    if (isPlaying)
        syncToPosition (ppq);

    if (ph != nullptr)
        phasor.process (ph, n);
    else
        phasor.advance (n);
}

template <typename FloatType>
void ZelMod_MpeEngine<FloatType>::publishPosition (int n) noexcept
{
    // Counted in samples, so short blocks share one publication, and a long block publishes once
    // at most.
    publishCountdown -= n;
    if (publishCountdown <= 0)
    {
        settings.scanPosition.publish ((double) (phasor.phase + this->random.nextFloat() * 0.00001f));
        publishCountdown = publishInterval;
    }
}

template class ZelMod_MpeEngine<float>;
