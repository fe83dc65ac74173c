#pragma once

#include "RenderMidiIO.h"
#include "SimulatedTransport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

namespace zqrender
{

// Filling a MidiBuffer costs a walk through what it already holds per event,
// in the host and again in the plug-in's wrapper, so a block is cut where the
// input holds more events than this; only the events of one sample cannot be
// split, and there may be at most maxInputEventsAtOneSample of them.
static constexpr int inputEventsPerBlock = 512;
static constexpr int maxInputEventsAtOneSample = 2048;

// False with a message when more input events than that fall at one sample.
bool inputFitsBlocks (const std::vector<TimedMidi>& input, juce::String& error);

using OutputSink = std::function<void (const TimedMidi&)>;
// After each block; returning false stops the render there.
using ProgressSink = std::function<bool (juce::int64 done, juce::int64 total)>;

// Plays a processor for a number of samples on the simulated transport, in
// blocks of at most blockSize, cut where the transport jumps or changes.
// Input events go into the block they fall in; what the processor leaves in
// the MIDI buffer goes to the sink in time order, on the render timeline.
//
// A VST3 host hands controllers, channel pressure and pitch bend to the
// plug-in as parameter changes, which JUCE's host delivers at the start of
// the block; with cutAtControllers a block also ends before each of them, so
// they arrive at their own sample whatever the block size.
void renderProcessor (juce::AudioProcessor& processor,
                      SimulatedTransport& transport,
                      juce::int64 totalSamples,
                      double sampleRate,
                      int blockSize,
                      const std::vector<TimedMidi>& input,
                      bool cutAtControllers,
                      const OutputSink& output,
                      const ProgressSink& progress = {});

} // namespace zqrender
