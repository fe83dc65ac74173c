/*
 * Silences notes at random by setting their velocity to 0. Each block takes over pending key
 * edits, reads the chance and the target range once, then draws separately for step events,
 * harmony notes and echoes. A harmony voice or echo can therefore drop out while its parent
 * sounds, and the reverse.
 */
#include "midifx/MidiFxNoteChanceEngine.h"

#include "midifx/MidiFxNoteChanceData.h"

// The model is held by plain pointer and not deleted here, so it must outlive the engine's use of
// it.
ZelMidiFX_TrigChanceEngine::ZelMidiFX_TrigChanceEngine (MidiFxNoteChanceData* model) : data (model)
{
    // These hold until the first processNotes, where the model's initially raised flag brings in
    // its own keys.
    keys.fill (true);
    random.setSeedRandomly();
}

juce::Range<int> ZelMidiFX_TrigChanceEngine::targetRange (const juce::dsp::AudioBlock<float>& modBlock) const noexcept
{
    // Limiting before the cast keeps huge values within int range; NaN and infinities become 0.
    auto toInt = [] (float x) { return std::isfinite (x) ? (int) juce::jlimit (-1000.0f, 1000.0f, x) : 0; };

    // highEnd = 1 - (int) (hi x -127) is 1 + floor (127 hi) for hi in 0..1.
    int lowKey = toInt (data->targetLow.value.load() * 127.0f);
    // A high of 0.5 gives 1 + 63 = 64, so note 63 is the last target. A high below the low leaves
    // the range empty.
    int end = juce::jmax (lowKey, 1 - toInt (data->targetHigh.value.load() * -127.0f));

    // Modulation lowers the top from 127 and raises the bottom from 0; the
    // bounds read the block maximum of their sources.
    if (data->targetHigh.mod.modActive.load())
    {
        const float m = getModulationAmount (modBlock, data->targetHigh.mod, -1);
        // The stored high no longer counts once modulated: an amount of -0.5 gives 0.5 and again
        // an end of 64.
        end = 1 - toInt (juce::jlimit (0.0f, 1.0f, 1.0f + m) * -127.0f);
        lowKey = juce::jmin (lowKey, end);
    }
    if (data->targetLow.mod.modActive.load())
    {
        const float m = getModulationAmount (modBlock, data->targetLow.mod, -1);
        // The stored low is replaced as well: an amount of 0.25 gives 31.75, so the range starts
        // at note 31. If that passes the end, the range becomes empty.
        lowKey = toInt (juce::jlimit (0.0f, 1.0f, m) * 127.0f);
        end = juce::jmax (end, lowKey);
    }
    return { lowKey, juce::jmax (lowKey, end) };
}

void ZelMidiFX_TrigChanceEngine::processNotes (juce::MidiBuffer&, StepEvents& stepEvents, Notes& harmonyNotes,
                                               Notes& echoNotes, const juce::dsp::AudioBlock<float>& modBlock,
                                               const std::vector<MidiInputEvent>&, double, int, int blockLength)
{
    // Key edits are taken over even while the effect is off.
    data->takeKeyTable (keys);

    if (! data->onFlag.load())
        return;

    float chance = data->chance.value.load();
    if (data->chance.mod.modActive.load())
        chance = juce::jlimit (0.0f, 1.0f, chance + getModulationAmount (modBlock, data->chance.mod,
                                                                           modulationReadIndex (stepEvents, blockLength)));

    const auto range = targetRange (modBlock);
    auto draw = [&] (int note, float& velocity)
    {
        // nextFloat stays below 1, so a chance of 1 silences nothing. A number is drawn just for
        // target notes, since the range and key tests come first.
        if (range.contains (note) && keys[(size_t) (note % 12)] && random.nextFloat() > chance)
            velocity = 0.0f;
    };

    // The note test also protects the key lookup in draw, because a negative note would give a
    // negative remainder as index.
    for (auto& e : stepEvents)
        if (e.sampleOffset >= 0 && e.note >= 0)
            draw (e.note, e.velocity);
    for (auto* list : { &harmonyNotes, &echoNotes })
        for (auto& n : *list)
            if (n.parentId >= 0 && n.note >= 0)
                draw (n.note, n.velocity);
}
