#include "core/PluginProcessor.h"

#include "core/EffectAndModulationModels.h"

// The state's trees, the preset name and the controller table are the
// message thread's: the editor, JUCE's value-tree timer and the jobs change
// them there. A host may save or load on a thread of its own while its main
// thread, which is JUCE's message thread here, waits for that thread; so a
// save elsewhere reads this copy, which the message thread keeps up with each
// change, and a load elsewhere puts the document's trees into the copy and
// leaves the live trees to the message thread.

class ZelQuintara2AudioProcessor::StateCopyListener final : public juce::ValueTree::Listener,
                                                            public juce::Value::Listener
{
public:
    explicit StateCopyListener (ZelQuintara2AudioProcessor& p) : owner (p) {}

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { owner.refreshStateCopy(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { owner.refreshStateCopy(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { owner.refreshStateCopy(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { owner.refreshStateCopy(); }
    void valueTreeRedirected (juce::ValueTree&) override { owner.refreshStateCopy(); }
    // A Value tells its listeners by a message; the processor's own writes of
    // the name refresh the copy at once.
    void valueChanged (juce::Value&) override { owner.refreshStateCopy(); }

private:
    ZelQuintara2AudioProcessor& owner;
};

void ZelQuintara2AudioProcessor::StateCopyListenerDeleter::operator() (StateCopyListener* listener) const noexcept
{
    delete listener;
}

void ZelQuintara2AudioProcessor::startStateCopy()
{
    stateCopyListener.reset (new StateCopyListener (*this));

    for (auto* tree : { &uiStateTree, &midiFxTree, &veloCurveTree, &scaleTree, &scale2Tree })
        tree->addListener (stateCopyListener.get());

    for (auto& mpe : modulation->mpe)
        mpe.mpePointsTree.addListener (stateCopyListener.get());

    presetNameValue.addListener (stateCopyListener.get());
    refreshStateCopy();
}

void ZelQuintara2AudioProcessor::stopStateCopy()
{
    if (stateCopyListener == nullptr)
        return;

    for (auto* tree : { &uiStateTree, &midiFxTree, &veloCurveTree, &scaleTree, &scale2Tree })
        tree->removeListener (stateCopyListener.get());

    for (auto& mpe : modulation->mpe)
        mpe.mpePointsTree.removeListener (stateCopyListener.get());

    presetNameValue.removeListener (stateCopyListener.get());
    stateCopyListener.reset();
}

ZelQuintara2AudioProcessor::StateTrees ZelQuintara2AudioProcessor::liveStateTrees()
{
    StateTrees live { uiStateTree, midiFxTree, veloCurveTree, scaleTree, scale2Tree, {}, presetNameValue.toString(), ccMap };

    for (size_t u = 0; u < live.mpePoints.size(); ++u)
    {
        auto& mpe = modulation->mpe[u];
        const juce::ScopedLock pointsLock (mpe.lock);
        live.mpePoints[u] = mpe.mpePointsTree.createCopy();
    }

    return live;
}

ZelQuintara2AudioProcessor::StateTrees ZelQuintara2AudioProcessor::copiedStateTrees() const
{
    const juce::ScopedLock sl (copyLock);
    return stateCopy;
}

void ZelQuintara2AudioProcessor::refreshStateCopy()
{
    if (stateCopyListener == nullptr || refreshSuspended > 0 || MessageThreadExclusion::isNeeded())
        return;

    auto fresh = liveStateTrees();

    for (auto* tree : { &fresh.uiState, &fresh.midiFx, &fresh.veloCurve, &fresh.scale, &fresh.scale2 })
        *tree = tree->createCopy();

    const juce::ScopedLock sl (copyLock);

    if (! loadedTreesPending)
        std::swap (stateCopy, fresh);
}

void ZelQuintara2AudioProcessor::ccMapChanged()
{
    // A whole table arrives one controller at a time: only the table is copied.
    if (stateCopyListener == nullptr || MessageThreadExclusion::isNeeded())
        return;

    const juce::ScopedLock sl (copyLock);

    if (! loadedTreesPending)
        stateCopy.ccMap = ccMap;
}

void ZelQuintara2AudioProcessor::setLoadedParameter (int index, float value, bool live)
{
    if (live)
    {
        setParameterByIndex (index, value);
        return;
    }

    // As host automation from another thread: the engine and the host see
    // the value now, JUCE's value-tree timer brings it into the tree later.
    if (auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (getParameters()[index]))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void ZelQuintara2AudioProcessor::applyLoadedTrees()
{
    const juce::ScopedLock state (stateLock);
    StateTrees loaded;

    {
        const juce::ScopedLock sl (copyLock);

        if (! loadedTreesPending)
            return;

        loaded = stateCopy;
    }

    ++refreshSuspended;

    // The loaded values reach the tree before its undo history is cleared.
    if (valueTreeState != nullptr)
        valueTreeState->copyState();

    uiStateTree.copyPropertiesAndChildrenFrom (loaded.uiState, nullptr);
    midiFxTree.copyPropertiesAndChildrenFrom (loaded.midiFx, nullptr);
    veloCurveTree.copyPropertiesAndChildrenFrom (loaded.veloCurve, nullptr);
    scaleTree.copyPropertiesAndChildrenFrom (loaded.scale, nullptr);
    scale2Tree.copyPropertiesAndChildrenFrom (loaded.scale2, nullptr);

    for (size_t u = 0; u < loaded.mpePoints.size(); ++u)
    {
        auto& mpe = modulation->mpe[u];
        const juce::ScopedLock pointsLock (mpe.lock);
        mpe.mpePointsTree.copyPropertiesAndChildrenFrom (loaded.mpePoints[u], nullptr);
    }

    presetNameValue = loaded.presetName;
    installRackOrder();
    midiFx->scale2.startRebuildTimer();

    {
        const juce::ScopedLock sl (copyLock);
        loadedTreesPending = false;
    }

    --refreshSuspended;
    refreshStateCopy();
    postEditorCommand (1);
    jobs.start (clearUndoHistoryJob, 300);
}
