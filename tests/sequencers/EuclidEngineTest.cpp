/*
 * Plays the Euclidean sequencer through an engine fixture and compares the notes of each step with
 * hit patterns written as strings of 1 and 0. Stored step and pulse settings are one below the
 * number played, while computePattern takes the real numbers. A played step is the running count
 * modulo the track's length, looked up in a pattern that is then rotated. The later tests change
 * rows, lengths or rotations during play, to check that the engine's kept patterns and the set it
 * publishes for the editor follow.
 */
#include "SeqEngineFixture.h"

#include "sequencers/EuclidEngine.h"

using namespace seqtest;

namespace
{
using Notes = std::vector<std::vector<int>>;

// Tracks 2 to 4 switched off, track 1 as given.
Settings trackOneOnly (double steps, double pulses, double rotation = 0)
{
    // Steps and pulses are passed as stored, one below the real number: 7 and 2 give eight steps
    // with three pulses. Rotation is passed as it is.
    return { { "euclid_trk2_onoff", 0 }, { "euclid_trk3_onoff", 0 }, { "euclid_trk4_onoff", 0 },
             { "euclid_trk1_steps", steps }, { "euclid_trk1_pulse", pulses }, { "euclid_trk1_rot", rotation } };
}

// Notes per step for a hit pattern of track 1 ("1" a hit).
Notes hitsOf (const char* pattern, int repeatTo)
{
    // The pattern repeats through i % length, so it must not be empty. A hit is the single note
    // 60, the default pitch of track 1, so this only fits tests in which track 1 plays alone and
    // unshifted.
    Notes n;
    const int length = (int) std::strlen (pattern);
    for (int i = 0; i < repeatTo; ++i)
        n.push_back (pattern[i % length] == '1' ? std::vector<int> { 60 } : std::vector<int> {});
    return n;
}

// Only the first length entries are read, and length must not exceed 16.
std::string patternString (const std::array<uint8_t, 16>& hits, int length)
{
    std::string s;
    for (int i = 0; i < length; ++i)
        s += hits[(size_t) i] != 0 ? '1' : '0';
    return s;
}
} // namespace

TEST (EuclidEngine, EuclideanPatternsForStepsAndPulses)
{
    // Real counts are used here, not the stored ones. Each pattern starts on a hit and has as many
    // hits as pulses, with the gaps spread out: five pulses in sixteen steps leave distances of 3,
    // 3, 3, 3 and 4.
    const struct
    {
        int steps, pulses;
        const char* pattern;
    } cases[] = {
        { 8, 3, "10010010" }, { 8, 5, "10110110" }, { 8, 6, "11101110" }, { 7, 3, "1010100" },
        { 13, 5, "1001010010100" }, { 16, 5, "1001001001001000" }, { 16, 9, "1010101101010110" },
        { 16, 4, "1000100010001000" }, { 4, 3, "1110" }, { 16, 1, "1000000000000000" }, { 1, 1, "1" }, { 5, 5, "11111" },
    };

    for (const auto& c : cases)
    {
        std::array<uint8_t, 16> hits {};
        ZelQuin2_EuclidEngine::computePattern (hits, c.steps, c.pulses);
        EXPECT_EQ (patternString (hits, c.steps), c.pattern) << c.steps << " steps, " << c.pulses << " pulses";
    }
}

TEST (EuclidEngine, TracksPlayTheirRotatedPatternsTogether)
{
    // With the defaults, tracks 1 and 4 hit on step 0 (60 and 71), and tracks 2, 3 and 4 on step 2
    // (64, 67 and 71). The relative track plays 60 + 2 + 4 = 66; adding the global shift twice
    // would give 68. In the case below 0, 40 - 60 = -20 is held at note 0 and still sounds. A
    // rotation of 9 on eight steps equals a rotation of 1, and a reset period of 4 repeats just
    // the first four steps, 1001.
    const struct
    {
        const char* name;
        Settings settings;
        Notes expected;
    } cases[] = {
        { "the defaults", {}, { { 60, 71 }, { 71 }, { 64, 67, 71 }, {}, { 60, 71 }, { 71 }, { 64, 67, 71 }, {} } },
        { "eight steps, three pulses", trackOneOnly (7, 2), hitsOf ("10010010", 12) },
        { "rotated by one", trackOneOnly (7, 2, 1), hitsOf ("01001001", 12) },
        { "rotation wraps at the length", trackOneOnly (7, 2, 9), hitsOf ("01001001", 12) },
        { "one step hits every step", trackOneOnly (0, 5), hitsOf ("1", 4) },
        { "pulses beyond the steps fill them", trackOneOnly (3, 9), hitsOf ("1", 4) },
        { "no pulses still makes one", trackOneOnly (3, 0), hitsOf ("1000", 8) },
        { "a switched-off track is silent", { { "euclid_trk1_onoff", 0 }, { "euclid_trk2_onoff", 0 }, { "euclid_trk3_onoff", 0 },
                                             { "euclid_trk4_onoff", 0 } }, { {}, {}, {}, {} } },
        { "the reset period restarts the count", combine ({ trackOneOnly (7, 2), { { "seq_reset", 4 } } }), hitsOf ("1001", 12) },
        { "the global pitch shift moves every track", { { "seq_pshift", -12 } }, { { 48, 59 }, { 59 }, { 52, 55, 59 }, {} } },
        { "a relative track follows track 1 and the shift once",
          { { "euclid_trk3_onoff", 0 }, { "euclid_trk4_onoff", 0 }, { "euclid_trk2_steps", 3 }, { "euclid_trk2_pulse", 0 },
            { "euclid_trk2_rot", 0 }, { "euclid_trk2_prelmode", 1 }, { "euclid_trk2_pshift", 4 }, { "seq_pshift", 2 } },
          { { 62, 66 }, {}, {}, {}, { 62, 66 } } },
        { "a relative track whose note falls below 0", { { "euclid_trk3_onoff", 0 }, { "euclid_trk4_onoff", 0 },
                                                        { "euclid_trk1_pitch", 40 }, { "euclid_trk2_steps", 0 },
                                                        { "euclid_trk2_prelmode", 1 }, { "euclid_trk2_pshift", -60 } },
          { { 0, 40 }, { 0 } } },
        { "gate 0 with the tracks' own gates", { { "seqctrl_gate_globalstep", 1 }, { "euclid_trk1_gate", 0 } },
          { { 71 }, { 71 }, { 64, 67, 71 }, {} } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case gets a new engine, so neither settings nor the running count carry over from
        // the case before.
        SeqEngineFixture f (euclidMode);
        f.setAll (c.settings);
        // The length of the expected list decides how many steps are played.
        EXPECT_EQ (f.notesPerStep ((int) c.expected.size()), c.expected);
    }
}

TEST (EuclidEngine, NotesSoundTogetherAtTheStep)
{
    // Each note lists its start sample, pitch, velocity and end sample. The steps begin at 0, 6000
    // and 12001, and every end given lies 2993 samples after its start. The last case repeats the
    // first notes with blocks of 1 to 8192 samples, so a start or an end must not depend on where
    // a block is cut.
    runTimingCases (euclidMode, {
        { "the defaults use the global velocity and gate", {}, 18002,
          { { 0, 60, 64, 2993 }, { 0, 71, 64, 2993 }, { 6000, 71, 64, 8993 }, { 12001, 64, 64, 14994 },
            { 12001, 67, 64, 14994 }, { 12001, 71, 64, 14994 } } },
        { "the tracks' own velocities", { { "seqctrl_velo_globalstep", 1 }, { "euclid_trk4_velo", 1.0 } }, 1,
          { { 0, 60, 80, -1 }, { 0, 71, 127, -1 } } },
        { "the same at any block size", {}, 12002,
          { { 0, 60, 64, 2993 }, { 0, 71, 64, 2993 }, { 6000, 71, 64, 8993 }, { 12001, 64, 64, 14994 },
            { 12001, 67, 64, 14994 }, { 12001, 71, 64, 14994 } },
          { 1, 64, 1000, 8192 } },
    });
}

// The pattern follows the played row: the chainer switches rows with no
// parameter change, and a loaded state replaces the rows.
TEST (EuclidEngine, PatternsFollowThePlayedRow)
{
    SeqEngineFixture f (euclidMode);
    // Both chained rows need tracks 2 to 4 off, or the default notes of one row would mix with the
    // hits of track 1.
    for (int row : { 0, 1 })
        f.setAll ({ { "euclid_trk2_onoff", 0 }, { "euclid_trk3_onoff", 0 }, { "euclid_trk4_onoff", 0 } }, row);
    f.set ("euclid_trk1_pulse", 0, 0); // row 0: one hit in sixteen
    f.set ("euclid_trk1_steps", 0, 1); // row 1: a hit on every step
    f.setAll ({ { "snapshot_chainer_onoff", 1 }, { "snapshot_chainer_size", 1 }, { "snapshot_chainer_stepinc", 0 },
                { "snapshot_chainer_step1", 0 }, { "snapshot_chainer_step2", 1 } });

    // Four steps per chained row; each change resets the engine's count.
    EXPECT_EQ (f.notesPerStep (16), hitsOf ("1000111110001111", 16));

    SeqEngineFixture g (euclidMode);
    // Two steps are played first so that the engine already holds the default patterns when the
    // new state arrives.
    g.notesPerStep (2);
    juce::ValueTree tree ("Euclid_Snapshot");
    juce::ValueTree snap ("snap1");
    // A stored 0 is a length of one step, which hits on every step.
    snap.setProperty ("euclid_trk1_steps", 0.0, nullptr);
    for (auto* off : { "euclid_trk2_onoff", "euclid_trk3_onoff", "euclid_trk4_onoff" })
        snap.setProperty (off, 0.0, nullptr);
    tree.appendChild (snap, nullptr);
    g.euclid.readFromValueTree (tree);

    // The default pattern of track 1 is silent on steps 2 and 3. A note on both shows that the
    // patterns were computed again after the load, although no parameter was set.
    const auto after = g.playSteps (2, 2, 512);
    ASSERT_EQ (after.size(), 2u);
    EXPECT_EQ (after[0].data1, 60);
    EXPECT_EQ (after[1].data1, 60);
}

// A new length applies at once: the running count modulo the new length.
TEST (EuclidEngine, ANewLengthPlaysTheRunningPositionOfTheNewPattern)
{
    SeqEngineFixture f (euclidMode);
    // These settings mean sixteen steps with four pulses, a hit on every fourth step.
    f.setAll (trackOneOnly (15, 3));
    EXPECT_EQ (f.notesPerStep (13), hitsOf ("1000", 13));

    f.setAll ({ { "euclid_trk1_steps", 7 }, { "euclid_trk1_pulse", 2 } });
    // Thirteen steps have been played, so the new length of 8 continues at 13 % 8 = 5. Positions
    // 5, 6, 7 and 0 of 10010010 read 0, 1, 0, 1.
    EXPECT_EQ (f.notesPerStep (4, 13), (Notes { {}, { 60 }, {}, { 60 } }));
}

// The editor gets each track's rotated pattern, and a new set only when a
// pattern or a rotation changed.
TEST (EuclidEngine, PublishesRotatedPatternsForTheEditor)
{
    SeqEngineFixture f (euclidMode);
    EuclidPatterns shown;
    // Until the engine has run there is nothing to take, and the call returns false.
    EXPECT_FALSE (f.euclid.takePublishedPatterns (shown));

    f.notesPerStep (2);
    ASSERT_TRUE (f.euclid.takePublishedPatterns (shown));
    // These are the patterns after rotation. Track 3 has twelve steps with hits on 0, 4 and 8;
    // rotating by 6 moves them to 6, 10 and 2.
    const char* expected[] = { "1000100010001000", "00100010", "001000100010", "11101110" };
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (patternString (shown.hits[(size_t) t], shown.lengths[(size_t) t]), expected[t]) << "track " << t + 1;

    // Play continues from step 2 with the same settings, so moving through the pattern alone must
    // not publish a new set.
    f.notesPerStep (2, 2);
    EXPECT_FALSE (f.euclid.takePublishedPatterns (shown)) << "nothing changed";

    // A rotation raises no recompute request in the data block, so the engine has to notice it
    // separately. The hits of track 2 move from 0 and 4 to 3 and 7.
    f.set ("euclid_trk2_rot", 3);
    f.notesPerStep (1, 4);
    ASSERT_TRUE (f.euclid.takePublishedPatterns (shown));
    EXPECT_EQ (patternString (shown.hits[1], shown.lengths[1]), "00010001");
}
