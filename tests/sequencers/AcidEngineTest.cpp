/*
 * Steps the Acid sequencer engine by hand and compares the positions and notes it gives with
 * worked values. A test builds a rig, sets parameters of row 0 by their IDs, then takes one step
 * or many; a step is one call of processStep that publishes a position and leaves an event.
 * Settings reach the engine through the pattern and control blocks, modulation through a sample
 * buffer that the test fills. The last test needs no rig and checks the modulation arithmetic
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/SeqCtrlSnapshotData.h"
#include "sequencers/AcidEngine.h"
#include "sequencers/AcidSeqData.h"

#include <set>

namespace
{
// The Acid engine driven step by step, with a twelve-channel modulation block
// the test fills.
struct AcidRig
{
    AcidSeqData data;
    SeqCtrlSnapshotData ctrl;
    // Built on a pointer to data, so data has to be declared before it.
    ZelQuin2_AcidEngine engine { &data };
    juce::AudioBuffer<float> modStorage { 12, 64 };
    std::vector<SeqStepEvent> events;
    // -99 is no step number, so a test can tell "nothing published" from the -1 that the engine
    // itself can publish.
    std::atomic<int> position { -99 };
    int stepCounter = 0;

    AcidRig()
    {
        data.initParameterIds();
        ctrl.initParameterIds();
        engine.setSeed (42);
        engine.prepare ({ 48000.0, 64, 2 });
        modStorage.clear();
        // The block refers to the samples of modStorage without copying them, so values a test
        // writes later still reach the engine.
        engine.setModulationBlock (juce::dsp::AudioBlock<float> (modStorage));
        events.reserve (16);
    }

    void set (const juce::String& id, double v)
    {
        // ctrl is asked only when data refuses the ID; an ID that both refuse fails here. The
        // assertion leaves this method alone, so the calling test runs on.
        ASSERT_TRUE (data.handleParameterChange (id, v, 0) || ctrl.handleParameterChange (id, v, 0)) << id;
    }

    // One step boundary; returns the published step and leaves the event in `events`.
    int step()
    {
        events.clear();
        // With tick raised the call takes a step; with it down, as in NoStepLeavesOneEmptyEvent,
        // it takes none. The reset period is read again at each call, so a change of seq_reset
        // counts from the next step.
        bool tick = true, sub = false;
        int offset = 0;
        engine.processStep (events, tick, sub, 0, 49.99, 0, position, 120.0, offset, stepCounter,
                            (int) ctrl.rows[0].resetPeriod.value.load(), 0, &ctrl.rows[0], 64);
        ++stepCounter;
        return position.load();
    }

    std::vector<int> steps (int count)
    {
        std::vector<int> s;
        for (int i = 0; i < count; ++i)
            s.push_back (step());
        return s;
    }
};

struct OrderCase
{
    const char* name;
    // start counts from 0 and size is one less than the number of steps played: start 14 with size
    // 3 gives 14, 15, 0, 1, wrapping after 15. With reset 0 the pass is not cut short; with 4 it
    // starts over after four steps.
    int direction, start, size, reset;
    std::vector<int> expected;
};
// GoogleTest picks this up to show the name of a failing case instead of the bytes of the struct.
void PrintTo (const OrderCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class AcidOrder : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P (AcidOrder, PlaysTheWindowInItsDirection)
{
    const auto& c = GetParam();
    AcidRig rig;
    rig.set ("seq_dir", c.direction);
    rig.set ("seq_strt", c.start);
    rig.set ("seq_size", c.size);
    rig.set ("seq_reset", c.reset);
    EXPECT_EQ (rig.steps ((int) c.expected.size()), c.expected);
}

INSTANTIATE_TEST_SUITE_P (
    Table, AcidOrder,
    ::testing::Values (OrderCase { "ForwardWrapping", 0, 14, 3, 0, { 14, 15, 0, 1, 14, 15 } },
                       OrderCase { "Backward", 1, 4, 3, 0, { 7, 6, 5, 4, 7, 6 } },
                       OrderCase { "PingPongTwo", 2, 5, 1, 0, { 5, 6, 5, 6, 5, 6 } },
                       OrderCase { "PingPongRepeatedEnds", 3, 5, 1, 0, { 5, 6, 6, 5, 5, 6, 6, 5 } },
                       OrderCase { "PingPongFour", 2, 0, 3, 0, { 0, 1, 2, 3, 2, 1, 0, 1, 2, 3 } },
                       OrderCase { "SingleStep", 0, 9, 0, 0, { 9, 9, 9 } },
                       OrderCase { "ResetEveryFour", 0, 0, 15, 4, { 0, 1, 2, 3, 0, 1, 2, 3, 0 } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (AcidEngine, StartChangeMidPassKeepsTheOffsetsLeft)
{
    AcidRig rig;
    rig.steps (5);
    rig.set ("seq_strt", 4);
    // Steps 0 to 4 have played, so offset 5 is next; counted from the new start it gives 4 + 5 =
    // 9.
    EXPECT_EQ (rig.step(), 9);
}

TEST (AcidEngine, RandomDirectionsStayInTheWindow)
{
    AcidRig rig;
    rig.set ("seq_dir", 4);
    rig.set ("seq_strt", 13);
    rig.set ("seq_size", 4); // 13, 14, 15, 0, 1
    // isInWindow takes the number of steps, hence 5 where seq_size is 4.
    for (int s : rig.steps (200))
        EXPECT_TRUE (ZelQuin2_AcidEngine::isInWindow (s, 13, 5)) << s;

    AcidRig shuffled;
    shuffled.set ("seq_dir", 5);
    shuffled.set ("seq_strt", 13);
    shuffled.set ("seq_size", 4);
    EXPECT_EQ (shuffled.step(), -1) << "the first shuffled step fills the list";
    EXPECT_TRUE (shuffled.events.front().note < 0);
    for (int cycle = 0; cycle < 10; ++cycle)
    {
        // The silent first step is already taken, so each group of five is one whole cycle. Five
        // plays that give five different numbers leave no room for a repeat.
        const auto s = shuffled.steps (5);
        EXPECT_EQ (std::set<int> (s.begin(), s.end()), (std::set<int> { 13, 14, 15, 0, 1 })) << "cycle " << cycle;
    }
}

TEST (AcidEngine, SeededEnginesRepeatTheirChoices)
{
    AcidRig a, b;
    // Both rigs seed their engine with 42, so random direction and a probability of one half must
    // lead to the same positions.
    for (auto* r : { &a, &b })
    {
        r->set ("seq_dir", 4);
        r->set ("seq_prob1", 0.5);
    }
    EXPECT_EQ (a.steps (64), b.steps (64));
}

TEST (AcidEngine, ProbabilityAndOnSwitchSilenceButStillShowTheStep)
{
    AcidRig rig;
    // IDs count steps from 1 and positions from 0: seq_on2 silences position 1 and seq_prob3
    // position 2.
    rig.set ("seq_on2", 0);
    rig.set ("seq_prob3", 0);
    rig.steps (1);
    EXPECT_EQ (rig.events.front().note, 48);
    EXPECT_EQ (rig.step(), 1);
    EXPECT_LT (rig.events.front().note, 0);
    EXPECT_EQ (rig.step(), 2);
    EXPECT_LT (rig.events.front().note, 0);

    // Probability 1 plays without drawing: the generator stays where it was.
    AcidRig a, b;
    // The next number of an engine that played eight steps equals that of an unused one only if no
    // step drew from the generator.
    a.steps (8);
    EXPECT_EQ (a.engine.random.nextInt(), b.engine.random.nextInt());
}

TEST (AcidEngine, ModulatedProbabilityRounds)
{
    struct Case { double probability; float channelValue; double depth; bool plays; };
    // With a routing on the switch the sum is rounded, not drawn: 0.7 + 0 plays, 1.0 - 0.9 = 0.1
    // stays silent, 0.0 + 0.9 plays. Twenty rounds would expose a random choice at 0.7.
    for (const auto c : { Case { 0.7, 0.0f, 0.5, true }, Case { 1.0, 1.0f, -0.9, false }, Case { 0.0, 1.0f, 0.9, true } })
    {
        AcidRig rig;
        rig.set ("seq_prob1", c.probability);
        rig.set ("seq_on1_modsrc1", 1);
        rig.set ("seq_on1_moddep1", c.depth);
        juce::FloatVectorOperations::fill (rig.modStorage.getWritePointer (0), c.channelValue, 64);
        for (int i = 0; i < 20; ++i)
        {
            rig.set ("seq_strt", 0);
            rig.engine.reset();
            rig.step();
            EXPECT_EQ (rig.events.front().note >= 0, c.plays) << c.probability << " " << c.depth;
        }
    }
}

TEST (AcidEngine, PitchModulationReadsTheStepSample)
{
    AcidRig rig;
    rig.set ("seq_pitch1_modsrc1", 5);
    rig.set ("seq_pitch1_moddep1", 1.0);
    // Sources count from 1, with 0 for none, so source 5 reads channel 4.
    juce::FloatVectorOperations::fill (rig.modStorage.getWritePointer (4), 0.5f, 64);
    rig.step();
    EXPECT_EQ (rig.events.front().note, 48 + 6); // round (0 + 12 x 0.5)
}

TEST (AcidEngine, NoStepLeavesOneEmptyEvent)
{
    AcidRig rig;
    std::vector<SeqStepEvent> events;
    bool tick = false, sub = false;
    int offset = 0;
    rig.engine.processStep (events, tick, sub, 0, 49.99, 0, rig.position, 120.0, offset, 0, 0, 0, &rig.ctrl.rows[0], 64);
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].id, -1);
    EXPECT_EQ (events[0].sampleOffset, -1);
    EXPECT_EQ (events[0].note, -1);
    EXPECT_EQ (events[0].lengthSamples, 0);
    EXPECT_FALSE (tick);
    EXPECT_EQ (rig.position.load(), -99) << "nothing published without a step";
}

TEST (ModulationRead, ShapesDepthAndClamps)
{
    juce::AudioBuffer<float> storage (12, 4);
    storage.clear();
    juce::dsp::AudioBlock<float> block (storage);
    // Held for the whole test, because curve refers into these tables.
    juce::SharedResourcePointer<EngineCurveTables> tables;
    const auto& curve = tables->curve (0);
    auto* ch = storage.getWritePointer (2);
    ch[0] = 0.2f;
    ch[1] = 0.8f;

    EXPECT_EQ (ZelSeqEngBase::modulationAmount (block, curve, 4, 0, 1.0f, 0, 1.0f, 0), 0.0);
    // Source 3 is channel 2. Index -1 is expected to give the 0.8 stored at sample 1, not the 0.2
    // at sample 0.
    EXPECT_NEAR (ZelSeqEngBase::modulationAmount (block, curve, 4, 3, 1.0f, 0, 0.0f, -1), 0.8, 1e-6);
    // The curve shapes the depth, not the signal: 0.5 becomes about 0.406, which then scales the
    // 0.8.
    EXPECT_NEAR (ZelSeqEngBase::modulationAmount (block, curve, 4, 3, 0.5f, 0, 0.0f, 1), 0.406 * 0.8, 2e-3);
    storage.getWritePointer (0)[0] = 1.0f;
    // Results stay just inside -1 and 1. Below, two slots at full depth add up to 2 and come out
    // as 0.999999.
    EXPECT_DOUBLE_EQ (ZelSeqEngBase::modulationAmount (block, curve, 4, 1, -1.0f, 0, 0.0f, 0), -0.999999);
    EXPECT_DOUBLE_EQ (ZelSeqEngBase::modulationAmount (block, curve, 4, 1, 1.0f, 1, 1.0f, 0), 0.999999);
    EXPECT_EQ (ZelSeqEngBase::modulationAmount (block, curve, 4, 13, 1.0f, -3, 1.0f, 0), 0.0) << "no channel past the block";
}
