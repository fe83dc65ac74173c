#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <memory>

class MidiRecData;

// Records what the plug-in plays, one take at a time, at 960 ticks per quarter
// note. Storage is sized at construction: the audio thread never allocates.
// The finished take is handed to the message thread by exchanging two buffers
// under a try-lock; the message thread copies it out under the same lock.
class ZelQuin2_RecorderEngine
{
public:
    static constexpr int ticksPerQuarter = 960;
    static constexpr int takeCapacity = 1 << 16;

    explicit ZelQuin2_RecorderEngine (MidiRecData* model);

    // Audio thread.
    void prepare (double sampleRate) noexcept;
    void setTempo (double newBpm) noexcept;
    void start() noexcept;
    // Copies a running block's generated MIDI (n samples, host position ppq).
    void record (const juce::MidiBuffer& out, int n, double ppq) noexcept;
    void finishTake() noexcept;
    // Every stopped block: shows the recorder as not recording and retries a
    // hand-over the message thread held up.
    void markStopped() noexcept;

    // Message thread: the last finished take as a sequence (tempo event first);
    // false and empty while no take is ready.
    bool copyFinishedTake (juce::MidiMessageSequence& destination) const;
    // Message thread: moves the published state into the model's value.
    void publishState();

    // Held by whoever copies the finished take out (the recorder panel).
    juce::SpinLock& getLock() const noexcept { return lock; }

    bool isRecording() const noexcept { return recording; }
    double getTicksPerSample() const noexcept { return ticksPerSample; }

    std::atomic<int> recordingState { 0 };

private:
    // Written before it is read (a take holds its first `count`), so the
    // storage is left as allocated.
    struct RecordedEvent
    {
        double tick;
        juce::uint8 bytes[3];
        juce::uint8 size;
    };

    struct Take
    {
        std::unique_ptr<RecordedEvent[]> events;
        int count = 0;
        int microsecondsPerQuarter = 500000;
    };

    Take& activeTake() noexcept { return takes[(size_t) activeIndex]; }
    void add (double tick, const juce::uint8* data, int size) noexcept;
    // Gives every Note On still open a Note Off at closeTick (and after its start).
    void closeOpenNotes (double closeTick) noexcept;
    bool tryHandOver() noexcept;
    void recomputeTicksPerSample() noexcept;

    MidiRecData* model;
    double sampleRate = 0.0;
    double bpm = 10.0;
    bool recording = false;
    bool handOverPending = false;
    // The take's first block has not been placed on the host's beats yet.
    bool placeOnBeats = false;
    int position = 0;
    double ticksPerSample = 0.0;
    const double ticksPerBar = 3840.0;
    double noteOnEndTick = 0.0;
    double stopTick = 0.0;

    std::array<Take, 2> takes;
    int activeIndex = 0;

    // Note Ons without their Note Off yet, per channel and note, with the tick
    // of the latest one.
    std::array<std::array<int, 128>, 16> openCount {};
    std::array<std::array<double, 128>, 16> openTick {};

    // Tried on the audio thread, never slept on (a release with no one to wake).
    mutable juce::SpinLock lock;
};
