#include "core/PluginProcessor.h"

#include "core/SequencerBlocks.h"
#include "parameters/ParameterIndices.h"

void SequencerBlocksDeleter::operator() (SequencerBlocks* p) const noexcept { delete p; }

void ZelQuintara2AudioProcessor::buildSequencerBlocks()
{
    sequencers.reset (new SequencerBlocks());
}

void ZelQuintara2AudioProcessor::copySnapshot (int sourceRow, int destinationRow)
{
    if (! juce::isPositiveAndBelow (sourceRow, 12) || ! juce::isPositiveAndBelow (destinationRow, 12))
        return;

    const juce::ScopedLock sl (processorLock);
    auto& seq = *sequencers;
    const int mode = (int) getParameterByIndex (ParameterIndex::seqMode);

    auto copyRow = [sourceRow, destinationRow] (auto& rows)
    {
        if (sourceRow != destinationRow)
            rows[(size_t) destinationRow] = rows[(size_t) sourceRow];
    };

    forEachShownBlock (seq, mode, [&copyRow] (auto& block, bool) { copyRow (block.rows); });

    if (mode == SequencerBlocks::euclidMode)
        for (auto& flag : seq.euclid.recomputePattern)
            flag.store (true);

    // A copy into the row that plays changes what plays: the parameters show
    // it again, as a selection does.
    if (sourceRow != destinationRow && destinationRow == juce::jlimit (0, 11, currentSnapshot.load()))
        jobs.start (snapshotSelectionJob, 0);
}

void ZelQuintara2AudioProcessor::applySnapshotSelection()
{
    if (applyingState.load())
        return;

    const juce::ScopedLock sl (processorLock);
    auto& seq = *sequencers;
    const int mode = (int) getParameterByIndex (ParameterIndex::seqMode);
    const int r = juce::jlimit (0, 11, currentSnapshot.load());

    // The rows are what plays: these writes only show them, and routing
    // leaves the rows alone for them. So a change from a host thread that lands
    // in row r meanwhile is never overwritten with the value read before it;
    // the row then differs from what was read, and the selection runs again.
    const ShowingEngineValues showing (showingEngineValueOn);
    bool rowChangedMeanwhile = false;

    // A row lists its own keys, which are the Parameter IDs of its values
    // (plus derived flags that are no parameters); writing each back into its
    // parameter shows the row.
    auto showRow = [this, r, &rowChangedMeanwhile] (auto& rows, bool skipEuclidProbability)
    {
        juce::ValueTree shown ("row");
        rows[(size_t) r].writeToValueTree (shown);

        for (int i = 0; i < shown.getNumProperties(); ++i)
        {
            const auto name = shown.getPropertyName (i);
            const int index = parameterTable.indexOfId (name.toString());

            if (index < 0 || (skipEuclidProbability && isEuclidProbability (index)))
                continue;

            const auto value = (float) (double) shown.getProperty (name);

            if (getParameterByIndex (index) != value)
                shownRowToAnnounce.add (index);

            setParameterByIndex (index, value);
        }

        juce::ValueTree now ("row");
        rows[(size_t) r].writeToValueTree (now);
        rowChangedMeanwhile = rowChangedMeanwhile || ! now.isEquivalentTo (shown);
    };

    forEachShownBlock (seq, mode, [&showRow] (auto& block, bool skipEuclidProbability) { showRow (block.rows, skipEuclidProbability); });

    if (rowChangedMeanwhile)
        jobs.start (snapshotSelectionJob, 0);

    if (! shownRowToAnnounce.isEmpty())
        jobs.start (announceShownRowJob, 0);
}

void ZelQuintara2AudioProcessor::announceShownRow()
{
    // A selection that the host's own change of "snapshot_snap" or "seq_mode"
    // sets off runs inside the host's call, and a plug-in wrapper passes on
    // nothing the plug-in reports meanwhile: the host would go on showing the
    // old row. Tell it again from outside that call. The values are the
    // current ones, so the parameters' own listeners learn nothing new.
    for (const int index : shownRowToAnnounce)
        if (auto* parameter = getValueTreeState().getParameter (getParameterId (index)))
            parameter->sendValueChangedMessageToListeners (parameter->getValue());

    shownRowToAnnounce.clearQuick();
}

void ZelQuintara2AudioProcessor::resetAllPatternData()
{
    auto& seq = *sequencers;
    seq.acid.resetToDefaults();
    seq.dark.resetToDefaults();
    seq.m5816.resetToDefaults();
    seq.step16.resetToDefaults();
    seq.hexa.resetToDefaults();
    seq.euclid.resetToDefaults();
    seq.seqCtrl.resetToDefaults();
}
