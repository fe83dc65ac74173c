#include "core/PluginProcessor.h"

ZelQuintara2AudioProcessor::ZelQuintara2AudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

ZelQuintara2AudioProcessor::~ZelQuintara2AudioProcessor() = default;

const juce::String ZelQuintara2AudioProcessor::getName() const { return "Zel-Quintara2"; }
void ZelQuintara2AudioProcessor::prepareToPlay (double, int) {}
void ZelQuintara2AudioProcessor::releaseResources() {}

void ZelQuintara2AudioProcessor::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    audio.clear();
}

double ZelQuintara2AudioProcessor::getTailLengthSeconds() const { return std::numeric_limits<double>::infinity(); }
bool ZelQuintara2AudioProcessor::acceptsMidi() const { return true; }
bool ZelQuintara2AudioProcessor::producesMidi() const { return true; }
bool ZelQuintara2AudioProcessor::isMidiEffect() const { return false; }
juce::AudioProcessorEditor* ZelQuintara2AudioProcessor::createEditor() { return nullptr; }
bool ZelQuintara2AudioProcessor::hasEditor() const { return false; }
int ZelQuintara2AudioProcessor::getNumPrograms() { return 1; }
int ZelQuintara2AudioProcessor::getCurrentProgram() { return 0; }
void ZelQuintara2AudioProcessor::setCurrentProgram (int) {}
const juce::String ZelQuintara2AudioProcessor::getProgramName (int) { return {}; }
void ZelQuintara2AudioProcessor::changeProgramName (int, const juce::String&) {}
void ZelQuintara2AudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void ZelQuintara2AudioProcessor::setStateInformation (const void*, int) {}

bool ZelQuintara2AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.inputBuses.isEmpty()
        && layouts.outputBuses.size() == 1
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}
