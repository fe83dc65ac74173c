#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A channel message carries data bytes below 128. A host that passes raw bytes
// (VST2) can hand over one with bit 7 set in a data byte; read as a controller
// or key number it would index past every 128-entry table.
bool isMalformedChannelMessage (const juce::uint8* data, int numBytes) noexcept;

// Removes such messages from the buffer in place, keeping the order of the
// rest. Audio thread: never allocates or frees. Returns how many were removed.
int dropMalformedChannelMessages (juce::MidiBuffer& midi) noexcept;
