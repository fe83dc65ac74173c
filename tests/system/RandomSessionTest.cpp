#include "RandomSessionPlayer.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <iostream>

// Seeded random sessions through the whole plug-in: every session must keep
// strict note balance, and a fixed session must play the same notes at every
// host block size. Run them with
//   build/tests/zq_tests --gtest_filter='RandomSessions.*'
// and these settings:
//   ZQ_RANDOM_SESSION_SEED   first seed (session k plays seed + k)
//   ZQ_RANDOM_SESSIONS       how many sessions (40)
//   ZQ_RANDOM_SESSION_FILE   replay the session written in this file instead
//   ZQ_RANDOM_SESSION_SHRINK how many faults to shrink (5)
//   ZQ_RANDOM_SESSION_DUMP   print every note each session plays (1), and at
//                            this block size too (a number above 1)
// A failing session is shrunk and printed in the text form that file takes.
using namespace randomsession;

namespace
{
juce::int64 fromEnvironment (const char* name, juce::int64 fallback)
{
    const char* text = std::getenv (name);
    return text != nullptr && *text != 0 ? juce::String (text).getLargeIntValue() : fallback;
}

std::vector<std::pair<juce::String, Session>> sessionsToPlay()
{
    std::vector<std::pair<juce::String, Session>> list;
    if (const char* file = std::getenv ("ZQ_RANDOM_SESSION_FILE"))
    {
        const auto text = juce::File (juce::String (file)).loadFileAsString();
        if (auto s = Session::parse (text))
            list.push_back ({ "the session in " + juce::String (file), *s });
        else
            ADD_FAILURE() << "no session in " << file;
        return list;
    }

    const auto first = fromEnvironment ("ZQ_RANDOM_SESSION_SEED", 20260101);
    const auto count = fromEnvironment ("ZQ_RANDOM_SESSIONS", 40);
    for (juce::int64 k = 0; k < count; ++k)
        list.push_back ({ "seed " + juce::String (first + k), draw (first + k) });
    return list;
}

juce::String noteText (const systest::Message& m)
{
    const auto* what = m.kind() == 0x90 ? (m.data2 > 0 ? " on " : " on (velocity 0) ") : " off ";
    return juce::String (m.sample) + what + "ch " + juce::String (m.channel() + 1)
         + " key " + juce::String (m.data1) + " vel " + juce::String (m.data2);
}

// A fixed session whose notes hold at every block size: Acid sliding into the
// same pitch on every step but 8, Octave, Transpose keys, two Harmonizer
// voices, Note Echo with eight echoes a beat apart, a loop, a stop longer than
// the silence countdown, a tempo change and a state load. No sub-steps and no
// modulation, which effects read once per block.
Session fixedSession()
{
    Session s;
    s.seed = 77;
    s.sampleRate = 48000.0;
    s.length = 7 * 48000;

    auto set = [&s] (juce::int64 at, const juce::String& id, double v) { s.add (at, "set", { id, juce::String (v) }); };
    s.add (0, "pattern", { "0", "0", "1" }); // Acid pitches
    for (int k = 1; k <= 16; ++k)
        set (0, "seq_sld" + juce::String (k), k == 8 ? 0 : 1);
    set (0, "seq_gate", 0.7);
    s.add (0, "rack", { "10", "20", "30", "70" });
    set (0, "fx_oct", 1);
    set (0, "fx_tp_midictrl", 1);
    set (0, "fx_harm_pshift1", 7);
    set (0, "fx_harm_pshift2", -5);
    set (0, "fx_necho_delay_stime", 3);
    set (0, "fx_necho_repeat", 7);
    set (0, "fx_necho_pitch", 2);
    s.add (0, "save");
    s.add (0, "start", { "0", "120" });
    s.add (30000, "key", { "67", "100" });
    s.add (33000, "key", { "67", "0" });
    s.add (70001, "key", { "58", "90" }); // outside the transpose range
    s.add (96000, "loop", { "2" });
    s.add (150011, "unloop");
    s.add (170000, "key", { "79", "100" });
    s.add (200000, "stop");
    s.add (230000, "start", { "-1", "120" });
    s.add (262143, "load", { "0" });
    s.add (300000, "tempo", { "97" });
    return s;
}
// The notes in an order that keeps what matters at one sample, the order of
// each key's own messages, and drops what does not, the order between keys.
std::vector<systest::Message> byKeyWithinSample (std::vector<systest::Message> notes)
{
    std::stable_sort (notes.begin(), notes.end(), [] (const systest::Message& a, const systest::Message& b)
    {
        return std::make_tuple (a.sample, a.channel(), a.data1) < std::make_tuple (b.sample, b.channel(), b.data1);
    });
    return notes;
}

// Where two plays' notes first differ, or nothing when they are the same.
juce::String firstDifference (const Outcome& played, const Outcome& reference)
{
    const auto a = byKeyWithinSample (played.notes), b = byKeyWithinSample (reference.notes);
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i].sample == b[i].sample && a[i].status == b[i].status
           && a[i].data1 == b[i].data1 && a[i].data2 == b[i].data2)
        ++i;

    if (i == a.size() && i == b.size())
        return {};
    return juce::String (a.size()) + " notes against " + juce::String (b.size()) + "; first difference, message "
         + juce::String (i) + ": " + (i < a.size() ? noteText (a[i]) : juce::String ("none")) + " against "
         + (i < b.size() ? noteText (b[i]) : juce::String ("none"));
}

void dump (const juce::String& name, const Outcome& outcome)
{
    std::cout << name << ": " << outcome.describe() << "\n";
    for (const auto& m : outcome.notes)
        std::cout << noteText (m) << "\n";
}
} // namespace

TEST (RandomSessions, EverySessionKeepsStrictNoteBalance)
{
    const auto dumpBlockSize = fromEnvironment ("ZQ_RANDOM_SESSION_DUMP", 0);
    const auto shrinkCount = fromEnvironment ("ZQ_RANDOM_SESSION_SHRINK", 5);
    int shrunk = 0;
    for (const auto& [name, session] : sessionsToPlay())
    {
        const auto outcome = play (session);
        if (dumpBlockSize > 0)
            dump (name, outcome);
        if (dumpBlockSize > 1)
            dump (name + " at block size " + juce::String (dumpBlockSize), play (session, (int) dumpBlockSize));
        if (! outcome.failed())
            continue;

        juce::String report;
        report << name << ": " << outcome.describe() << "\nReplay with ZQ_RANDOM_SESSION_SEED=" << session.seed
               << " ZQ_RANDOM_SESSIONS=1, or write a session below to a file and set ZQ_RANDOM_SESSION_FILE to it.\n";
        for (int f = 0; f < Outcome::numFaults; ++f)
            if (outcome.failed ((Outcome::Fault) f) && shrunk++ < shrinkCount)
            {
                const auto small = shrink (session, outcome, (Outcome::Fault) f);
                report << "Shrunk to the first " << Outcome::faultName ((Outcome::Fault) f) << " ("
                       << play (small).describe() << "):\n" << small.describe();
            }
        ADD_FAILURE() << report;
    }
}

TEST (RandomSessions, FixedSessionPlaysTheSameNotesAtEveryBlockSize)
{
    const auto session = fixedSession();
    const auto reference = play (session, 512);
    EXPECT_FALSE (reference.failed()) << "block size 512: " << reference.describe();
    ASSERT_GT (reference.noteOns, 100);

    for (int blockSize : { 1, 2, 3, 17, 64, 100, 128, 441, 1000, 1024, 4096, 8192 })
    {
        const auto outcome = play (session, blockSize);
        EXPECT_FALSE (outcome.failed()) << "block size " << blockSize << ": " << outcome.describe();

        const auto difference = firstDifference (outcome, reference);
        EXPECT_TRUE (difference.isEmpty()) << "block size " << blockSize << ": " << difference << " at 512\n"
                                           << session.describe();
    }
}

// Drawn sessions of what block sizes meet differently: starts in a pre-roll
// or between two steps, host loops, jumps and tempo changes, swing, short taps
// on the trigger key. Each keeps
// strict balance and plays the same notes at every block size. More of them
// with ZQ_ALIKE_SESSIONS (8); ZQ_RANDOM_SESSION_SEED sets the first seed.
TEST (RandomSessions, DrawnSessionsPlayTheSameNotesAtEveryBlockSize)
{
    const auto first = fromEnvironment ("ZQ_RANDOM_SESSION_SEED", 20260101);
    const auto count = fromEnvironment ("ZQ_ALIKE_SESSIONS", 8);
    for (juce::int64 k = 0; k < count; ++k)
    {
        const auto session = drawAlike (first + k);
        const auto reference = play (session, 1);
        EXPECT_FALSE (reference.failed()) << "seed " << session.seed << " at block size 1: " << reference.describe()
                                          << "\n" << session.describe();
        for (int blockSize : { 64, 333, 4096, 8192 })
        {
            const auto outcome = play (session, blockSize);
            EXPECT_FALSE (outcome.failed()) << "seed " << session.seed << " at block size " << blockSize << ": "
                                            << outcome.describe();
            const auto difference = firstDifference (outcome, reference);
            EXPECT_TRUE (difference.isEmpty()) << "seed " << session.seed << " at block size " << blockSize << ": "
                                               << difference << " at block size 1\n" << session.describe();
        }
    }
}

// Sessions that once broke note balance or played differently at another
// block size (tests/system/sessions): each plays at its own block size and at
// 512, keeps strict balance and plays the same notes.
TEST (RandomSessions, StoredSessionsKeepBalanceAndPlayAlikeAt512)
{
    const auto folder = juce::File (ZQ_SOURCE_DIR).getChildFile ("tests/system/sessions");
    const auto files = folder.findChildFiles (juce::File::findFiles, false, "*.session");
    ASSERT_GE (files.size(), 12);

    for (const auto& file : files)
    {
        const auto session = Session::parse (file.loadFileAsString());
        ASSERT_TRUE (session.has_value()) << file.getFileName();

        const auto own = play (*session);
        const auto at512 = play (*session, 512);
        EXPECT_FALSE (own.failed()) << file.getFileName() << ": " << own.describe();
        EXPECT_FALSE (at512.failed()) << file.getFileName() << " at 512: " << at512.describe();
        EXPECT_GT (own.noteOns, 0) << file.getFileName();

        const auto difference = firstDifference (own, at512);
        EXPECT_TRUE (difference.isEmpty()) << file.getFileName() << ": " << difference << " at 512";
    }
}

// What the tests above rest on, run always.
TEST (RandomSessions, SessionTextReadsBackAndPlaysTheSameTwice)
{
    const auto session = draw (5);
    const auto text = session.describe();
    const auto read = Session::parse (text);
    ASSERT_TRUE (read.has_value());
    EXPECT_EQ (read->describe(), text);

    auto shortened = *read;
    shortened.length = juce::jmin (shortened.length, (juce::int64) (2 * shortened.sampleRate));
    const auto first = play (shortened);
    const auto second = play (shortened);
    ASSERT_EQ (first.describe(), second.describe());
    ASSERT_EQ (first.notes.size(), second.notes.size());
    for (size_t i = 0; i < first.notes.size(); ++i)
        ASSERT_TRUE (first.notes[i].sample == second.notes[i].sample && first.notes[i].status == second.notes[i].status
                     && first.notes[i].data1 == second.notes[i].data1 && first.notes[i].data2 == second.notes[i].data2)
            << "message " << i;
    EXPECT_GT (first.noteOns, 0);
}

TEST (RandomSessions, LedgerFlagsStackedAndSilentNotesButNotSilenceBursts)
{
    using systest::Message;
    struct Case
    {
        const char* name;
        std::vector<Message> messages;
        int stacked, silent, sounding;
    };

    std::vector<Message> burst;
    burst.push_back ({ 0, 0x90, 60, 100 });
    for (int key = 0; key < 128; ++key)
        burst.push_back ({ 10, 0x80, key, 0 });
    auto broken = burst;
    broken.resize (40);

    const std::vector<Case> cases {
        { "balanced", { { 0, 0x90, 60, 100 }, { 5, 0x80, 60, 0 } }, 0, 0, 0 },
        { "stacked", { { 0, 0x90, 60, 100 }, { 3, 0x90, 60, 100 }, { 5, 0x80, 60, 0 } }, 1, 0, 1 },
        { "Note Off of a silent key", { { 0, 0x90, 60, 100 }, { 5, 0x80, 60, 0 }, { 9, 0x80, 60, 0 } }, 0, 1, 0 },
        { "silenced note", { { 0, 0x90, 60, 0 }, { 9, 0x80, 60, 0 } }, 0, 0, 0 },
        { "silenced note ends a sounding key", { { 0, 0x90, 60, 100 }, { 5, 0x90, 60, 0 }, { 9, 0x80, 60, 0 } }, 0, 1, 0 },
        { "other channel", { { 0, 0x90, 60, 100 }, { 5, 0x81, 60, 0 } }, 0, 1, 1 },
        { "silence burst", burst, 0, 0, 0 },
        { "broken burst", broken, 0, 39, 1 },
    };

    for (const auto& c : cases)
    {
        systest::NoteLedger ledger;
        for (const auto& m : c.messages)
            ledger.add (m, false);
        ledger.finish();
        EXPECT_EQ (ledger.stackedNoteOns, c.stacked) << c.name;
        EXPECT_EQ (ledger.silentNoteOffs, c.silent) << c.name;
        EXPECT_EQ (ledger.sounding(), c.sounding) << c.name;
        EXPECT_EQ (ledger.firstStackedNoteOn.happened(), c.stacked > 0) << c.name;
        EXPECT_EQ (ledger.firstSilentNoteOff.happened(), c.silent > 0) << c.name;
    }
}
