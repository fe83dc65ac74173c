#pragma once

#include "gui/controls/ShownInWindow.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class ShowingTimerGate;

// The gates whose owners left work undone while their component could not be
// seen, asked a few times a second until it can. A window minimised and
// restored, or hidden and shown by a host, tells no component: JUCE's
// visibility and peer stay as they were. Runs only while a gate waits.
class ShownAgainWatch : private juce::Timer
{
public:
    ~ShownAgainWatch() override { stopTimer(); }

    void add (ShowingTimerGate& gate)
    {
        if (std::find (waiting.begin(), waiting.end(), &gate) == waiting.end())
            waiting.push_back (&gate);
        if (! isTimerRunning())
            startTimer (intervalMs);
    }

    void remove (ShowingTimerGate& gate)
    {
        waiting.erase (std::remove (waiting.begin(), waiting.end(), &gate), waiting.end());
        if (waiting.empty())
            stopTimer();
    }

    bool isWaiting (const ShowingTimerGate& gate) const
    {
        return std::find (waiting.begin(), waiting.end(), &gate) != waiting.end();
    }

    static constexpr int intervalMs = 100;

private:
    inline void timerCallback() override;

    std::vector<ShowingTimerGate*> waiting;
};

// Tells its owner when a component starts or stops showing on the screen,
// whichever of its parents was hidden or shown, so a timer that only drives
// what the component draws can sleep while nobody can see it. An owner that
// drops a change because its window cannot be seen calls missedWhileHidden:
// it is told "showing" again once the window can be seen, however it was
// hidden, and reads its state then.
// (Header only: a new source file would regroup the library's unity batches.)
class ShowingTimerGate : private juce::ComponentMovementWatcher
{
public:
    ShowingTimerGate (juce::Component& watched, std::function<void (bool showing)> onShowingChanged)
        : juce::ComponentMovementWatcher (&watched), component (watched), callback (std::move (onShowingChanged))
    {
        update();
    }

    ~ShowingTimerGate() override { watch->remove (*this); }

    void missedWhileHidden() { watch->add (*this); }

    bool isWaitingToBeShown() const { return watch->isWaiting (*this); }

    // A JUCE keyboard polls its key state on a timer of its own from
    // construction; this keeps that timer running only while it is showing.
    static std::unique_ptr<ShowingTimerGate> forKeyboard (juce::MidiKeyboardComponent& keyboard)
    {
        return std::make_unique<ShowingTimerGate> (keyboard, [&keyboard] (bool showing)
        {
            // The keyboard's Timer base is private; a C-style cast is the one
            // way to reach it without changing JUCE. Restarted, it repaints any
            // key that changed while hidden: the keyboard's pending flag stays set.
            auto& timer = (juce::Timer&) keyboard;

            if (showing)
                timer.startTimerHz (keyboardPollHz);
            else
                timer.stopTimer();
        });
    }

    bool isShowing() const noexcept { return lastShowing == 1; }

private:
    friend class ShownAgainWatch;

    bool canBeSeen() const { return isShownInWindow (component); }
    void tellShownAgain() { callback (true); }

    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override { update(); }
    void componentVisibilityChanged() override { update(); }

    void update()
    {
        const int showing = component.isShowing() ? 1 : 0;

        if (showing == lastShowing)
            return;

        lastShowing = showing;

        if (showing != 0)
            watch->remove (*this);

        callback (showing != 0);
    }

    // The rate JUCE's keyboard polls at.
    static constexpr int keyboardPollHz = 20;

    juce::Component& component;
    std::function<void (bool)> callback;
    int lastShowing = -1;
    juce::SharedResourcePointer<ShownAgainWatch> watch;

    JUCE_DECLARE_NON_COPYABLE (ShowingTimerGate)
};

void ShownAgainWatch::timerCallback()
{
    // A gate told may drop or add gates: the list is walked as it was.
    const auto gates = waiting;

    for (auto* gate : gates)
        if (isWaiting (*gate) && gate->canBeSeen())
        {
            remove (*gate);
            gate->tellShownAgain();
        }
}
