#include "ProcessorTestSupport.h"

#include <cmath>

using namespace zqtest;

namespace
{
class ParameterState : public ::testing::Test
{
protected:
    void SetUp() override { p = makeProcessor(); }
    void TearDown() override { p.reset(); }

    int idx (const char* id) const { return indexOf (*p, id); }

    std::unique_ptr<TestProcessor> p;
};
} // namespace

TEST_F (ParameterState, EveryParameterExistsInTableOrderWithItsDefault)
{
    const auto& table = p->getParameterTable();
    const auto& params = p->getParameters();
    ASSERT_EQ (params.size(), ParameterTable::numParameters);

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        auto* param = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (param, nullptr);
        ASSERT_EQ (param->paramID, table.getId (i));
        ASSERT_EQ (p->getParameterId (i), table.getId (i));
        ASSERT_EQ (param->getName (100), table.getName (i));
        ASSERT_EQ (p->getParameterByIndex (i), table.getDefault (i)) << table.getId (i);
        ASSERT_EQ (param->isAutomatable(), table.isAutomatable (i)) << table.getId (i);
    }

    for (auto* id : { "rec_arm", "steparrow1", "steparrow2" })
        EXPECT_FALSE (p->getValueTreeState().getParameter (id)->isAutomatable()) << id;

    // Defaults reached the owners, not the blocks' own first values.
    EXPECT_EQ (p->chainerData.size.load(), 3);
    EXPECT_EQ (p->chainerData.stepIncrement.load(), 2);
}

TEST_F (ParameterState, UiStateTreesStartWithTheirFirstValues)
{
    auto& ui = p->getUiStateTree();
    EXPECT_TRUE (ui.hasType ("uistate"));
    EXPECT_EQ ((int) ui["bottompanel"], 1);

    for (auto* key : { "modsnapwndw", "midithru", "macrobutton_mode1", "macrobutton_mode4", "recpanel_fulmin" })
        EXPECT_EQ ((int) ui[key], 0) << key;

    auto& fx = p->getMidiFxTree();
    EXPECT_EQ (fx["midifx_order"].toString(), "MIDIFX:20 10 40");
    EXPECT_EQ ((double) fx["viewposfactorx"], 0.0);
    EXPECT_EQ ((int) fx["midifx_lock"], 0);
    EXPECT_EQ (fx["midifx_scalelabel"].toString(), "Scale");

    auto& velo = p->getVeloCurveTree();
    ASSERT_EQ (velo.getNumChildren(), 2);
    EXPECT_TRUE (velo.getChild (0).hasType ("point1"));
    EXPECT_EQ ((double) velo.getChild (0)["yfactor"], 1.0);
    EXPECT_EQ ((double) velo.getChild (1)["xfactor"], 1.0);
    EXPECT_TRUE ((bool) velo.getChild (1)["breakflag"]);
    EXPECT_EQ (velo["tablestr"].toString(), "");

    EXPECT_EQ (p->getScaleTree()["scale_map"].toString(), "");
    EXPECT_EQ ((int) p->getScale2Tree()["scale_type1_wkey7"], 1);
    EXPECT_EQ ((int) p->getScale2Tree()["scale_type1_bkey5"], 1);
    EXPECT_TRUE (p->getValueTreeState().state.hasType ("ZELQUINTARA2"));
    EXPECT_FALSE (p->getUndoManager().canUndo());
}

TEST_F (ParameterState, SetByIndexClampsRecordsUndoAndSkipsEqualValues)
{
    const int size = idx ("seq_size");
    auto& undo = p->getUndoManager();

    p->setParameterByIndex (size, 15.0f);
    EXPECT_FALSE (undo.canUndo());

    p->setParameterByIndex (size, 40.0f);
    EXPECT_EQ (p->getParameterByIndex (size), 15.0f);

    p->setParameterByIndex (size, 4.0f);
    EXPECT_EQ (p->getParameterByIndex (size), 4.0f);
    ASSERT_TRUE (undo.canUndo());

    p->beginUndoTransaction();
    p->setParameterByIndex (size, 7.0f);
    p->undo();
    EXPECT_EQ (p->getParameterByIndex (size), 4.0f);
    p->redo();
    EXPECT_EQ (p->getParameterByIndex (size), 7.0f);

    // Out of range indices and empty histories do nothing.
    p->setParameterByIndex (-1, 1.0f);
    p->setParameterByIndex (ParameterTable::numParameters, 1.0f);
    EXPECT_EQ (p->getParameterByIndex (-1), 0.0f);
    undo.clearUndoHistory();
    p->undo();
    p->redo();
    EXPECT_EQ (p->getParameterByIndex (size), 7.0f);
}

// A control's change reaches the tree on JUCE's timer, up to half a second
// later. A step begun (a pattern action) and undone before then still undoes
// that step alone, and the control's change stays in the step before.
TEST_F (ParameterState, UndoRightAfterAControlChangeUndoesTheLatestStep)
{
    const int size = idx ("seq_size");
    auto& undo = p->getUndoManager();
    pumpMessages (50);
    undo.clearUndoHistory();

    auto* shuffle = p->getValueTreeState().getParameter ("seq_shuffle");
    shuffle->setValueNotifyingHost (0.2f);

    p->beginUndoTransaction();
    p->setParameterByIndex (size, 7.0f);
    // The processor's own step boundary after a change, and JUCE's timer.
    p->beginUndoTransaction();
    pumpMessages (600);

    p->undo();
    EXPECT_EQ (p->getParameterByIndex (size), 15.0f) << "the pattern action was not undone first";
    EXPECT_FLOAT_EQ (shuffle->getValue(), 0.2f);

    p->undo();
    EXPECT_FLOAT_EQ (shuffle->getValue(), shuffle->getDefaultValue());
}

TEST_F (ParameterState, ResetKeepsMidiChannelAndALockedRackButNotScale2)
{
    struct Case
    {
        juce::var lock;
        bool rackKept;
    };

    for (auto c : { Case { 1, true }, Case { 0, false }, Case { juce::var(), false }, Case { "0.5", false }, Case { 0.5, false }, Case { "2x", true } })
    {
        SCOPED_TRACE (c.lock.toString());

        if (c.lock.isVoid())
            p->getMidiFxTree().removeProperty ("midifx_lock", nullptr);
        else
            p->getMidiFxTree().setProperty ("midifx_lock", c.lock, nullptr);

        for (auto* id : { "seq_midich", "fx_oct_onoff", "fx_notegate_rnglo_moddep2", "fx_scale2_root", "seq_size", "rndtrigall" })
            p->setParameterByIndex (idx (id), p->getParameterTable().getRange (idx (id)).end * 0.5f + 0.5f);

        const float rackBefore = p->getParameterByIndex (idx ("fx_oct_onoff"));
        const float channelBefore = p->getParameterByIndex (idx ("seq_midich"));
        p->resetToDefaults();

        auto isDefault = [this] (const char* id) { return p->getParameterByIndex (idx (id)) == p->getParameterTable().getDefault (idx (id)); };

        EXPECT_EQ (p->getParameterByIndex (idx ("seq_midich")), channelBefore);
        EXPECT_EQ (p->getParameterByIndex (idx ("fx_oct_onoff")), c.rackKept ? rackBefore : p->getParameterTable().getDefault (idx ("fx_oct_onoff")));
        EXPECT_EQ (isDefault ("fx_notegate_rnglo_moddep2"), ! c.rackKept);
        EXPECT_TRUE (isDefault ("fx_scale2_root"));
        EXPECT_TRUE (isDefault ("seq_size"));
        EXPECT_TRUE (isDefault ("rndtrigall"));
    }
}

// What a parameter reports as its normalised value (to a host's wrapper, to the
// state) is what its range gives its value, and the value routed by index is
// the one the state holds, whichever way the value was written: a host's
// normalised set and its message, a set that tells the host, a plain value,
// a tree write, an undo, a state load; the range's ends and steps among the
// host's values. Drawn over every parameter.
TEST_F (ParameterState, ReportedAndRoutedValuesFollowEveryWayOfWriting)
{
    auto& state = p->getValueTreeState();
    const auto& params = p->getParameters();

    const auto check = [&] (int i)
    {
        auto& param = *static_cast<juce::AudioParameterFloat*> (params[i]);
        const auto& range = param.getNormalisableRange();
        const auto& id = p->getParameterId (i);
        EXPECT_EQ (params[i]->getValue(), range.convertTo0to1 (range.snapToLegalValue (param.get()))) << id;
        EXPECT_EQ (p->getParameterByIndex (i), state.getRawParameterValue (id)->load()) << id;
    };

    for (int i = 0; i < ParameterTable::numParameters; ++i)
        check (i);

    juce::Random random (48);
    juce::MemoryBlock saved;
    p->getStateInformation (saved);

    for (int n = 0; n < 3000; ++n)
    {
        const int i = random.nextInt (ParameterTable::numParameters);
        auto& param = *params[i];
        auto& floatParam = *static_cast<juce::AudioParameterFloat*> (params[i]);
        const auto& range = floatParam.getNormalisableRange();
        const auto plain = range.start + random.nextFloat() * (range.end - range.start);

        // The ends of the range, a hair inside them, and each step's own value.
        const int steps = juce::jmax (2, param.getNumSteps());
        const float edges[] = { 0.0f, 1.0f, std::nextafter (0.0f, 1.0f), std::nextafter (1.0f, 0.0f),
                                (float) random.nextInt (steps) / (float) (steps - 1) };

        switch (random.nextInt (6))
        {
            case 0: param.setValue (random.nextFloat()); param.sendValueChangedMessageToListeners (param.getValue()); break;
            case 5: param.setValue (edges[random.nextInt (5)]); param.sendValueChangedMessageToListeners (param.getValue()); break;
            case 1: param.setValueNotifyingHost (random.nextFloat()); break;
            case 2: floatParam = plain; break;
            case 3: p->setParameterByIndex (i, plain); break;
            default: p->beginUndoTransaction(); p->setParameterByIndex (i, plain); p->undo(); break;
        }

        if (n % 500 == 499)
        {
            p->setStateInformation (saved.getData(), (int) saved.getSize());

            for (int k = 0; k < ParameterTable::numParameters; ++k)
                check (k);
        }

        if (::testing::Test::HasFailure())
            return;

        check (i);
    }

    for (int i = 0; i < ParameterTable::numParameters; ++i)
        check (i);
}

// A host's automation point: the owner hears, before any listener, exactly
// the value the state then holds, and the parameter reports what its range
// gives that value. Every parameter, a seeded population of points each.
TEST_F (ParameterState, AHostPointIsRoutedAsTheStateHoldsIt)
{
    auto& state = p->getValueTreeState();
    const auto& params = p->getParameters();
    juce::Random random (4848);

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        auto& param = *params[i];
        auto& floatParam = *static_cast<juce::AudioParameterFloat*> (params[i]);
        const auto& range = floatParam.getNormalisableRange();
        const auto& id = p->getParameterId (i);

        for (int n = 0; n < 256; ++n)
        {
            param.setValue (random.nextFloat());
            const float routed = p->getParameterByIndex (i);
            param.sendValueChangedMessageToListenersWithoutWaiting (param.getValue());

            ASSERT_EQ (routed, state.getRawParameterValue (id)->load()) << id << " at " << floatParam.get();
            ASSERT_EQ (param.getValue(), range.convertTo0to1 (range.snapToLegalValue (floatParam.get()))) << id;
        }
    }
}

// Two threads setting one parameter at once: whichever wins, the normalised
// value reported afterwards is the one the parameter's value gives.
TEST_F (ParameterState, ReportedValueFollowsTheWinnerOfTwoThreadsSettingOneParameter)
{
    for (const char* id : { "seq_size", "seq_shuffle", "snapshot_snap", "fx_oct" })
    {
        SCOPED_TRACE (id);
        auto& param = *p->getParameters()[idx (id)];
        auto& floatParam = *static_cast<juce::AudioParameterFloat*> (&param);
        const auto& range = floatParam.getNormalisableRange();

        for (int round = 0; round < 50; ++round)
        {
            std::atomic<bool> go { false };
            const auto writer = [&] (unsigned seed)
            {
                juce::Random random ((juce::int64) seed);

                while (! go.load())
                    std::this_thread::yield();

                for (int n = 0; n < 200; ++n)
                {
                    param.setValue (random.nextFloat());
                    param.sendValueChangedMessageToListenersWithoutWaiting (param.getValue());
                }
            };

            std::thread a (writer, 2u * (unsigned) round + 1u), b (writer, 2u * (unsigned) round + 2u);
            go = true;
            a.join();
            b.join();

            ASSERT_EQ (param.getValue(), range.convertTo0to1 (range.snapToLegalValue (floatParam.get())));
        }

        p->sendPendingValueChangedMessages ([] (juce::AudioProcessorParameter&) {});
    }
}
