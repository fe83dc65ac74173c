#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

// A value an engine publishes for the editor. The audio thread only stores
// the atomic; a message-thread timer moves it into the juce::Value that
// panels listen to, because a Value may not be set on the audio thread.
struct PublishedValue
{
    void publish (double v) noexcept { latest.store (v); }

    // Message thread.
    void deliver() { value = latest.load(); }

    std::atomic<double> latest { 0.0 };
    juce::Value value;
};
