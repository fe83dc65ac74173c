/*
 * Two note mappers that replace the pitch of live step events, harmony notes and echoes through a
 * twelve-entry table. Each block they first pick up a newly published table if one waits, then
 * settle the root and run every live note through mapNote.
 */
#include "midifx/MidiFxScalerEngines.h"
#include "engine/BlockPath.h"

#include "midifx/MidiFxScale2Data.h"
#include "midifx/MidiFxScaleData.h"

#include <numeric>

ZelMidiFX_ScalerEngine::ZelMidiFX_ScalerEngine (MidiFxScaleData* model) : data (model)
{
    std::iota (staging.begin(), staging.end(), 0);
    active = staging;
}

// With an identity map and root 2, note 61 without root shift gives d = 59, e = 11 and 48 + 11 + 2
// = 61, unchanged; with root shift d = 61, e = 1 and the result is 63. Notes below the root count
// as the root itself.
int ZelMidiFX_ScalerEngine::mapNote (const Map& map, int n, int root, bool rootShift) noexcept
{
    // With root shift the map reads absolute pitch classes and the root
    // transposes the result; without, the root is the map's C.
    const int d = rootShift ? n : juce::jmax (n - root, 0);
    const int e = map[(size_t) (d % 12)];
    if (e < 0)
        return -1;
    return juce::jlimit (0, 127, 12 * (d / 12) + e + root);
}

ZQ_BLOCK_PATH void ZelMidiFX_ScalerEngine::processNotes (juce::MidiBuffer&, StepEvents& stepEvents, Notes& harmonyNotes,
                                           Notes& echoNotes, const juce::dsp::AudioBlock<float>& modBlock,
                                           const std::vector<MidiInputEvent>&, double, int, int blockLength)
{
    if (! data->onFlag.load())
        return;

    if (data->takePendingMap (staging))
        active = staging;

    float r = data->root.value.load();
    // A NaN would slip through the comparisons in jlimit and make the cast to int undefined.
    if (! std::isfinite (r))
        r = 0.0f;
    if (data->root.mod.modActive.load())
    {
        const float m = getModulationAmount (modBlock, data->root.mod, modulationReadIndex (stepEvents, blockLength));
        // The modulation is rounded to whole semitones before the root is added: m = 0.5 with root
        // 3 gives 6 + 3 = 9.
        r = std::round (std::round (m * 11.0f) + r);
    }
    const int root = (int) juce::jlimit (0.0f, 11.0f, r);
    const bool rootShift = data->rootShift.load();

    forEachLiveNote (stepEvents, harmonyNotes, echoNotes,
                     [&] (int32_t& note, float&) { note = mapNote (active, note, root, rootShift); });
}

ZelMidiFX_Scaler2Engine::ZelMidiFX_Scaler2Engine (MidiFxScale2Data* model) : data (model)
{
    std::iota (map.begin(), map.end(), 0);
}

// The result is not limited here, so callers must clamp it. If only B is allowed, C maps to -1 and
// note 12 becomes 11, but note 0 becomes -1.
int ZelMidiFX_Scaler2Engine::mapNote (const Map& map, int n, int root, bool rootShift) noexcept
{
    const int r = rootShift ? n : juce::jmax (n - root, 0);
    const int pc = r % 12;
    return map[(size_t) pc] + (r - pc) + root;
}

void ZelMidiFX_Scaler2Engine::processNotes (juce::MidiBuffer&, StepEvents& stepEvents, Notes& harmonyNotes,
                                            Notes& echoNotes, const juce::dsp::AudioBlock<float>&,
                                            const std::vector<MidiInputEvent>&, double, int, int)
{
    if (! data->onFlag.load())
        return;

    data->takeMap (map);

    const int root = juce::jlimit (0, 11, data->root.load());
    const bool rootShift = data->rootShift.load();

    // The lower bound of -1 lets a step event fall out as a rest, while added notes stop at 0.
    for (auto& e : stepEvents)
        if (isLive (e))
            e.note = juce::jlimit (-1, 127, mapNote (map, e.note, root, rootShift));

    for (auto* list : { &harmonyNotes, &echoNotes })
        for (auto& n : *list)
            if (isLive (n))
                n.note = juce::jlimit (0, 127, mapNote (map, n.note, root, rootShift));
}
