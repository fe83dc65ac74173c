/*
 * Checks how the rack's effects change pitch and velocity, add voices, drop notes and read
 * modulation. Most tests walk a table: each row gets a fresh RackFixture, so no state carries
 * over, then the effect order and parameters are set, one block goes through run() and the
 * returned events or the Note Ons are compared. run() writes only added notes to its buffer, so
 * step events are judged by the returned list and harmony voices by the messages. Some tests call
 * an engine directly to place added notes by hand or to reach a single calculation.
 */
#include "MidiFxRackTestSupport.h"

using namespace fxtest;

namespace
{
using Params = std::vector<std::pair<const char*, float>>;

// Channel 9 (macro button 1) holds 1 and channel 1 holds 0.5 in every block.
struct NoteCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* order;
    Params params;
    // -1 is a rest, which must come out as -1.
    int noteIn;
    int noteOut;
};

// GoogleTest prints a failing row through this; without it the row would appear as raw bytes.
std::ostream& operator<< (std::ostream& os, const NoteCase& c) { return os << c.name; }

class NoteEffect : public ::testing::TestWithParam<NoteCase> {};

// Rows that name modulation source 9 read the constant 1 set here, so the depth alone decides the
// amount.
TEST_P (NoteEffect, MovesTheStepEventsNote)
{
    const auto& c = GetParam();
    RackFixture f;
    f.modulate (9, 1.0f);
    f.modulate (1, 0.5f);
    f.order (c.order);
    for (const auto& [id, value] : c.params)
        f.set (id, value);

    const auto events = f.run ({ event (5, 100, c.noteIn) });
    EXPECT_EQ (events[0].note, c.noteOut);
}

// Half depth reads as about 0.406, not 0.5 (see ModulationRead). Over the 24 semitones of
// transpose that is 9.7, cut to 9, so 60 becomes 69. Over the four octaves of the octave effect it
// is 1.6: upwards this gives 1 (72), downwards it floors to -2 (36). Source 13 falls back to
// channel 12, which the fixture clears, so the note stays. With root shift off a scaler only lifts
// notes below the root up to it (3 becomes 7); with it on, the root is added.
const NoteCase noteCases[] = {
    { "OctaveUp", octave, { { "fx_oct", 1 } }, 60, 72 },
    { "OctaveTwoUp", octave, { { "fx_oct", 2 } }, 60, 84 },
    { "OctaveClampsHigh", octave, { { "fx_oct", 2 } }, 120, 127 },
    { "OctaveClampsLow", octave, { { "fx_oct", -1 } }, 5, 0 },
    { "OctaveZeroUntouched", octave, { { "fx_oct", 0 } }, 60, 60 },
    { "OctaveRestStaysRest", octave, { { "fx_oct", 1 } }, -1, -1 },
    { "OctaveFullModulationLimitsToTwo", octave, { { "fx_oct_modsrc1", 9 }, { "fx_oct_moddep1", 1 } }, 60, 84 },
    { "OctaveHalfDepth", octave, { { "fx_oct_modsrc1", 9 }, { "fx_oct_moddep1", 0.5f } }, 60, 72 },
    { "OctaveNegativeDepthFloors", octave, { { "fx_oct_modsrc1", 9 }, { "fx_oct_moddep1", -0.5f } }, 60, 36 },
    { "OctaveSourceBeyondTwelveReadsTwelve", octave, { { "fx_oct_modsrc1", 13 }, { "fx_oct_moddep1", 1 } }, 60, 60 },
    { "TransposeUp", transpose, { { "fx_tp", 7 } }, 60, 67 },
    { "TransposeClamps", transpose, { { "fx_tp", 7 } }, 125, 127 },
    { "TransposeFullModulationLimits", transpose, { { "fx_tp_modsrc1", 9 }, { "fx_tp_moddep1", 1 } }, 60, 72 },
    { "TransposeHalfDepth", transpose, { { "fx_tp_modsrc1", 9 }, { "fx_tp_moddep1", 0.5f } }, 60, 69 },
    { "TransposeNegativeLimits", transpose, { { "fx_tp", -12 }, { "fx_tp_modsrc1", 9 }, { "fx_tp_moddep1", -1 } }, 60, 48 },
    { "ScalerRootShiftOff", scaler, { { "fx_scale_root", 7 } }, 60, 60 },
    { "ScalerRootBelowRoot", scaler, { { "fx_scale_root", 7 } }, 3, 7 },
    { "ScalerRootShiftOn", scaler, { { "fx_scale_root", 7 }, { "fx_scale_rootshft", 1 } }, 60, 67 },
    { "ScalerLimitsTo127", scaler, { { "fx_scale_root", 7 }, { "fx_scale_rootshft", 1 } }, 125, 127 },
    { "ScalerModulatedRoot", scaler, { { "fx_scale_rootshft", 1 }, { "fx_scale_root_modsrc1", 9 }, { "fx_scale_root_moddep1", 1 } }, 60, 71 },
    { "Scaler2AllKeysRootShiftOff", scaler2, { { "fx_scale2_root", 2 } }, 1, 2 },
    { "Scaler2AllKeysAboveRoot", scaler2, { { "fx_scale2_root", 2 } }, 61, 61 },
    { "Scaler2AllKeysRootShiftOn", scaler2, { { "fx_scale2_root", 2 }, { "fx_scale2_rootshft", 1 } }, 60, 62 },
};

// Names each test after its row instead of its index.
INSTANTIATE_TEST_SUITE_P (MidiFxEffects, NoteEffect, ::testing::ValuesIn (noteCases),
                          [] (const auto& info) { return std::string (info.param.name); });

// Scaler maps as text, as the panel and the state write them.
struct MapCase
{
    // Twelve entries, one per semitone above the root: each gives the semitone to play instead, -1
    // drops the note and 12 reaches the next octave.
    const char* text;
    float root;
    // When off, the root is taken away before the lookup and added back after; when on, the note
    // is looked up as it is and the root is added to the result.
    bool rootShift;
    int noteIn, noteOut;
};

// With root 2 and shift off, note 66 is 64 above the root, pitch class 4, and is dropped, while 64
// becomes 62, pitch class 2, and comes back as 64. With shift on, 64 itself is class 4 and is
// dropped. An entry of 12 in the last place turns 59 = 48 + 11 into 48 + 12 = 60.
TEST (MidiFxEffects, ScalerMapTable)
{
    const MapCase cases[] = {
        { "SCALE:0 1 2 3 -1 5 6 7 8 9 10 11", 0, false, 64, -1 },
        { "SCALE:0 1 2 3 -1 5 6 7 8 9 10 11", 2, false, 66, -1 },
        { "SCALE:0 1 2 3 -1 5 6 7 8 9 10 11", 2, false, 64, 64 },
        { "SCALE:0 1 2 3 -1 5 6 7 8 9 10 11", 2, true, 64, -1 },
        { "SCALE:0 1 2 3 4 5 6 7 8 9 10 12", 0, false, 59, 60 },
        { "SCALE:0 1 2 3 4 5 6 7 8 9 10 12", 0, false, 71, 72 },
        { "SCALE:0 1 2 3 4 5 6 7 8 9 10 11", 0, false, 60, 60 },
    };

    for (const auto& c : cases)
    {
        RackFixture f;
        f.order (scaler);
        // The map goes straight to the model because it is text, not a parameter that set() could
        // deliver.
        f.models.scale.parseScaleMap (c.text);
        f.set ("fx_scale_root", c.root);
        f.set ("fx_scale_rootshft", c.rootShift ? 1.0f : 0.0f);
        EXPECT_EQ (f.run ({ event (5, 100, c.noteIn) })[0].note, c.noteOut) << c.text << " root " << c.root;
    }
}

// The harmonizer turns 60 into a voice on 67, pitch class 7, which the scaler behind it maps to
// -1. The step event on 60 survives, so the silence comes from the voice being dropped and not
// from its parent.
TEST (MidiFxEffects, ScalerDropsAddedNotesToo)
{
    RackFixture f;
    f.order ("MIDIFX:30 40");
    f.models.scale.parseScaleMap ("SCALE:0 1 2 3 4 5 6 -1 8 9 10 11");
    f.set ("fx_harm_pshift1", 7);
    f.run ({ event (5, 100, 60) });
    EXPECT_TRUE (noteOnsOf (f.out).empty()) << "the voice on G is dropped: no Note On";
    EXPECT_EQ (f.rack->numSoundingHarmony(), 0);
}

// Allowed pitch classes -> (root, shift, note in, step event out, added note out)
TEST (MidiFxEffects, SecondScalerNearestAllowedPitch)
{
    struct Case { std::vector<int> allowed; int root; bool shift; int noteIn, stepOut, addedOut; };
    // Equal distances resolve upwards: 62 lies two from both 60 and 64 and goes to 64. Note 69 is
    // nearer to 67 than to 72. Root 2 moves the allowed classes to 2, 6 and 9, so 64 goes to 66.
    // With no key allowed the note passes unchanged. In the last row the nearest B below note 0 is
    // -1: a step event becomes a rest, but an added note is held at 0.
    const Case cases[] = {
        { { 0, 4, 7 }, 0, false, 62, 64, 64 },
        { { 0, 4, 7 }, 0, false, 69, 67, 67 },
        { { 0, 4, 7 }, 0, false, 71, 72, 72 },
        { { 0, 4, 7 }, 2, false, 64, 66, 66 },
        { {}, 0, false, 61, 61, 61 },
        { { 11 }, 0, false, 0, -1, 0 },
    };

    for (const auto& c : cases)
    {
        MidiFxModelSet models;
        juce::ValueTree keys ("scale2");
        // Every key is written, 0 as well as 1, so the result does not depend on the model's
        // default keys.
        for (int k = 0; k < 12; ++k)
            keys.setProperty (MidiFxScale2Data::keyPropertyNames[(size_t) k],
                              std::find (c.allowed.begin(), c.allowed.end(), k) != c.allowed.end() ? 1 : 0, nullptr);
        models.scale2.setKeyTree (keys);
        models.scale2.root = c.root;
        models.scale2.rootShift = c.shift;

        ZelMidiFX_Scaler2Engine engine (&models.scale2);
        juce::MidiBuffer out;
        std::vector<SeqStepEvent> events { event (5, 100, c.noteIn) };
        // The added note shares its parent's id, offset and pitch, so any difference in the
        // results comes from the way the engine treats the two lists.
        std::vector<MidiFxNote> harmony { { 5, 100, 0.8f, c.noteIn } }, echoes;
        juce::AudioBuffer<float> mod (12, 512);
        engine.processNotes (out, events, harmony, echoes, juce::dsp::AudioBlock<float> (mod), {}, 24000.0, 1, 512);

        EXPECT_EQ (events[0].note, c.stepOut) << c.noteIn;
        EXPECT_EQ (harmony[0].note, c.addedOut) << c.noteIn;
    }
}

TEST (MidiFxEffects, TransposeFollowsKeysInItsRange)
{
    struct Case { std::vector<int> keys; int base; int noteOut; };
    // The shift is key - base - 12, so the two octaves from 60 to 84 span -12 to +12: key 60 takes
    // note 60 to 48 and key 84 takes it to 72.
    const Case cases[] = {
        { { 72 }, 60, 60 },     // the middle key: no transposition
        { { 60 }, 60, 48 },
        { { 84 }, 60, 72 },
        { { 59 }, 60, 65 },     // outside: the parameter (+5) holds
        { { 85 }, 60, 65 },
        { { 60, 84 }, 60, 72 }, // the later key wins
        { { 60 }, MidiFxTranspData::noKeyRangeBase, 65 },
    };

    for (const auto& c : cases)
    {
        RackFixture f;
        f.order (transpose);
        // Differs from every shift the keys in the table produce, so 65 shows that the key was
        // ignored.
        f.set ("fx_tp", 5);
        f.set ("fx_tp_midictrl", 1);
        f.models.transp.keyRangeBase = c.base;
        for (int k : c.keys)
            f.input.push_back ({ MidiInputEvent::transposeKey, 0, 0, k }); // a Note Off counts too
        EXPECT_EQ (f.run ({ event (5, 100, 60) })[0].note, c.noteOut) << c.keys.back();
    }
}

// The engine is called directly because the lists need entries placed by hand: an event without an
// offset and a harmony note whose parent is -1.
TEST (MidiFxEffects, ShiftsLeaveAddedNotesWithNegativeParentAlone)
{
    MidiFxModelSet models;
    models.oct.octave.value = 1.0f;
    ZelMidiFX_OctEngine engine (&models.oct);
    juce::MidiBuffer out;
    std::vector<SeqStepEvent> events { event (5, 100, 60), event (6, -1, 62) };
    std::vector<MidiFxNote> harmony { { 5, 100, 0.8f, 64 }, { -1, 100, 0.8f, 64 } };
    // Parent 9 is not among the block's events, yet the echo is shifted: a parent id that is not
    // negative is enough, since an echo can outlive the block of its step.
    std::vector<MidiFxNote> echoes { { 9, 0, 0.5f, 67 } };
    juce::AudioBuffer<float> mod (12, 512);
    engine.processNotes (out, events, harmony, echoes, juce::dsp::AudioBlock<float> (mod), {}, 24000.0, 1, 512);

    EXPECT_EQ (events[0].note, 72);
    EXPECT_EQ (events[1].note, 62) << "an event without an offset is not live";
    EXPECT_EQ (harmony[0].note, 76);
    EXPECT_EQ (harmony[1].note, 64);
    EXPECT_EQ (echoes[0].note, 79);
}

TEST (MidiFxEffects, VelocityRangeAndCurve)
{
    struct Case { Params params; float vIn, vOut; };
    // The default curve tops out at 1023 * 0.0009765 = 0.99896, so 0.5 becomes 0.49948. A velocity
    // outside the range passes unchanged, as 0.508 does above a top of 0.5. With the limits
    // crossed nothing lies inside, so 0.6 and 0.3 are kept.
    const Case cases[] = {
        { {}, 1.0f, 1023 * 0.0009765f },
        { {}, 0.5f, 0.49948f },
        { {}, 0.0f, 0.0f },
        { { { "fx_vel_rnghi", 0.5f } }, 0.508f, 0.508f },
        { { { "fx_vel_rnghi", 0.5f } }, 0.5f, 0.49948f },
        { { { "fx_vel_rnghi", 0.2f }, { "fx_vel_rnglo", 0.6f } }, 0.6f, 0.6f },
        { { { "fx_vel_rnghi", 0.2f }, { "fx_vel_rnglo", 0.6f } }, 0.3f, 0.3f },
    };

    for (const auto& c : cases)
    {
        RackFixture f;
        f.order (velocity);
        for (const auto& [id, value] : c.params)
            f.set (id, value);
        // The tolerance must stay below the curve's own effect, about 0.0005 at velocity 0.5, or a
        // mapped value would pass for an untouched one.
        EXPECT_NEAR (f.run ({ event (5, 100, 60, c.vIn) })[0].velocity, c.vOut, 2e-5f) << c.vIn;
    }
}

TEST (MidiFxEffects, VelocityRandomSpreadStaysWithinHalf)
{
    // One fixture serves all 400 blocks because its seed is fixed: a new one for each block would
    // draw the same number every time.
    RackFixture f;
    f.order (velocity);
    f.set ("fx_vel_rnd", 1);
    float lo = 1, hi = 0;
    for (int b = 0; b < 400; ++b)
    {
        // Each block starts again from 0.5, so the random offsets do not add up.
        const float v = f.run ({ event (5, 100, 60, 0.5f) })[0].velocity;
        lo = juce::jmin (lo, v);
        hi = juce::jmax (hi, v);
    }
    // The inner bounds show that the spread nearly fills its range, the outer ones that it stays
    // within 0 to 1.
    EXPECT_GE (lo, 0.0f);
    EXPECT_LT (lo, 0.1f);
    EXPECT_GT (hi, 0.9f);
    EXPECT_LE (hi, 1.0f);
}

TEST (MidiFxEffects, VelocityCurveHandedOverReachesTheEngine)
{
    RackFixture f;
    f.order (velocity);
    MidiFxVeloData::Curve flat;
    flat.fill (0.25f);
    // The curve is handed to the model after the rack was built, so the engine has to pick it up
    // while running. A flat curve gives 0.25 whatever comes in.
    f.models.velo.setCurve (flat);
    EXPECT_FLOAT_EQ (f.run ({ event (5, 100, 60, 0.9f) })[0].velocity, 0.25f);
}

TEST (MidiFxEffects, HarmonizerVoices)
{
    struct Case { Params params; int noteIn; float vIn; std::vector<NoteOn> ons; };
    // Pitches are limited to 0 and 127, and 0.7 * 2 is limited to full velocity, byte 127. A shift
    // of 0 adds no voice, but the test for 0 comes after modulation: shift 0 with full modulation
    // plays 36 semitones up, on 96. In the last row modulation pulls the velocity factor down to
    // 0, so no note is sent.
    const Case cases[] = {
        { { { "fx_harm_pshift1", 7 } }, 60, 0.8f, { { 100, 67, 102 } } },
        { { { "fx_harm_pshift1", 12 } }, 120, 0.8f, { { 100, 127, 102 } } },
        { { { "fx_harm_pshift1", -36 } }, 20, 0.8f, { { 100, 0, 102 } } },
        { { { "fx_harm_pshift1", 5 }, { "fx_harm_vel1", 2 } }, 60, 0.7f, { { 100, 65, 127 } } },
        { { { "fx_harm_pshift1", 5 }, { "fx_harm_vel1", 0.01f } }, 60, 0.05f, {} }, // 0.001 rounds to 0: no note
        { { { "fx_harm_pshift1", 0 }, { "fx_harm_vel1", 2 } }, 60, 0.8f, {} },
        { { { "fx_harm_pshift2", 0 }, { "fx_harm_pshift2_modsrc1", 9 }, { "fx_harm_pshift2_moddep1", 1 } }, 60, 0.8f, { { 100, 96, 102 } } },
        { { { "fx_harm_pshift1", 3 }, { "fx_harm_vel1", 0.5f }, { "fx_harm_vel1_modsrc1", 9 }, { "fx_harm_vel1_moddep1", -1 } }, 60, 0.8f, {} },
    };

    for (const auto& c : cases)
    {
        RackFixture f;
        f.modulate (9, 1.0f);
        f.order (harmonizer);
        for (const auto& [id, value] : c.params)
            f.set (id, value);
        f.run ({ event (5, 100, c.noteIn, c.vIn) });
        EXPECT_EQ (noteOnsOf (f.out), c.ons) << c.params.front().first;
    }
}

// The rest with id 7 adds no voices, which leaves three events of six voices, 18 Note Ons.
TEST (MidiFxEffects, HarmonizerSixVoicesPerEventGroupedByEvent)
{
    RackFixture f;
    f.order (harmonizer);
    for (int v = 1; v <= 6; ++v)
        f.set ("fx_harm_pshift" + juce::String (v), (float) v);

    f.run ({ event (5, 10, 40), event (6, 20, 50), event (7, -1, -1), event (8, 30, 60) });
    const auto ons = noteOnsOf (f.out);
    ASSERT_EQ (ons.size(), 18u);
    for (size_t i = 0; i < ons.size(); ++i)
    {
        // Index 7 is group 1, second voice: position 20, note 40 + 10 + 1 + 1 = 52.
        const int group = (int) i / 6;
        EXPECT_EQ (ons[i].position, 10 * (group + 1));
        EXPECT_EQ (ons[i].note, 40 + 10 * group + (int) (i % 6) + 1);
    }
}

TEST (MidiFxEffects, NoteChanceTargetRange)
{
    struct Case { float lo, hi; int low, end; };
    // Both limits are scaled by 127 and cut to whole notes, and the end is exclusive: 0.2 to 0.8
    // gives 25 and 101 + 1 = 102. Crossed limits collapse to an empty range at the low note, so no
    // note is a target.
    const Case cases[] = { { 0, 1, 0, 128 }, { 0.5f, 0.5f, 63, 64 }, { 0.2f, 0.8f, 25, 102 }, { 0.8f, 0.2f, 101, 101 } };

    for (const auto& c : cases)
    {
        RackFixture f;
        f.set ("fx_chance_tarlo", c.lo);
        f.set ("fx_chance_tarhi", c.hi);
        const auto r = f.rack->chanceEngine().targetRange (f.modBlock (512));
        EXPECT_EQ (r.getStart(), c.low) << c.lo << " " << c.hi;
        EXPECT_EQ (r.getEnd(), c.end) << c.lo << " " << c.hi;
    }

    // Channel 1 holds 0.5: +0.5 keeps the top at 127, -0.5 lowers it to 63.
    for (const auto& [depth, end] : { std::pair { 1.0f, 128 }, std::pair { -1.0f, 64 } })
    {
        RackFixture f;
        f.modulate (1, 0.5f);
        f.set ("fx_chance_tarhi_modsrc1", 1);
        f.set ("fx_chance_tarhi_moddep1", depth);
        EXPECT_EQ (f.rack->chanceEngine().targetRange (f.modBlock (512)).getEnd(), end);
    }
}

// Chance 0 silences only notes that are targets: with all twelve keys off, the event keeps its
// 0.8. The harmonizer runs first so that its voice on 64 faces the same choice as the step event.
TEST (MidiFxEffects, NoteChanceSilencesLosingTargets)
{
    struct Case { float chance; bool keysOn; float vOut; };
    for (const auto& c : { Case { 1.0f, true, 0.8f }, Case { 0.0f, true, 0.0f }, Case { 0.0f, false, 0.8f } })
    {
        RackFixture f;
        f.order ("MIDIFX:30 60");
        f.set ("fx_harm_pshift1", 4);
        f.set ("fx_chance_ch", c.chance);
        for (int k = 1; k <= 12; ++k)
            f.set ("fx_chance_tarkey" + juce::String (k), c.keysOn ? 1.0f : 0.0f);

        // A silenced event keeps its note and length, so run() still reports it as sounding; the
        // voice is missing only because its own velocity is 0.
        const auto events = f.run ({ event (5, 100, 60) });
        EXPECT_FLOAT_EQ (events[0].velocity, c.vOut);
        // A silenced voice plays no note at all: a Note On of velocity 0 reads as a Note Off.
        ASSERT_EQ (messagesOf (f.out).size(), c.vOut > 0.0f ? 1u : 0u);
        if (c.vOut > 0.0f)
        {
            EXPECT_EQ (messagesOf (f.out)[0].bytes[2], ZelMidiFxProcBase::noteVelocityByte (c.vOut));
        }
    }
}

TEST (MidiFxEffects, ModulationRead)
{
    MidiFxModelSet models;
    ZelMidiFxProcBase fx;
    juce::AudioBuffer<float> mod (12, 64);
    mod.clear();
    for (int i = 0; i < 64; ++i)
        mod.setSample (0, i, 0.8f * (float) i / 63.0f); // rises to 0.8
    juce::FloatVectorOperations::fill (mod.getWritePointer (8), 1.0f, 64);
    juce::FloatVectorOperations::fill (mod.getWritePointer (11), 0.25f, 64);
    const juce::dsp::AudioBlock<float> block (mod);

    struct Case { int s1; float d1; int s2; float d2; int index; float expected; };
    // Source numbers start at 1, so source 9 reads buffer channel 8. Two full sources together are
    // still limited to 0.999999. Negative half depth gives -0.40613, so depth does not act
    // linearly. Index -1 reads the ramp's end value, the same as index 63.
    const Case cases[] = {
        { 0, 1, 9, 0, 10, 0.0f },
        { 9, 1, 0, 0, 10, 0.999999f },
        { 9, -1, 0, 0, 10, -0.999999f },
        { 9, -0.5f, 0, 0, 10, -0.40613f },
        { 9, 1, 9, 1, 10, 0.999999f },
        { 1, 1, 0, 0, -1, 0.8f },
        { 1, 1, 0, 0, 63, 0.8f },
        { 13, 1, 0, 0, 5, 0.25f },  // beyond 12 reads channel 12
        { -4, 1, 0, 0, 5, 0.0f },   // below 0 reads nothing
    };
    for (const auto& c : cases)
        EXPECT_NEAR (fx.getModulationAmount (block, c.s1, c.d1, c.s2, c.d2, c.index), c.expected, 1e-4f)
            << c.s1 << " " << c.d1 << " " << c.index;

    // Compared exactly, because the tolerance above would also accept 1.0, which the limit must
    // keep out.
    EXPECT_EQ (fx.getModulationAmount (block, 9, 1, 0, 0, 3), 0.999999f);

    using E = std::vector<SeqStepEvent>;
    // The last event in the list decides, even if an earlier one has an offset. An offset past the
    // block is held at its last sample, 511, and a rest counts as long as it has an offset.
    // Without an event or an offset the index is -1.
    EXPECT_EQ (ZelMidiFxProcBase::modulationReadIndex (E { event (1, 0, 60), event (2, 100, 60) }, 512), 100);
    EXPECT_EQ (ZelMidiFxProcBase::modulationReadIndex (E { event (1, 0, 60), event (2, -1, -1) }, 512), -1);
    EXPECT_EQ (ZelMidiFxProcBase::modulationReadIndex (E { event (1, 5000, -1) }, 512), 511);
    EXPECT_EQ (ZelMidiFxProcBase::modulationReadIndex (E {}, 512), -1);
}
} // namespace

namespace
{
// Before any curve is handed over the engine maps along the straight line,
// never v -> 2v - 1, which would silence every velocity below one half.
TEST (MidiFxEffects, VelocityEngineStartsOnTheStraightLine)
{
    // The model is left as constructed, with no curve set. At 0.25 the straight line gives
    // 0.24974, where 2v - 1 would give -0.5.
    MidiFxModelSet models;
    ZelMidiFX_VeloEngine engine (&models.velo);
    for (float v : { 0.0f, 0.25f, 0.5f, 1.0f })
        EXPECT_NEAR (engine.curveAt (v), v * 1023.0f * 0.0009765f, 1e-5f) << v;
}
} // namespace
