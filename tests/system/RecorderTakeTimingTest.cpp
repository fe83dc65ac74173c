#include "SystemTestSupport.h"

#include "engine/MainEngine.h"

#include <cmath>
#include <random>

// Where a recorder take places what the plug-in played: every event on one
// beat grid with the host, whatever the start position and block size.
using namespace systest;

namespace
{
struct TakeCase
{
    double startPpq, bpm;
    int blockSize;
};

juce::String describe (const TakeCase& c)
{
    return "start " + juce::String (c.startPpq, 4) + ", " + juce::String (c.bpm, 2) + " bpm, blocks of "
           + juce::String (c.blockSize);
}

// Plays a one-bar take from the case's start and checks it against what the
// plug-in wrote. The take's events come in the order they were played (the
// notes it closes itself at its end follow), so the two lists pair up from
// the start.
void expectTakeOnTheBeats (const TakeCase& c)
{
    constexpr double rate = 48000.0;
    auto p = makeSystem (rate, 4096);
    auto& rec = p->getMidiFx().rec;
    rec.recordLength.store (1);
    rec.armed.store (true);

    BlockRunner runner (*p);
    runner.head.ppq = c.startPpq;
    runner.head.bpm = c.bpm;
    const auto played = runner.play ((juce::int64) (6.0 * 60.0 / c.bpm * rate), c.blockSize);

    juce::MidiMessageSequence take;
    ASSERT_TRUE (p->getMainEngine().getRecorder().copyFinishedTake (take)) << describe (c);

    std::vector<const juce::MidiMessage*> events;
    for (int i = 0; i < take.getNumEvents(); ++i)
        if (! take.getEventPointer (i)->message.isMetaEvent())
            events.push_back (&take.getEventPointer (i)->message);

    // Ticks between the take's tick 0 and the host's position 0, from the last
    // event that pairs up: it lies well inside the take.
    const auto ppqOf = [&] (const Message& m) { return c.startPpq + (double) m.sample * c.bpm / 60.0 / rate; };
    size_t paired = 0;
    while (paired < events.size() && paired < played.size() && events[paired]->getRawData()[0] == played[paired].status
           && events[paired]->getRawData()[1] == played[paired].data1)
        ++paired;
    ASSERT_GE (paired, 20u) << describe (c);

    const double tolerance = 0.1;
    const double offset = 960.0 * ppqOf (played[paired - 1]) - events[paired - 1]->getTimeStamp();
    EXPECT_NEAR (offset / 960.0, std::round (offset / 960.0), tolerance / 960.0)
        << describe (c) << ": the take does not start on a beat";
    EXPECT_GE (offset / 960.0, c.startPpq - 1.0) << describe (c);
    EXPECT_LE (offset / 960.0, c.startPpq + 0.1) << describe (c);

    for (size_t i = 0; i < paired; ++i)
    {
        const double tick = events[i]->getTimeStamp();
        const double expected = 960.0 * ppqOf (played[i]) - offset;

        if (expected < 0.0)
            EXPECT_EQ (tick, 0.0) << describe (c) << ": what played before the take's beat opens it (event " << i << ")";
        else
            EXPECT_NEAR (tick, expected, tolerance) << describe (c) << ": event " << i << " (sample " << played[i].sample
                                                    << ")";
    }
}
} // namespace

TEST (RecorderTakeTiming, ExamplesOnAndOffTheBeat)
{
    // A bar's start, a take started a block past bar 6 beat 4, mid-beat,
    // and just short of a beat as a host that rounds its position gives it.
    for (const auto& c : { TakeCase { 0.0, 120.0, 1024 }, TakeCase { 23.0 + 1017.0 / 24000.0, 120.0, 1024 },
                           TakeCase { 23.5, 120.0, 1024 }, TakeCase { 22.9999, 120.0, 512 },
                           TakeCase { 22.95, 120.0, 64 } })
        expectTakeOnTheBeats (c);
}

TEST (RecorderTakeTiming, SeededStartsTemposAndBlocks)
{
    std::mt19937 random (5021);
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    const double fractions[] = { 0.0, 0.01, 0.05, 0.0999, 0.1001, 0.3, 0.5, 0.8999, 0.9001, 0.95, 0.9995 };

    for (int i = 0; i < 40; ++i)
    {
        const double whole = std::floor (unit (random) * 64.0);
        // Half the cases take a fraction near the re-alignment's edges, half any.
        const double fraction = i % 2 == 0 ? fractions[(size_t) i / 2 % std::size (fractions)] : unit (random);
        const TakeCase c { whole + fraction, 70.0 + unit (random) * 110.0, 16 + (int) (unit (random) * 2032.0) };
        expectTakeOnTheBeats (c);
    }
}
