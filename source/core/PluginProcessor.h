#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_dsp/juce_dsp.h>

#include "core/EditorCommandSink.h"
#include "core/HostMidiOutput.h"
#include "core/MidiInputEvents.h"
#include "core/ModUnitLevels.h"
#include "core/OnScreenKeyboard.h"
#include "core/PluginSettingState.h"
#include "core/SpscQueue.h"
#include "core/ValueTreeHandler.h"
#include "engine/MainEngine.h"
#include "engine/MidiTrigData.h"
#include "engine/SnapshotChainerData.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class CheckedXmlDocument;
struct SequencerBlocks;
struct ModulationSettings;
struct MidiFxModels;

// The data-block families are owned through pointers whose deleters live with
// them, so this header (included nearly everywhere) stays free of their headers.
struct SequencerBlocksDeleter { void operator() (SequencerBlocks*) const noexcept; };
struct ModulationSettingsDeleter { void operator() (ModulationSettings*) const noexcept; };
struct MidiFxModelsDeleter { void operator() (MidiFxModels*) const noexcept; };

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
        undoTransactionJob = 4,
        snapshotSelectionJob = 5,
        publishValuesJob = 6,
        firstLoadWindowJob = 10,
        noteEventsJob = 11,
        learnWindowJob = 12,
        controllerEventsJob = 13,
        saveLearnedControllerJob = 14,
        undoButtonsJob = 20,
        clearUndoHistoryJob = 21,
        stepRecordJob = 22,
        announceShownRowJob = 23,
        hostKeysJob = 24,
        loadedTreesJob = 25
    };

    static constexpr int queueCapacity = 4096;
    // The state document's deepest elements: the root, its children, and
    // their snapshot rows and curve points.
    static constexpr int stateDocumentDepth = 3;
    static constexpr int publishPeriodMs = 30;
    static_assert (publishPeriodMs == DeferredJobs::idleTickMs, "publishing and the idle tick share a wake-up");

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
    // Each parameter's change, by index, on whichever thread made it.
    void parameterChanged (int index, float newValue, bool beyondTextRounding) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    // Copies what the audio thread published into the values panels listen to.
    void publishEngineValues();
    void timerCallback (int id) override;
    using ZelMidiLearnHandler::timerCallback;
    int resolveParameterIndex (const juce::String& id) const override { return parameterTable.indexOfId (id); }

    void resetAllPatternData() override;
    void copySnapshot (int sourceRow, int destinationRow);
    void applySnapshotSelection();
    // Tells the host again what the last selections wrote (message thread).
    void announceShownRow();

    // Controller learning and the note map (message thread).
    void midiLearnParameter (const juce::String& parameterId);
    void midiUnlearnParameter (const juce::String& parameterId);
    // The lowest controller number learned for the ID, or "--".
    juce::String getAssignedCcText (const juce::String& parameterId) const;
    void loadMidiMapNotes();
    void applyMidiMapSetting();

    // The state document: written, applied, framed for the host. On any
    // thread, and never waiting for the message thread: elsewhere a save takes
    // the trees from their copy, and a load hands the live trees to the
    // message thread (ProcessorStateCopy.cpp).
    void writeStateXml (juce::XmlElement& root);
    juce::XmlElement createStateXml();
    juce::String getStateAsText();
    // A document whose root is not ours changes nothing.
    void applyStateXml (const juce::XmlElement* document);
    void applyStateDocument (const CheckedXmlDocument* document);
    // A host's chunk in JUCE's framing, checked; nullptr when refused.
    static std::unique_ptr<CheckedXmlDocument> readStateChunk (const void* data, int sizeInBytes);

    // The open editor registers here; commands go to it only while it does.
    void setEditorCommandSink (EditorCommandSink* sink) noexcept
    {
        editorCommandSink.store (sink);

        // An open editor shows what is published: at the publish period again.
        if (sink != nullptr)
            jobs.start (publishValuesJob, publishPeriodMs);
    }
    bool isEditorOpen() const noexcept { return editorCommandSink.load() != nullptr; }
    void postEditorCommand (int command);

    // Which object a parameter belongs to, in the order changes are offered.
    enum Owner : juce::int8
    {
        noOwner = 0,
        seqCtrlOwner,
        acidOwner, darkOwner, m5816Owner, step16Owner, hexaOwner, euclidOwner,
        lfoOwner1 = 8, probLfoOwner1 = 12, stepLfoOwner1 = 16, mpeOwner1 = 20, sahOwner1 = 24,
        macroOwner = 28, unitOwner, chainerOwner, midiTrigOwner,
        octOwner, harmonizerOwner, ccOwner, midiCtrlOwner, noteChanceOwner, noteEchoOwner,
        scaleOwner, transpOwner, veloOwner, scale2Owner, recOwner,
        numOwners
    };

    Owner getOwnerOfParameter (int index) const noexcept
    {
        return juce::isPositiveAndBelow (index, (int) routes.size()) ? (Owner) routes[(size_t) index].owner : noOwner;
    }

    // True for Logic and Steinberg's hosts, which want sequencers to start on a beat.
    static bool hostWantsStartOnBeat (juce::PluginHostType::HostType type) noexcept;

    const juce::dsp::ProcessSpec& getProcessSpec() const noexcept { return processSpec; }
    int getPreparedBlockSize() const noexcept { return preparedBlockSize; }
    ZelQuin2_MainEngine& getMainEngine() noexcept { return *mainEngine; }
    SequencerBlocks& getSequencers() noexcept { return *sequencers; }
    ModulationSettings& getModulation() noexcept { return *modulation; }
    MidiFxModels& getMidiFx() noexcept { return *midiFx; }
    DeferredJobs& getJobs() noexcept { return jobs; }

    juce::Value stepPositionValue;
    juce::Value chainerPositionValue;
    ModUnitLevels modUnitLevels;
    SnapshotChainerData chainerData;
    MidiTrigData midiTrigData;
    std::atomic<bool> stepRecordActive { false };
    int stepRecordTargetStep = 0;
    // The step recorder's keys: pressed on screen, played by the host.
    OnScreenKeyboard onScreenKeyboard;
    juce::MidiKeyboardState& keyboardState { onScreenKeyboard.getState() };
    // Serialises snapshot copy and selection and the drain of learned
    // controllers; a load on a thread other than the message thread holds it
    // while it sets the parameters and the rows.
    juce::CriticalSection processorLock;

    // Hand-offs from the audio thread, drained on the message thread.
    SpscQueue<MidiInputEvent> midiInputQueue { queueCapacity };
    SpscQueue<CcInputEvent> ccInputQueue { queueCapacity };
    SpscQueue<int> stepRecordQueue { queueCapacity };
    SpscQueue<LearnedController> learnedControllerQueue { 256 };

    // Before the first block: the most events a block may hand the host (the
    // format's own limit; set from the wrapper type on construction).
    void setOutputEventLimit (int events) noexcept { hostOutput.setEventLimit (events); }
    int getOutputEventLimit() const noexcept { return hostOutput.getEventLimit(); }

    const juce::Range<int> randomTriggerRange { 2539, 2548 };
    const juce::Range<int> stepArrowRange { 2549, 2551 };


private:
    // At a block's start: asks for the lines (and, in a long period, the
    // code) it reads.
    void prefetchBlockState (int numSamples) const noexcept;
    void parseMidiInput (const juce::MidiBuffer& midi);
    void initParameterIdLists();
    void initModelParameterIds();
    void buildOwnerTable();
    void addModelOwners();
    // Claims each of ids not claimed yet for owner, where slotOf (id) says it stores it.
    void claimParameters (Owner owner, const juce::StringArray& ids, const std::function<int (const juce::String&)>& slotOf);
    void routeToModel (Owner owner, int slot, float value);
    void parseScaleMapFromTree();
    void buildSequencerBlocks();
    void buildModels();
    void assignScale2Tree();
    void requestSnapshotSelection();
    void runSnapshotSelectionJob();
    void startPresetAndUndoJobs (bool marksPreset);
    void drainLearnedControllers();
    void drainNoteEvents();
    // Writes a value the engine already plays into its parameter.
    void showEngineValue (int index, float value);
    void installRackOrder();
    void drainControllerEvents();
    void drainStepRecordNotes();
    void applyLearnedController (int index, float value);
    void applyRandomTrigger (int k);
    void applyRandomTriggerAll();
    void applyStepArrow (int direction);
    void writeStateText (juce::OutputStream& out);

    // What a state holds besides the parameters and the rows: the UI, rack,
    // velocity, scale, scale2 and MPE point trees, the preset name and the
    // learned controllers.
    struct StateTrees
    {
        juce::ValueTree uiState, midiFx, veloCurve, scale, scale2;
        std::array<juce::ValueTree, 4> mpePoints;
        juce::String presetName;
        juce::StringArray ccMap;
    };

    // Listens to what the copy follows, from construction to teardown.
    void startStateCopy();
    void stopStateCopy();
    // Message thread (or its lock's holder): the live trees' handles, the MPE
    // points copied under their lock.
    StateTrees liveStateTrees();
    // Any thread: the copy as the message thread last left it, or as a load
    // on another thread made it.
    StateTrees copiedStateTrees() const;
    // Message thread: the copy from the live trees, unless a load of another
    // thread waits for them.
    void refreshStateCopy();
    void ccMapChanged() override;
    void presetNameChanged() override { refreshStateCopy(); }
    // Message thread: what a load of another thread put into the copy goes
    // into the live trees, the preset name and the editor.
    void applyLoadedTrees();
    void setLoadedParameter (int index, float value, bool live);

    // The document into the parameters, the rows, the engine's models and the
    // trees given: the live ones (live) or copies.
    void applyDocument (const CheckedXmlDocument& document, bool initialLoad, StateTrees& into, bool live);
    void applyDocumentParameters (const CheckedXmlDocument& document, bool initialLoad, bool midiFxLocked, bool live);
    void applyDocumentTrees (const CheckedXmlDocument& document, bool initialLoad, bool midiFxLocked,
                             StateTrees& into, bool live);
    void requestSilenceAndResync() noexcept;

    juce::dsp::ProcessSpec processSpec { 1000.0, 0, 2 };
    std::unique_ptr<ZelQuin2_MainEngine> mainEngine;
    int preparedBlockSize = 0;
    std::unique_ptr<SequencerBlocks, SequencerBlocksDeleter> sequencers;
    std::unique_ptr<ModulationSettings, ModulationSettingsDeleter> modulation;
    std::unique_ptr<MidiFxModels, MidiFxModelsDeleter> midiFx;
    // By parameter index: the object that stores it and where it does.
    struct ParameterRoute
    {
        juce::int8 owner = noOwner;
        int slot = -1;
    };
    std::vector<ParameterRoute> routes;

    std::vector<MidiInputEvent> engineMidiEvents;
    std::vector<int> stepRecordNotes;
    juce::MidiBuffer generatedMidi;
    // Every block reads these: ahead of the host output's keys, on the line
    // and page of the members above rather than one of their own.
    juce::MidiMessage heldProgramChange;
    int heldProgramChangePosition = 0;
    bool programChangeHeld = false;
    bool programChangeArrivedThisBlock = false;
    HostMidiOutput hostOutput { ZelQuin2_MainEngine::maxOutputBytes };

    std::atomic<bool> tearingDown { false };
    // The thread writing parameters only to show what the engine holds
    // already (a key's result, a snapshot row), else none.
    std::atomic<juce::Thread::ThreadID> showingEngineValueOn { nullptr };

    // Marks this thread as showing engine values while it lives; nests.
    class ShowingEngineValues
    {
    public:
        explicit ShowingEngineValues (std::atomic<juce::Thread::ThreadID>& flag)
            : showing (flag), previous (flag.exchange (juce::Thread::getCurrentThreadId())) {}
        ~ShowingEngineValues() { showing.store (previous); }

    private:
        std::atomic<juce::Thread::ThreadID>& showing;
        const juce::Thread::ThreadID previous;

        JUCE_DECLARE_NON_COPYABLE (ShowingEngineValues)
    };
    // Parameters a snapshot selection changed, until the host is told again
    // (message thread only).
    juce::SortedSet<int> shownRowToAnnounce;
    std::atomic<EditorCommandSink*> editorCommandSink { nullptr };

    // Loads and saves, each whole, on whichever threads: one waits for
    // another, never for the message thread.
    juce::CriticalSection stateLock;
    // The copy of the state's trees; held only while the copy is read or
    // replaced. Its trees are never changed once in it, so a reader may keep
    // their handles.
    juce::CriticalSection copyLock;
    StateTrees stateCopy;
    // Set while the copy holds a load the live trees have not had yet.
    bool loadedTreesPending = false;
    // Message thread: while above zero the live trees change as a whole and
    // the copy is refreshed after.
    int refreshSuspended = 0;
    class StateCopyListener;
    struct StateCopyListenerDeleter { void operator() (StateCopyListener*) const noexcept; };
    std::unique_ptr<StateCopyListener, StateCopyListenerDeleter> stateCopyListener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuintara2AudioProcessor)
};
