#pragma once

// STAND-IN for the MIDI effects rack until the real one is built: the same
// operations the main engine calls; events pass through unchanged and no note
// is added.

#include "core/MidiInputEvents.h"
#include "engine/EndedNotes.h"
#include "sequencers/SeqEngineBase.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_dsp/juce_dsp.h>

#include <vector>

class MidiFxOctData;
class MidiFxTranspData;
class MidiFxHarmonizerData;
class MidiFxScaleData;
class MidiFxVeloData;
class MidiFxNoteChanceData;
class MidiFxNoteEchoData;
class MidiFxMidiCtrlData;
class MidiFxCcData;
class MidiFxScale2Data;

// The effects' data models, in rack-index order, and the processor's rack-order value.
struct MidiFxRackModels
{
    MidiFxOctData* oct = nullptr;
    MidiFxTranspData* transp = nullptr;
    MidiFxHarmonizerData* harmonizer = nullptr;
    MidiFxScaleData* scale = nullptr;
    MidiFxVeloData* velo = nullptr;
    MidiFxNoteChanceData* noteChance = nullptr;
    MidiFxNoteEchoData* noteEcho = nullptr;
    MidiFxMidiCtrlData* midiCtrl = nullptr;
    MidiFxCcData* cc = nullptr;
    MidiFxScale2Data* scale2 = nullptr;
    juce::Value* rackOrder = nullptr;
};

class ZelMidiFX_MainEngine
{
public:
    explicit ZelMidiFX_MainEngine (const MidiFxRackModels&) {}

    void prepare (const juce::dsp::ProcessSpec&) {}
    void reset() {}

    void processRack (juce::MidiBuffer& midiOut, std::vector<SeqStepEvent>& stepEvents,
                      const juce::dsp::AudioBlock<float>& modBlock, const std::vector<MidiInputEvent>& midiInput,
                      int midiChannel, double samplesPerBeat, int blockLength)
    {
        juce::ignoreUnused (midiOut, stepEvents, modBlock, midiInput, midiChannel, samplesPerBeat, blockLength);
    }

    void processNoteOffs (juce::MidiBuffer& midiOut, const std::vector<EndedNote>& endedNotes,
                          std::vector<EchoEnd>& endedEchoes, int midiChannel, int blockLength)
    {
        juce::ignoreUnused (midiOut, endedNotes, endedEchoes, midiChannel, blockLength);
    }
};
