/*
 * Records what each prepare and block call receives in seam, and adds scripted MIDI to the
 * generated buffer. Each block overwrites the previous block's record, while the two counters keep
 * growing.
 */
#include "engine/MainEngineStandIn.h"

MainEngineStandIn::MainEngineStandIn (const Data& engineData, juce::Value& stepPositionValue,
                                      juce::Value& chainerPositionValue, juce::Value& rackOrderValue)
    : data (engineData)
{
    // referTo shares the caller's underlying value source, so a change on either side shows on the
    // other.
    stepValue.referTo (stepPositionValue);
    chainerValue.referTo (chainerPositionValue);
    rackOrder.referTo (rackOrderValue);
    seam.lastEvents.reserve (4096);
    seam.scriptedOutput.ensureSize (4096);
}

void MainEngineStandIn::prepare (const juce::dsp::ProcessSpec& spec)
{
    seam.lastSpec = spec;
    ++seam.prepareCount;
    reset();
}

void MainEngineStandIn::processSequencers (const juce::MidiBuffer& hostMidi,
                                           juce::MidiBuffer& generated,
                                           const std::vector<MidiInputEvent>& events,
                                           const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                                           int numSamples)
{
    ++seam.blockCount;
    seam.lastNumSamples = numSamples;
    seam.lastHadPosition = position.hasValue();
    seam.lastHostEventCount = hostMidi.getNumEvents();
    seam.lastEvents.clear();

    // Events beyond the capacity reserved in the constructor are dropped, since growing the list
    // would allocate on the audio thread.
    for (const auto& e : events)
        if (seam.lastEvents.size() < seam.lastEvents.capacity())
            seam.lastEvents.push_back (e);

    // In a block of 512 samples, an event at 511 is added and one at 512 is not.
    for (const auto meta : seam.scriptedOutput)
        if (meta.samplePosition < numSamples)
            generated.addEvent (meta.data, meta.numBytes, meta.samplePosition);
}
