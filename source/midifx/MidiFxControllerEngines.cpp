/*
 * Turns controller settings into MIDI messages, sent only when a value changes. For each block
 * processNotes asks whether the engine is on, lets the clock say whether and where an evaluation
 * is due, and passes that position to the engine's evaluate. There the values are modulated,
 * scaled, compared with the last ones and written. Settings are read afresh from atomics each
 * time, while the last values belong to the engine and are cleared together with the clock.
 */
#include "midifx/MidiFxControllerEngines.h"

#include "midifx/MidiFxCcData.h"
#include "midifx/MidiFxMidiCtrlData.h"

void MidiFxControllerEngineBase::processNotes (juce::MidiBuffer& midiOut, StepEvents& stepEvents, Notes&, Notes&,
                                               const juce::dsp::AudioBlock<float>& modBlock,
                                               const std::vector<MidiInputEvent>&, double, int midiChannel,
                                               int blockLength)
{
    // While the effect is off the clock is not advanced either.
    if (! isOn())
        return;

    const int position = clock.advance (blockLength);
    if (position >= 0)
        evaluate (midiOut, modBlock, modulationReadIndex (stepEvents, blockLength), channelNibble (midiChannel), position);
}

float MidiFxControllerEngineBase::modulated (float value, const ModRouting& mod,
                                             const juce::dsp::AudioBlock<float>& modBlock, int readIndex, float scale,
                                             float lo, float hi) const noexcept
{
    // The limits apply only with active modulation: 0.8 plus an amount of 0.5 at scale 1 gives
    // 1.3, held at 1.0. Otherwise the stored value passes as it is.
    if (mod.modActive.load())
        value = juce::jlimit (lo, hi, value + scale * getModulationAmount (modBlock, mod, readIndex));
    return value;
}

bool MidiFxControllerEngineBase::changed (float out, float& last) noexcept
{
    // The unrounded floats are compared, so a change too small to alter the MIDI byte still counts
    // as one.
    if (out == last)
        return false;
    last = out;
    return true;
}

void ZelMidiFX_MidiCtrlEngine::reset()
{
    clock.reset();
    // After a reset, a first value of exactly 0 counts as unchanged and sends nothing.
    lastModWheel = lastAftertouch = lastPitchBend = 0.0f;
}

bool ZelMidiFX_MidiCtrlEngine::isOn() const noexcept { return data->onFlag.load(); }

int ZelMidiFX_MidiCtrlEngine::pitchBendValue (float out) noexcept
{
    if (! std::isfinite (out))
        return 8192;
    // 0 gives the centre 8192, -1 gives 0, and 1 gives 16384, held at 16383. The inner limit keeps
    // the conversion to int within range.
    return juce::jlimit (0, 16383, 8192 - (int) (juce::jlimit (-2.0f, 2.0f, out) * -8192.0f));
}

void ZelMidiFX_MidiCtrlEngine::evaluate (juce::MidiBuffer& midiOut, const juce::dsp::AudioBlock<float>& modBlock,
                                         int i, int ch, int position)
{
    const float mwMin = data->modWheelMin.load(), atMin = data->aftertouchMin.load();
    // The minimum lifts the bottom of the range: with minimum 0.2, value 0.5 and range 1 the
    // result is 0.8 x 0.5 + 0.2 = 0.6.
    const float mw = (1.0f - mwMin) * modulated (data->modWheel.value.load(), data->modWheel.mod, modBlock, i, 1.0f, 0.0f, 1.0f) * data->modWheelRange.load() + mwMin;
    const float at = (1.0f - atMin) * modulated (data->aftertouch.value.load(), data->aftertouch.mod, modBlock, i, 1.0f, 0.0f, 1.0f) * data->aftertouchRange.load() + atMin;
    // Pitch bend spans -1 to 1, twice the width of the others, hence the modulation scale of 2.
    const float pb = modulated (data->pitchBend.value.load(), data->pitchBend.mod, modBlock, i, 2.0f, -1.0f, 1.0f) * data->pitchBendRange.load();

    if (changed (mw, lastModWheel))
        writeMessage (midiOut, 0xb0 | ch, 1, controllerByte (mw), position);

    if (changed (at, lastAftertouch))
    {
        // Channel pressure carries one data byte, so the message is two bytes long.
        const juce::uint8 bytes[2] = { (juce::uint8) (0xd0 | ch), (juce::uint8) controllerByte (at) };
        midiOut.addEvent (bytes, 2, position);
    }

    if (changed (pb, lastPitchBend))
    {
        const int b = pitchBendValue (pb);
        // The 14-bit value goes out low seven bits first: 8192 becomes 0 and 64.
        writeMessage (midiOut, 0xe0 | ch, b & 0x7f, (b >> 7) & 0x7f, position);
    }
}

void ZelMidiFX_CCEngine::reset()
{
    clock.reset();
    lastValue.fill (0.0f);
}

bool ZelMidiFX_CCEngine::isOn() const noexcept { return data->onFlag.load(); }

void ZelMidiFX_CCEngine::evaluate (juce::MidiBuffer& midiOut, const juce::dsp::AudioBlock<float>& modBlock, int i,
                                   int ch, int position)
{
    // Slots naming one controller send independently, in slot order.
    for (size_t k = 0; k < (size_t) numSlots; ++k)
    {
        const auto& slot = data->slots[k];
        const int target = juce::jmin (slot.target.load(), 128);
        // A slot that is off keeps its last value, so once on again it sends only if its output
        // differs from that.
        if (target <= 0)
            continue;

        const float minimum = slot.minimum.load();
        const float out = (1.0f - minimum) * modulated (slot.value.value.load(), slot.value.mod, modBlock, i, 1.0f, 0.0f, 1.0f) * slot.range.load() + minimum;
        if (changed (out, lastValue[k]))
            writeMessage (midiOut, 0xb0 | ch, target - 1, controllerByte (out), position);
    }
}
