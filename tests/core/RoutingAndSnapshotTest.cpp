#include "ProcessorTestSupport.h"

#include "core/SequencerBlocks.h"

#include <functional>
#include <map>
#include <set>
#include <thread>

using namespace zqtest;
using P = ZelQuintara2AudioProcessor;

namespace
{
class Routing : public ::testing::Test
{
protected:
    void SetUp() override { p = makeProcessor(); }
    void TearDown() override { p.reset(); }

    int idx (const char* id) const { return indexOf (*p, id); }
    // As the editor sets it; a selection this asks for runs as the message
    // thread's next job would run it.
    void set (const char* id, float v)
    {
        p->setParameterByIndex (idx (id), v);
        runSelection (id);
    }
    float get (const char* id) const { return p->getParameterByIndex (idx (id)); }
    SequencerBlocks& seq() { return p->getSequencers(); }

    template <typename Fn>
    void forEachBlock (Fn&& fn)
    {
        fn (seq().seqCtrl, "seqctrl");
        fn (seq().acid, "acid");
        fn (seq().dark, "dark");
        fn (seq().m5816, "m5816");
        fn (seq().step16, "step16");
        fn (seq().hexa, "hexa");
        fn (seq().euclid, "euclid");
    }

    // As a host or an editor attachment changes a parameter.
    void setFromHost (const char* id, float plainValue)
    {
        setFromHostOnly (id, plainValue);
        runSelection (id);
    }

    void setFromHostOnly (const char* id, float plainValue)
    {
        auto* param = p->getValueTreeState().getParameter (id);
        param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
    }

    void runSelection (const char* id)
    {
        if (idx (id) == ParameterIndex::snapshotSnap || idx (id) == ParameterIndex::seqMode)
            p->getJobs().runNow (P::snapshotSelectionJob);
    }

    std::unique_ptr<P> p;
};
} // namespace

TEST_F (Routing, EveryIdReachesItsOwner)
{
    const std::vector<std::pair<const char*, P::Owner>> table = {
        { "seq_acc", P::seqCtrlOwner },
        { "seq_mode", P::seqCtrlOwner },
        { "snapshot_snap", P::seqCtrlOwner },
        { "step16_revskip", P::seqCtrlOwner },
        { "seq_pshift_moddep2", P::seqCtrlOwner },
        { "seq_acc5", P::acidOwner },
        { "seq_prob16", P::acidOwner },
        { "seq_on3_modsrc1", P::acidOwner },
        { "darkseq_pitch1", P::darkOwner },
        { "darkseq_buttonb16", P::darkOwner },
        { "m5816_step1_subonoff1", P::m5816Owner },
        { "step16_pitch3", P::step16Owner },
        { "hexa_pitch7_modsrc2", P::hexaOwner },
        { "euclid_trk4_pshift", P::euclidOwner },
        { "euclid_trk2_prob", P::euclidOwner },
        { "mod1_lfo_rate", P::lfoOwner1 },
        { "mod4_lfo_rate", (P::Owner) (P::lfoOwner1 + 3) },
        { "mod2_plfo_rate", (P::Owner) (P::probLfoOwner1 + 1) },
        { "mod3_slfo_spd", (P::Owner) (P::stepLfoOwner1 + 2) },
        { "mod4_mpenv_srate", (P::Owner) (P::mpeOwner1 + 3) },
        { "mod4_sah_smth", (P::Owner) (P::sahOwner1 + 3) },
        { "mod_macro8", P::macroOwner },
        { "mod_unit3_onoff", P::unitOwner },
        { "snapshot_chainer_size", P::chainerOwner },
        { "snapshot_snapmidi", P::chainerOwner },
        { "miditrig_localnote", P::midiTrigOwner },
        { "fx_oct_onoff", P::octOwner },
        { "fx_scale_root", P::scaleOwner },
        { "fx_scale2_root", P::scale2Owner },
        { "fx_tp", P::transpOwner },
        { "fx_tp_midictrl", P::transpOwner },
        { "record_leng", P::recOwner },
        // Read from the parameters where needed; no owner.
        { "seq_lock3", P::noOwner },
        { "step16_lock16", P::noOwner },
        { "paramhorilock9", P::noOwner },
        { "rndtrig1", P::noOwner },
        { "rndtrigall", P::noOwner },
        { "rec_arm", P::noOwner },
        { "steparrow2", P::noOwner },
        { "miditrig_lock", P::noOwner },
        { "mod1_slfo_wave", P::noOwner },
        { "mod1_slfo_lk16", P::noOwner },
        { "seq_restart_modsrc1", P::noOwner },
    };

    for (auto& [id, owner] : table)
    {
        ASSERT_GE (idx (id), 0) << id;
        EXPECT_EQ (p->getOwnerOfParameter (idx (id)), owner) << id;
    }
}

TEST_F (Routing, ChangesLandInTheCurrentRowOfTheirOwner)
{
    set ("seq_mode", 3);
    set ("step16_pitch3", 7);
    EXPECT_EQ (seq().step16.rows[0].pitch[2].load(), 7.0f);

    set ("seq_acc", 0.25f);
    EXPECT_EQ (seq().seqCtrl.rows[0].accent.value.load(), 0.25f);

    set ("hexa_pitch2", 4);
    EXPECT_EQ (seq().hexa.rows[0].pitch[1].load(), 4.0f);

    set ("snapshot_chainer_size", 9);
    EXPECT_EQ (p->chainerData.size.load(), 9);
}

TEST_F (Routing, SnapshotChangeStoresIntoTheOldRowThenSelects)
{
    set ("seq_mode", 3);
    set ("snapshot_snap", 2);
    set ("step16_pitch1", 6);
    ASSERT_EQ (seq().step16.rows[2].pitch[0].load(), 6.0f);

    seq().step16.rows[7].pitch[0].store (11.0f);
    seq().seqCtrl.rows[7].shuffle.value.store (0.8f);
    set ("snapshot_snap", 7);

    EXPECT_EQ (p->currentSnapshot.load(), 7);
    EXPECT_EQ (get ("step16_pitch1"), 11.0f);
    EXPECT_FLOAT_EQ (get ("seq_shuffle"), 0.8f);
    // Row 2 keeps what it had.
    EXPECT_EQ (seq().step16.rows[2].pitch[0].load(), 6.0f);
}

TEST_F (Routing, ModeChangeShowsTheNewSequencersCurrentRowOnly)
{
    seq().hexa.rows[0].pitch[0].store (9.0f);
    seq().step16.rows[0].pitch[0].store (3.0f);

    set ("seq_mode", 4);
    EXPECT_EQ (get ("hexa_pitch1"), 9.0f);
    EXPECT_EQ (get ("step16_pitch1"), 0.0f);

    set ("seq_mode", 3);
    EXPECT_EQ (get ("step16_pitch1"), 3.0f);
}

TEST_F (Routing, WhileAStateIsAppliedASnapshotChangeOnlySetsTheNumber)
{
    set ("seq_mode", 3);
    seq().step16.rows[4].pitch[0].store (10.0f);
    p->getJobs().stopAll();

    p->applyingState = true;
    set ("snapshot_snap", 4);
    set ("seq_mode", 4);
    p->applyingState = false;

    EXPECT_EQ (p->currentSnapshot.load(), 4);
    EXPECT_EQ (get ("step16_pitch1"), 0.0f);
    EXPECT_FALSE (p->getJobs().isPending (P::presetModifiedJob));
    EXPECT_FALSE (p->getJobs().isPending (P::undoTransactionJob));
}

TEST_F (Routing, UnownedChangesStillRestartThePresetAndUndoTimers)
{
    p->getJobs().stopAll();
    set ("rec_arm", 1);
    EXPECT_TRUE (p->getJobs().isPending (P::presetModifiedJob));
    EXPECT_TRUE (p->getJobs().isPending (P::undoTransactionJob));
}

TEST_F (Routing, SnapshotChangeOnAnotherThreadIsSelectedOnTheMessageThread)
{
    set ("seq_mode", 3);
    seq().step16.rows[3].pitch[0].store (8.0f);

    std::thread host ([this] { setFromHostOnly ("snapshot_snap", 3.0f); });
    host.join();

    // The number is taken at once; the rows are shown by the message thread.
    EXPECT_EQ (p->currentSnapshot.load(), 3);
    EXPECT_EQ (get ("step16_pitch1"), 0.0f);
    EXPECT_TRUE (p->getJobs().runNow (P::snapshotSelectionJob));
    EXPECT_EQ (get ("step16_pitch1"), 8.0f);
}

// A selection writes a whole row: inside the selecting parameter's listener
// call it would hold that parameter's listener locks all the while, and the
// host's next automation point of it would wait. On every thread, by the host,
// a control or a key, the change only asks for the selection; the job shows
// the row. Drawn cases: sequencer, snapshot and the value stored in the row.
TEST_F (Routing, ASelectionNeverRunsInsideTheParametersListenerCall)
{
    juce::Random random (48);

    for (int n = 0; n < 24; ++n)
    {
        const bool byMode = n % 2 == 1;
        const int row = 1 + random.nextInt (11);
        const float pitch = (float) (1 + random.nextInt (11));
        seq().step16.rows[(size_t) row].pitch[0].store (pitch);

        // Step16 shown before a snapshot change; row chosen before a mode change.
        set (byMode ? "snapshot_snap" : "seq_mode", byMode ? (float) row : 3.0f);
        p->getJobs().stopAll();
        ASSERT_EQ (get ("step16_pitch1"), 0.0f) << "case " << n;

        setFromHostOnly (byMode ? "seq_mode" : "snapshot_snap", byMode ? 3.0f : (float) row);
        EXPECT_EQ (get ("step16_pitch1"), 0.0f) << "case " << n << ": the row was written inside the call";
        EXPECT_TRUE (p->getJobs().isPending (P::snapshotSelectionJob)) << "case " << n;
        EXPECT_TRUE (p->getJobs().runNow (P::snapshotSelectionJob));
        EXPECT_EQ (get ("step16_pitch1"), pitch) << "case " << n;

        // Back to row 0 of the Acid, with this row cleared again.
        seq().step16.rows[(size_t) row].pitch[0].store (0.0f);
        set ("step16_pitch1", 0.0f);
        set ("snapshot_snap", 0.0f);
        set ("seq_mode", 0.0f);
    }
}

// What a host learns of the plug-in's parameters, heard as a plug-in wrapper
// hears it: whatever the plug-in reports while the host's own call is running
// is not passed on.
struct HostsView : juce::AudioProcessorListener
{
    bool insideHostsCall = false;
    std::map<int, float> values;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (! insideHostsCall)
            values[index] = value;
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

TEST_F (Routing, ASelectionTheHostMakesReachesTheHostsView)
{
    struct Case
    {
        const char* what;
        const char* hostParameter;
        float hostValue;
        bool onStep16Already;
        size_t shownRow;
    };
    const Case cases[] = {
        { "snapshot 4 chosen by the host", "snapshot_snap", 4.0f, true, 4 },
        { "Step16 chosen by the host", "seq_mode", 3.0f, false, 0 },
    };
    for (const auto& c : cases)
    {
        p = makeProcessor();
        seq().step16.rows[c.shownRow].pitch[0].store (9.0f);
        if (c.onStep16Already)
            set ("seq_mode", 3);
        pumpMessages (50);

        HostsView host;
        p->addListener (&host);
        host.insideHostsCall = true;
        setFromHost (c.hostParameter, c.hostValue);
        host.insideHostsCall = false;

        // The selection shows the row at once; the host hears of it next.
        ASSERT_EQ (get ("step16_pitch1"), 9.0f) << c.what;
        auto* pitch = p->getValueTreeState().getParameter ("step16_pitch1");
        const int index = pitch->getParameterIndex();
        EXPECT_TRUE (pumpUntil ([&] { return host.values.count (index) != 0; })) << c.what;
        EXPECT_EQ (host.values[index], pitch->getValue()) << c.what;
        p->removeListener (&host);
        // Telling it again changes nothing the plug-in plays.
        EXPECT_EQ (seq().step16.rows[c.shownRow].pitch[0].load(), 9.0f) << c.what;
    }
}

TEST_F (Routing, UndoOfASnapshotChangeShowsTheRestoredSnapshot)
{
    set ("seq_mode", 3);
    set ("step16_pitch1", 5);
    pumpMessages (100);

    setFromHost ("snapshot_snap", 4);
    EXPECT_EQ (get ("step16_pitch1"), 0.0f);
    // The selection's writes close before the host's change reaches the tree.
    p->beginUndoTransaction();

    // Let the value-tree state record the host's change in a later transaction.
    EXPECT_TRUE (pumpUntil ([&] {
        return (float) p->getValueTreeState().getParameterAsValue ("snapshot_snap").getValue() == 4.0f;
    }));
    p->undo();
    EXPECT_TRUE (pumpUntil ([&] {
        return get ("snapshot_snap") == 0.0f && p->currentSnapshot.load() == 0 && get ("step16_pitch1") == 5.0f
               && seq().step16.rows[0].pitch[0].load() == 5.0f;
    }));

    EXPECT_EQ (get ("snapshot_snap"), 0.0f);
    EXPECT_EQ (p->currentSnapshot.load(), 0);
    EXPECT_EQ (get ("step16_pitch1"), 5.0f);
    EXPECT_EQ (seq().step16.rows[0].pitch[0].load(), 5.0f);
}

TEST_F (Routing, ResetShowsDefaultsAndPlaysDefaults)
{
    set ("seq_mode", 3);
    set ("step16_pitch1", 5);
    set ("seq_shuffle", 0.9f);
    set ("seq_midich", 9);
    set ("snapshot_snap", 4);
    set ("step16_pitch1", 2);

    p->resetToDefaults();

    const auto& table = p->getParameterTable();

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        if (i == ParameterIndex::seqMidiChannel)
            continue;

        ASSERT_EQ (p->getParameterByIndex (i), table.getDefault (i)) << table.getId (i);
    }

    EXPECT_EQ (get ("seq_midich"), 9.0f);
    EXPECT_EQ (p->currentSnapshot.load(), 0);

    for (int r : { 0, 4 })
    {
        EXPECT_EQ (seq().step16.rows[(size_t) r].pitch[0].load(), 0.0f) << r;
        EXPECT_FLOAT_EQ (seq().seqCtrl.rows[(size_t) r].shuffle.value.load(), table.getDefault (idx ("seq_shuffle"))) << r;
    }
}

TEST_F (Routing, SelectionCoversEverySnapshotParameterOfItsBlock)
{
    // Every parameter a block owns is shown from its row, except the Euclid
    // probabilities and the global controls that are not per snapshot.
    const std::set<juce::String> notPerSnapshot { "seq_mode", "seq_clock", "seq_clktype", "snapshot_snap", "seq_clkstrthostsync",
                                                  "seq_midich", "seq_restart", "seq_resync" };

    auto check = [this, &notPerSnapshot] (auto& block, const char* name)
    {
        juce::ValueTree row ("row");
        block.rows[0].writeToValueTree (row);

        for (auto& id : block.parameterIds)
        {
            if (id.startsWith ("euclid_trk") && id.endsWith ("_prob"))
                continue;

            if (notPerSnapshot.count (id) > 0)
                continue;

            EXPECT_TRUE (row.hasProperty (id)) << name << " " << id;
        }
    };

    forEachBlock (check);
}

TEST_F (Routing, CopySnapshotCopiesGlobalAndActiveRowsOnly)
{
    set ("seq_mode", 5);
    seq().euclid.rows[1].tracks[0].steps.value.store (4.0f);
    seq().euclid.rows[1].tracks[0].steps.mod.source1.store (3);
    seq().euclid.rows[1].tracks[0].steps.mod.depth1.store (0.5f);
    seq().euclid.rows[1].tracks[0].steps.mod.updateActive();
    seq().seqCtrl.rows[1].gate.value.store (0.2f);
    seq().hexa.rows[1].pitch[0].store (6.0f);

    for (auto& flag : seq().euclid.recomputePattern)
        flag.store (false);

    p->copySnapshot (1, 5);

    EXPECT_EQ (seq().euclid.rows[5].tracks[0].steps.value.load(), 4.0f);
    EXPECT_TRUE (seq().euclid.rows[5].tracks[0].steps.mod.modActive.load());
    EXPECT_EQ (seq().seqCtrl.rows[5].gate.value.load(), 0.2f);
    EXPECT_EQ (seq().hexa.rows[5].pitch[0].load(), 0.0f);

    for (auto& flag : seq().euclid.recomputePattern)
        EXPECT_TRUE (flag.load());

    // Parameters keep their values until the next selection.
    EXPECT_EQ (get ("seq_gate"), p->getParameterTable().getDefault (idx ("seq_gate")));
}

TEST_F (Routing, WhileAStateIsAppliedAcidChangesReachNoRow)
{
    set ("snapshot_snap", 2);
    p->applyingState = true;
    set ("seq_pitch1", 7);
    set ("darkseq_pitch1", 0.75f);
    p->applyingState = false;

    for (auto& row : seq().acid.rows)
        EXPECT_EQ (row.pitch[0].load(), 0.0f);

    EXPECT_EQ (seq().dark.rows[2].pitch[0].load(), 0.75f);
}

TEST_F (Routing, AcidSelectionShowsItsRowAndLeavesOtherSequencersAlone)
{
    set ("seq_mode", 0);
    seq().acid.rows[6].pitch[15].store (11.0f);
    seq().acid.rows[6].probability[0].store (0.25f);
    seq().acid.rows[6].onSource[1].store (5);
    seq().dark.rows[6].pitch[0].store (0.5f);
    set ("darkseq_pitch2", 0.3f);

    set ("snapshot_snap", 6);

    EXPECT_EQ (get ("seq_pitch16"), 11.0f);
    EXPECT_EQ (get ("seq_prob1"), 0.25f);
    EXPECT_EQ (get ("seq_on1_modsrc2"), 5.0f);
    EXPECT_EQ (get ("darkseq_pitch1"), 0.0f);
    EXPECT_FLOAT_EQ (get ("darkseq_pitch2"), 0.3f);
}

TEST_F (Routing, EveryBlockHoldsTheParameterDefaultsAfterConstruction)
{
    auto check = [this] (auto& block, const char* name)
    {
        juce::ValueTree row ("row");
        block.rows[0].writeToValueTree (row);
        int compared = 0;

        for (int i = 0; i < row.getNumProperties(); ++i)
        {
            const auto key = row.getPropertyName (i);
            const int index = p->getParameterTable().indexOfId (key.toString());

            if (index < 0)
                continue;

            ++compared;
            EXPECT_FLOAT_EQ ((float) (double) row[key], p->getParameterTable().getDefault (index)) << name << " " << key.toString();
        }

        EXPECT_GT (compared, 0) << name;
    };

    forEachBlock (check);
}

TEST_F (Routing, TreePropertiesStartTheirJobs)
{
    auto& jobs = p->getJobs();
    jobs.stopAll();

    p->getMidiFxTree().setProperty ("midifx_lock", 1, nullptr);
    p->getMidiFxTree().setProperty ("viewposfactorx", 0.5, nullptr);
    EXPECT_FALSE (jobs.isPending (P::rackOrderJob));

    p->getMidiFxTree().setProperty ("midifx_order", "MIDIFX:41", nullptr);
    EXPECT_TRUE (jobs.runNow (P::rackOrderJob));
    EXPECT_EQ (p->getRackOrderValue().toString(), "MIDIFX:41");

    // A note-map edit is saved at once.
    auto file = PluginSettingState::getSettingsFile();
    file.deleteFile();
    p->midiMapTree.setProperty ("midimap_tp", 50, nullptr);
    auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    bool found = false;

    for (auto* e : xml->getChildWithTagNameIterator ("VALUE"))
        found = found || (e->getStringAttribute ("name") == "midimap_tp" && e->getStringAttribute ("val") == "50");

    EXPECT_TRUE (found);
}

TEST_F (Routing, PresetMarkAndUndoStepFollowAChange)
{
    auto& jobs = p->getJobs();
    p->setPresetName ("Bass");
    set ("seq_size", 4);

    EXPECT_TRUE (jobs.runNow (P::undoTransactionJob));
    EXPECT_TRUE (jobs.isPending (P::undoButtonsJob));
    EXPECT_TRUE (jobs.runNow (P::presetModifiedJob));
    EXPECT_EQ (p->presetNameValue.toString(), "Bass*");

    // The next change forms a new undo step.
    set ("seq_size", 5);
    p->undo();
    EXPECT_EQ (get ("seq_size"), 4.0f);
}

TEST_F (Routing, ProcessorWritesAreComparedWithWhatPlaysNotTheTreesLaggingCopy)
{
    // A host change reaches the state tree only on JUCE's timer; until then the
    // tree holds the old value. Each case changes a parameter from the host,
    // then has the processor write it back to that old value at once.
    const auto saved = stateOf (*p);

    struct Case
    {
        const char* what;
        const char* id;
        float hostValue;
        std::function<void()> processorWrite;
    };

    for (const auto& c : std::vector<Case> {
             { "direct write", "seq_size", 4.0f, [this] { set ("seq_size", 15.0f); } },
             { "reset", "fx_harm_vel1", 0.5f, [this] { p->resetToDefaults(); } },
             { "state load", "seq_shuffle", 0.9f, [&] { loadState (*p, saved); } },
             { "learned controller", "seq_pshift", 7.0f, [this]
               {
                   p->ccInputQueue.push ({ 0.5f, idx ("seq_pshift") });
                   p->getJobs().start (P::controllerEventsJob, 0);
                   p->getJobs().runNow (P::controllerEventsJob);
               } } })
    {
        const float before = get (c.id);
        setFromHost (c.id, c.hostValue);
        ASSERT_EQ (get (c.id), c.hostValue) << c.what;

        c.processorWrite();
        EXPECT_EQ (get (c.id), before) << c.what;
        EXPECT_EQ (p->createStateXml().getDoubleAttribute (c.id), before) << c.what;
    }

    // A snapshot switch: the pitch goes into snapshot 2, and snapshot 1 shows,
    // plays and saves its own pitch again.
    setFromHost ("snapshot_snap", 1);
    setFromHost ("seq_pitch1", 5);
    setFromHost ("snapshot_snap", 0);
    EXPECT_EQ (get ("seq_pitch1"), 0.0f);
    EXPECT_EQ (seq().acid.rows[0].pitch[0].load(), 0.0f);
    EXPECT_EQ (seq().acid.rows[1].pitch[0].load(), 5.0f);
    EXPECT_EQ (p->createStateXml().getStringAttribute ("seq_pitch1"), "0.0");
}

TEST_F (Routing, AWriteAfterAHostChangeKeepsBothUndoable)
{
    pumpMessages (50);
    p->getUndoManager().clearUndoHistory();
    p->beginUndoTransaction();

    setFromHost ("seq_size", 4);
    set ("seq_size", 7);
    set ("seq_velo", 0.25f);
    EXPECT_EQ (get ("seq_size"), 7.0f);

    // JUCE's timer later finds the tree up to date and records nothing more.
    pumpMessages (600);
    p->undo();
    EXPECT_EQ (get ("seq_size"), 15.0f);
    EXPECT_EQ (get ("seq_velo"), 0.5f);
    EXPECT_FALSE (p->getUndoManager().canUndo());

    p->redo();
    EXPECT_EQ (get ("seq_size"), 7.0f);
    EXPECT_EQ (get ("seq_velo"), 0.25f);
}

// A parameter tells of every set, the same value again included; the routing
// hears a value only when it differs from the one it heard last, and the
// first whatever it is, as JUCE's value-tree state tells its listeners.
TEST_F (Routing, ARepeatedValueIsHeardOnceAndTheFirstAlways)
{
    const struct
    {
        const char* what;
        float value;
        bool heard;
    } steps[] = {
        { "the first set, of the value it has", 0.5f, true },
        { "the same again", 0.5f, false },
        { "another value", 0.25f, true },
        { "that again", 0.25f, false },
        { "back", 0.5f, true },
    };

    ASSERT_EQ (get ("seq_shuffle"), 0.5f);

    for (const auto& step : steps)
    {
        p->getJobs().stopAll();
        seq().seqCtrl.rows[0].shuffle.value.store (-1.0f);
        setFromHostOnly ("seq_shuffle", step.value);

        EXPECT_EQ (p->getJobs().isPending (P::undoTransactionJob), step.heard) << step.what;
        EXPECT_EQ (seq().seqCtrl.rows[0].shuffle.value.load(), step.heard ? step.value : -1.0f) << step.what;
        EXPECT_EQ (get ("seq_shuffle"), step.value) << step.what;
    }
}

// Changes are routed by index to where their owner stores them: a value the
// host sets in snapshot 1 is in that row and no other, so snapshot 2 shows
// the row's own and snapshot 1 the value again. Drawn: parameters of every
// sequencer's rows and of the shared controls, and their values.
TEST_F (Routing, AHostChangeLandsInItsOwnersFieldOfTheCurrentRow)
{
    juce::Random random (4848);
    auto& parameters = p->getParameters();
    std::vector<int> rowParameters;

    for (int i = 0; i < P::numParameters; ++i)
        if (const auto owner = p->getOwnerOfParameter (i); owner >= P::seqCtrlOwner && owner <= P::euclidOwner
                                                          && i != ParameterIndex::snapshotSnap && i != ParameterIndex::seqMode)
            rowParameters.push_back (i);

    ASSERT_GT (rowParameters.size(), 1000u);
    std::set<int> ownersSeen;

    for (int n = 0; n < 150; ++n)
    {
        const int i = rowParameters[(size_t) random.nextInt ((int) rowParameters.size())];
        const auto owner = p->getOwnerOfParameter (i);
        auto* parameter = parameters[i];
        const auto& id = p->getParameterId (i);
        ownersSeen.insert (owner);

        // The sequencer whose rows the selection shows; the shared controls show with any.
        set ("seq_mode", owner == P::seqCtrlOwner ? (float) random.nextInt (6) : (float) (owner - P::acidOwner));
        set ("snapshot_snap", 1.0f);
        const float before = p->getParameterByIndex (i);

        float normalised = random.nextFloat();
        parameter->setValueNotifyingHost (normalised);
        const float value = p->getParameterByIndex (i);

        if (value == before)
            continue;

        set ("snapshot_snap", 2.0f);
        const float inSecond = p->getParameterByIndex (i);
        set ("snapshot_snap", 1.0f);
        EXPECT_EQ (p->getParameterByIndex (i), value) << id << ": the row did not keep it";

        // Performance settings are not in the rows and stay as they are.
        if (inSecond != value)
        {
            EXPECT_EQ (inSecond, before) << id << ": another row took it";
        }

        // Back as it was, for the next case.
        set (id.toRawUTF8(), before);
    }

    EXPECT_EQ (ownersSeen.size(), 7u);
}
