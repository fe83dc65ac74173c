#pragma once

#include "midifx/MidiFxControllerEngines.h"
#include "midifx/MidiFxHarmonizerEngine.h"
#include "midifx/MidiFxNoteChanceEngine.h"
#include "midifx/MidiFxNoteEchoEngine.h"
#include "midifx/MidiFxScalerEngines.h"
#include "midifx/MidiFxShiftEngines.h"
#include "midifx/MidiFxVeloEngine.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>
#include <vector>


// The effects' data models, in rack-index order.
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
};

// An added note whose Note On has been written and whose Note Off has not. It
// ends when a note with parentId, or with altParentId (the note its parent was
// tied into), ends; never before its own Note On.
struct SoundingExtraNote
{
    int32_t parentId = -1;
    int32_t note = 0;
    int32_t altParentId = -1;
    int32_t onSample = 0; // Note On sample in the current block, 0 for earlier blocks
    int32_t channelNibble = 0; // ends on the channel it started on
};

// The MIDI effects rack: runs the effects in the user's order over the
// block's step events and writes the Note On and Note Off of every note the
// effects add. The order arrives as text ("MIDIFX:" and one code per unit),
// handed over by the processor on any thread but the audio thread, and is
// taken over by the audio thread at its next block.
//
// No added note hangs: voices of a step event that will not sound are never
// written; voices of an event tied into a sliding note end with that note;
// echoes of such events are dropped or follow the same rule; a unit removed
// from the rack ends its echoes; reset() keeps what was sounding and ends it
// at the first sample of the next block.
class ZelMidiFX_MainEngine : public ZelMidiFxProcBase
{
public:
    static constexpr int numEffects = 10;
    static constexpr int maxAddedPerBlock = 1024;
    static constexpr int maxSounding = 2048;
    static constexpr int maxEventsTracked = 256;
    static constexpr int maxMirrored = 256;

    explicit ZelMidiFX_MainEngine (const MidiFxRackModels& models);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    // Hands the source on to every effect.
    void setModulationSource (ModulationChannelSource* source) noexcept override;
    // A reset that cannot wait for the next block (the transport stopped): the
    // caller silences one channel; added notes on any other channel end here.
    void silence (juce::MidiBuffer& midiOut, int samplePosition, int silencedChannelNibble);

    void processRack (juce::MidiBuffer& midiOut, std::vector<SeqStepEvent>& stepEvents,
                      const juce::dsp::AudioBlock<float>& modBlock, const std::vector<MidiInputEvent>& midiInput,
                      int midiChannel, double samplesPerBeat, int blockLength);

    void processNoteOffs (juce::MidiBuffer& midiOut, const std::vector<EndedNote>& endedNotes,
                          std::vector<EchoEnd>& endedEchoes, int midiChannel, int blockLength) override;

    // Message thread: the rack indices of an order text. The first 7 characters
    // are dropped; each token n gives clamp (n / 10 - 1, 0, 9).
    static std::vector<int> parseRackOrder (const juce::String& text);
    // Not the audio thread: parses and hands the order to the audio thread. An
    // empty text, or one with nothing after the prefix, installs an empty rack.
    void setOrderText (const juce::String& text);

    // Audio thread (and tests between blocks).
    const std::vector<int>& getActiveOrder() const noexcept { return activeOrder; }
    int numSoundingHarmony() const noexcept { return (int) soundingHarmonyNotes.size(); }
    int numSoundingEchoes() const noexcept { return (int) soundingEchoNotes.size(); }

    ZelMidiFX_VeloEngine& veloEngine() noexcept { return velo; }
    ZelMidiFX_TrigChanceEngine& chanceEngine() noexcept { return chance; }
    ZelMidiFX_NoteEchoEngine& noteEchoEngine() noexcept { return noteEcho; }

private:
    // What the main engine will do with one step event of the block.
    struct EventFate
    {
        int id = -1;
        bool sounds = true;
        int tiedInto = -1;
    };

    // A sequencer note the main engine sounds, as far as the rack can tell: its
    // monophonic note list ties an event into a sliding note of the same pitch
    // instead of sounding it.
    struct MirroredNote
    {
        int id = -1;
        int note = 0;
        bool slide = false;
    };

    void settleParents (const std::vector<SeqStepEvent>& stepEvents);
    const EventFate* fateOf (int id) const noexcept;
    void writeNoteOns (juce::MidiBuffer& midiOut, const Notes& notes, std::vector<SoundingExtraNote>& sounding,
                       bool fromHarmony, int channel, int blockLength);
    void endNotes (juce::MidiBuffer& midiOut, std::vector<SoundingExtraNote>& sounding, int id, int samplePosition,
                   int blockLength);

    ZelMidiFX_OctEngine oct;
    ZelMidiFX_TranspEngine transp;
    ZelMidiFX_HarmonizerEngine harmonizer;
    ZelMidiFX_ScalerEngine scaler;
    ZelMidiFX_VeloEngine velo;
    ZelMidiFX_TrigChanceEngine chance;
    ZelMidiFX_NoteEchoEngine noteEcho;
    ZelMidiFX_MidiCtrlEngine midiCtrl;
    ZelMidiFX_CCEngine cc;
    ZelMidiFX_Scaler2Engine scaler2;
    std::array<ZelMidiFxProcBase*, numEffects> effects;

    Notes harmonyNotes, echoNotes;
    std::vector<SoundingExtraNote> soundingHarmonyNotes, soundingEchoNotes;
    std::vector<SoundingExtraNote> flushNotes; // what a reset forgot, ended at the next block's start
    std::vector<EventFate> fates;
    std::vector<MirroredNote> mirror;
    std::vector<int> cancelledEchoes;
    std::vector<EchoEnd> echoEnds;

    std::vector<int> activeOrder, pendingOrder;
    std::atomic<bool> orderDirty { false };
    juce::CriticalSection orderLock;

    JUCE_DECLARE_NON_COPYABLE (ZelMidiFX_MainEngine)
};
