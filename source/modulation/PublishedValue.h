#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

// A value an engine publishes for the editor. The audio thread only stores
// the atomic; a message-thread timer moves it into the juce::Value that
// panels listen to, because a Value may not be set on the audio thread.
struct PublishedValue
{
    // Release is all a reader needs: nothing else is handed over with it.
    void publish (double v) noexcept { latest.store (v, std::memory_order_release); }

    // Message thread.
    void deliver() { value = latest.load(); }

    std::atomic<double> latest { 0.0 };
    juce::Value value;
};
