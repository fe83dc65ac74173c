#include "RenderSession.h"

#include <algorithm>
#include <limits>

namespace zqrender
{

static bool travelsAsParameter (const juce::MidiMessage& m)
{
    return m.isController() || m.isChannelPressure() || m.isPitchWheel();
}

std::vector<TimedMidi> renderProcessor (juce::AudioProcessor& processor,
                                        SimulatedTransport& transport,
                                        juce::int64 totalSamples,
                                        double sampleRate,
                                        int blockSize,
                                        const std::vector<TimedMidi>& input,
                                        bool cutAtControllers)
{
    const auto numChannels = std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
    juce::AudioBuffer<float> audio (numChannels, blockSize);
    juce::MidiBuffer midi;
    std::vector<TimedMidi> output;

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
        while (nextCut < cuts.size() && cuts[nextCut] <= start)
            ++nextCut;

        const auto length = (int) std::min<juce::int64> ({ (juce::int64) blockSize,
                                                           totalSamples - start,
                                                           transport.samplesToNextChange(),
                                                           nextCut < cuts.size() ? cuts[nextCut] - start : never });
        const auto end = start + length;

        midi.clear();

        for (; nextInput < input.size() && input[nextInput].sample < end; ++nextInput)
            if (input[nextInput].sample >= start)
                midi.addEvent (input[nextInput].message, (int) (input[nextInput].sample - start));

        audio.clear();
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), numChannels, length);
        processor.processBlock (block, midi);

        for (const auto metadata : midi)
            output.push_back ({ start + metadata.samplePosition, metadata.getMessage() });

        transport.advance (length);
        start = end;
    }

    processor.releaseResources();
    processor.setPlayHead (nullptr);
    return output;
}

} // namespace zqrender
