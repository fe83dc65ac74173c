#pragma once

#include "engine/NoteOutput.h"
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
// ends when the sounding note or echo named parentId ends; never before its
// own Note On.
struct SoundingExtraNote
{
    int32_t parentId = -1;
    int32_t note = 0;
    int32_t onSample = 0; // Note On sample in the current block, 0 for earlier blocks
    int32_t channelNibble = 0; // ends on the channel it started on
    NoteOutput::Token token = 0;
};

// The MIDI effects rack: runs the effects in the user's order over the
// block's step events and writes the Note On and Note Off of every note the
// effects add, through the engine's NoteOutput. The order arrives as text
// ("MIDIFX:" and one code per unit), handed over by the processor on any
// thread but the audio thread, and is taken over by the audio thread at its
// next block.
//
// No added note hangs: the main engine reports what became of each step event
// (startAddedNotes), so voices of an event that does not sound are never
// written and voices of an event tied into a sliding note end with that note;
// echoes of such events are dropped or follow the same rule; a unit removed
// from the rack ends its echoes; reset() ends what was sounding at the start
// of the next sub-block, and silence() forgets it (the NoteOutput ends it).
class ZelMidiFX_MainEngine : public ZelMidiFxProcBase
{
public:
    static constexpr int numEffects = 10;
    static constexpr int maxAddedPerBlock = 1024;
    static constexpr int maxSounding = 2048;

    ZelMidiFX_MainEngine (const MidiFxRackModels& models, NoteOutput& output);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    // Hands the source on to every effect.
    void setModulationSource (ModulationChannelSource* source) noexcept override;
    // The main engine has ended every note (the transport stopped, a state
    // was loaded): forgets the added notes without writing anything.
    void silence();

    // Runs the effects over the block's step events (changed in place) and
    // collects the notes they add; controllers go straight into midiOut.
    void processRack (juce::MidiBuffer& midiOut, std::vector<SeqStepEvent>& stepEvents,
                      const juce::dsp::AudioBlock<float>& modBlock, const std::vector<MidiInputEvent>& midiInput,
                      int midiChannel, double samplesPerBeat, int blockLength);

    // After the main engine has taken in the step events: starts the notes
    // the effects added, given what became of each event (one fate per event,
    // in list order; an event without one sounds nothing).
    void startAddedNotes (const std::vector<StepEventFate>& fates, int midiChannel, int blockLength);

    // Ends the added notes whose sounding note or echo ends in this block.
    void endAddedNotes (const std::vector<EndedNote>& endedNotes, std::vector<EchoEnd>& endedEchoes,
                        int midiChannel, int blockLength);

    // Ends, at the block's last sample, the voices of the notes whose Note Off
    // falls on the next block's first sample: one sample before their note, as
    // for every other voice, rather than at the next block's first sample.
    void endVoicesAhead (const std::vector<EndedNote>& endingNext, int blockLength);

    // Message thread: the rack indices of an order text. The first 7 characters
    // are dropped; each token n gives clamp (n / 10 - 1, 0, 9).
    static std::vector<int> parseRackOrder (const juce::String& text);
    // Not the audio thread: parses and hands the order to the audio thread. An
    // empty text, or one with nothing after the prefix, installs an empty rack.
    void setOrderText (const juce::String& text);

    // Audio thread (and tests between blocks).
    const std::vector<int>& getActiveOrder() const noexcept { return activeOrder; }
    // Audio thread: asks for the lines processRack reads, ahead of it.
    void prefetchBlockState() const noexcept;
    int numSoundingHarmony() const noexcept { return (int) soundingHarmonyNotes.size(); }
    int numSoundingEchoes() const noexcept { return (int) soundingEchoNotes.size(); }

    // Fixes the random draws of the Velocity and Note Chance effects (a test seam).
    void setRandomSeed (juce::int64 seed) noexcept;

    ZelMidiFX_VeloEngine& veloEngine() noexcept { return velo; }
    ZelMidiFX_TrigChanceEngine& chanceEngine() noexcept { return chance; }
    ZelMidiFX_NoteEchoEngine& noteEchoEngine() noexcept { return noteEcho; }

private:
    void settleParents (const std::vector<StepEventFate>& fates);
    static const StepEventFate* fateOf (const std::vector<StepEventFate>& fates, int id) noexcept;
    void startNotes (const Notes& notes, std::vector<SoundingExtraNote>& sounding,
                     const std::vector<StepEventFate>* fates, int channel, int blockLength);
    void endNotes (std::vector<SoundingExtraNote>& sounding, int id, int samplePosition, int blockLength);

    NoteOutput& output;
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
    std::array<const void*, numEffects> models;

    Notes harmonyNotes, echoNotes;
    std::vector<SoundingExtraNote> soundingHarmonyNotes, soundingEchoNotes;
    std::vector<int> cancelledEchoes;
    std::vector<EchoEnd> echoEnds;

    std::vector<int> activeOrder, pendingOrder;
    std::atomic<bool> orderDirty { false };
    juce::SpinLock orderLock;   // tried on the audio thread, never slept on

    JUCE_DECLARE_NON_COPYABLE (ZelMidiFX_MainEngine)
};
