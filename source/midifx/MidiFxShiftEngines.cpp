/*
 * Shifts every live note, step events and added notes alike, by one amount per block. Both effects
 * start from the stored parameter, add modulation if a slot is active, limit the result and call
 * shiftLiveNotes only when it is not zero.
 */
#include "midifx/MidiFxShiftEngines.h"
#include "engine/BlockPath.h"

#include "midifx/MidiFxOctData.h"
#include "midifx/MidiFxTranspData.h"

ZQ_BLOCK_PATH void ZelMidiFX_OctEngine::processNotes (juce::MidiBuffer&, StepEvents& stepEvents, Notes& harmonyNotes,
                                        Notes& echoNotes, const juce::dsp::AudioBlock<float>& modBlock,
                                        const std::vector<MidiInputEvent>&, double, int, int blockLength)
{
    if (! data->onFlag.load())
        return;

    float octave = data->octave.value.load();
    if (data->octave.mod.modActive.load())
    {
        const float m = getModulationAmount (modBlock, data->octave.mod, modulationReadIndex (stepEvents, blockLength));
        // Flooring goes downwards on both sides of zero: from octave 0, m = 0.3 gives floor(1.35)
        // = 1, and m = -0.3 gives floor(-1.35) = -2.
        octave = std::floor (m * 4.5f + octave);
    }

    // Tested after the modulation, so a stored value or a sum that is not finite leaves the notes
    // unshifted.
    if (! std::isfinite (octave))
        return;
    const int shift = (int) (juce::jlimit (-2.0f, 2.0f, octave) * 12.0f);
    if (shift != 0)
        shiftLiveNotes (stepEvents, harmonyNotes, echoNotes, shift);
}

ZQ_BLOCK_PATH void ZelMidiFX_TranspEngine::processNotes (juce::MidiBuffer&, StepEvents& stepEvents, Notes& harmonyNotes,
                                           Notes& echoNotes, const juce::dsp::AudioBlock<float>& modBlock,
                                           const std::vector<MidiInputEvent>& midiInput, double, int,
                                           int blockLength)
{
    if (! data->onFlag.load())
        return;

    float t = data->transpose.value.load();
    if (data->midiControl.load())
    {
        // The last key of the block inside the range decides, Note On or Off alike.
        const int base = data->keyRangeBase.load();
        // The middle key of the range means no shift: with base 48, key 48 gives -12, key 60 gives
        // 0 and key 72 gives +12. The start value of 129 lies above every MIDI note, so nothing
        // matches.
        for (const auto& e : midiInput)
            if (e.noteNumber >= base && e.noteNumber <= base + 24)
                t = (float) juce::jlimit (-12, 12, e.noteNumber - base - 12);
    }

    if (! std::isfinite (t))
        return;

    int shift = 0;
    if (data->transpose.mod.modActive.load())
    {
        const float m = getModulationAmount (modBlock, data->transpose.mod, modulationReadIndex (stepEvents, blockLength));
        // With t = -3 and m = 0.5 this is floor(12.25 - 3) = 9.
        const float g = std::floor (m * 24.5f + t);
        shift = g < -12.0f ? -12 : (int) juce::jmin (g, 12.0f);
    }
    else
    {
        // The cast cuts towards zero, so -2.9 becomes -2 here, where the modulated branch would
        // floor it to -3.
        shift = (int) juce::jlimit (-12.0f, 12.0f, t);
    }

    if (shift != 0)
        shiftLiveNotes (stepEvents, harmonyNotes, echoNotes, shift);
}
