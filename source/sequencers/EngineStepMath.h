#pragma once

#include "core/ModRouting.h"
#include "engine/SeqCtrlSnapshotData.h"
#include "sequencers/SeqEngineBase.h"

#include <cmath>
#include <random>

// Arithmetic the single-voice engines share: the roundings, the truncations of
// stored values that may come from outside data, and the note and length of a
// step.
namespace EngineStepMath
{
// Halves rounded up: floor (x + 0.5).
inline double roundHalfUp (double x) noexcept { return std::floor (x + 0.5); }
inline float roundHalfUp (float x) noexcept { return std::floor (x + 0.5f); }

// Halves rounded away from zero.
inline double roundHalfAway (double x) noexcept { return x >= 0.0 ? std::floor (x + 0.5) : std::floor (x - 0.5); }
inline float roundHalfAway (float x) noexcept { return x >= 0.0f ? std::floor (x + 0.5f) : std::floor (x - 0.5f); }

// A value truncated toward zero and kept within lo..hi; not a number gives lo.
inline int truncated (double v, int lo, int hi) noexcept
{
    if (! std::isfinite (v))
        return lo;
    return (int) juce::jlimit ((double) lo, (double) hi, std::trunc (v));
}

// Any position, also a negative one, onto the sixteen steps.
inline int wrapStep (int s) noexcept { return ((s % 16) + 16) % 16; }

// 48 + pitch 0..12 + octave -2..2 + pitch shift, within the MIDI range.
inline int stepNote (double pitch, double octave, double pitchShift) noexcept
{
    return juce::jlimit (0, 127, 48 + truncated (pitch, 0, 12) + truncated (octave * 12.0, -24, 24)
                                     + truncated (pitchShift, -127, 127));
}

// samplesPerTick x stepTicks x factor, truncated; 0 when it cannot be a length.
inline int lengthSamples (double samplesPerTick, double stepTicks, double factor) noexcept
{
    const double length = samplesPerTick * stepTicks * factor;
    return std::isfinite (length) ? (int) juce::jlimit (-1.0, 1.0e9, length) : 0;
}

// A note event at a sample of the block, or the no-note event when it would
// not sound.
inline SeqStepEvent noteEvent (int sampleOffset, bool slide, int length, float velocity, int note) noexcept
{
    if (! (velocity > 0.0f) || length <= 0)
        return SeqStepEvent::noNote();

    SeqStepEvent e;
    e.sampleOffset = sampleOffset;
    e.slide = slide;
    e.lengthSamples = length;
    e.velocity = juce::jmin (velocity, 1.0f);
    e.note = note;
    return e;
}

// The event of a step that may sound; a sounding note marks the block as one
// with a played step, also between boundaries.
inline SeqStepEvent soundingEvent (bool play, int sampleOffset, bool slide, int length, float velocity, int note,
                                   bool& stepTick) noexcept
{
    const auto e = play ? noteEvent (sampleOffset, slide, length, velocity, note) : SeqStepEvent::noNote();
    if (e.note >= 0)
        stepTick = true;
    return e;
}

// The engine's modulation read at one sample of the current block.
struct ModulationAt
{
    const ZelSeqEngBase& engine;
    int blockLength;
    int sampleIndex;

    double operator() (int source1, float depth1, int source2, float depth2) const noexcept
    {
        return engine.getModulationAmount (blockLength, source1, depth1, source2, depth2, sampleIndex);
    }

    double operator() (const ModRouting& r) const noexcept
    {
        return (*this) (r.source1.load(), r.depth1.load(), r.source2.load(), r.depth2.load());
    }

    // A routing with one slot.
    double firstSlot (const ModRouting& r) const noexcept { return (*this) (r.source1.load(), r.depth1.load(), 0, 0.0f); }
};

// The window a windowed engine walks this step: direction 0..5, first step
// 0..15 and count 1..16, each moved by its modulation in whole steps.
struct StepWindow
{
    int direction, start, count;
};

inline StepWindow stepWindow (const SeqCtrlSnapshot& ctrl, const ModulationAt& amount) noexcept
{
    auto modulated = [&] (const ModulatedValue& v, double top)
    {
        const double value = v.value.load();
        if (! v.mod.modActive.load())
            return value;
        return juce::jlimit (0.0, top, roundHalfUp (value + top * amount (v.mod)));
    };

    return { truncated (modulated (ctrl.direction, 5.0), 0, 5), truncated (modulated (ctrl.startStep, 15.0), 0, 15),
             truncated (modulated (ctrl.size, 15.0) + 1.0, 1, 16) };
}

// Fisher-Yates over count entries, driven by a Mersenne Twister.
template <typename T>
void shuffle (T* items, int count, std::mt19937& generator) noexcept
{
    for (int i = count - 1; i > 0; --i)
    {
        std::uniform_int_distribution<int> pick (0, i);
        std::swap (items[i], items[pick (generator)]);
    }
}
} // namespace EngineStepMath
