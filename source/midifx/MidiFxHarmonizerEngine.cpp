/*
 * Adds transposed copies of the block's notes. Each call first condenses the model's settings and
 * their modulation into a short list of sounding voices, then applies that list to the live step
 * events, whose copies go to the harmony notes, and to the echoes already present, whose copies
 * join the echo list. The voice list is a member rebuilt on each pass, and just its first entries,
 * up to the returned count, are valid.
 */
#include "midifx/MidiFxHarmonizerEngine.h"

#include "midifx/MidiFxHarmonizerData.h"

int ZelMidiFX_HarmonizerEngine::buildVoices (const juce::dsp::AudioBlock<float>& modBlock, int readIndex) noexcept
{
    int count = 0;
    for (size_t v = 0; v < (size_t) maxVoices; ++v)
    {
        const auto& shiftValue = data->shift[v];
        const auto& factorValue = data->velocityFactor[v];

        float shift = shiftValue.value.load();
        // A stored shift that is not finite counts as 0, and a fraction is cut towards zero.
        // Modulation is then added and rounded down: amount 0.5 on shift 0 gives 18.25, so 18
        // semitones, and amount 1 gives 36.5, so 36.
        shift = std::isfinite (shift) ? std::trunc (shift) : 0.0f;
        if (shiftValue.mod.modActive.load())
            shift = std::floor (getModulationAmount (modBlock, shiftValue.mod, readIndex) * 36.5f + shift);
        const int semitones = (int) juce::jlimit (-36.0f, 36.0f, shift);

        float factor = factorValue.value.load();
        if (factorValue.mod.modActive.load())
            factor = juce::jlimit (0.0f, 2.0f, getModulationAmount (modBlock, factorValue.mod, readIndex) + factor);

        // Silent voices are skipped and the rest packed to the front, so the index in voices need
        // not be the voice number in the model.
        if (semitones != 0 && factor > 0.0f)
            voices[(size_t) count++] = { juce::jmin (factor, 2.0f), semitones };
    }
    return count;
}

MidiFxNote ZelMidiFX_HarmonizerEngine::voiceOf (const MidiFxNote& parent, const Voice& v) noexcept
{
    // A copy keeps its parent's ID and sample offset. Velocity 0.8 with factor 1.5 gives 1.2,
    // limited to 1; note 120 shifted by 12 stops at 127.
    return { parent.parentId, parent.sampleOffset,
             juce::jlimit (0.001f, 1.0f, parent.velocity * v.factor),
             juce::jlimit (0, 127, parent.note + v.shift) };
}

void ZelMidiFX_HarmonizerEngine::processNotes (juce::MidiBuffer&, StepEvents& stepEvents, Notes& harmonyNotes,
                                               Notes& echoNotes, const juce::dsp::AudioBlock<float>& modBlock,
                                               const std::vector<MidiInputEvent>&, double, int, int blockLength)
{
    if (! data->onFlag.load() || stepEvents.empty())
        return;

    // One modulation reading serves the whole block, so its events and echoes get the same voices.
    const int numVoices = buildVoices (modBlock, modulationReadIndex (stepEvents, blockLength));
    if (numVoices == 0)
        return;

    for (const auto& e : stepEvents)
        if (isLive (e))
            for (int v = 0; v < numVoices; ++v)
                appendIfRoom (harmonyNotes, voiceOf ({ e.id, e.sampleOffset, e.velocity, e.note }, voices[(size_t) v]));

    // Only the echoes that were there before this pass; walked by position.
    const size_t echoesBefore = echoNotes.size();
    // The fixed bound keeps the new voices from being harmonised in turn. The echo is copied out
    // first because the loop appends to the list it reads.
    for (size_t i = 0; i < echoesBefore; ++i)
    {
        const MidiFxNote echo = echoNotes[i];
        if (echo.note >= 0 && echo.sampleOffset >= 0)
            for (int v = 0; v < numVoices; ++v)
                appendIfRoom (echoNotes, voiceOf (echo, voices[(size_t) v]));
    }
}
