#include "EngineTestFixture.h"

using namespace enginetest;

namespace
{
struct ExpectedNote
{
    juce::int64 on;
    int note;
    int velocity;       // -1: no Note On at this sample
    juce::int64 off;    // -1: not checked
};

struct NoteCase
{
    const char* name;
    std::vector<std::pair<const char*, double>> settings;
    std::vector<ExpectedNote> notes;
    int status = 0x90;
};

// The first Note On at exactly `sample`, if any.
const Event* noteOnAt (const std::vector<Event>& events, juce::int64 sample)
{
    for (const auto& e : events)
        if (e.isNoteOn() && e.sample == sample)
            return &e;
    return nullptr;
}
void PrintTo (const NoteCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class NoteTable : public ::testing::TestWithParam<NoteCase>
{
};

TEST_P (NoteTable, StepsSoundAsSet)
{
    const auto& c = GetParam();
    EngineFixture f;
    for (const auto& [id, v] : c.settings)
        f.set (id, v);

    const auto events = f.run (f.steadyHost(), 0, 30000, 512);
    for (const auto& n : c.notes)
    {
        const auto* on = noteOnAt (events, n.on);
        if (n.velocity < 0)
        {
            EXPECT_EQ (on, nullptr) << "unexpected Note On at " << n.on;
            continue;
        }
        ASSERT_NE (on, nullptr) << "no Note On at " << n.on;
        EXPECT_EQ (on->status, c.status);
        EXPECT_EQ (on->data1, n.note) << "at " << n.on;
        EXPECT_EQ (on->data2, n.velocity) << "at " << n.on;
        if (n.off >= 0)
        {
            EXPECT_EQ (noteOffAfter (events, n.note, n.on + 1), n.off) << "Note Off of the note at " << n.on;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (
    Table, NoteTable,
    ::testing::Values (
        NoteCase { "Defaults", {}, { { 0, 48, 64, 2993 }, { 6000, 48, 64, 8993 }, { 12001, 48, 64, 14994 } } },
        NoteCase { "EighthLength", { { "seq_clock", 6 } }, { { 0, 48, 64, 5992 } } },
        NoteCase { "TripletLength", { { "seq_clktype", 1 } }, { { 0, 48, 64, 1993 } } },
        NoteCase { "DottedLength", { { "seq_clktype", 2 } }, { { 0, 48, 64, 4493 } } },
        NoteCase { "Accent", { { "seq_acc1", 1 } }, { { 0, 48, 95, -1 }, { 6000, 48, 64, -1 } } },
        NoteCase { "AccentWithoutVelocity", { { "seq_velo", 0 }, { "seq_acc", 0.6 }, { "seq_acc1", 1 } },
                   { { 0, 48, 76, -1 }, { 6000, 48, -1, -1 } } },
        NoteCase { "FullGate", { { "seq_gate", 1 } }, { { 0, 48, 64, 5932 } } },
        NoteCase { "HighestNote", { { "seq_pitch1", 12 }, { "seq_oct1", 2 }, { "seq_pshift", 24 } }, { { 0, 108, 64, -1 } } },
        NoteCase { "LowestNote", { { "seq_oct1", -2 }, { "seq_pshift", -24 } }, { { 0, 0, 64, -1 } } },
        NoteCase { "Channel10", { { "seq_midich", 9 } }, { { 0, 48, 64, 2993 } }, 0x99 },
        NoteCase { "StepOff", { { "seq_on3", 0 } }, { { 6000, 48, 64, -1 }, { 12001, 48, -1, -1 }, { 18001, 48, 64, -1 } } },
        NoteCase { "ProbabilityZero", { { "seq_prob3", 0 } }, { { 12001, 48, -1, -1 }, { 18001, 48, 64, -1 } } },
        // A slide into another pitch overlaps it; the sliding note is not
        // lengthened by blocks in which no step fires.
        NoteCase { "SlideIntoOtherPitch", { { "seq_sld1", 1 }, { "seq_pitch2", 3 } }, { { 0, 48, 64, 7492 }, { 6000, 51, 64, 8993 } } },
        // A tie carries the first note on for the second step's length, counted
        // from the second step.
        NoteCase { "SlideIntoSamePitchTies", { { "seq_sld1", 1 } }, { { 0, 48, 64, 8993 }, { 6000, 48, -1, -1 } } },
        // A rest after a slide lengthens the sliding note by one sixteenth, once.
        NoteCase { "RestAfterSlide", { { "seq_sld1", 1 }, { "seq_on2", 0 }, { "seq_pitch3", 5 } },
                   { { 0, 48, 64, 7492 + 5998 }, { 12001, 53, 64, 14994 } } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (Notes, ChannelTenSilencesWithItsOwnStatus)
{
    EngineFixture f;
    f.set ("seq_midich", 9);
    auto events = f.run (f.steadyHost(), 0, 6144, 512);
    const auto stopped = f.run (stoppedHost(), 6144, 4096, 512);
    juce::int64 at = -1;
    ASSERT_EQ (countSilenceBursts (stopped, &at), 1);
    for (const auto& e : stopped)
        EXPECT_EQ (e.status, 0x89);
}

TEST (Notes, StepAfterCutEndsPreviousNoteBeforeTheNewOneAtTheSameSample)
{
    // With a long gate and swing early, a step starts while the previous note
    // still sounds: its Note Off must precede the new Note On.
    EngineFixture f;
    f.set ("seq_gate", 1.0);
    f.set ("seq_shuffle", 0.0);
    const auto events = f.run (f.steadyHost(), 0, 48000, 1);
    int open = 0;
    for (const auto& e : events)
    {
        if (e.isNoteOn())
            EXPECT_EQ (open++, 0) << "Note On at " << e.sample << " while another note sounds";
        else if (e.isNoteOff())
            open = 0;
    }
}
