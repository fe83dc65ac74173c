/*
 * Tests a sequencer that walks at random over a centre step, 0, and a ring of outer steps, 1 to 6,
 * choosing each move by weights. Weights with a single choice make the walk predictable, so exact
 * step orders and note timings can be compared. The remaining tests use fixed random seeds and
 * check either the proportions over a long walk or each single draw. To read the walk from the
 * notes, the steps are first given pitches that match their numbers.
 */
#include "SeqEngineFixture.h"

#include <map>

using namespace seqtest;

namespace
{
// Weight settings for one group: the given weights, every other one 0.
Settings weights (const char* word, std::initializer_list<double> values)
{
    // Weights are numbered from 1 in list order. Only those listed are written, so a default
    // weight that must not act needs an explicit 0, as in { 1, 0 } for the centre.
    Settings r;
    int n = 1;
    for (double v : values)
        r.push_back ({ juce::String (word) + juce::String (n++), v });
    return r;
}

// The played steps of a long seeded walk.
std::vector<int> walk (const Settings& settings, int steps, juce::int64 seed = 1234)
{
    // The fixed seed makes each walk repeatable. Without numbered steps the notes would share one
    // pitch, and the position could not be told from them.
    SeqEngineFixture f (hexaMode, 8192, seed);
    f.numberSteps (hexaMode);
    f.setAll (settings);
    return f.playedSteps (steps, 8192);
}
} // namespace

TEST (HexaEngine, WalksByItsWeights)
{
    // Centre weight n leads to step n - 1, so the fifth sends the walk to step 4. The first three
    // outer weights mean forward, backward and stay, and the fifth means back to the centre.
    // Forward from 6 wraps to 1 and backward from 1 wraps to 6; the ring does not include the
    // centre. A step that does not sound is listed as -1.
    runOrderCases (hexaMode, {
        { "the default walk goes round the ring", {}, { 0, 1, 2, 3, 4, 5, 6, 1, 2 } },
        { "the reset period returns to the centre", { { "seq_reset", 4 } }, { 0, 1, 2, 3, 0, 1, 2, 3, 0 } },
        { "the centre can hold the walk", weights ("hexa_centerstepact", { 1, 0 }), { 0, 0, 0, 0 } },
        { "the centre can send it anywhere", weights ("hexa_centerstepact", { 0, 0, 0, 0, 1, 0, 0 }), { 0, 4, 5, 6 } },
        { "backward round the ring", weights ("hexa_stepact", { 0, 1 }), { 0, 1, 6, 5, 4, 3 } },
        { "an outer step can stay", weights ("hexa_stepact", { 0, 0, 1 }), { 0, 1, 1, 1 } },
        { "an outer step can return to the centre", weights ("hexa_stepact", { 0, 0, 0, 0, 1 }), { 0, 1, 0, 1, 0 } },
        { "a trigger probability of 0 sounds nothing", { { "hexa_trigprob", 0 } }, { -1, -1, -1, -1 } },
    });
}

TEST (HexaEngine, NotesTakeAccentSlurAndGate)
{
    // An accent raises the velocity from 64 to 95. Once the accent probability is modulated it
    // acts as a switch: 0.5 accents every step listed and 0.4 none. The fifth octave weight adds
    // two octaves, 48 + 24 = 72, and the third adds none. The highest note is 48 + 12 + 24 + 24 =
    // 108.
    runTimingCases (hexaMode, {
        { "defaults", {}, 12002, { { 0, 48, 64, 2993 }, { 6000, 48, 64, 8993 }, { 12001, 48, 64, 14994 } } },
        { "an accent raises the velocity", { { "hexa_accprob", 1 } }, 1, { { 0, 48, 95, 2993 } } },
        { "a modulated accent probability rounds up from one half",
          { { "hexa_accprob", 0.5 }, { "hexa_accprob_modsrc1", 1 }, { "hexa_accprob_moddep1", 0.5 } }, 12002,
          { { 0, 48, 95, -1 }, { 6000, 48, 95, -1 }, { 12001, 48, 95, -1 } } },
        { "and down below it", { { "hexa_accprob", 0.4 }, { "hexa_accprob_modsrc1", 1 }, { "hexa_accprob_moddep1", 0.5 } }, 12002,
          { { 0, 48, 64, -1 }, { 6000, 48, 64, -1 }, { 12001, 48, 64, -1 } } },
        { "gate 1 holds 0.99 of the step", { { "seq_gate", 1.0 } }, 1, { { 0, 48, 64, 5932 } } },
        { "slurred steps of one pitch tie into one note", { { "hexa_slurprob", 1 } }, 24003, { { 0, 48, 64, -1 } } },
        { "the octave weights choose the octave", weights ("hexa_stepoct", { 0, 0, 0, 0, 1 }), 1, { { 0, 72, 64, -1 } } },
        { "the highest note", { { "hexa_pitch1", 12 }, { "seq_pshift", 24 }, { "hexa_stepoct5", 1 }, { "hexa_stepoct3", 0 } }, 1,
          { { 0, 108, 64, -1 } } },
    });
}

// Only legal moves, in the proportions of the weights.
TEST (HexaEngine, SeededWalkMakesOnlyLegalMovesInProportion)
{
    const auto steps = walk (weights ("hexa_stepact", { 0.75, 0.25 }), 3000);
    ASSERT_EQ (steps[0], 0);
    // The default centre weights lead to step 1 with certainty, so the random part of the walk
    // starts with the move after it.
    ASSERT_EQ (steps[1], 1);

    int forward = 0, backward = 0;
    for (size_t i = 2; i < steps.size(); ++i)
    {
        const int from = steps[i - 1], to = steps[i];
        ASSERT_TRUE (to >= 1 && to <= 6) << "step " << i;
        // Forward is from % 6 + 1, which takes 6 to 1. Backward is (from + 4) % 6 + 1, which takes
        // 1 to 6 and 2 to 1.
        if (to == from % 6 + 1)
            ++forward;
        else if (to == (from + 4) % 6 + 1)
            ++backward;
        else
            FAIL() << "illegal move " << from << " -> " << to << " at step " << i;
    }
    // About 3000 moves give a standard error near 0.008, so 0.04 leaves wide room for chance and
    // still catches a wrong weighting.
    EXPECT_NEAR (forward / (double) (forward + backward), 0.75, 0.04);
}

// Zero weights give uniform choices: from the centre any outer step.
TEST (HexaEngine, ZeroWeightsChooseUniformly)
{
    // The outer weights send every outer step straight back, so the walk alternates between the
    // centre at even positions and an outer step at odd ones. That gives 1500 choices from the
    // centre.
    const auto steps = walk (combine ({ weights ("hexa_centerstepact", { 0, 0 }), weights ("hexa_stepact", { 0, 0, 0, 0, 1 }) }), 3000);
    std::map<int, int> counts;
    for (size_t i = 1; i < steps.size(); i += 2)
    {
        ASSERT_EQ (steps[i - 1], 0);
        ++counts[steps[i]];
    }
    for (int s = 1; s <= 6; ++s)
        EXPECT_NEAR (counts[s] / 1500.0, 1.0 / 6.0, 0.04) << "outer step " << s;
}

// The draws follow their documented order: the walk, then (the trigger is
// certain) accent, slur and octave. A model of that order from the same seed
// predicts every note.
TEST (HexaEngine, DrawsComeInTheDocumentedOrder)
{
    constexpr juce::int64 seed = 4321;
    SeqEngineFixture f (hexaMode, 8192, seed);
    f.numberSteps (hexaMode);
    // Zero move and octave weights make those choices uniform, and an accent probability of 0.5
    // leaves the accent open. A draw taken out of order would therefore show up in a pitch or a
    // velocity.
    f.setAll (combine ({ weights ("hexa_stepact", { 0, 0, 0, 0, 0 }), weights ("hexa_stepoct", { 0, 0, 0, 0, 0 }),
                         { { "hexa_accprob", 0.5 } } }));
    const auto played = noteOns (f.run (f.steadyHost(), 0, stepStart (40), 4096));

    // The model starts from the engine's seed and must make the same calls in the same order. One
    // draw too many or too few would shift every later result.
    juce::Random model (seed);
    auto unit = [&model] { return juce::jmin (model.nextFloat(), 0.9999999f); };
    // No step has been played yet. The first note is the centre and uses no draw for the walk.
    int current = -1;
    ASSERT_EQ (played.size(), 40u);
    for (size_t i = 0; i < played.size(); ++i)
    {
        int next = 0;
        // The comparison is true for every value from 0 to 99, but the call must stay, because the
        // engine uses up a draw here as well.
        if (current == 0)
            next = model.nextInt (100) < 100 ? 1 : 0; // the default centre weights lead to step 1
        else if (current > 0)
        {
            // Choice 3 jumps to a random outer step and needs a second draw, so the number of
            // draws per step varies with the path.
            switch (model.nextInt (5))
            {
                case 0: next = current % 6 + 1; break;
                case 1: next = (current + 4) % 6 + 1; break;
                case 2: next = current; break;
                case 3: next = model.nextInt (6) + 1; break;
                default: next = 0; break;
            }
        }
        current = next;
        const bool accent = 0.5f >= unit();
        // With probability 0 the result does not matter, but the draw still has to be used up
        // before the octave.
        unit(); // slur at probability 0
        // Five equal choices give -2 to 2 octaves. Step 3 with octave 1 is then expected at 48 + 3
        // + 12 = 63.
        const int octave = model.nextInt (5) - 2;

        EXPECT_EQ (played[i].data1, juce::jlimit (0, 127, 48 + current + octave * 12)) << "step " << i;
        EXPECT_EQ (played[i].data2, accent ? 95 : 64) << "step " << i;
    }
}
