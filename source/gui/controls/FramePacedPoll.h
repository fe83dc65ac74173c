#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Calls a poll about every period on the display frames of the window its
// component is shown in, so the poll wakes the message thread no more often
// than painting does anyway. Its own timer takes over while no frames come
// (no window yet, a host that sends none) and otherwise only watches, rarely,
// for them stopping.
// (Header only: a new source file would regroup the library's unity batches.)
class FramePacedPoll : private juce::Timer
{
public:
    static constexpr int frameGapMs = 100, frameWatchMs = 500;

    FramePacedPoll (juce::Component& shownIn, std::function<void()> pollFunction)
        : poll (std::move (pollFunction)), frames (&shownIn, [this] { displayFrame(); })
    {
    }

    ~FramePacedPoll() override { stopTimer(); }

    // A period of 0 stops the polling.
    void setPeriod (int ms)
    {
        periodMs = juce::jmax (0, ms);
        followFrames (nowMs());
    }

    int getPeriod() const noexcept { return periodMs; }
    int getTickInterval() const noexcept { return getTimerInterval(); }

    // What a display frame does; public for tests without a window.
    void displayFrame()
    {
        lastFrameMs = nowMs();

        if (periodMs > 0 && lastFrameMs - lastPollMs >= periodMs - slackMs)
            run (lastFrameMs);

        followFrames (lastFrameMs);
    }

private:
    // Frames land a little early as often as late.
    static constexpr double slackMs = 2.0;

    static double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }
    bool framesArrive (double now) const noexcept { return now - lastFrameMs < frameGapMs; }

    void run (double now)
    {
        lastPollMs = now;
        poll();
    }

    void followFrames (double now)
    {
        const int interval = periodMs <= 0 ? 0 : (framesArrive (now) ? frameWatchMs : periodMs);

        if (interval == 0)
            stopTimer();
        else if (getTimerInterval() != interval)
            startTimer (interval);
    }

    void timerCallback() override
    {
        const auto now = nowMs();

        if (! framesArrive (now) && periodMs > 0)
            run (now);

        followFrames (now);
    }

    std::function<void()> poll;
    int periodMs = 0;
    double lastFrameMs = -1.0e9, lastPollMs = -1.0e9;
    juce::VBlankAttachment frames;

    JUCE_DECLARE_NON_COPYABLE (FramePacedPoll)
};
