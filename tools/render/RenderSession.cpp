/*
 * Plays a processor block by block along a simulated transport, feeding it the timed input and
 * handing what it sends back to a sink, stamped with render-timeline samples. Both functions need
 * the input in time order. inputFitsBlocks should be run first, because events at one sample
 * cannot be spread over several blocks.
 */
#include "RenderSession.h"

#include <algorithm>
#include <limits>

namespace zqrender
{

static bool travelsAsParameter (const juce::MidiMessage& m)
{
    return m.isController() || m.isChannelPressure() || m.isPitchWheel();
}

// Fails at the first sample that holds too many events; empty input passes.
bool inputFitsBlocks (const std::vector<TimedMidi>& input, juce::String& error)
{
    for (size_t first = 0, i = 0; i < input.size(); ++i)
    {
        if (input[i].sample != input[first].sample)
            first = i;

        // Counts from the start of the run, so with a limit of 2048 it is the 2049th event that
        // fails.
        if (i - first >= (size_t) maxInputEventsAtOneSample)
        {
            error = "more than " + juce::String (maxInputEventsAtOneSample) + " input events fall at sample "
                  + juce::String (input[first].sample);
            return false;
        }
    }

    return true;
}

void renderProcessor (juce::AudioProcessor& processor, SimulatedTransport& transport, juce::int64 totalSamples,
                      double sampleRate, int blockSize, const std::vector<TimedMidi>& input, bool cutAtControllers,
                      const OutputSink& output, const ProgressSink& progress)
{
    // Input and output share one buffer, so it needs the larger count.
    const auto numChannels = std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
    juce::AudioBuffer<float> audio (numChannels, blockSize);
    juce::MidiBuffer midi;

    processor.setPlayHead (&transport);
    processor.prepareToPlay (sampleRate, blockSize);

    constexpr auto never = std::numeric_limits<juce::int64>::max();
    std::vector<juce::int64> cuts;   // in time order, as the input is

    if (cutAtControllers)
        for (const auto& e : input)
            if (travelsAsParameter (e.message))
                cuts.push_back (e.sample);

    size_t nextInput = 0, nextCut = 0;

    for (juce::int64 start = transport.getRenderSample(); start < totalSamples;)
    {
        // A cut at the block's own start is already met; kept, it would give a length of 0 and the
        // loop would never advance.
        while (nextCut < cuts.size() && cuts[nextCut] <= start)
            ++nextCut;

        while (nextInput < input.size() && input[nextInput].sample < start)
            ++nextInput;

        // The block ends before the first input event past its share, or after
        // its first sample when that sample alone holds more.
        const auto fullAt = nextInput + (size_t) inputEventsPerBlock;
        // With 512 events per block, if the 513th waiting falls at sample 100, the block ends
        // there and all events at 100 go together into the next.
        const auto denseEnd = fullAt < input.size() ? std::max (input[fullAt].sample, start + 1) : never;

        const auto length = (int) std::min<juce::int64> ({ (juce::int64) blockSize,
                                                           totalSamples - start,
                                                           transport.samplesToNextChange(),
                                                           nextCut < cuts.size() ? cuts[nextCut] - start : never,
                                                           denseEnd - start });
        const auto end = start + length;

        // The buffer still holds the last block's output, which must not return as input.
        midi.clear();

        for (; nextInput < input.size() && input[nextInput].sample < end; ++nextInput)
            midi.addEvent (input[nextInput].message, (int) (input[nextInput].sample - start));

        audio.clear();
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), numChannels, length);
        processor.processBlock (block, midi);

        for (const auto metadata : midi)
            output ({ start + metadata.samplePosition, metadata.getMessage() });

        // Advanced only after processing, so the processor sees the position of the block's start.
        transport.advance (length);
        start = end;

        // A false from the sink ends the render early, but the clean-up below still runs.
        if (progress && ! progress (start, totalSamples))
            break;
    }

    processor.releaseResources();
    processor.setPlayHead (nullptr);
}

} // namespace zqrender
