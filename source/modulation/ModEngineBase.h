#pragma once

#include "modulation/ModPhasor.h"
#include "modulation/ModWaveforms.h"

#include <juce_dsp/juce_dsp.h>

// The free-running rate lo * (hi / lo)^v in Hz, for a 0..1 setting.
inline float exponentialRate (float v, float lo, float hi) noexcept
{
    return std::abs (std::exp ((std::log (hi) - std::log (lo)) * v + std::log (lo)));
}

// Base of every modulator engine: the operations the modulation handler calls,
// the tempo, one seedable generator and the shared waveform set.
template <typename FloatType>
class ZelMod2_EngineBase : public juce::dsp::ProcessorBase
{
public:
    using Block = juce::dsp::AudioBlock<FloatType>;

    ZelMod2_EngineBase() { random.setSeedRandomly(); }
    ~ZelMod2_EngineBase() override = default;

    void prepare (const juce::dsp::ProcessSpec&) override {}
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override {}

    virtual void buildWaveTables() {}
    virtual void syncToPosition (float ppq) { juce::ignoreUnused (ppq); }
    virtual void setBpm (float bpm) { tempo = bpm; }

    // Writes numSamples values 0..1 into channel 0 of `block`. loopRestart is
    // raised while the host loop wraps in this block or is about to;
    // loopRestartSample is the sample of the wrap in this block, or -1.
    virtual void processModulation (Block& block, float ppq, bool isPlaying, int loopRestartSample,
                                    bool loopRestart, int numSamples)
    {
        juce::ignoreUnused (block, ppq, isPlaying, loopRestartSample, loopRestart, numSamples);
    }

    // Moves the engine on over a block whose output nothing reads, exactly as
    // processModulation would, and returns true; returns false where that
    // takes the output itself (the caller then runs processModulation).
    virtual bool skipModulation (float ppq, bool isPlaying, int loopRestartSample, bool loopRestart, int numSamples)
    {
        juce::ignoreUnused (ppq, isPlaying, loopRestartSample, loopRestart, numSamples);
        return false;
    }

    // Moves the engine on over a block whose output nothing reads but its
    // peak, exactly as processModulation would, and gives that peak (the
    // largest value processModulation would write) without writing the
    // output; false where that takes processModulation.
    virtual bool peakModulation (float ppq, bool isPlaying, int loopRestartSample, bool loopRestart, int numSamples,
                                 float& peak)
    {
        juce::ignoreUnused (ppq, isPlaying, loopRestartSample, loopRestart, numSamples, peak);
        return false;
    }

    // The tempo-synced rate in Hz of a 0..1 selector: 27 note values from
    // sixteen bars (0) to a 1/64 note (1).
    static float rateFromSyncValue (float value, float bpm) noexcept;

    // Fixes the engine's random draws; prepare then keeps the seed.
    void setSeed (juce::int64 seed) noexcept
    {
        random.setSeed (seed);
        seededByCaller = true;
    }

    const juce::dsp::ProcessSpec& getSpec() const noexcept { return spec; }

protected:
    // A new random seed at each prepare unless a caller fixed one.
    void reseedUnlessFixed() noexcept
    {
        if (! seededByCaller)
            random.setSeedRandomly();
    }

    // An LFO-style rate in Hz: tempo-synced (times syncFactor) or 0.01 to 20 Hz
    // on an exponential scale; 0 when it is not a finite number.
    static float lfoRate (bool synced, float setting, float bpm, float syncFactor) noexcept
    {
        const float hz = synced ? std::abs (rateFromSyncValue (setting, bpm) * syncFactor) : exponentialRate (setting, 0.01f, 20.0f);
        return std::isfinite (hz) ? hz : 0.0f;
    }

    // A phase setting as a phasor offset: 0..0.9999, 0 when not a number.
    static float phaseOffsetFor (float setting) noexcept
    {
        return std::isfinite (setting) ? juce::jlimit (0.0f, 0.9999f, setting) : 0.0f;
    }

    // The engines' last stage: 0..1, and 0 for a sample that is not a number.
    static void clipToUnit (FloatType* out, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            out[i] = out[i] > (FloatType) 0 ? juce::jmin (out[i], (FloatType) 1) : (FloatType) 0;
    }

    // Work buffers hold one prepared block.
    static size_t bufferSize (const juce::dsp::ProcessSpec& s) noexcept
    {
        return (size_t) juce::jmax (s.maximumBlockSize, (juce::uint32) 1);
    }

    // Takes the spec and the number of samples a block may write (none before the first prepare).
    void takeSpec (const juce::dsp::ProcessSpec& s) noexcept
    {
        spec = s;
        preparedSamples = (int) bufferSize (s);
    }

    // A uniform draw in [0, 1), kept below one as every engine's use needs.
    float drawBelowOne() noexcept { return juce::jmin (random.nextFloat(), 0.9999999f); }

    // The first numSamples samples of channel 0, or null for an empty block.
    static FloatType* channelZero (Block& block, int numSamples) noexcept
    {
        if (block.getNumChannels() < 1 || numSamples < 1 || (size_t) numSamples > block.getNumSamples())
            return nullptr;
        return block.getChannelPointer (0);
    }

    juce::dsp::ProcessSpec spec { 10000.0, 10, 2 };
    int preparedSamples = 0;
    float tempo = 120.0f;
    juce::Random random;
    juce::SharedResourcePointer<ModWaveformSet> waveforms;

private:
    bool seededByCaller = false;
};

// The number of frames a modulator may write: within the block and the prepared size.
inline int writableSamples (int numSamples, size_t blockSamples, juce::uint32 preparedSize) noexcept
{
    return juce::jmax (0, juce::jmin (numSamples, (int) blockSamples, (int) preparedSize));
}
