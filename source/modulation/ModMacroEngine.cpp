/*
 * Writes the eight macro values as channel levels, knobs through ramps and buttons as steps. A
 * block first checks whether settings, channels and length still fit the last block at rest, and
 * if so writes nothing. Otherwise each channel goes through its ramp or held value, and a block in
 * which no knob was moving becomes the new rest state.
 */
#include "modulation/ModMacroEngine.h"
#include "engine/BlockPath.h"

#include <cstring>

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
    // With a length of 0 the next block fails the comparison and goes through all channels.
    restLength = 0;
}

template <typename FloatType>
bool ZelMod_MacroEngine<FloatType>::unchangedSinceRest (Block& block, int n) const noexcept
{
    // A shorter block is covered by a longer rest: after 512 samples at rest, 256 can pass but
    // 1024 cannot.
    if (n > restLength)
        return false;

    // Compared bit for bit, as the held channels compare, and all at once.
    std::array<float, ModMacroData::numMacros> values;
    std::array<const float*, ModMacroData::numMacros> channels;
    for (size_t c = 0; c < values.size(); ++c)
    {
        values[c] = settings->values[c].load (std::memory_order_relaxed);
        channels[c] = block.getChannelPointer (c);
    }
    // A NaN setting matches itself bit for bit, so it can rest too, where == would fail each time.
    return std::memcmp (values.data(), restValues.data(), sizeof (values)) == 0
        && std::memcmp (channels.data(), restChannels.data(), sizeof (channels)) == 0;
}

template <typename FloatType>
ZQ_BLOCK_PATH void ZelMod_MacroEngine<FloatType>::processModulation (Block& block, float, bool, int, bool, int numSamples)
{
    const int n = juce::jmin (numSamples, (int) block.getNumSamples());
    if (n < 1 || block.getNumChannels() < (size_t) ModMacroData::numMacros)
        return;

    if (settings == nullptr)
    {
        block.getSubBlock (0, (size_t) n).clear();
        return;
    }

    if (unchangedSinceRest (block, n))
        return;
    // Dropped before writing, so that a block with a moving knob leaves no outdated rest behind.
    restLength = 0;
    bool atRest = true;

    for (int k = 0; k < numKnobs; ++k)
    {
        auto& knob = knobs[(size_t) k];
        restValues[(size_t) k] = settings->values[(size_t) k].load();
        knob.setTargetValue (level (restValues[(size_t) k]));

        float* ch = block.getChannelPointer ((size_t) k);
        if (! knob.isSmoothing())
        {
            held[(size_t) k].fill (ch, knob.getTargetValue(), n);
        }
        else
        {
            knob.write (ch, n);
            // The ramp has overwritten the channel, so the held value no longer describes it.
            held[(size_t) k].forget();
            atRest = false;
        }
    }

    for (size_t b = numKnobs; b < (size_t) ModMacroData::numMacros; ++b)
    {
        restValues[b] = settings->values[b].load();
        held[b].fill (block.getChannelPointer (b), level (restValues[b]), n);
    }

    if (atRest)
    {
        // restValues holds what this block read: a change since fails the next comparison.
        for (size_t c = 0; c < (size_t) ModMacroData::numMacros; ++c)
            restChannels[c] = block.getChannelPointer (c);
        restLength = n;
    }
}

template class ZelMod_MacroEngine<float>;
