#pragma once

#include "midifx/MidiFxProcBase.h"

#include <array>

class MidiFxMidiCtrlData;
class MidiFxCcData;

// The controller effects' send clock: evaluates about every 11 ms of audio,
// at once in the first block. The countdown never falls below minus one
// interval, so blocks longer than the interval cannot run it out of range.
struct MidiFxSendClock
{
    int interval = 1100;
    int countdown = 0;

    void prepare (double sampleRate) noexcept
    {
        interval = std::isfinite (sampleRate) ? juce::jlimit (1, 1 << 24, (int) (sampleRate * 0.011)) : 1100;
    }

    void reset() noexcept { countdown = 0; }

    // The sample of this block at which the countdown ran out, or -1.
    int advance (int blockLength) noexcept
    {
        countdown -= blockLength;
        if (countdown > 0)
            return -1;
        const int position = juce::jlimit (0, juce::jmax (0, blockLength - 1), countdown + blockLength);
        countdown = juce::jmax (countdown, -interval) + interval;
        return position;
    }
};

// What Midi Ctrl and Midi CC share: the send clock runs only while the
// effect is on, and each evaluation writes at the sample where it ran out.
class MidiFxControllerEngineBase : public ZelMidiFxProcBase
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) override { clock.prepare (spec.sampleRate); }

    void processNotes (juce::MidiBuffer& midiOut, StepEvents& stepEvents, Notes&, Notes&,
                       const juce::dsp::AudioBlock<float>& modBlock, const std::vector<MidiInputEvent>&, double,
                       int midiChannel, int blockLength) final;

    MidiFxSendClock clock;

protected:
    virtual bool isOn() const noexcept = 0;
    virtual void evaluate (juce::MidiBuffer& midiOut, const juce::dsp::AudioBlock<float>& modBlock, int readIndex,
                           int channelNibble, int position) = 0;

    // The value plus its modulation times `scale`, limited to lo..hi when modulated.
    float modulated (float value, const ModRouting& mod, const juce::dsp::AudioBlock<float>& modBlock, int readIndex,
                     float scale, float lo, float hi) const noexcept;

    // True, remembering the value, when it differs from the last one sent (a NaN always differs).
    static bool changed (float out, float& last) noexcept;
};

// Midi Ctrl: mod wheel (controller 1), channel pressure and pitch bend from
// three modulatable values, each sent only when it changed.
class ZelMidiFX_MidiCtrlEngine : public MidiFxControllerEngineBase
{
public:
    explicit ZelMidiFX_MidiCtrlEngine (MidiFxMidiCtrlData* model) : data (model) {}

    void reset() override;

    // The 14-bit pitch-bend value of an output -1..1 (8192 the centre).
    static int pitchBendValue (float out) noexcept;

private:
    bool isOn() const noexcept override;
    void evaluate (juce::MidiBuffer&, const juce::dsp::AudioBlock<float>&, int, int, int) override;

    MidiFxMidiCtrlData* data;
    float lastModWheel = 0.0f, lastAftertouch = 0.0f, lastPitchBend = 0.0f;
};

// Midi CC: eight controller slots, each sent only when its value changed.
class ZelMidiFX_CCEngine : public MidiFxControllerEngineBase
{
public:
    static constexpr int numSlots = 8;

    explicit ZelMidiFX_CCEngine (MidiFxCcData* model) : data (model) {}

    void reset() override;

private:
    bool isOn() const noexcept override;
    void evaluate (juce::MidiBuffer&, const juce::dsp::AudioBlock<float>&, int, int, int) override;

    MidiFxCcData* data;
    std::array<float, numSlots> lastValue {};
};
