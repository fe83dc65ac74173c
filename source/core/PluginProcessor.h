#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_dsp/juce_dsp.h>

#include "core/MidiInputEvents.h"
#include "core/PluginSettingState.h"
#include "core/SpscQueue.h"
#include "core/ValueTreeHandler.h"
#include "engine/MainEngineStandIn.h"

#include <atomic>
#include <memory>
#include <vector>

// The plug-in instance as the host sees it: owns every engine-side object,
// sorts incoming MIDI, runs the main engine and routes parameter changes.
class ZelQuintara2AudioProcessor : public juce::AudioProcessor,
                                   public ZelParamBase,
                                   public PluginSettingState
{
public:
    // Numbered deferred jobs, run on the message thread.
    enum JobId
    {
        rackOrderJob = 0,
        presetModifiedJob = 2,
        silenceAndResyncJob = 3,
        undoTransactionJob = 4,
        snapshotSelectionJob = 5,
        firstLoadWindowJob = 10,
        noteEventsJob = 11,
        learnWindowJob = 12,
        controllerEventsJob = 13,
        saveLearnedControllerJob = 14,
        undoButtonsJob = 20,
        clearUndoHistoryJob = 21,
        stepRecordJob = 22
    };

    static constexpr int queueCapacity = 4096;

    ZelQuintara2AudioProcessor();
    ~ZelQuintara2AudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;
    void getStateInformation (juce::MemoryBlock&) override;
    void setStateInformation (const void*, int) override;
    bool isBusesLayoutSupported (const BusesLayout&) const override;

    //==============================================================================
    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void timerCallback (int id) override;
    using ZelMidiLearnHandler::timerCallback;
    int resolveParameterIndex (const juce::String& id) const override { return parameterTable.indexOfId (id); }

    void copySnapshot (int sourceRow, int destinationRow);
    void applySnapshotSelection();
    void loadMidiMapNotes();

    // True for Logic and Steinberg's hosts, which want sequencers to start on a beat.
    static bool hostWantsStartOnBeat (juce::PluginHostType::HostType type) noexcept;

    const juce::dsp::ProcessSpec& getProcessSpec() const noexcept { return processSpec; }
    int getPreparedBlockSize() const noexcept { return preparedBlockSize; }
    MainEngineStandIn& getMainEngine() noexcept { return *mainEngine; }
    DeferredJobs& getJobs() noexcept { return jobs; }

    juce::Value stepPositionValue;
    juce::Value chainerPositionValue;
    std::atomic<bool> stepRecordActive { false };
    int stepRecordTargetStep = 0;
    juce::MidiKeyboardState keyboardState;
    juce::CriticalSection processorLock;

    // Hand-offs from the audio thread, drained on the message thread.
    SpscQueue<MidiInputEvent> midiInputQueue { queueCapacity };
    SpscQueue<CcInputEvent> ccInputQueue { queueCapacity };
    SpscQueue<int> stepRecordQueue { queueCapacity };
    SpscQueue<LearnedController> learnedControllerQueue { 256 };

    const juce::Range<int> randomTriggerRange { 2539, 2548 };
    const juce::Range<int> stepArrowRange { 2549, 2551 };

    // Note-map keys the sort reads; 129 matches no key.
    std::atomic<int> transposeBaseKey { 129 };
    std::atomic<int> snapshotBaseKey { 129 };
    std::atomic<int> globalTriggerKey { 129 };

private:
    void parseMidiInput (const juce::MidiBuffer& midi);
    void requestSnapshotSelection();
    void drainLearnedControllers();

    juce::dsp::ProcessSpec processSpec { 1000.0, 0, 2 };
    std::unique_ptr<MainEngineStandIn> mainEngine;
    int preparedBlockSize = 0;

    std::vector<MidiInputEvent> engineMidiEvents;
    std::vector<int> stepRecordNotes;
    juce::MidiBuffer generatedMidi;
    juce::MidiMessage heldProgramChange;
    int heldProgramChangePosition = 0;
    bool programChangeHeld = false;
    bool programChangeArrivedThisBlock = false;

    // Parameter indices the audio thread reads, found once from the table.
    int fxTransposeMidiCtrlIndex = -1;

    std::atomic<bool> tearingDown { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuintara2AudioProcessor)
};
