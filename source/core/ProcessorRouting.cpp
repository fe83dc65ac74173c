#include "core/PluginProcessor.h"

#include "parameters/ParameterIndices.h"

void ZelQuintara2AudioProcessor::parameterChanged (const juce::String& parameterId, float newValue)
{
    const int row = currentSnapshot.load();
    const int index = parameterTable.indexOfId (parameterId);
    juce::ignoreUnused (row);

    if (index == ParameterIndex::snapshotSnap)
    {
        currentSnapshot.store (juce::jlimit (0, 11, (int) newValue));
        requestSnapshotSelection();
    }
    else if (index == ParameterIndex::seqMode && ! applyingState.load() && parametersReady)
    {
        requestSnapshotSelection();
    }

    if (! applyingState.load() && parametersReady)
    {
        jobs.start (presetModifiedJob, 300);
        jobs.start (undoTransactionJob, 30);
    }
}

void ZelQuintara2AudioProcessor::requestSnapshotSelection()
{
    // During construction the rows hold the defaults the parameters already
    // have, and a full reset puts both to their defaults itself.
    if (! parametersReady || suppressSnapshotSelection.load() || applyingState.load())
        return;

    // The selection writes parameters through the tree and the undo history:
    // only on the message thread, and never inside an undo or redo, which would
    // refuse every write. Otherwise the message thread does it next.
    if (juce::MessageManager::existsAndIsCurrentThread() && ! undoManager.isPerformingUndoRedo())
        applySnapshotSelection();
    else
        jobs.start (snapshotSelectionJob, 0);
}

void ZelQuintara2AudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    static const juce::Identifier scaleMapId ("scale_map"), rackOrderId ("midifx_order");

    if (property == scaleMapId)
        return;

    if (property == rackOrderId)
    {
        if (midiFxTree.hasProperty (rackOrderId))
            jobs.start (rackOrderJob, 10);

        return;
    }

    if (tree.getType() == midiMapTreeType)
        saveSettings();
}
