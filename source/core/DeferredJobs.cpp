#include "core/DeferredJobs.h"

DeferredJobs::DeferredJobs (std::function<void (int)> jobRunner) : runner (std::move (jobRunner))
{
    for (auto& d : deadlines)
        d.store (0);

    startTimer (1);
}

DeferredJobs::~DeferredJobs()
{
    shutdown();
}

int64_t DeferredJobs::nowMicros() noexcept
{
    return (int64_t) (juce::Time::getMillisecondCounterHiRes() * 1000.0) + 1;
}

void DeferredJobs::start (int id, int delayMs) noexcept
{
    if (juce::isPositiveAndBelow (id, maxJobs) && ! closed.load())
        deadlines[(size_t) id].store (nowMicros() + (int64_t) delayMs * 1000);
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
    const juce::ScopedLock sl (callbackLock);
}

void DeferredJobs::timerCallback()
{
    runDueJobs (nowMicros());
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
