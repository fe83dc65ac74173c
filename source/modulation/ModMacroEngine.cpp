#include "modulation/ModMacroEngine.h"

namespace
{
// A macro value as a channel level: 0..1, and 0 when it is not a number.
float level (float v) noexcept { return v > 0.0f ? juce::jmin (v, 1.0f) : 0.0f; }
} // namespace

template <typename FloatType>
void ZelMod_MacroEngine<FloatType>::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    this->spec = newSpec;
    // 10 ms with 0.01 in single precision: 479 samples at 48 kHz, 440 at 44.1 kHz.
    rampLength = (int) std::floor (newSpec.sampleRate * (double) 0.01f);
    for (auto& k : knobs)
        k.reset (rampLength);
    for (auto& h : held)
        h.forget();
}

template <typename FloatType>
void ZelMod_MacroEngine<FloatType>::processModulation (Block& block, float, bool, int, bool, int numSamples)
{
    const int n = juce::jmin (numSamples, (int) block.getNumSamples());
    if (n < 1 || block.getNumChannels() < (size_t) ModMacroData::numMacros)
        return;

    if (settings == nullptr)
    {
        block.getSubBlock (0, (size_t) n).clear();
        return;
    }

    for (int k = 0; k < numKnobs; ++k)
    {
        auto& knob = knobs[(size_t) k];
        const float target = level (settings->values[(size_t) k].load());
        knob.setTargetValue (target);

        float* ch = block.getChannelPointer ((size_t) k);
        if (! knob.isSmoothing())
        {
            held[(size_t) k].fill (ch, knob.getTargetValue(), n);
        }
        else
        {
            knob.write (ch, n);
            held[(size_t) k].forget();
        }
    }

    for (int b = numKnobs; b < ModMacroData::numMacros; ++b)
        held[(size_t) b].fill (block.getChannelPointer ((size_t) b), level (settings->values[(size_t) b].load()), n);
}

template class ZelMod_MacroEngine<float>;
