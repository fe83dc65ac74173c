/*
 * Turns a phasor's phases into one unit's LFO values, block by block. A block can be rendered in
 * full, measured for its peak only, or skipped with just the clock moving. The last two return
 * false while jitter or smoothing is on, and the caller then has to render. Each way places the
 * clock, moves it over the block and then sets the rate for the next one, so they can alternate
 * without the phase going astray. prepare has to come first, as it sizes the jitter buffer and
 * sets the block limit.
 */
#include "modulation/ModLfoEngine.h"
#include "engine/BlockPath.h"

template <typename FloatType>
void ZelMod_LfoEngine<FloatType>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->takeSpec (newSpec);
    // addJitter indexes this by sample, so it must be as long as the longest block let through.
    jitterBuffer.assign ((size_t) this->preparedSamples, 0.0f);
    jitterPhasor.prepare (newSpec);
    this->reseedUnlessFixed();
    phasor.prepare (newSpec);
    smoother.sampleRate = (float) newSpec.sampleRate;
    smoothingCoefficient.forget(); // it depends on the sample rate
    updateRate();
    reset();
}

template <typename FloatType>
void ZelMod_LfoEngine<FloatType>::reset()
{
    // Only the phase and the jitter buffer restart here; the jitter's segment and the smoother
    // keep their state.
    phasor.phase = 0.0f;
    std::fill (jitterBuffer.begin(), jitterBuffer.end(), 0.0f);
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_LfoEngine<FloatType>::updateRate() noexcept
{
    // One read of the setting serves both the phasor and the rate worked out for it, so the two
    // cannot disagree within a call.
    phasor.synced = settings.sync.load();
    phasor.setRateNow (this->settingRate (phasor.synced));
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_LfoEngine<FloatType>::processModulation (Block& block, float ppq, bool isPlaying, int, bool, int numSamples)
{
    const int n = writableSamples (numSamples, block.getNumSamples(), (juce::uint32) this->preparedSamples);
    auto* out = Base::channelZero (block, n);
    if (out == nullptr)
        return;

    // The phases go into the output, which their values then replace.
    runClock (out, ppq, isPlaying, n);
    // Read once and handed to both stages, so that wave, width and offset cannot change between
    // them.
    const auto shape = readShape();
    waveFromPhases (out, n, shape);

    if (settings.jitter.load() > 0.0f)
        addJitter (out, n);

    const float smoothing = settings.smoothing.load();
    if (smoothing > 0.0f)
    {
        // Rise and fall share one coefficient, so the smoothing treats both directions alike.
        smoother.coefRise = smoother.coefFall = smoothingCoefficient.get (
            { smoothing }, [&] { return OnePoleSmoother::coefficientFor (smoothing, 3.0f, this->spec.sampleRate); });
        smoother.process (out, n);
    }

    // Width and offset come after the smoothing, so a change to them is not smoothed, and the clip
    // also catches what jitter pushed out of range.
    finishValues (out, n, shape);
    settings.publishedPhase.publish ((double) phasor.phase);
}

template <typename FloatType>
ZQ_BLOCK_PATH bool ZelMod_LfoEngine<FloatType>::peakModulation (float ppq, bool isPlaying, int, bool, int numSamples,
                                                  float& peak)
{
    // Jitter and smoothing carry state from one sample's value to the next.
    if (settings.jitter.load() > 0.0f || settings.smoothing.load() > 0.0f)
        return false;

    const int n = juce::jmin (numSamples, this->preparedSamples);
    if (n < 1)
        return false;

    // Placing the clock twice places it alike, should processModulation take over.
    placeClock (ppq, isPlaying);
    // Refusing here is still in time: the clock has been placed but not moved, so
    // processModulation can render this same block.
    if (! phasor.writesSteadily())
        return false;

    const auto shape = readShape();
    float part[peakPart];
    // Carries the phase from one part to the next; the phasor itself is moved by the advance after
    // the loop.
    float cursor = phasor.phase;
    float highest = 0.0f; // the values lie in 0..1
    for (int done = 0; done < n;)
    {
        // A block of 150 samples goes through in parts of 64, 64 and 22.
        const int m = juce::jmin (peakPart, n - done);
        phasor.writeSteadyPart (part, m, cursor);
        waveFromPhases (part, m, shape);
        finishValues (part, m, shape);
        highest = juce::jmax (highest, juce::FloatVectorOperations::findMaximum (part, m));
        done += m;
    }

    phasor.advance (n);
    updateRate(); // heard from the next block
    settings.publishedPhase.publish ((double) phasor.phase);
    // Set only on success: where this returns false, the caller's value is untouched.
    peak = highest;
    return true;
}

template <typename FloatType>
ZQ_BLOCK_PATH typename ZelMod_LfoEngine<FloatType>::Shape ZelMod_LfoEngine<FloatType>::readShape() const noexcept
{
    // Limited again because `wave` is public and the result indexes the tables.
    const int wave = juce::jlimit (0, ModLfoData::numWaves - 1, settings.wave.load());
    // Wave 5 is the square: its null table sends waveFromPhases to the comparison with 0.5.
    return { wave == 5 ? nullptr : tables[(size_t) wave], settings.width.load(), settings.offset.load() };
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_LfoEngine<FloatType>::waveFromPhases (float* values, int n, const Shape& shape) const noexcept
{
    if (shape.table == nullptr)
    {
        // The square from the phase itself, so that it is exactly 1 from 0.5 on.
        for (int i = 0; i < n; ++i)
            values[i] = values[i] >= 0.5f ? 1.0f : 0.0f;
    }
    else
    {
        shape.table->processUnchecked (values, values, n);
    }

    // Invert comes before square, which matters: 0.25 becomes 0.75 and then 0.5625, not 0.9375.
    this->applyShapeStages (values, n);
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_LfoEngine<FloatType>::finishValues (float* values, int n, const Shape& shape) const noexcept
{
    const float width = shape.width;
    // Narrows around the middle: at width 0.5 the range 0..1 becomes 0.25..0.75, and at width 0
    // each value is 0.5.
    if (width != 1.0f)
        for (int i = 0; i < n; ++i)
            values[i] = values[i] * width + (1.0f - width) * 0.5f;

    if (shape.offset != 0.0f)
        juce::FloatVectorOperations::add (values, shape.offset, n);

    // An offset can leave the range: 0.8 with an offset of 0.5 is 1.3, which ends as 1.
    Base::clipToUnit (values, n);
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_LfoEngine<FloatType>::placeClock (float ppq, bool isPlaying) noexcept
{
    if (isPlaying && settings.sync.load())
        this->syncToPosition (ppq);

    this->followPhaseSetting();
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_LfoEngine<FloatType>::runClock (float* ph, float ppq, bool isPlaying, int n) noexcept
{
    placeClock (ppq, isPlaying);

    if (ph != nullptr)
        phasor.process (ph, n);
    else
        phasor.advance (n);
    updateRate(); // heard from the next block
}

template <typename FloatType>
ZQ_BLOCK_PATH bool ZelMod_LfoEngine<FloatType>::skipModulation (float ppq, bool isPlaying, int, bool, int numSamples)
{
    // Jitter and smoothing carry state from the output itself.
    if (settings.jitter.load() > 0.0f || settings.smoothing.load() > 0.0f)
        return false;

    const int n = juce::jmin (numSamples, this->preparedSamples);
    // An empty block counts as skipped, while peakModulation returns false for it because there is
    // no peak to give.
    if (n < 1)
        return true;

    runClock (nullptr, ppq, isPlaying, n);
    settings.publishedPhase.publish ((double) phasor.phase);
    return true;
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_LfoEngine<FloatType>::addJitter (float* out, int n) noexcept
{
    const float jitter = settings.jitter.load();
    // Jitter 1 gives a rate of 100 and jitter 0.5 about 17.7; the floor keeps the rate above zero
    // for tiny settings.
    const float r = jitterRate.get ({ jitter }, [jitter] { return juce::jmax (std::pow (jitter, 2.5f) * 100.0f, 0.0001f); });
    jitterPhasor.setRateTarget (r);
    // Depth follows the rate: about 0.667 at jitter 1 and 0.118 at jitter 0.5.
    jitterScale = r * 0.0066666f;

    // The block's phases are read after the clock has moved over the block.
    const Phasor atStart = jitterPhasor;
    jitterPhasor.advance (n);

    // A new random segment target once per jitter cycle.
    if (jitterPhasor.phase < previousJitterPhase)
    {
        segmentStart = segmentTarget;
        // Spreads a draw from 0..1 over -1..1: 0.75 becomes 0.5.
        segmentTarget = (this->drawBelowOne() - 0.5f) * 2.0f;
    }

    // The buffer keeps what earlier blocks left at each position and adds to it.
    float* buffer = jitterBuffer.data();
    const float from = segmentStart, span = segmentTarget - segmentStart;
    forEachPhasePart (atStart, n, [buffer, from, span] (const float* p, int first, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            const float v = from + span * p[i];
            // The buffer feeds back into itself, so a single NaN let in would stay at its position
            // block after block.
            buffer[first + i] += std::isnan (v) ? 0.0f : v;
        }
        return true;
    });
    // Scales the old content along with the new, so what earlier blocks left fades. At a scale of
    // 0.667, adding 0.3 each block settles near 0.6 instead of growing without end.
    juce::FloatVectorOperations::multiply (buffer, jitterScale, n);
    previousJitterPhase = jitterPhasor.phase;
    juce::FloatVectorOperations::add (out, buffer, n);
}

template class ZelMod_LfoEngine<float>;
