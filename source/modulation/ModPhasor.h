#pragma once

#include "engine/ExactRamp.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <type_traits>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
#endif

// A phase ramp 0..1 at a rate in Hz that either runs free or is placed from the
// host position. The rate is set at once or glides over 10 ms.
template <typename T>
class ModPhasorT
{
public:
    ModPhasorT() { rate.setCurrentAndTargetValue ((T) 0.1); }

    // Keeps the rate; a sample rate below 1000 runs as 1000.
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept
    {
        sampleRate = juce::jmax ((T) spec.sampleRate, (T) 1000);
        inverseSampleRate = (T) 1 / sampleRate;
        rate.reset ((int) std::floor (sampleRate * (T) 0.01));
        phase = 0;
        samplesPerBeat = sampleRate * (T) 60 / bpm;
    }

    void setRateNow (T hz) noexcept { rate.setCurrentAndTargetValue (hz); }
    void setRateTarget (T hz) noexcept { rate.setTargetValue (hz); }
    T getTargetRate() const noexcept { return rate.getTargetValue(); }

    // At least 10 bpm; a tempo that is not a number counts as 120.
    void setTempo (T newBpm) noexcept
    {
        bpm = std::isfinite (newBpm) ? juce::jmax (newBpm, (T) 10) : (T) 120;
        samplesPerBeat = sampleRate * (T) 60 / bpm;
    }

    // The fraction of a cycle the target rate completes from position 0 to ppq.
    void syncTo (double ppq) noexcept
    {
        const double cycles = ppq * (double) samplesPerBeat * (double) rate.getTargetValue() / (double) sampleRate;
        phase = std::isfinite (cycles) ? (T) (cycles - std::floor (cycles)) : (T) 0;
        if (phase >= (T) 1)
            phase = 0;
    }

    // Places the phase from the host position only while synced.
    void followHost (double ppq) noexcept
    {
        if (synced)
            syncTo (ppq);
    }

    // Writes numSamples phases (each with the offset added, modulo 1) and
    // returns true when the phase wrapped in the block.
    bool process (T* out, int numSamples) noexcept
    {
        auto parts = beginParts();
        writePart (out, numSamples, parts);
        return finishParts (parts, numSamples);
    }

    // A block's phases written a part at a time: how the block runs (fixed at
    // its start) and where the next part starts.
    struct Parts
    {
        enum class Run { exact, steady, gliding };
        Run run;
        T start, cursor;
    };

    Parts beginParts() const noexcept
    {
        const auto run = rate.isSmoothing() ? Parts::Run::gliding
                                            : (writesSteadily() ? Parts::Run::exact : Parts::Run::steady);
        return { run, phase, phase };
    }

    // The next numSamples phases of the block; parts written one after another
    // hold what process writes for the whole block. A steady rate leaves the
    // phasor as it is; a gliding one moves it sample by sample.
    void writePart (T* out, int numSamples, Parts& parts) noexcept
    {
        switch (parts.run)
        {
            case Parts::Run::exact:
                writeSteadyPart (out, numSamples, parts.cursor);
                return;
            case Parts::Run::steady:
                parts.cursor = writePhases (out, numSamples, parts.cursor, rate.getTargetValue() * inverseSampleRate);
                return;
            case Parts::Run::gliding:
                for (int i = 0; i < numSamples; ++i)
                {
                    const T increment = rate.getNextValue() * inverseSampleRate;
                    out[i] = withOffset (phase);
                    phase = wrap (phase + increment);
                }
                return;
        }
    }

    // After the parts of a numSamples block: moves the phasor as process does
    // and returns true when the phase wrapped.
    bool finishParts (const Parts& parts, int numSamples) noexcept
    {
        if (parts.run != Parts::Run::gliding)
            return advance (numSamples);
        return phase < parts.start;
    }

    // Moves on by numSamples exactly as process does, without writing the
    // phases; returns true when the phase wrapped.
    bool advance (int numSamples) noexcept
    {
        const T start = phase;

        // A steady rate is recomputed from the start so that per-sample sums do not drift.
        if (! rate.isSmoothing())
            phase = wrap (start + (T) numSamples * (rate.getTargetValue() * inverseSampleRate));
        else
            for (int i = 0; i < numSamples; ++i)
                phase = wrap (phase + rate.getNextValue() * inverseSampleRate);

        return phase < start;
    }

    // True where process writes the phases of a steady rate from a phase in
    // 0..1, whose step below one passes 1 at most once and never reaches 2:
    // subtracting 1 is then exactly what wrap does.
    bool writesSteadily() const noexcept
    {
        return ! rate.isSmoothing() && belowOne (phase) && belowOne (rate.getTargetValue() * inverseSampleRate)
            && belowOne (phaseOffset);
    }

    // Where writesSteadily: the next numSamples phases of a block that process
    // would write from `cursor` (the phase at the block's start, then the
    // cursor the part before left), without moving the phasor. Parts written
    // one after another hold what process writes for the whole block; advance
    // then moves the phasor on as process does.
    void writeSteadyPart (T* out, int numSamples, T& cursor) const noexcept
    {
        cursor = ExactRamp::writeWrapped (out, cursor, rate.getTargetValue() * inverseSampleRate, numSamples);
        const T offset = phaseOffset;
        if (offset != (T) 0)
            addOffsetBelowTwo (out, numSamples, offset);
    }

    // Where writesSteadily: the phase process would write at sample `index`
    // of the block, worked out without the ones before it.
    T steadyPhaseAt (int index) const noexcept
    {
        const T p = ExactRamp::writeWrapped ((T*) nullptr, phase, rate.getTargetValue() * inverseSampleRate, index);
        return phaseOffset == (T) 0 ? p : offsetBelowTwo (p, phaseOffset);
    }

    bool synced = false;
    T sampleRate = 48000, inverseSampleRate = (T) 1 / (T) 48000;
    T samplesPerBeat = 24000;
    T bpm = 120;
    T phase = 0;
    T phaseOffset = 0;

private:
    static bool belowOne (T x) noexcept { return x >= (T) 0 && x < (T) 1; }

    // p + offset, less 1 from 1 on: a phase and an offset below one.
    static T offsetBelowTwo (T p, T offset) noexcept
    {
        const T shifted = p + offset;
        return shifted >= (T) 1 ? shifted - (T) 1 : shifted;
    }

    // offsetBelowTwo for each of out's phases.
    static void addOffsetBelowTwo (T* out, int numSamples, T offset) noexcept
    {
        int i = 0;
#if defined(__SSE2__) || defined(_M_X64)
        if constexpr (std::is_same_v<T, float>)
        {
            // Subtracting 0 where the sum is below 1 leaves it as it is, bit for bit.
            const __m128 o = _mm_set1_ps (offset), one = _mm_set1_ps (1.0f);
            for (; i + 4 <= numSamples; i += 4)
            {
                const __m128 p = _mm_add_ps (_mm_loadu_ps (out + i), o);
                _mm_storeu_ps (out + i, _mm_sub_ps (p, _mm_and_ps (_mm_cmpge_ps (p, one), one)));
            }
        }
#endif
        for (; i < numSamples; ++i)
            out[i] = offsetBelowTwo (out[i], offset);
    }

    // Returns the phase after the last one written.
    T writePhases (T* out, int numSamples, T p, T increment) const noexcept
    {
        const T offset = phaseOffset;
        if (offset == (T) 0)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                out[i] = p;
                p = wrap (p + increment);
            }
        }
        else
        {
            for (int i = 0; i < numSamples; ++i)
            {
                out[i] = wrap (p + offset);
                p = wrap (p + increment);
            }
        }
        return p;
    }

    static T wrap (T p) noexcept
    {
        if (p >= (T) 1 || p < (T) 0)
            p -= std::floor (p);
        return p >= (T) 1 ? (T) 0 : p;
    }

    T withOffset (T p) const noexcept { return phaseOffset == (T) 0 ? p : wrap (p + phaseOffset); }

    juce::SmoothedValue<T, juce::ValueSmoothingTypes::Linear> rate;
};

// Hands fn (phases, first, count) the phases clock.process would write over
// numSamples, a part at a time in a buffer on the stack, and leaves `clock`
// where it was (a copy runs); fn returns false to stop early. A block's
// phases that nothing keeps need no buffer of the block's length.
template <typename T, typename Fn>
void forEachPhasePart (ModPhasorT<T> clock, int numSamples, Fn&& fn) noexcept
{
    constexpr int partLength = 128;
    T part[partLength];
    auto parts = clock.beginParts();
    for (int first = 0; first < numSamples; first += partLength)
    {
        const int count = juce::jmin (partLength, numSamples - first);
        clock.writePart (part, count, parts);
        if (! fn ((const T*) part, first, count))
            return;
    }
}

using Phasor = ModPhasorT<float>;
using PhasorDouble = ModPhasorT<double>;

// A one-pole smoother with separate rise and fall coefficients (the fraction of
// the distance to the input covered per sample), one memory per channel.
struct OnePoleSmoother
{
    void process (float* data, int numSamples, int channel = 0) noexcept
    {
        // Read once: the writes to data could otherwise be the coefficients.
        const float rise = coefRise, fall = coefFall;
        float z = memory[channel];
        if (rise == fall)
        {
            // One coefficient: no comparison in the chain from one sample to the next.
            for (int i = 0; i < numSamples; ++i)
            {
                z += (data[i] - z) * rise;
                data[i] = z;
            }
        }
        else
        {
            for (int i = 0; i < numSamples; ++i)
            {
                const float x = data[i];
                z += (x - z) * (x > z ? rise : fall);
                data[i] = z;
            }
        }
        memory[channel] = std::abs (z) <= 1.0e-8f ? 0.0f : z;
    }

    // The coefficient of a smoothing setting s: a time constant of
    // (s^exponent * 0.597 + 0.003) seconds, at least 10 samples.
    static float coefficientFor (float setting, float exponent, double sampleRate) noexcept
    {
        const double seconds = std::pow ((double) setting, (double) exponent) * 0.597 + 0.003;
        return (float) (1.0 / juce::jmax (seconds * sampleRate, 10.0));
    }

    float sampleRate = 1000.0f;
    float memory[2] {};
    float coefRise = 0.001f;
    float coefFall = 0.001f;
};
