#pragma once

#include "RenderMidiIO.h"
#include "SimulatedTransport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace zqrender
{

// Plays a processor for a number of samples on the simulated transport, in
// blocks of at most blockSize, cut where the transport jumps or changes.
// Input events go into the block they fall in; what the processor leaves in
// the MIDI buffer is collected on the render timeline.
//
// A VST3 host hands controllers, channel pressure and pitch bend to the
// plug-in as parameter changes, which JUCE's host delivers at the start of
// the block; with cutAtControllers a block also ends before each of them, so
// they arrive at their own sample whatever the block size.
std::vector<TimedMidi> renderProcessor (juce::AudioProcessor& processor,
                                        SimulatedTransport& transport,
                                        juce::int64 totalSamples,
                                        double sampleRate,
                                        int blockSize,
                                        const std::vector<TimedMidi>& input,
                                        bool cutAtControllers);

} // namespace zqrender
