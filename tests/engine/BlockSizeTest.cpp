#include "EngineTestFixture.h"

using namespace enginetest;

namespace
{
struct Session
{
    const char* name;
    std::vector<std::pair<const char*, double>> settings;
    double bpm;
    bool loop;
};

std::vector<Event> render (const Session& s, int blockSize)
{
    EngineFixture f;
    for (const auto& [id, v] : s.settings)
        f.set (id, v);
    for (int n = 1; n <= 13; ++n)
        f.set ("seq_pitch" + juce::String (n), n - 1);

    const juce::int64 length = 2 * 96000;
    auto host = s.loop ? f.loopingHost (0.0, 3.0, s.bpm) : f.steadyHost (s.bpm);
    auto events = f.run (host, 0, length, blockSize);
    const auto tail = f.run (stoppedHost(),
                             length, 16384, blockSize);
    events.insert (events.end(), tail.begin(), tail.end());
    return events;
}

std::vector<Event> notesOnly (const std::vector<Event>& events, bool on)
{
    std::vector<Event> s;
    for (const auto& e : events)
        if (on ? e.isNoteOn() : e.isNoteOff())
            s.push_back (e);
    return s;
}
void PrintTo (const Session& c, std::ostream* os) { *os << c.name; }
} // namespace

class BlockSizeIndependence : public ::testing::TestWithParam<Session>
{
};

// Every session plays the same steps at every host block size; starts and
// ends agree within one sample (the phase reaches a bar's end one sample early
// or late depending on rounding).
TEST_P (BlockSizeIndependence, SameStepsAtEveryBlockSize)
{
    const auto& s = GetParam();
    const auto reference = render (s, 1);
    const auto refOns = notesOnly (reference, true);
    ASSERT_GT (refOns.size(), 10u);
    expectNoHangingNotes (reference);

    juce::int64 refBurst = -1;
    ASSERT_EQ (countSilenceBursts (reference, &refBurst), 1);

    for (int blockSize : { 32, 64, 441, 512, 2048, 8192 })
    {
        const auto events = render (s, blockSize);
        expectNoHangingNotes (events);
        juce::int64 burst = -1;
        EXPECT_EQ (countSilenceBursts (events, &burst), 1);
        EXPECT_EQ (burst, refBurst) << "the stop silences the channel at the same sample, block size " << blockSize;
        const auto ons = notesOnly (events, true);
        ASSERT_EQ (ons.size(), refOns.size()) << "block size " << blockSize;
        for (size_t i = 0; i < ons.size(); ++i)
        {
            EXPECT_EQ (ons[i].data1, refOns[i].data1) << "block size " << blockSize << ", note " << i;
            EXPECT_EQ (ons[i].data2, refOns[i].data2) << "block size " << blockSize << ", note " << i;
            EXPECT_NEAR ((double) ons[i].sample, (double) refOns[i].sample, 1.0) << "block size " << blockSize << ", note " << i;
        }

        // Ends of notes that finish while the transport runs.
        const auto refOffs = notesOnly (reference, false);
        const auto offs = notesOnly (events, false);
        for (size_t i = 0, j = 0; i < refOffs.size() && refOffs[i].sample < 2 * 96000 && j < offs.size(); ++i, ++j)
            EXPECT_NEAR ((double) offs[j].sample, (double) refOffs[i].sample, 1.0) << "block size " << blockSize << ", Note Off " << i;
    }
}

INSTANTIATE_TEST_SUITE_P (
    Sessions, BlockSizeIndependence,
    ::testing::Values (Session { "Defaults", {}, 120.0, false },
                       Session { "SixtyFourthsSwung", { { "seq_clock", 9 }, { "seq_shuffle", 0.8 } }, 120.0, false },
                       Session { "ThirtySecondTripletsFast", { { "seq_clock", 8 }, { "seq_clktype", 1 } }, 174.0, false },
                       Session { "RandomDirectionWindow", { { "seq_dir", 4 }, { "seq_strt", 3 }, { "seq_size", 6 } }, 120.0, false },
                       Session { "PingPongSlides", { { "seq_dir", 3 }, { "seq_sld2", 1 }, { "seq_sld5", 1 }, { "seq_gate", 0.9 } }, 133.0, false },
                       Session { "LoopOfThreeBeats", { { "seq_clock", 8 } }, 120.0, true }),
    [] (const auto& info) { return std::string (info.param.name); });
