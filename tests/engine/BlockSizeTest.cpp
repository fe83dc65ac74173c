#include "EngineTestFixture.h"

using namespace enginetest;

namespace
{
struct Session
{
    const char* name;
    std::vector<std::pair<const char*, double>> settings;
    double bpm;
    double loopStart = 0.0, loopEnd = 0.0; // no loop when equal
    double startPpq = 0.0;
    bool stopAndRestart = false; // play a bar, stop, start again from startPpq
    // After a bar the host, still playing, jumps to jumpTo (when not negative)
    // or changes its tempo to bpmAfter (when above 0).
    double jumpTo = -1.0, bpmAfter = 0.0;
};

constexpr juce::int64 bar = 96000, stopLength = 8192, tailLength = 16384;

// A host that starts playing at startPpq at the render sample `from`, wrapping
// its position between blocks when it loops.
HostFn hostFrom (const EngineFixture& f, const Session& s, juce::int64 from)
{
    const double spb = f.samplesPerBeat (s.bpm);
    return [=] (juce::int64 start)
    {
        double ppq = s.startPpq + (double) (start - from) / spb;
        const bool loops = s.loopEnd > s.loopStart;
        if (loops && ppq >= s.loopEnd)
            ppq = s.loopStart + std::fmod (ppq - s.loopStart, s.loopEnd - s.loopStart);
        auto p = playingAt (ppq, s.bpm);
        if (loops)
        {
            p.setIsLooping (true);
            p.setLoopPoints (juce::AudioPlayHead::LoopPoints { s.loopStart, s.loopEnd });
        }
        return juce::Optional<juce::AudioPlayHead::PositionInfo> (p);
    };
}

std::vector<Event> render (const Session& s, int blockSize)
{
    EngineFixture f;
    for (const auto& [id, v] : s.settings)
        f.set (id, v);
    for (int n = 1; n <= 13; ++n)
        f.set ("seq_pitch" + juce::String (n), n - 1);

    auto append = [] (std::vector<Event>& to, const std::vector<Event>& more) { to.insert (to.end(), more.begin(), more.end()); };
    std::vector<Event> events;
    juce::int64 at = 0;
    if (s.stopAndRestart)
    {
        append (events, f.run (hostFrom (f, s, 0), 0, bar, blockSize));
        append (events, f.run (stoppedHost(), bar, stopLength, blockSize));
        at = bar + stopLength;
    }
    else if (s.jumpTo >= 0.0 || s.bpmAfter > 0.0)
    {
        append (events, f.run (hostFrom (f, s, 0), 0, bar, blockSize));
        auto after = s;
        after.startPpq = s.jumpTo >= 0.0 ? s.jumpTo : s.startPpq + (double) bar / f.samplesPerBeat (s.bpm);
        after.bpm = s.bpmAfter > 0.0 ? s.bpmAfter : s.bpm;
        append (events, f.run (hostFrom (f, after, bar), bar, bar, blockSize));
        at = 2 * bar;
    }
    if (at < 2 * bar)
        append (events, f.run (hostFrom (f, s, at), at, 2 * bar - at, blockSize));
    append (events, f.run (stoppedHost(), 2 * bar, tailLength, blockSize));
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

// Every session plays the same steps at every host block size, from one
// sample up; starts and ends agree within one sample (the phase reaches a
// bar's end one sample early or late depending on rounding).
TEST_P (BlockSizeIndependence, SameStepsAtEveryBlockSize)
{
    const auto& s = GetParam();
    const auto reference = render (s, 1);
    const auto refOns = notesOnly (reference, true);
    ASSERT_GT (refOns.size(), 10u);
    expectNoHangingNotes (reference);

    const int bursts = s.stopAndRestart ? 2 : 1;
    juce::int64 refBurst = -1;
    ASSERT_EQ (countSilenceBursts (reference, &refBurst), bursts);

    for (int blockSize : { 32, 64, 441, 512, 2048, 8192 })
    {
        const auto events = render (s, blockSize);
        expectNoHangingNotes (events);
        juce::int64 burst = -1;
        EXPECT_EQ (countSilenceBursts (events, &burst), bursts);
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
        for (size_t i = 0, j = 0; i < refOffs.size() && refOffs[i].sample < 2 * bar && j < offs.size(); ++i, ++j)
            EXPECT_NEAR ((double) offs[j].sample, (double) refOffs[i].sample, 1.0) << "block size " << blockSize << ", Note Off " << i;
    }
}

INSTANTIATE_TEST_SUITE_P (
    Sessions, BlockSizeIndependence,
    ::testing::Values (Session { "Defaults", {}, 120.0, false },
                       Session { "SixtyFourthsSwung", { { "seq_clock", 9 }, { "seq_shuffle", 0.8 } }, 120.0, false },
                       // Notes longer than their swung step, cut ahead of the next.
                       Session { "SwungFullGates", { { "seq_shuffle", 0.85 }, { "seq_gate", 1.0 } }, 120.0, false },
                       Session { "SwungEarlyFullGates", { { "seq_shuffle", 0.15 }, { "seq_gate", 1.0 }, { "seq_clock", 8 } },
                                 97.0, false },
                       // A slide overlaps a note only when it outlasts it, counted from where
                       // that note starts; a slide that ends just before a rest is not
                       // lengthened by it.
                       Session { "SlideOverRestsIntoAShortNote",
                                 { { "seq_sld1", 1 }, { "seq_on2", 0 }, { "seq_on3", 0 }, { "seq_gate", 0.3 } }, 120.0, false },
                       Session { "SlideEndingBeforeALateRest",
                                 { { "seq_shuffle", 0.03 }, { "seq_sld2", 1 }, { "seq_on3", 0 } }, 120.0, false },
                       Session { "ThirtySecondTripletsFast", { { "seq_clock", 8 }, { "seq_clktype", 1 } }, 174.0, false },
                       Session { "RandomDirectionWindow", { { "seq_dir", 4 }, { "seq_strt", 3 }, { "seq_size", 6 } }, 120.0, false },
                       Session { "PingPongSlides", { { "seq_dir", 3 }, { "seq_sld2", 1 }, { "seq_sld5", 1 }, { "seq_gate", 0.9 } }, 133.0, false },
                       Session { "LoopOfThreeBeats", { { "seq_clock", 8 } }, 120.0, 0.0, 3.0 },
                       // A start on a beat lies a few samples before that beat's step.
                       Session { "StartOnBeatOneWithRestart", {}, 120.0, 0.0, 0.0, 1.0, true },
                       Session { "StartMidStepWithRestart", {}, 120.0, 0.0, 0.0, 2.3, true },
                       Session { "StartThousandSamplesBeforeAStepSwung", { { "seq_shuffle", 0.8 } }, 120.0, 0.0, 0.0,
                                 1.0 - 1000.0 / 24000.0, true },
                       Session { "HostSyncFromBeatOne", { { "seq_clkstrthostsync", 1 } }, 120.0, 0.0, 0.0, 1.0, true },
                       Session { "LoopTwoToSixFromBeatOne", {}, 120.0, 2.0, 6.0, 1.0, true },
                       // A jump a few samples before a beat's step, one into the middle
                       // of a step, and one back; a faster tempo under long notes.
                       Session { "JumpToABeat", {}, 120.0, 0.0, 0.0, 0.0, false, 5.0 },
                       Session { "JumpMidStepSwung", { { "seq_shuffle", 0.7 }, { "seq_gate", 0.9 } }, 120.0, 0.0, 0.0,
                                 0.0, false, 9.37 },
                       Session { "JumpBackToTheStart", { { "seq_clock", 8 } }, 133.0, 0.0, 0.0, 0.3, false, 0.0 },
                       Session { "FasterTempoUnderFullGates", { { "seq_gate", 1.0 } }, 90.0, 0.0, 0.0, 0.0, false, -1.0,
                                 171.0 },
                       // A pre-roll starts on the sample that reaches position 0.
                       Session { "PreRollWithRestart", { { "seq_gate", 0.9 } }, 120.0, 0.0, 0.0, -0.77, true }),
    [] (const auto& info) { return std::string (info.param.name); });
