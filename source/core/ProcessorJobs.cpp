#include "core/PluginProcessor.h"

#include "core/EffectAndModulationModels.h"
#include "core/SequencerBlocks.h"
#include "parameters/ParameterIndices.h"

#include <cmath>

namespace
{
enum SeqMode { acidMode = 0, darkMode, m5816Mode, step16Mode, hexaMode, euclidMode };

constexpr int randomise = 0;
constexpr int numHexaPitches = 7;

// Acid rows by random trigger 1..9; -1 where the trigger does nothing.
constexpr int acidRowOfRandomTrigger[9] = { 0, 1, -1, -1, 2, 3, -1, 4, 5 };
constexpr int acidAllRows = 6;
constexpr int step16AllRows = 6;
constexpr int numM5816Rows = 9;

// Editor commands.
constexpr int acidShiftCommand = 2;
constexpr int m5816ShiftCommand = 6;
constexpr int step16ShiftCommand = 8;
constexpr int undoButtonsCommand = 10;
constexpr int stepRecordTargetCommand = 11;
} // namespace

void ZelQuintara2AudioProcessor::postEditorCommand (int command)
{
    if (auto* sink = editorCommandSink.load())
        sink->postEditorCommand (command);
}

void ZelQuintara2AudioProcessor::timerCallback (int id)
{
    // Message thread only: a host thread that saves or loads parks it first.
    if (tearingDown.load())
        return;

    switch (id)
    {
        case publishValuesJob:
            publishEngineValues();
            // With no blocks to play and no editor to show them, little can
            // change: publish at the timer's resting look.
            jobs.start (publishValuesJob, jobs.mayGetBlocks() || isEditorOpen() ? publishPeriodMs : DeferredJobs::restWatchMs);
            break;

        case rackOrderJob:
            installRackOrder();
            break;

        case presetModifiedJob:
            markPresetModified();
            break;

        case undoTransactionJob:
            beginUndoTransaction();
            jobs.start (undoButtonsJob, 100);
            break;

        case snapshotSelectionJob:
            runSnapshotSelectionJob();
            break;

        case announceShownRowJob:
            announceShownRow();
            break;

        case loadedTreesJob:
            applyLoadedTrees();
            break;

        case firstLoadWindowJob:
            firstLoadPending.store (false);
            break;

        case noteEventsJob:
            drainNoteEvents();
            break;

        case learnWindowJob:
            ccLearnActive.store (false);
            break;

        case controllerEventsJob:
            drainControllerEvents();
            break;

        case saveLearnedControllerJob:
            drainLearnedControllers();
            saveSettings();
            break;

        case undoButtonsJob:
            postEditorCommand (undoButtonsCommand);
            break;

        case clearUndoHistoryJob:
            undoManager.clearUndoHistory();
            jobs.start (undoButtonsJob, 10);
            break;

        case stepRecordJob:
            drainStepRecordNotes();
            break;

        case hostKeysJob:
            onScreenKeyboard.showHostKeys();
            break;

        default:
            break;
    }
}

void ZelQuintara2AudioProcessor::drainLearnedControllers()
{
    LearnedController learned;

    while (learnedControllerQueue.pop (learned))
        if (juce::isPositiveAndBelow (learned.parameterIndex, numParameters))
            setCcMapEntry (learned.controllerNumber, parameterIds[(size_t) learned.parameterIndex]);
}

void ZelQuintara2AudioProcessor::drainNoteEvents()
{
    // The audio thread applied each key at its sample. The parameters show
    // where the keys left the engine, which is also right when the host or
    // the editor has changed the value since.
    bool transposed = false, selected = false;
    MidiInputEvent e;

    while (midiInputQueue.pop (e))
    {
        transposed = transposed || e.kind == MidiInputEvent::transposeKey;
        selected = selected || e.kind == MidiInputEvent::snapshotKey;
    }

    if (transposed)
        showEngineValue (ParameterIndex::fxTranspose, midiFx->transp.transpose.value.load());

    if (selected)
        showEngineValue (ParameterIndex::snapshotSnap, (float) sequencers->seqCtrl.snapshotIndex.load());
}

void ZelQuintara2AudioProcessor::showEngineValue (int index, float value)
{
    // A value already shown changes nothing, not even the undo history.
    if (getParameterByIndex (index) == value)
        return;

    // The write reaches parameterChanged on this thread, which then leaves
    // the engine alone: the audio thread may have moved on already.
    const ShowingEngineValues showing (showingEngineValueOn);
    setParameterByIndex (index, value);
}

void ZelQuintara2AudioProcessor::installRackOrder()
{
    // The rack takes the text itself, so the next block plays it whatever
    // thread this is; the value only shows it. (A listener on the value would
    // hear of it by a message, which could arrive while a host deletes the
    // plug-in on a thread of its own.)
    const auto order = midiFxTree.getProperty ("midifx_order", juce::String()).toString();
    rackOrderValue = order;
    mainEngine->setRackOrderText (order);
}

void ZelQuintara2AudioProcessor::drainControllerEvents()
{
    const juce::ScopedLock sl (processorLock);

    // Events that arrive during the run wait for the next one.
    const int count = ccInputQueue.size();
    CcInputEvent e;

    for (int n = 0; n < count && ccInputQueue.pop (e); ++n)
        applyLearnedController (e.parameterIndex, e.value);
}

void ZelQuintara2AudioProcessor::applyLearnedController (int index, float value)
{
    if (! juce::isPositiveAndBelow (index, numParameters))
        return;

    // Actions fire on controller value 127 alone, which scales to exactly 1.
    const bool full = value == 1.0f;

    if (randomTriggerRange.contains (index))
    {
        if (full)
            applyRandomTrigger (index - randomTriggerRange.getStart());
    }
    else if (index == ParameterIndex::randomTriggerAll)
    {
        if (full)
            applyRandomTriggerAll();
    }
    else if (stepArrowRange.contains (index))
    {
        if (full && isEditorOpen())
            applyStepArrow (index - stepArrowRange.getStart());
    }
    else
    {
        const float start = parameterTable.getRangeStart (index);
        const float end = parameterTable.getRangeEnd (index);
        setParameterByIndex (index, start + value * (end - start));
    }
}

void ZelQuintara2AudioProcessor::applyRandomTrigger (int k)
{
    switch ((int) getParameterByIndex (ParameterIndex::seqMode))
    {
        case acidMode:
            if (acidRowOfRandomTrigger[k] >= 0)
                acidPatternAction (acidRowOfRandomTrigger[k], randomise);
            break;

        case darkMode:
            if (k < 4)
                darkPatternAction (k, randomise, true);
            else
                darkPatternAction (k - 4, randomise, false);
            break;

        case m5816Mode: m5816PatternAction (k, randomise); break;
        case step16Mode: step16PatternAction (juce::jmin (k, 5), randomise); break;

        case hexaMode:
            for (int i = 0; i < numHexaPitches; ++i)
                setParameterByIndex (ParameterIndex::hexaPitch1 + i, (float) patternRandom.nextInt (12));
            break;

        case euclidMode: euclidPatternAction (k, randomise); break;
        default: break;
    }
}

void ZelQuintara2AudioProcessor::applyRandomTriggerAll()
{
    switch ((int) getParameterByIndex (ParameterIndex::seqMode))
    {
        case acidMode: acidPatternAction (acidAllRows, randomise); break;
        case step16Mode: step16PatternAction (step16AllRows, randomise); break;

        case m5816Mode:
        {
            bool anyStepFree = false;

            for (int s = 0; s < 16; ++s)
                anyStepFree = anyStepFree || getParameterByIndex (ParameterIndex::m5816Lock1 + s) <= 0.5f;

            if (! anyStepFree)
                break;

            for (int r = 0; r < numM5816Rows; ++r)
                if (getParameterByIndex (ParameterIndex::rowLock1 + r) == 0.0f)
                    m5816PatternAction (r, randomise);
            break;
        }

        default: break;
    }
}

void ZelQuintara2AudioProcessor::applyStepArrow (int direction)
{
    switch ((int) getParameterByIndex (ParameterIndex::seqMode))
    {
        case acidMode: postEditorCommand (acidShiftCommand + direction); break;
        case darkMode: darkRotateSteps (direction); break;
        case m5816Mode: postEditorCommand (m5816ShiftCommand + direction); break;
        case step16Mode: postEditorCommand (step16ShiftCommand + direction); break;
        default: break;
    }
}

void ZelQuintara2AudioProcessor::drainStepRecordNotes()
{
    const int count = stepRecordQueue.size();
    const int mode = (int) getParameterByIndex (ParameterIndex::seqMode);
    const int family = mode == acidMode ? 0 : mode == m5816Mode ? 1 : mode == step16Mode ? 2 : -1;
    int key = 0;
    stepRecordTargetStep = ((stepRecordTargetStep % 16) + 16) % 16;

    for (int n = 0; n < count && stepRecordQueue.pop (key); ++n)
    {
        if (family < 0)
            continue;

        const bool highC = key % 12 == 0 && key >= 84;
        const int pitch = highC ? 12 : key % 12;
        // floor, not truncation: key 47 is octave -1.
        const int octave = highC ? 2 : juce::jlimit (-2, 2, (int) std::floor ((key - 48) / 12.0));

        setParameterByIndex (stepRecordPitchBase[(size_t) family] + stepRecordTargetStep, (float) pitch);
        setParameterByIndex (stepRecordOctaveBase[(size_t) family] + stepRecordTargetStep, (float) octave);
        stepRecordTargetStep = (stepRecordTargetStep + 1) % 16;
    }

    postEditorCommand (stepRecordTargetCommand);
}

void ZelQuintara2AudioProcessor::publishEngineValues()
{
    mainEngine->publishToValues();

    // A take that ended leaves the record button's parameter off too, so that
    // no editor opened later arms the recorder again from a stale "rec_arm".
    // It is no edit of the user's: the tree's copy follows at once, so no undo
    // step is recorded (an undo would arm the recorder again).
    auto& rec = midiFx->rec;
    if (rec.disarmedByRecorder.exchange (false) && ! rec.armed.load())
    {
        auto& state = getValueTreeState();
        const auto& id = getParameterId (ParameterIndex::recArm);

        if (auto* arm = state.getParameter (id))
        {
            arm->setValueNotifyingHost (0.0f);
            state.state.getChildWithProperty ("id", id).setProperty ("value", 0.0f, nullptr);
        }
    }

    for (int u = 0; u < ModulationSettings::numUnits; ++u)
    {
        modulation->lfo[(size_t) u].publishedPhase.deliver();
        modulation->probLfo[(size_t) u].publishedLevel.deliver();
        modulation->stepLfo[(size_t) u].publishedStep.deliver();
        modulation->mpe[(size_t) u].scanPosition.deliver();
    }
}
