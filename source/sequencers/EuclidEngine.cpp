/*
 * Plays four euclidean tracks from one running step count. When a step begins, processStep works
 * out the global velocity and gate, then has trackStep rebuild a track's pattern if needed, look
 * up its rotated hit and queue a note. Track 0 has to run first, because it leaves the reference
 * note that relative tracks build on. Changed patterns or rotations are published once, after all
 * tracks have run.
 */
#include "sequencers/EuclidEngine.h"
#include "engine/BlockPath.h"

#include "engine/SeqCtrlSnapshotData.h"
#include "sequencers/EngineStepMath.h"
#include "sequencers/EuclidSeqData.h"

using namespace EngineStepMath;

namespace
{
using Pattern = std::array<uint8_t, EuclidPatterns::maxSteps>;

// Appends to a pattern of at most sixteen entries.
struct PatternWriter
{
    Pattern& pattern;
    int length = 0;

    void append (uint8_t hit) noexcept
    {
        // Entries past the sixteenth are dropped, so length never exceeds the array.
        if (length < (int) pattern.size())
            pattern[(size_t) length++] = hit;
    }
};

// Bjorklund's levels: counts and remainders of the repeated division.
struct Levels
{
    // The division loop stops at level 16 at the latest, so 16 is the highest index written in
    // either array.
    std::array<int, 18> counts {};
    std::array<int, 18> remainders {};
};

// Expands one level recursively: counts[level] copies of the level below, then one copy of the
// level two below if there was a remainder. Level -1 is a single rest and level -2 a single hit,
// which ends the recursion.
ZQ_BLOCK_PATH void buildPattern (int level, PatternWriter& out, const Levels& l) noexcept
{
    if (level == -1)
    {
        out.append (0);
        return;
    }
    if (level == -2)
    {
        out.append (1);
        return;
    }
    for (int i = 0; i < l.counts[(size_t) level]; ++i)
        buildPattern (level - 1, out, l);
    if (l.remainders[(size_t) level] != 0)
        buildPattern (level - 2, out, l);
}

// Needs 1 <= k < n, since k is the first divisor. For n = 8, k = 3 the counts become 1, 1, 2 and
// the remainders 3, 2, 1. Level 0 is then 01, level 1 is 010, and level 2 is 010 010 01: eight
// entries with three hits, not yet starting on one.
ZQ_BLOCK_PATH void bjorklund (PatternWriter& out, int n, int k) noexcept
{
    Levels l;
    l.remainders[0] = k;
    int divisor = n - k;
    int level = 0;
    do
    {
        l.counts[(size_t) level] = divisor / l.remainders[(size_t) level];
        l.remainders[(size_t) level + 1] = divisor % l.remainders[(size_t) level];
        divisor = l.remainders[(size_t) level];
        ++level;
    } while (l.remainders[(size_t) level] > 1 && level < 16);

    // The top level repeats by the last divisor, which is the remainder of the level before it.
    l.counts[(size_t) level] = divisor;
    buildPattern (level, out, l);
}

// Nearest whole number, halves away from zero.
float nearest (float x) noexcept { return roundHalfAway (x); }
} // namespace

ZelQuin2_EuclidEngine::ZelQuin2_EuclidEngine (EuclidSeqData* data) : patternData (data)
{
    // Gives every track a length within 1..16 before its first rebuild.
    trackPatterns.lengths.fill (EuclidPatterns::maxSteps);
}

// Only the count restarts. The patterns, rotations and built row are kept, so a reset alone causes
// no rebuild.
void ZelQuin2_EuclidEngine::reset()
{
    runningStep = 0;
}

ZQ_BLOCK_PATH void ZelQuin2_EuclidEngine::computePattern (Pattern& pattern, int n, int k) noexcept
{
    n = juce::jlimit (1, EuclidPatterns::maxSteps, n);
    k = juce::jlimit (1, n, k);
    // The simple cases below append only hits and rely on these zeros for their rests: n = 5, k =
    // 4 appends four hits and leaves 11110.
    pattern.fill (0);
    PatternWriter out { pattern };

    if (k == n)
        for (int i = 0; i < n; ++i)
            out.append (1);
    else if (k == 1)
        out.append (1);
    else if (n - k == 1)
        for (int i = 0; i < n - 1; ++i)
            out.append (1);
    else if (n % k != 0)
        bjorklund (out, n, k);
    else
    {
        // k divides n: n / k - 1 rests and a hit, k times.
        Pattern unit {};
        PatternWriter unitOut { unit };
        // For n = 8, k = 2 the unit is 0001 and the repeats give 00010001, which the final turns
        // make 10001000.
        bjorklund (unitOut, n / k, 1);
        for (int r = 0; r < k; ++r)
            for (int i = 0; i < unitOut.length; ++i)
                out.append (unit[(size_t) i]);
    }

    // Every pattern starts on a hit.
    for (int turns = 0; turns < n && pattern[0] == 0; ++turns)
        std::rotate (pattern.begin(), pattern.begin() + 1, pattern.begin() + n);
}

ZQ_BLOCK_PATH void ZelQuin2_EuclidEngine::trackStep (int track, const EuclidSnapshot& row, bool rebuild, const StepValues& v,
                                       std::vector<SeqStepEvent>& events)
{
    const auto& tr = row.tracks[(size_t) track];
    const ModulationAt amount { *this, v.blockLength, v.sampleOffset };
    float rotation = tr.rotation.value.load();

    const bool modulated = tr.steps.mod.modActive.load() || tr.pulses.mod.modActive.load() || tr.rotation.mod.modActive.load();
    // Taking the request before the rebuild keeps one that arrives during it.
    const bool requested = patternData->recomputePattern[(size_t) track].exchange (false);

    // A modulated track rebuilds on each step because its amounts may have moved. The request was
    // already cleared above whatever the other two conditions are, so one rebuild serves them all.
    if (rebuild || requested || modulated)
    {
        float steps = tr.steps.value.load();
        float pulses = tr.pulses.value.load();
        if (tr.steps.mod.modActive.load())
            steps = juce::jlimit (0.0f, 15.0f, steps + 15.0f * (float) amount (tr.steps.mod));
        if (tr.pulses.mod.modActive.load())
            pulses = juce::jlimit (0.0f, 15.0f, nearest (pulses + 15.0f * (float) amount (tr.pulses.mod)));
        // An active rotation routing also sets modulated, so this branch is sure to run while it
        // is active. Without that, the stored rotation would be used unmodulated.
        if (tr.rotation.mod.modActive.load())
            rotation = juce::jlimit (0.0f, 15.0f, rotation + 15.0f * (float) amount (tr.rotation.mod));

        // Stored 0..15 stands for counts 1..16: steps 7 and pulses 2 give n = 8, k = 3. Pulses
        // beyond the steps are capped, so steps 7 and pulses 11 give k = 8.
        const int n = juce::jlimit (1, 16, truncated (steps, 0, 15) + 1);
        const int k = juce::jlimit (1, n, truncated (pulses, 0, 15) + 1);
        computePattern (trackPatterns.hits[(size_t) track], n, k);
        trackPatterns.lengths[(size_t) track] = n;
        patternsChanged = true;
    }

    const int length = trackPatterns.lengths[(size_t) track];
    if (length < 1)
        return;

    // The hits are kept unrotated, so a new rotation needs publishing but no rebuild.
    const int r = truncated (rotation, 0, 15);
    if (r != lastRotation[(size_t) track])
    {
        lastRotation[(size_t) track] = r;
        patternsChanged = true;
    }

    // The rotated pattern at the running position: the hit at i moves to i + r.
    const int position = runningStep % length;
    // Adding length after the first remainder keeps the index from going negative, also when r
    // exceeds the length: position 1, r = 10, length 4 gives -9 % 4 = -1, then 3.
    const int source = ((position - r) % length + length) % length;
    const bool sounds = trackPatterns.hits[(size_t) track][(size_t) source] != 0 && tr.on.load();

    if (! sounds)
    {
        // A resting or switched-off first track still sets the reference, from its stored pitch
        // without modulation, so relative tracks have a base on this step too.
        if (track == 0)
            referenceNote = truncated (tr.pitch.value.load(), 0, 127);
        return;
    }

    const auto& ctrl = v.ctrl;
    const bool relative = tr.relativeMode.load();
    // The setting 0..4 becomes a range of 12 to 60 semitones; 1 gives 24.
    const float range = (juce::jlimit (0.0f, 4.0f, tr.pitchModRange.load()) + 1.0f) * 12.0f;
    float velocity = tr.velocity.value.load();
    float gate = tr.gate.value.load();
    float pitch = tr.pitch.value.load();
    float shift = ctrl.pitchShift.value.load();

    if (track > 0 && relative)
        pitch = (float) referenceNote + tr.pitchShift.value.load();

    if (! relative && tr.pitch.mod.modActive.load())
        pitch = juce::jlimit (0.0f, 127.0f, nearest (pitch + range * (float) amount (tr.pitch.mod)));
    else if (relative && tr.pitchShift.mod.modActive.load())
        pitch = juce::jlimit (0.0f, 127.0f, std::floor (pitch + (range + 0.5f) * (float) amount (tr.pitchShift.mod)));
    if (ctrl.pitchShift.mod.modActive.load())
        shift = juce::jlimit (-24.0f, 24.0f, std::floor (shift + 48.5f * (float) amount (ctrl.pitchShift.mod)));
    if (tr.velocity.mod.modActive.load())
        velocity = juce::jlimit (0.0f, 1.0f, velocity + (float) amount (tr.velocity.mod));
    if (tr.gate.mod.modActive.load())
        gate = juce::jlimit (0.0f, 1.0f, gate + (float) amount (tr.gate.mod));

    // With a flag off, the global value replaces the track's own, including the track's
    // modulation.
    if (! ctrl.velocityGlobalStep.load())
        velocity = v.globalVelocity;
    if (! ctrl.gateGlobalStep.load())
        gate = v.globalGate;
    // The 0.99 cap keeps a note shorter than the full step, even at gate 1.
    gate = juce::jlimit (0.0f, 0.99f, gate);

    const int lengthInSamples = lengthSamples (v.samplesPerTick, v.stepTicks, gate);
    // The pitch may lie outside the MIDI range until the shift is added: 130 with a shift of -12
    // gives 118, whereas limiting it first would give 115.
    const int trackPitch = truncated (pitch, -128, 255);
    const int note = juce::jlimit (0, 127, truncated (shift, -127, 127) + trackPitch);

    // Relative tracks follow track 1's own note; the global pitch shift is
    // then added once, to every track alike.
    if (track == 0)
        referenceNote = juce::jlimit (0, 127, trackPitch);

    // A velocity or length that is not above zero yields the no-note event, which is not queued.
    const auto e = noteEvent (v.sampleOffset, false, lengthInSamples, velocity, note);
    if (e.note >= 0)
        events.push_back (e);
}

ZQ_BLOCK_PATH void ZelQuin2_EuclidEngine::processStep (std::vector<SeqStepEvent>& events, bool& stepTick, bool& subStepPlayed,
                                         int clockStep, double samplesPerTick, int barCount,
                                         std::atomic<int>& stepPosition, double stepTicks, int& sampleOffset,
                                         int stepCounter, int resetPeriod, int snapshot,
                                         const SeqCtrlSnapshot* seqCtrl, int blockLength)
{
    juce::ignoreUnused (subStepPlayed, clockStep, barCount);

    if (! beginsStep (events, stepTick, seqCtrl, patternData))
        return;

    resetOnPeriod (stepCounter, resetPeriod);
    // The count starts at -1, so an engine that was never reset still begins at step 0.
    runningStep = juce::jmax (0, runningStep);

    stepPosition.store (runningStep);

    const auto& ctrl = *seqCtrl;
    const ModulationAt amount { *this, blockLength, sampleOffset };
    float velocity = ctrl.velocity.value.load();
    float gate = ctrl.gate.value.load();
    // With both flags on, every track uses its own velocity and gate, so the global modulation
    // need not be read.
    if (! ctrl.velocityGlobalStep.load() || ! ctrl.gateGlobalStep.load())
    {
        if (ctrl.velocity.mod.modActive.load())
            velocity = juce::jlimit (0.0f, 1.0f, velocity + (float) amount (ctrl.velocity.mod));
        if (ctrl.gate.mod.modActive.load())
            gate = juce::jlimit (0.0f, 1.0f, gate + (float) amount (ctrl.gate.mod));
    }

    // Another row (chainer, snapshot key) may hold other steps and pulses.
    const int rowIndex = juce::jlimit (0, 11, snapshot);
    // builtForRow starts at -1, which no limited row equals, so the first step builds all tracks.
    const bool rowChanged = rowIndex != builtForRow;
    builtForRow = rowIndex;

    const StepValues v { ctrl, samplesPerTick, stepTicks, sampleOffset, blockLength, velocity, gate };
    const auto& row = patternData->rows[(size_t) rowIndex];
    for (int t = 0; t < trackCount; ++t)
        trackStep (t, row, rowChanged, v, events);

    // The flag starts out true, so the first step publishes; later ones do so only after a rebuild
    // or a new rotation.
    if (patternsChanged)
    {
        patternData->publishPatterns (trackPatterns, lastRotation);
        patternsChanged = false;
    }

    // Wraps after about two years of sixteenth notes rather than overflowing.
    runningStep = runningStep == std::numeric_limits<int>::max() ? 0 : runningStep + 1;
}
