#include "core/PluginProcessor.h"

#include "core/MalformedMidiFilter.h"
#include "parameters/ParameterIndices.h"

ZelQuintara2AudioProcessor::ZelQuintara2AudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      ZelParamBase (static_cast<juce::AudioProcessor&> (*this))
{
    // A host may construct the plug-in on a thread of its own: the value-tree
    // state and the jobs start their timers on JUCE's message thread meanwhile.
    const MessageThreadExclusion exclusion;

    engineMidiEvents.reserve ((size_t) queueCapacity);
    stepRecordNotes.reserve ((size_t) queueCapacity);
    generatedMidi.ensureSize (ZelQuin2_MainEngine::maxOutputBytes);
    hostOutput.setEventLimit (wrapperType == wrapperType_VST3 ? HostMidiOutput::vst3EventsPerBlock
                                                              : HostMidiOutput::noEventLimit);

    scaleTree.addListener (this);
    processSpec = { 1000.0, 0, 2 };

    buildSequencerBlocks();
    buildModels();
    initParameterIdLists();

    mainEngine = std::make_unique<ZelQuin2_MainEngine> (
        MainEngineData { sequencers.get(), &chainerData, &midiTrigData, modulation.get(), &modUnitLevels, midiFx.get() },
        stepPositionValue, chainerPositionValue);

    parametersReady = false;
    createParameters();

    mainEngine->startOnBeat.store (hostWantsStartOnBeat (juce::PluginHostType().type));

    parametersReady = true;

    loadSettings();

    midiMapTree.addListener (this);
    midiFxTree.addListener (this);
    // The defaults' rack plays from the first block; a state loaded later brings its own.
    installRackOrder();
    jobs.start (firstLoadWindowJob, 3000);
    jobs.start (publishValuesJob, publishPeriodMs);

    loadMidiMapNotes();
    assignScale2Tree();
    startStateCopy();
}

ZelQuintara2AudioProcessor::~ZelQuintara2AudioProcessor()
{
    // On Linux the host may delete the plug-in from a thread of its own: JUCE's
    // message thread finishes what it is running and stays parked until the
    // parameter state is gone, so no job or timer of it runs into the teardown.
    holdMessageThreadForTeardown();
    tearingDown.store (true);
    jobs.shutdown();
    stopStateCopy();

    // The engine goes before the data blocks it points to.
    mainEngine.reset();

    saveSettings();

    scaleTree.removeListener (this);
    midiMapTree.removeListener (this);
    midiFxTree.removeListener (this);
}

bool ZelQuintara2AudioProcessor::hostWantsStartOnBeat (juce::PluginHostType::HostType type) noexcept
{
    using H = juce::PluginHostType;

    switch (type)
    {
        case H::AppleLogic:
        case H::SteinbergCubase4: case H::SteinbergCubase5: case H::SteinbergCubase5Bridged:
        case H::SteinbergCubase6: case H::SteinbergCubase7: case H::SteinbergCubase8:
        case H::SteinbergCubase8_5: case H::SteinbergCubase9: case H::SteinbergCubase9_5:
        case H::SteinbergCubase10: case H::SteinbergCubase10_5: case H::SteinbergCubaseGeneric:
        case H::SteinbergNuendo3: case H::SteinbergNuendo4: case H::SteinbergNuendo5: case H::SteinbergNuendoGeneric:
        case H::SteinbergWavelab5: case H::SteinbergWavelab6: case H::SteinbergWavelab7:
        case H::SteinbergWavelab8: case H::SteinbergWavelabGeneric:
        case H::SteinbergTestHost:
            return true;
        default:
            return false;
    }
}

//==============================================================================
const juce::String ZelQuintara2AudioProcessor::getName() const { return "Zel-Quintara2"; }

void ZelQuintara2AudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // Blocks may come from now on, and the jobs they arm with them.
    jobs.expectBlocks (true);
    jobs.start (publishValuesJob, publishPeriodMs);

    // A block size of 0 or less never counts as larger: it must not become a
    // huge unsigned maximum.
    const bool notLarger = maximumExpectedSamplesPerBlock <= 0
                        || (juce::uint32) maximumExpectedSamplesPerBlock <= processSpec.maximumBlockSize;

    if (notLarger && sampleRate == processSpec.sampleRate)
        return;

    if (maximumExpectedSamplesPerBlock > 0)
        processSpec.maximumBlockSize = (juce::uint32) maximumExpectedSamplesPerBlock;

    processSpec.sampleRate = sampleRate;

    if (mainEngine != nullptr)
        mainEngine->prepare (processSpec);

    preparedBlockSize = (int) processSpec.maximumBlockSize;
}

void ZelQuintara2AudioProcessor::releaseResources() { jobs.expectBlocks (false); }

// Bypassed, the input passes as it came, but for messages no receiver can read.
void ZelQuintara2AudioProcessor::processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer& midi)
{
    jobs.beginBlock();
    dropMalformedChannelMessages (midi);
}

double ZelQuintara2AudioProcessor::getTailLengthSeconds() const { return std::numeric_limits<double>::infinity(); }
bool ZelQuintara2AudioProcessor::acceptsMidi() const { return true; }
bool ZelQuintara2AudioProcessor::producesMidi() const { return true; }
bool ZelQuintara2AudioProcessor::isMidiEffect() const { return false; }

bool ZelQuintara2AudioProcessor::hasEditor() const { return true; }

int ZelQuintara2AudioProcessor::getNumPrograms() { return 1; }
int ZelQuintara2AudioProcessor::getCurrentProgram() { return 0; }
void ZelQuintara2AudioProcessor::setCurrentProgram (int) {}
const juce::String ZelQuintara2AudioProcessor::getProgramName (int) { return {}; }
void ZelQuintara2AudioProcessor::changeProgramName (int, const juce::String&) {}

bool ZelQuintara2AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    if (! layouts.inputBuses.isEmpty() && layouts.inputBuses.getReference (0).size() > 0)
        return false;

    if (layouts.outputBuses.isEmpty())
        return false;

    return layouts.outputBuses.getReference (0).size() == 2;
}
