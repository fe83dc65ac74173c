#include "EngineTestFixture.h"

#include "engine/SwingWarpTable.h"

using namespace enginetest;

namespace
{
struct TimingCase
{
    const char* name;
    int clockIndex;
    int clockType;
    double sampleRate;
    double startPpq;
    int blockSize;
    std::vector<juce::int64> boundaries; // Note On samples from the start of playback
};

// Grid step k >= 1 of a phase unit of `unit` samples starts at ceil(k * unit / 15.9985) - 1.
std::vector<juce::int64> gridSamples (double unit, int count)
{
    std::vector<juce::int64> s { 0 };
    for (int k = 1; k < count; ++k)
        s.push_back ((juce::int64) std::ceil (k * unit / 15.9985) - 1);
    return s;
}
void PrintTo (const TimingCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class ClockTiming : public ::testing::TestWithParam<TimingCase>
{
};

TEST_P (ClockTiming, StepsStartAtTheGridBoundaries)
{
    const auto& c = GetParam();
    EngineFixture f (c.sampleRate);
    f.set ("seq_clock", c.clockIndex);
    f.set ("seq_clktype", c.clockType);

    const auto last = c.boundaries.back();
    const auto events = f.run (f.steadyHost (120.0, c.startPpq), 0, last + 1, c.blockSize);
    auto starts = noteOnSamples (events);
    ASSERT_GE (starts.size(), c.boundaries.size());
    starts.resize (c.boundaries.size());
    EXPECT_EQ (starts, c.boundaries);
}

INSTANTIATE_TEST_SUITE_P (
    Table, ClockTiming,
    ::testing::Values (
        TimingCase { "Sixteenths512", 7, 0, 48000.0, 0.0, 512,
                     { 0, 6000, 12001, 18001, 24002, 30002, 36003, 42003, 48004, 54005, 60005, 66006, 72006, 78007, 84007, 90008 } },
        TimingCase { "Sixteenths256", 7, 0, 48000.0, 0.0, 256, gridSamples (96000.0, 16) },
        TimingCase { "Sixteenths8192", 7, 0, 48000.0, 0.0, 8192, gridSamples (96000.0, 16) },
        TimingCase { "Eighths", 6, 0, 48000.0, 0.0, 512, { 0, 12001, 24002, 36003 } },
        TimingCase { "Triplets", 7, 1, 48000.0, 0.0, 512, { 0, 4000, 8000, 12001, 16001 } },
        TimingCase { "Dotted", 7, 2, 48000.0, 0.0, 512, { 0, 9000, 18001, 27002, 36003 } },
        TimingCase { "At44k1", 7, 0, 44100.0, 0.0, 512, { 0, 5513, 11026, 16539, 22052 } },
        TimingCase { "SixtyFourthsIn8192Blocks", 9, 0, 48000.0, 0.0, 8192, gridSamples (24000.0, 16) },
        TimingCase { "SixtyFourthTripletsIn2048Blocks", 9, 1, 48000.0, 0.0, 2048, gridSamples (16000.0, 16) },
        TimingCase { "StartAtBeatOne", 7, 0, 48000.0, 1.0, 512, { 2, 6002 } },
        TimingCase { "StartAtTwoAndAQuarter", 7, 0, 48000.0, 2.25, 512, { 5, 6005 } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (ClockDerived, SamplesPerTickTruncatesToTwoDecimals)
{
    for (auto [sr, expected] : { std::pair { 48000.0, 49.99 }, std::pair { 44100.0, 45.93 } })
    {
        EngineFixture f (sr);
        f.run (f.steadyHost(), 0, 512, 512);
        EXPECT_DOUBLE_EQ (f.engine->getClock().samplesPerBeat, sr / 2.0);
        EXPECT_NEAR (f.engine->getClock().samplesPerTick, expected, 1e-9);
    }
}

TEST (ClockDerived, StepOneOfBarTwoFollowsTheFirstBar)
{
    EngineFixture f;
    const auto starts = noteOnSamples (f.run (f.steadyHost(), 0, 102001, 512));
    ASSERT_EQ (starts.size(), 18u);
    EXPECT_NEAR ((double) starts[16], 95999.0, 1.0);
    EXPECT_EQ (starts[17], 102000);
}

// Swing: the step after each even step comes late (shuffle above 0.5) or early
// (below), by the knee the warp table is built with.
TEST (Swing, WarpsOddStepsByTheKnee)
{
    struct Case { double shuffle; double knee; };
    for (const auto c : { Case { 1.0, 1.455 }, Case { 0.0, 0.645 }, Case { 0.5, 1.0 } })
    {
        EngineFixture f;
        f.set ("seq_shuffle", c.shuffle);
        EXPECT_NEAR (f.engine->kneeFor (c.shuffle), c.knee, 1e-9);

        // Expected boundaries: the first sample whose warped phase reaches step k.
        SwingWarpTable table;
        table.setKnee (c.knee);
        std::vector<juce::int64> expected;
        int k = 0;
        for (juce::int64 i = 0; i < 24100 && expected.size() < 5; ++i)
        {
            const double warped = table.warp ((double) (i + 1) / 96000.0);
            if (warped * 15.9985 >= k)
            {
                expected.push_back (i);
                ++k;
            }
        }

        auto starts = noteOnSamples (f.run (f.steadyHost(), 0, 24100, 512));
        starts.resize (juce::jmin (starts.size(), expected.size()));
        ASSERT_EQ (starts.size(), expected.size()) << c.shuffle;
        for (size_t i = 0; i < starts.size(); ++i)
            EXPECT_NEAR ((double) starts[i], (double) expected[i], 1.0) << "shuffle " << c.shuffle << " step " << i;
    }
}

TEST (Swing, TableKeepsEndsAndBendsThePair)
{
    SwingWarpTable t;
    t.setKnee (1.0);
    for (double x : { 0.0, 0.1, 0.37, 1.0 })
        EXPECT_NEAR (t.warp (x), x, 1e-12);

    t.setKnee (1.8);
    EXPECT_NEAR (t.warp (0.05625), 0.03125, 2e-3);
    EXPECT_DOUBLE_EQ (t.warp (-0.5), 0.0);
    EXPECT_NEAR (t.warp (1.0), 1.0, 1e-12);
}

// The first sample of a sub-block on a step is what walking its samples one
// by one finds, over drawn phases (negative, across a cycle's end, at a
// boundary), rates from the slowest clock to the fastest at the lowest rate,
// lengths up to a long block (and two steps: the engine's sub-blocks hold
// a quarter of one), with and without a swing, and steps
// on, before and after the last sample's.
TEST (ClockDerived, FirstSampleOnAStepIsWhatTheWalkFinds)
{
    auto walked = [] (double before, double rate, int n, int step, const SwingWarpTable* swing)
    {
        double unwrapped = before;
        for (int i = 0; i < n; ++i)
        {
            unwrapped += rate;
            double p = ClockState::wrapped (unwrapped);
            if (swing != nullptr)
                p = swing->warp (p);
            if (p >= 0.0 && ClockState::gridStep (p) == step)
                return i;
        }
        return -1;
    };

    juce::Random random (20261225);
    SwingWarpTable swing;
    int found = 0;
    for (int c = 0; c < 20000; ++c)
    {
        // Samples per step from 100 to 200,000: a fast clock at 22 kHz to the slowest at 192 kHz.
        const double rate = 1.0 / (16.0 * std::exp (std::log (100.0) + random.nextDouble() * std::log (2000.0)));
        const int twoSteps = (int) (1.0 / (8.0 * rate));
        const int n = 1 + random.nextInt (juce::jmin (random.nextBool() ? 64 : 4096, twoSteps));
        const double boundary = random.nextInt (17) / ClockState::boundaryScale;
        double before;
        switch (random.nextInt (4))
        {
            case 0:  before = boundary - random.nextDouble() * n * rate; break; // a boundary inside
            case 1:  before = random.nextDouble() * 3.0 - 1.0; break;
            case 2:  before = -random.nextDouble() * n * rate; break;            // reaching 0
            default: before = std::floor (random.nextDouble() * 8.0) + 1.0 - random.nextDouble() * n * rate; break;
        }
        const bool swung = random.nextBool();
        if (swung)
            swing.setKnee (0.3 + random.nextDouble() * 1.4);
        const auto* s = swung ? &swing : nullptr;
        const int last = ClockState::stepAfter (before, rate, n, s);
        const int step = juce::jlimit (0, 15, last + random.nextInt (3) - 1);

        const int expected = walked (before, rate, n, step, s);
        ASSERT_EQ (ClockState::firstSampleOnStep (before, rate, n, step, s), expected)
            << "case " << c << ": before " << before << " rate " << rate << " n " << n << " step " << step
            << " swing " << (swung ? swing.knee : 0.0);
        found += expected > 0 ? 1 : 0;
    }
    EXPECT_GT (found, 2000) << "the drawn cases find steps inside their sub-blocks";
}
