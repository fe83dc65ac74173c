#include "core/DeferredJobs.h"
#include "engine/BlockPath.h"

DeferredJobs::DeferredJobs (std::function<void (int)> jobRunner) : runner (std::move (jobRunner))
{
    for (auto& d : deadlines)
        d.store (0);

    startTimer (restWatchMs);
}

DeferredJobs::~DeferredJobs()
{
    shutdown();
}

int64_t DeferredJobs::nowMicros() noexcept
{
    return (int64_t) (juce::Time::getMillisecondCounterHiRes() * 1000.0) + 1;
}

ZQ_BLOCK_PATH void DeferredJobs::beginBlock() noexcept
{
    // Blocks played on the message thread (a test, an offline tool) leave its
    // jobs timed by the clock, as its timer expects.
    const bool onMessageThread = isOnMessageThread();
    blockStartMicros.store (onMessageThread ? 0 : nowMicros(), std::memory_order_relaxed);
    // Mostly the same thread as last block.
    const auto thread = onMessageThread ? nullptr : juce::Thread::getCurrentThreadId();
    if (blockThread.load (std::memory_order_relaxed) != thread)
        blockThread.store (thread, std::memory_order_relaxed);
}

DeferredJobs::ArmingTime DeferredJobs::armingTime() const noexcept
{
    // Only the thread that stored the block's time reads it; that thread is
    // never the message thread (beginBlock stores none there).
    if (blockThread.load (std::memory_order_relaxed) == juce::Thread::getCurrentThreadId())
        return { blockStartMicros.load (std::memory_order_relaxed), true };

    return { nowMicros(), false };
}

void DeferredJobs::dropOldBlockTime (int64_t now) noexcept
{
    if (blockThread.load (std::memory_order_relaxed) != nullptr
        && now - blockStartMicros.load (std::memory_order_relaxed) > (int64_t) blockTimeLifeMs * 1000)
        blockThread.store (nullptr, std::memory_order_relaxed);
}

void DeferredJobs::start (std::initializer_list<Arm> arms) noexcept
{
    if (closed.load())
        return;

    const auto [now, onBlockThread] = armingTime();
    auto soonestMs = std::numeric_limits<int>::max();

    for (const auto& arm : arms)
    {
        if (! juce::isPositiveAndBelow (arm.id, maxJobs))
            continue;

        deadlines[(size_t) arm.id].store (now + (int64_t) arm.delayMs * 1000, std::memory_order_release);
        soonestMs = juce::jmin (soonestMs, arm.delayMs);
    }

    // Only the message thread, or one that parked it, may touch the timer;
    // other threads' jobs wait for the next tick. While frames come, the next
    // frame runs the job.
    if (! onBlockThread && mayTouchTimer())
        tickWithin (soonestMs);
}

void DeferredJobs::tickWithin (int ms)
{
    if (ms < getTimerInterval() && ! isPacedByFrames() && ! closed.load())
        startTimer (juce::jmax (1, ms));
}

void DeferredJobs::expectBlocks (bool expected) noexcept
{
    blocksExpected.store (expected);

    if (! expected || closed.load())
        return;

    // The audio thread (a host that plays before it prepares: processBlock
    // prepares itself) only stores it; the timer sees it at its next look.
    if (mayTouchTimer())
        tickWithin (idleTickMs);
    else if (! armingTime().onBlockThread)
        triggerAsyncUpdate();
}

void DeferredJobs::handleAsyncUpdate()
{
    if (blocksExpected.load())
        tickWithin (idleTickMs);
}

int DeferredJobs::restingTickMs() const noexcept
{
    return mayGetBlocks() ? idleTickMs : restWatchMs;
}

void DeferredJobs::stop (int id) noexcept
{
    if (juce::isPositiveAndBelow (id, maxJobs))
        deadlines[(size_t) id].store (0);
}

void DeferredJobs::stopAll() noexcept
{
    for (auto& d : deadlines)
        d.store (0);
}

bool DeferredJobs::isPending (int id) const noexcept
{
    return juce::isPositiveAndBelow (id, maxJobs) && deadlines[(size_t) id].load() != 0;
}

void DeferredJobs::shutdown()
{
    closed.store (true);
    stopAll();
    stopTimer();
    cancelPendingUpdate();
    const juce::ScopedLock sl (callbackLock);
}

void DeferredJobs::timerCallback()
{
    // A tick lands a little early as often as late; a job due within the
    // slack runs now rather than one extra wake-up a millisecond later.
    runDueJobs (nowMicros() + tickSlackMicros);

    if (closed.load())
        return;

    // Waking every millisecond costs the message thread a few percent of a
    // core; tick that fast only while a deadline is that close.
    const auto now = nowMicros();
    dropOldBlockTime (now);

    if (isPacedByFrames())
    {
        if (getTimerInterval() != frameWatchMs)
            startTimer (frameWatchMs);
        return;
    }

    auto nextMs = restingTickMs();

    for (const auto& d : deadlines)
        if (const auto due = d.load(); due != 0)
            nextMs = juce::jmin (nextMs, (int) juce::jmax ((int64_t) 1, (due - now + 999) / 1000));

    if (nextMs != getTimerInterval())
        startTimer (nextMs);
}

bool DeferredJobs::isPacedByFrames() const noexcept
{
    return nowMicros() - lastFrameMicros < (int64_t) frameGapMs * 1000;
}

void DeferredJobs::runOnDisplayFrame()
{
    if (closed.load())
        return;

    lastFrameMicros = nowMicros();
    dropOldBlockTime (lastFrameMicros);
    runDueJobs (lastFrameMicros + tickSlackMicros);

    if (! closed.load() && getTimerInterval() != frameWatchMs)
        startTimer (frameWatchMs);
}

void DeferredJobs::runDueJobs (int64_t now)
{
    const juce::ScopedLock sl (callbackLock);

    for (int id = 0; id < maxJobs; ++id)
    {
        if (closed.load())
            return;

        auto due = deadlines[(size_t) id].load();

        if (due != 0 && now >= due && deadlines[(size_t) id].compare_exchange_strong (due, 0))
            runner (id);
    }
}

bool DeferredJobs::runNow (int id)
{
    const juce::ScopedLock sl (callbackLock);

    if (closed.load() || ! juce::isPositiveAndBelow (id, maxJobs))
        return false;

    auto due = deadlines[(size_t) id].load();

    if (due == 0 || ! deadlines[(size_t) id].compare_exchange_strong (due, 0))
        return false;

    runner (id);
    return true;
}
