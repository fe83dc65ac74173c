#pragma once

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <limits>

// Numbered one-shot jobs run on the message thread by one always-running timer.
// Arming a job from any thread, the audio thread included, is one atomic store:
// no lock, no allocation, no timer started, nothing woken. Re-arming a pending
// job moves its deadline, so a burst of requests runs the job once, one delay
// after the last. No thread can wake the timer but the message thread (or one
// that has parked it), so while the host has the plug-in prepared to play
// (expectBlocks) or blocks come, the timer ticks every idleTickMs, faster only
// while a deadline is nearer: a job armed off the message thread may run up to
// one idle tick late. The idle tick matches the engine's publish period, so
// the two share one wake-up of the message thread. Otherwise it sleeps until
// the next deadline, and looks only every restWatchMs for jobs other threads
// armed meanwhile (a host that changes a parameter on a thread of its own).
// While an open editor reports its display frames, due jobs run on those
// frames instead and the timer only watches for the frames stopping: the jobs
// then wake the message thread no more often than painting does anyway.
// The audio thread reads the clock once a block (beginBlock) and times the
// jobs it arms until its next block from there: a host hands it a block's
// parameter changes, each of which arms jobs, just before the block.
class DeferredJobs : private juce::Timer, private juce::AsyncUpdater
{
public:
    static constexpr int maxJobs = 32;
    static constexpr int idleTickMs = 30, restWatchMs = 500;
    static constexpr int64_t tickSlackMicros = 2000;
    // Frames further apart than this count as stopped; the watching timer
    // ticks this rarely while they come.
    static constexpr int frameGapMs = 100, frameWatchMs = 500;

    // The job runner is called on the message thread with the job's number.
    explicit DeferredJobs (std::function<void (int)> jobRunner);
    ~DeferredJobs() override;

    struct Arm
    {
        int id, delayMs;
    };

    void start (int id, int delayMs) noexcept { start ({ { id, delayMs } }); }
    // Arms several jobs at one reading of the clock.
    void start (std::initializer_list<Arm> arms) noexcept;
    void stop (int id) noexcept;
    void stopAll() noexcept;
    bool isPending (int id) const noexcept;

    // Stops the timer for good and waits for a callback in flight on another
    // thread, so nothing runs once the owner starts tearing down.
    void shutdown();
    bool isShutDown() const noexcept { return closed.load(); }

    // Runs every job whose deadline has passed (message thread).
    void runDueJobs (int64_t nowMicros);
    // A display frame of the open editor (message thread): runs the due jobs.
    void runOnDisplayFrame();
    bool isPacedByFrames() const noexcept;
    int getTickInterval() const noexcept { return getTimerInterval(); }

    // Runs one pending job at once, whatever its deadline (tests, flushing).
    bool runNow (int id);

    static int64_t nowMicros() noexcept;

    // On the audio thread as each block starts: until the next, the jobs this
    // thread arms are timed from now, at most one block early, with no clock
    // read of their own. A time older than blockTimeLifeMs is dropped by the
    // message thread (a host that stopped playing), and the thread reads the
    // clock again.
    void beginBlock() noexcept;
    // Any thread: the host has prepared the plug-in to play (true) or
    // released it (false). Blocks may come any time in between. A host thread
    // that prepares it wakes the timer (a message posted); the audio thread
    // never does.
    void expectBlocks (bool expected) noexcept;
    // Prepared, or blocks came within blockTimeLifeMs.
    bool mayGetBlocks() const noexcept
    {
        return blocksExpected.load() || blockThread.load (std::memory_order_relaxed) != nullptr;
    }
    static constexpr int blockTimeLifeMs = 100;
    // True on JUCE's message thread. Asking JUCE whether this is the message
    // thread takes a mutex, and start() runs on the audio thread: the id is
    // read without it (a word JUCE writes when the message thread changes; a
    // remembered id could be a thread that has gone, whose id a new audio
    // thread may reuse).
    static bool isOnMessageThread() noexcept
    {
        auto* mm = juce::MessageManager::getInstanceWithoutCreating();
        return mm != nullptr && mm->getCurrentMessageThread() == juce::Thread::getCurrentThreadId();
    }

private:
    void timerCallback() override;
    // A host thread prepared the plug-in: tick from now.
    void handleAsyncUpdate() override;
    // The time to arm a job from on this thread, and whether it is the
    // thread that plays the blocks.
    struct ArmingTime
    {
        int64_t micros;
        bool onBlockThread;
    };

    ArmingTime armingTime() const noexcept;
    void dropOldBlockTime (int64_t now) noexcept;
    // The message thread, or a thread that has parked it.
    static bool mayTouchTimer() noexcept
    {
        auto* mm = juce::MessageManager::getInstanceWithoutCreating();
        return mm != nullptr && mm->currentThreadHasLockedMessageManager();
    }
    // How long the timer may sleep with no deadline nearer.
    int restingTickMs() const noexcept;
    void tickWithin (int ms);

    std::function<void (int)> runner;
    std::array<std::atomic<int64_t>, maxJobs> deadlines;
    std::atomic<bool> closed { false }, blocksExpected { false };
    // The thread that plays the blocks and the start of its latest block:
    // aligned as a pair so that they share one line, the only one a block writes.
    alignas (16) std::atomic<juce::Thread::ThreadID> blockThread { nullptr };
    std::atomic<int64_t> blockStartMicros { 0 };
    // Message thread only.
    int64_t lastFrameMicros = std::numeric_limits<int64_t>::min() / 2;
    juce::CriticalSection callbackLock;
};
