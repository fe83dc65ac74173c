#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

#include <functional>
#include <memory>

// Tells its owner when a component starts or stops showing on the screen,
// whichever of its parents was hidden or shown, so a timer that only drives
// what the component draws can sleep while nobody can see it.
// (Header only: a new source file would regroup the library's unity batches.)
class ShowingTimerGate : private juce::ComponentMovementWatcher
{
public:
    ShowingTimerGate (juce::Component& watched, std::function<void (bool showing)> onShowingChanged)
        : juce::ComponentMovementWatcher (&watched), component (watched), callback (std::move (onShowingChanged))
    {
        update();
    }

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
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override { update(); }
    void componentVisibilityChanged() override { update(); }

    void update()
    {
        const int showing = component.isShowing() ? 1 : 0;

        if (showing == lastShowing)
            return;

        lastShowing = showing;
        callback (showing != 0);
    }

    // The rate JUCE's keyboard polls at.
    static constexpr int keyboardPollHz = 20;

    juce::Component& component;
    std::function<void (bool)> callback;
    int lastShowing = -1;

    JUCE_DECLARE_NON_COPYABLE (ShowingTimerGate)
};
