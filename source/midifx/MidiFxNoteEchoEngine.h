#pragma once

#include "midifx/MidiFxProcBase.h"

class MidiFxNoteEchoData;

// Note Echo: up to eight echoes of every live step event and harmony voice,
// after a synced or free delay, each step with its own switch, time shift and
// velocity, each echo that plays one pitch step further. An echo lasts as long
// as its parent sounded; the rack writes its Note On and, when this engine
// reports its end, its Note Off.
class ZelMidiFX_NoteEchoEngine : public ZelMidiFxProcBase
{
public:
    static constexpr int numSteps = 8;
    static constexpr int maxPending = 2048;
    static constexpr int maxSounding = 2048;
    static constexpr int maxParents = 512;
    static constexpr int serialWrap = 8192;
    static constexpr int minDelay = 1024;

    explicit ZelMidiFX_NoteEchoEngine (MidiFxNoteEchoData* model);

    void prepare (const juce::dsp::ProcessSpec& spec) override { processSpec = spec; }
    void reset() override;

    void processNotes (juce::MidiBuffer&, StepEvents&, Notes&, Notes&, const juce::dsp::AudioBlock<float>&,
                       const std::vector<MidiInputEvent>&, double, int, int) override;

    // Reports every echo that ends in this block. Runs every block; when the
    // effect did not run in this block (off, or not in the rack) its sounding
    // echoes end at sample 0, and when it is not in the rack at all its
    // schedule is dropped too, so nothing of a removed unit sounds on.
    void processNoteOffs (const std::vector<EndedNote>& endedNotes, std::vector<EchoEnd>& endedEchoes,
                          int midiChannel, int blockLength) override;

    // A parent scheduled in this block will never sound (dropped by a later
    // effect, of negative length, or not taken in by the main engine): its
    // schedule is dropped and the echoes it already started in this block are
    // removed; their serials are added to `cancelled`, so that the rack writes
    // no Note On for them. Parents of earlier blocks that had the same id are
    // not touched.
    void forgetParent (int parentId, std::vector<int>& cancelled) noexcept;

    // A parent scheduled in this block was tied into the sounding note
    // `intoId`: its echoes take their length when that note ends.
    void aliasParent (int parentId, int intoId) noexcept;

    // The base delay in samples for the current settings (at least 1,024).
    int baseDelay (double samplesPerBeat) const noexcept;

    // (e^(ln 20 x) - 1) / 19 with JUCE's fast exponential: 0 -> 0, 0.5 -> 0.18274, 1 -> 0.99896.
    static float echoTimeCurve (float x) noexcept;

    int numPending() const noexcept { return (int) pending.size(); }
    int numSounding() const noexcept { return (int) sounding.size(); }
    int numParents() const noexcept { return (int) parents.size(); }

private:
    // Pending and sounding echoes name their parent by a key of its own, as
    // step-event ids come round again while echoes of an old parent wait.
    struct PendingEcho
    {
        int parentKey, parentLength;
        float velocity;
        int currentNote, repeatIndex, elapsed;
    };

    struct SoundingEcho
    {
        int parentKey, parentLength, echoId, elapsed;
    };

    struct Parent
    {
        int elapsed, eventId, key;
        bool scheduledThisBlock;
    };

    Parent* parentScheduledThisBlock (int eventId) noexcept;
    int nextEchoId() noexcept;
    void schedule (int parentKey, float velocity, int note, int sampleOffset) noexcept;
    void playDueSteps (Notes& echoNotes, double samplesPerBeat, int blockLength) noexcept;
    void endAllSounding (std::vector<EchoEnd>& endedEchoes) noexcept;

    MidiFxNoteEchoData* data;
    std::vector<PendingEcho> pending;
    std::vector<SoundingEcho> sounding;
    std::vector<Parent> parents;
    int serial = 0, parentSerial = 0;
    bool ranThisBlock = false, wasOnThisBlock = false;
};
