#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/DeferredJobs.h"
#include "core/MessageThreadExclusion.h"
#include "parameters/ParameterTable.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

// Owns the parameter state: the value-tree state with its parameters and undo
// history, the parameter table, the index-to-ID list and the UI-state trees.
class ZelValueTreeHandler
{
public:
    explicit ZelValueTreeHandler (juce::AudioProcessor& processor);
    virtual ~ZelValueTreeHandler();

    virtual juce::AudioProcessorValueTreeState& getValueTreeState() = 0;

    static constexpr int numParameters = ParameterTable::numParameters;

protected:
    // Keeps the message thread parked from the start of the owner's teardown
    // until the last of this class's members is gone; the value-tree state's
    // timer and the deferred jobs run there. Declared first, destroyed last.
    MessageThreadExclusion teardownExclusion { false };
    void holdMessageThreadForTeardown() { teardownExclusion.acquire(); }

    juce::AudioProcessor& ownerProcessor;
    juce::UndoManager undoManager;
    // Built in one call with every parameter (adding them one at a time is
    // quadratic in this JUCE version), so it exists only after createParameters.
    std::unique_ptr<juce::AudioProcessorValueTreeState> valueTreeState;
    // The same for every instance: built once per process and only read.
    const ParameterTable& parameterTable = ParameterTable::shared();
    bool parametersReady = false;
    const std::vector<juce::String>& parameterIds = parameterTable.ids;
    juce::ValueTree uiStateTree, midiFxTree, veloCurveTree, scaleTree, scale2Tree;
    juce::Value rackOrderValue;
    juce::CriticalSection resetLock;

    JUCE_DECLARE_NON_COPYABLE (ZelValueTreeHandler)
};

// Parameter access by index, reset, undo, the pattern actions and the single
// message-thread timer that serves every deferred job.
class ZelParamBase : public ZelValueTreeHandler,
                     public juce::ValueTree::Listener
{
public:
    explicit ZelParamBase (juce::AudioProcessor& processor);
    ~ZelParamBase() override;

    juce::AudioProcessorValueTreeState& getValueTreeState() override { return *valueTreeState; }
    virtual void resetAllPatternData() {}
    virtual void timerCallback (int) {}
    // A parameter's new value, told once per change on whichever thread set
    // it, before any of its listeners hears of it; and whether it moved by
    // more than a host's text of the value loses (a host setting its saved
    // list again moves it by no more).
    virtual void parameterChanged (int /*index*/, float /*value*/, bool /*beyondTextRounding*/) {}

    void createParameters();
    void setParameterByIndex (int index, float value);
    float getParameterByIndex (int index) const noexcept;
    void resetToDefaults();

    // The MIDI FX lock, read as the leading integer of its text: "0.5" is off.
    bool isMidiFxLocked() const;

    // Each first brings the controls' and the host's latest changes into the
    // tree, so they land in the undo step they were made in.
    void undo();
    void redo();
    void beginUndoTransaction();
    juce::UndoManager& getUndoManager() noexcept { return undoManager; }

    const ParameterTable& getParameterTable() const noexcept { return parameterTable; }
    const juce::String& getParameterId (int index) const { return parameterIds[(size_t) index]; }
    juce::ValueTree& getUiStateTree() noexcept { return uiStateTree; }
    juce::ValueTree& getMidiFxTree() noexcept { return midiFxTree; }
    juce::ValueTree& getVeloCurveTree() noexcept { return veloCurveTree; }
    juce::ValueTree& getScaleTree() noexcept { return scaleTree; }
    juce::ValueTree& getScale2Tree() noexcept { return scale2Tree; }
    juce::Value& getRackOrderValue() noexcept { return rackOrderValue; }
    bool areParametersReady() const noexcept { return parametersReady; }

    // Pattern actions: mode 0 randomises, any other value initialises.
    void acidPatternAction (int row, int mode);
    void darkPatternAction (int row, int mode, bool firstHalf);
    void m5816PatternAction (int row, int mode);
    void step16PatternAction (int row, int mode);
    void hexaPatternAction (int mode);
    void euclidPatternAction (int track, int mode);
    void darkRotateSteps (int direction);
    void getStepLockFlags (int sequencer, bool (&locked)[16]) const;
    void runPatternAction (int sequencer, int row, int mode, bool firstHalf);

    juce::Random patternRandom;
    const juce::String rootTag { "ZELQUINTARA2" };
    std::atomic<bool> midiThruEnabled { false };

    static constexpr std::array<int, 6> acidRowLockMap { 0, 1, 4, 5, 7, 8 };
    static constexpr std::array<int, 3> darkRowLockMap { 0, 4, 5 };
    static constexpr std::array<int, 6> step16RowLockMap { 0, 1, 2, 3, 4, 8 };
    static constexpr std::array<int, 3> stepRecordPitchBase { 82, 642, 1074 };
    static constexpr std::array<int, 3> stepRecordOctaveBase { 162, 722, 1154 };

protected:
    // While set, a change of snapshot or sequencer mode loads no rows
    // (a full reset puts parameters and rows to their defaults by itself).
    std::atomic<bool> suppressSnapshotSelection { false };
    DeferredJobs jobs;

private:
    void flushChangesToTree();
    void buildUiStateTrees();
    // The current values of the parameters the value text of index follows.
    ParameterText::Linked linkedValues (int index) const noexcept;
    bool rowLockFree (int lockOffset) const noexcept;
    void writeStepRow (int sequencer, int row, int mode, const bool (&locked)[16], int firstStep, int endStep);
    void stepRowsAction (int sequencer, int row, int mode, int allRow, const int* rowLocks, int numRows);

    // The state tree's child of a parameter; invalid while it has none.
    juce::ValueTree& parameterTree (int index);

    // The state's parameters: each tells this object of a change by its index.
    class StateParameter;
    void parameterSet (int index, float value, bool beyondTextRounding);

    // Each parameter's value as its change was last told, in one array, read
    // lock-free on any thread; and whether any change has been told yet.
    struct HeardValue
    {
        std::atomic<float> value { 0.0f };
        std::atomic<bool> told { false };
    };

    std::unique_ptr<HeardValue[]> values;
    bool valuesReady = false;
    std::vector<juce::ValueTree> parameterTrees = std::vector<juce::ValueTree> ((size_t) numParameters);
};
