#pragma once

#include "core/MidiInputEvents.h"
#include "engine/BlockPath.h"
#include "engine/ClockState.h"
#include "engine/EndedNotes.h"
#include "engine/MainEngineLinks.h"
#include "engine/NoteOutput.h"
#include "engine/PendingNoteList.h"
#include "engine/RecorderEngine.h"
#include "engine/SwingWarpTable.h"
#include "midifx/MidiFxRackEngine.h"
#include "modulation/ModHandler.h"
#include "sequencers/SeqEngineBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

// Lets a test watch what each block was handed and add output of its own.
struct MainEngineObserver
{
    virtual ~MainEngineObserver() = default;
    virtual void enginePrepared (const juce::dsp::ProcessSpec&) {}
    virtual void blockProcessed (const juce::MidiBuffer& /*hostMidi*/, juce::MidiBuffer& /*out*/,
                                 const std::vector<MidiInputEvent>& /*events*/, bool /*hadPosition*/,
                                 int /*numSamples*/) {}
};

// Base of the main engine: the two operations a sequencer host drives besides
// the block itself.
class ZelMainEngBase
{
public:
    virtual ~ZelMainEngBase() = default;
    virtual void reset() = 0;
    // Nothing calls it: the block takes the tempo from the host position.
    virtual void setBpm (float newBpm) { bpm = newBpm; }

protected:
    double bpm = 10.0;
};

// Turns the host transport into the sixteen-step grid, runs the active
// sequencer, the effects rack and the sounding notes, and records the result.
// Each host block runs as sub-blocks short enough that at most one step
// boundary falls in each, so no step is lost at any block size.
class ZelQuin2_MainEngine : public ZelMainEngBase
{
public:
    static constexpr int numEngines = 6;
    static constexpr int stopCountdownStart = 1024;
    // The slowest host tempo that plays, in beats a minute.
    static constexpr double lowestTempo = 1.0;
    static constexpr int maxInputEvents = 4096;
    // The most one host block writes: messages of up to three bytes, each
    // taking nine bytes in a MidiBuffer.
    static constexpr int maxMessagesPerBlock = 16384;
    static constexpr size_t maxOutputBytes = (size_t) maxMessagesPerBlock * 9;

    explicit ZelQuin2_MainEngine (const MainEngineLinks& links);
    // The processor's form: its data groups and its two published values.
    ZelQuin2_MainEngine (const MainEngineData& data, juce::Value& stepPositionValue,
                         juce::Value& chainerPositionValue);
    ~ZelQuin2_MainEngine() override;

    // Sizes every buffer for blocks up to spec.maximumBlockSize, then resets.
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() override;

    // Audio thread, before processSequencers: the messages the next block may
    // write at most (what the host format passes, less what the output owes
    // others); never more than maxMessagesPerBlock.
    void limitBlockOutput (int messages) noexcept
    {
        storeIfChanged (blockOutputRoom, juce::jlimit (0, maxMessagesPerBlock, messages));
    }
    // Audio thread: asks for the lines a block reads, ahead of it.
    void prefetchBlockState() const noexcept;
    // Audio thread: the notes the engine's output holds sounding.
    int numSoundingNotes() const noexcept { return noteOutput.numSounding(); }

    // Audio thread. Leaves hostMidi alone and writes the block's MIDI into out,
    // which arrives empty; with room for maxOutputBytes it never grows.
    void processSequencers (const juce::MidiBuffer& hostMidi, juce::MidiBuffer& out,
                            const std::vector<MidiInputEvent>& midiEvents,
                            const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                            int numSamples);

    // Message thread: copies what the audio thread published into the values
    // panels listen to (step, chainer position, recorder state).
    void publishToValues();

    // Any thread but the audio thread: hands a rack order text to the rack,
    // which takes it over at the next block.
    void setRackOrderText (const juce::String& text) { rack.setOrderText (text); }

    // Test seam; set before playing, never while the audio thread runs.
    MainEngineObserver* observer = nullptr;

    // A test seam: fixes the random decisions of every sequencer, effect and modulator.
    void setRandomSeed (juce::int64 seed);

    ZelSeqEngBase* getEngine (int mode) const noexcept;
    ZelQuin2_RecorderEngine& getRecorder() noexcept { return recorder; }
    const ClockState& getClock() const noexcept { return clock; }
    const PendingNoteList& getSoundingNotes() const noexcept { return soundingNotes; }
    int getStepCounter() const noexcept { return stepCounter; }

    // Set by the processor for hosts that want the sequence to start on a beat.
    std::atomic<bool> startOnBeat { false };
    // Set after a state load: the next running block first ends every note,
    // then plays its own.
    std::atomic<bool> silenceRequest { false };
    // Published for the editor; -1 while nothing plays.
    std::atomic<int> stepPosition { -1 };
    std::atomic<int> chainerPosition { -1 };

    // The swing knee for a shuffle value w (0..1, 0.5 straight): 0.645 .. 1.455.
    double kneeFor (double w) const noexcept;
    // The swing curve: steep at both ends, flat around the middle, s(0) = 0, s(1) = 1.
    static double swingCurveValue (double x) noexcept;

private:
    void runBlock (const juce::MidiBuffer& hostMidi, juce::MidiBuffer& out,
                   const std::vector<MidiInputEvent>& midiEvents,
                   const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                   int numSamples);

    struct HostState
    {
        bool running = false;
        double ppq = 0.0;
        double bpm = 0.0;
        bool looping = false;
        double loopStart = 0.0;
        double loopEnd = 0.0;
        bool loopActive = false; // looping, and the block starts inside the loop
    };

    // Where the engine's time stands: the position at one sample, counted
    // from the current block's first, and the tempo it moves at since.
    struct Anchor
    {
        double ppq = 0.0, bpm = 0.0;
        juce::int64 sample = 0;
        bool valid = false;

        double ppqAt (juce::int64 samplesAfter, double sampleRate) const noexcept
        {
            return ppq + (double) samplesAfter * bpm / 60.0 / sampleRate;
        }
    };

    static HostState readHost (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position) noexcept;
    enum class HostMove
    {
        none,
        forward,
        back
    };
    // Takes the host's position at the block's start as the engine's own
    // time, or keeps the engine's when the host's lies within `tolerance` of
    // it (a host that rounds its position). Returns where the host moved.
    HostMove followHost (const HostState& host, double tolerance) noexcept;
    bool startAllowed (double ppq) noexcept;
    // The stopped path for the n samples from `from` on.
    void processStopped (juce::MidiBuffer& out, int from, int n, int channel);
    // Samples per sub-block that keep at most one step boundary in each.
    int subBlockLimit (double hostBpm) const noexcept;
    // Samples from ppq to the host's loop end when it falls inside `limit`, else limit.
    static int cutAtLoopEnd (const HostState& host, double ppq, double samplesPerBeat, int limit) noexcept;
    // Whether a step boundary comes within a sub-block's length of the start.
    bool boundarySoonAfterStart (double ppq, const HostState& host, double firstPhase, bool swung) const noexcept;
    void runSubBlock (juce::MidiBuffer& out, const std::vector<MidiInputEvent>& midiEvents, int base, int len,
                      int hostLength, double ppq, const HostState& host, bool movedBack, int channel);
    void silenceChannel (juce::MidiBuffer& out, int samplePosition, int channel);
    // A silence in two halves, for one that lands inside a sub-block: staged
    // before the sub-block's notes are written, finished after.
    bool stageSilence (int samplePosition, int channel) noexcept;
    void finishSilence (juce::MidiBuffer& out, int samplePosition, int channel, bool burst);
    void appendSubBlock (juce::MidiBuffer& out, int base);
    // Samples from a sub-block's start (phase `before`) to the first sample
    // of the step after `current`, looked for up to `reach`; reach + 1 when
    // it comes later.
    int samplesToNextStep (double before, int current, bool swung, int reach) const noexcept;
    // Transpose and snapshot keys change what plays from their own sample on;
    // the keys from sample `from` up to `before` are applied.
    void applyPerformanceKeys (const std::vector<MidiInputEvent>& keys, int before, int from = 0) noexcept;
    // Samples from `from` to the next transpose, snapshot or trigger key after
    // it, at most `limit`; `next` walks the block's events once.
    static int samplesToNextKey (const std::vector<MidiInputEvent>& events, size_t& next, int from, int hostLength,
                                 int limit) noexcept;
    double swingValue (int snapshot, int len) noexcept;
    void catchUp (ZelSeqEngBase& engine, int steps, bool& stepTick, double stepTicks, int& sampleOffset,
                  int snapshot, int len, int step);

    SeqCtrlSnapshotData* seqCtrl;
    SnapshotChainerData* chainer;
    MidiTrigData* midiTrig;
    MidiFxTranspData* transpose;

    juce::dsp::ProcessSpec processSpec { 1000.0, 0, 2 };
    // subBlockLimit's last answer and what it was worked out from: it is asked
    // for every sub-block, and the clock and tempo seldom change.
    struct LimitMemo
    {
        int index = -1, type = 0;
        double bpm = 0.0, sampleRate = 0.0;
        int limit = 1;
    };
    mutable LimitMemo limitMemo;

    juce::SharedResourcePointer<EngineCurveTables> curveTables;
    juce::Value stepValue, chainerValue;

    // Filled and emptied only by sub-blocks that have such notes or input.
    std::vector<EndedNote> endedNotes, endingNext;
    std::vector<EchoEnd> echoEnds;
    std::vector<MidiInputEvent> subBlockEvents;

    // What a block reads and writes every time, together on a few lines from
    // here to the clock: a block that writes its lines makes the next core to
    // run it fetch them back.
    alignas (64) bool awaitingStart = true;
    bool waitForBar = true, restartPending = true, noStepYet = true;
    bool firstStepPending = true; // the running block after a reset decides which step starts
    bool loopWrapPending = false, syncOnStart = false, stopCountdownActive = false;
    bool triggerStopPending = false, runFlag = false;
    int stopCountdown = 1000, triggerStopCountdown = 1000;
    int lastStep = -1, lastChainerSnapshot = -1;
    // The sequencer that played the last step since the start, else -1.
    int playingMode = -1;
    int stepCounter = 0, barCount = 0;
    // Read every block: kept with the state above, not past the large arrays below.
    int maxSubBlock = 0; // the longest sub-block, the modulation block's length; 0 until prepared
    int blockOutputRoom = maxMessagesPerBlock;
    Anchor anchor;
    std::vector<SeqStepEvent> events;
    std::vector<StepEventFate> fates;
    ClockState clock;
    // The members every playing block reads, small ones first and the large
    // ones after them, heads first: laid out as they were declared, the few
    // lines a block reads of each lay on seven pages of the engine.
    std::array<std::unique_ptr<ZelSeqEngBase>, numEngines> engines;
    std::array<double, 10> clockTicksTable {};
    ZelQuin2_ModHandler<float> modHandler;
    juce::AudioBuffer<float> modStorage;
    juce::dsp::AudioBlock<float> modBlock;
    juce::dsp::LookupTableTransform<double> swingCurve;
    juce::MidiBuffer subBlockOut;
    PendingNoteList soundingNotes;
    ZelMidiFX_MainEngine rack; // holds a reference to noteOutput, used only after construction
    ZelQuin2_RecorderEngine recorder;
    NoteOutput noteOutput;
    SwingWarpTable swingWarp; // read only while a swing is set

    JUCE_DECLARE_NON_COPYABLE (ZelQuin2_MainEngine)
};
