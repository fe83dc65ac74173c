/*
 * Reshapes the velocities of live notes that fall inside a range: a random offset is added first,
 * then the result is read through the drawn curve. The amount and range are worked out once per
 * block from the stored values and their modulation, and a new curve is taken over before that.
 */
#include "midifx/MidiFxVeloEngine.h"

#include "midifx/MidiFxVeloData.h"

ZelMidiFX_VeloEngine::ZelMidiFX_VeloEngine (MidiFxVeloData* model) : data (model)
{
    random.setSeedRandomly();
    // The straight line until the model's curve is taken over, never a curve
    // that silences the lower half of the velocities.
    setTable (CurveText::straightLine());
}

void ZelMidiFX_VeloEngine::setTable (const CurveText::Curve& points) noexcept
{
    std::copy (points.begin(), points.end(), table.begin());
    table.back() = points.front();
}

// For v = 0.5 the position is 511.5, halfway between entries 511 and 512. At v = 1 it is 1023, so
// the entry after the curve's last point is read with weight 0; setTable fills it for that reason.
float ZelMidiFX_VeloEngine::curveAt (float v) const noexcept
{
    const float p = juce::jlimit (0.0f, 1.0f, v) * (float) (CurveText::numPoints - 1);
    const int k = (int) p;
    return table[(size_t) k] + (table[(size_t) k + 1] - table[(size_t) k]) * (p - (float) k);
}

void ZelMidiFX_VeloEngine::processNotes (juce::MidiBuffer&, StepEvents& stepEvents, Notes& harmonyNotes,
                                         Notes& echoNotes, const juce::dsp::AudioBlock<float>& modBlock,
                                         const std::vector<MidiInputEvent>&, double, int, int blockLength)
{
    if (! data->onFlag.load())
        return;

    if (data->takeCurve (staging))
        setTable (staging);

    float a = data->randomAmount.value.load();
    if (data->randomAmount.mod.modActive.load())
        a = juce::jlimit (0.0f, 1.0f, a + getModulationAmount (modBlock, data->randomAmount.mod,
                                                                 modulationReadIndex (stepEvents, blockLength)));
    // An amount of 0.5 gives a spread of about 0.41, which moves a velocity by up to about 0.2
    // either way.
    const float spread = a > 0.0f ? std::pow (a, 1.3f) : 0.0f;

    // The range bounds read the block maximum of their sources.
    const float storedHigh = data->rangeHigh.value.load();
    float lo = data->rangeLow.value.load();
    // The upper bound is exclusive, so the margin lets a full velocity of 1 pass when the stored
    // high is 1.
    float hi = juce::jmax (storedHigh + 0.008f, lo);
    if (data->rangeHigh.mod.modActive.load())
    {
        hi = juce::jlimit (0.0f, 1.0f, getModulationAmount (modBlock, data->rangeHigh.mod, -1) + storedHigh + 0.008f);
        lo = juce::jmin (lo, hi);
    }
    // The low bound is handled last and starts from the lo set above, so where the two cross it
    // pushes hi up.
    if (data->rangeLow.mod.modActive.load())
    {
        lo = juce::jlimit (0.0f, 1.0f, getModulationAmount (modBlock, data->rangeLow.mod, -1) + lo);
        hi = juce::jmax (hi, lo);
    }

    forEachLiveNote (stepEvents, harmonyNotes, echoNotes, [&] (int32_t&, float& velocity)
    {
        float v = velocity;
        // Velocities outside the range, and zero, keep their value: neither the spread nor the
        // curve touches them.
        if (! (v > 0.0f && v >= lo && v < hi))
            return;
        if (spread > 0.0f)
            v = juce::jlimit (0.0f, 1.0f, v + (random.nextFloat() - 0.5f) * spread);
        velocity = curveAt (v);
    });
}
