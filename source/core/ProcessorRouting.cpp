#include "core/PluginProcessor.h"

#include "core/SequencerBlocks.h"
#include "parameters/ParameterIndices.h"

void ZelQuintara2AudioProcessor::initParameterIdLists()
{
    auto& seq = *sequencers;
    seq.acid.initParameterIds();
    seq.dark.initParameterIds();
    seq.m5816.initParameterIds();
    seq.step16.initParameterIds();
    seq.hexa.initParameterIds();
    seq.euclid.initParameterIds();
    seq.seqCtrl.initParameterIds();
    chainerData.initParameterIds();
    midiTrigData.initParameterIds();
    initModelParameterIds();
    buildOwnerTable();
}

void ZelQuintara2AudioProcessor::buildOwnerTable()
{
    // Built once: every later change finds its owner and where the owner
    // stores it by index, in O(1), with the same result as offering it to the
    // owners in order (first taker wins) by ID. The owners' ID lists are the
    // same in every instance: the first builds the table, the rest copy it.
    static const std::vector<ParameterRoute> shared = [this]
    {
        routes.assign ((size_t) numParameters, {});

        auto& seq = *sequencers;
        const auto claimBlock = [this] (Owner owner, const auto& block)
        { claimParameters (owner, block.parameterIds, [&block] (const juce::String& id) { return block.parameterSlot (id); }); };

        claimBlock (seqCtrlOwner, seq.seqCtrl);
        claimBlock (acidOwner, seq.acid);
        claimBlock (darkOwner, seq.dark);
        claimBlock (m5816Owner, seq.m5816);
        claimBlock (step16Owner, seq.step16);
        claimBlock (hexaOwner, seq.hexa);
        claimBlock (euclidOwner, seq.euclid);
        addModelOwners();
        return routes;
    }();

    routes = shared;
}

void ZelQuintara2AudioProcessor::claimParameters (Owner owner, const juce::StringArray& ids,
                                                  const std::function<int (const juce::String&)>& slotOf)
{
    for (auto& id : ids)
    {
        const int index = parameterTable.indexOfId (id);

        if (index >= 0 && routes[(size_t) index].owner == noOwner)
            routes[(size_t) index] = { (juce::int8) owner, slotOf (id) };
    }
}

void ZelQuintara2AudioProcessor::parameterChanged (int index, float newValue, bool beyondTextRounding)
{
    if (! juce::isPositiveAndBelow (index, (int) routes.size()))
        return;

    // Rows take the change in the snapshot current on entry, even when this
    // change selects another one.
    const int row = currentSnapshot.load();
    auto owner = (Owner) routes[(size_t) index].owner;
    const int slot = routes[(size_t) index].slot;
    auto& seq = *sequencers;
    // Showing a key's result or a snapshot row: the engine has the value, or
    // something newer that a host thread stored meanwhile.
    const auto showing = showingEngineValueOn.load();
    const bool engineHasIt = showing != nullptr && showing == juce::Thread::getCurrentThreadId();
    const bool rowOwned = owner >= seqCtrlOwner && owner <= euclidOwner;

    if (engineHasIt && owner != seqCtrlOwner)
        owner = noOwner;

    switch (owner)
    {
        case seqCtrlOwner:
            if (! engineHasIt)
                seq.seqCtrl.storeParameter (slot, (double) newValue, row);

            if (index == ParameterIndex::snapshotSnap)
            {
                currentSnapshot.store (juce::jlimit (0, 11, (int) newValue));
                requestSnapshotSelection();
            }
            else if (index == ParameterIndex::seqMode && ! applyingState.load() && parametersReady)
            {
                requestSnapshotSelection();
            }
            break;

        case acidOwner:
            // While a state is applied the Acid rows come from its snapshot tree only.
            if (! applyingState.load())
                seq.acid.storeParameter (slot, (double) newValue, row);
            break;

        case darkOwner: seq.dark.storeParameter (slot, (double) newValue, row); break;
        case m5816Owner: seq.m5816.storeParameter (slot, (double) newValue, row); break;

        case step16Owner: seq.step16.storeParameter (slot, (double) newValue, row); break;
        case hexaOwner: seq.hexa.storeParameter (slot, (double) newValue, row); break;
        case euclidOwner: seq.euclid.storeParameter (slot, (double) newValue, row); break;

        case noOwner: break;
        default: routeToModel (owner, slot, newValue); break;
    }

    // Overwritten since this change was stored in its row, by a selection
    // that read the row before: the selection shows the row again.
    if (rowOwned && ! engineHasIt && getParameterByIndex (index) != newValue && parametersReady && ! applyingState.load())
        jobs.start (snapshotSelectionJob, 0);

    startPresetAndUndoJobs (beyondTextRounding);
}

void ZelQuintara2AudioProcessor::startPresetAndUndoJobs (bool marksPreset)
{
    if (applyingState.load() || ! parametersReady)
        return;

    // A host that keeps its parameter list as text sets it again after a
    // state load; values that come back as the state left them are no edit.
    if (marksPreset)
        jobs.start ({ { presetModifiedJob, 300 }, { undoTransactionJob, 30 } });
    else
        jobs.start (undoTransactionJob, 30);
}

void ZelQuintara2AudioProcessor::requestSnapshotSelection()
{
    // During construction the rows hold the defaults the parameters already
    // have, and a full reset puts both to their defaults itself.
    if (! parametersReady || suppressSnapshotSelection.load() || applyingState.load())
        return;

    // Always a job, even on the message thread: this runs inside a parameter's
    // listener call, while JUCE holds that parameter's listener locks, and a
    // host's next automation point of it would wait for the whole row.
    jobs.start (snapshotSelectionJob, 0);
}

void ZelQuintara2AudioProcessor::runSnapshotSelectionJob()
{
    // The selection writes parameters through the tree and the undo history,
    // never inside an undo or redo, which would refuse every write.
    if (undoManager.isPerformingUndoRedo())
        jobs.start (snapshotSelectionJob, 0);
    else if (parametersReady && ! suppressSnapshotSelection.load() && ! applyingState.load())
        applySnapshotSelection();
}

void ZelQuintara2AudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    static const juce::Identifier scaleMapId ("scale_map"), rackOrderId ("midifx_order");

    if (property == scaleMapId)
    {
        parseScaleMapFromTree();
        return;
    }

    if (property == rackOrderId)
    {
        if (midiFxTree.hasProperty (rackOrderId))
            jobs.start (rackOrderJob, 10);

        return;
    }

    if (tree.getType() == midiMapTreeType)
        saveSettings();
}
