/*
 * Randomises or resets sequencer patterns and rotates one of them by a step, reading and writing
 * the values as parameters by index. runPatternAction picks the sequencer: acid, m5816 and step16
 * share a path driven by tables, through stepRowsAction to writeStepRow, while dark, hexa and
 * euclid have writers of their own. Mode 0 draws new values from patternRandom, other modes write
 * fixed initial values, and mode 1 also zeroes the slot entries where a row has them. Locked steps
 * are skipped in the four sequencers that have step locks; row locks count only when an action
 * covers all rows.
 */
#include "core/ValueTreeHandler.h"

#include "parameters/ParameterIndices.h"

#include <random>

namespace PI = ParameterIndex;

namespace
{
constexpr int numSteps = 16;
constexpr int slotsPerStep = 4;

// These are the numbers callers pass to runPatternAction, so a new order would send their actions
// to other sequencers.
enum Sequencer { acid = 0, dark = 1, m5816 = 2, step16 = 3, hexa = 4, euclid = 5 };

// One row of a step sequencer: where its values lie and how one is drawn.
enum class Rule { pitch, octave, rareFlag, mostlyOn, probability, velocity, gate, subSteps, stepAction };

struct StepRow
{
    // The sixteen values lie in a row, step s (from 0) at first + s. Slot entries lie in fours:
    // step s has slots + 4 * s to slots + 4 * s + 3, so s = 2 has offsets 8 to 11.
    int first;      // index of step 1's value
    int slots;      // index of step 1's four slot entries, -1 for none
    Rule rule;
};

// A row's place in its table is the row number callers pass, and the row lock maps are read by the
// same number. Moving a row changes both.
constexpr StepRow acidRows[] = {
    { PI::acidPitch1, PI::acidPitchSlots1, Rule::pitch },
    { PI::acidOct1, PI::acidOctSlots1, Rule::octave },
    { PI::acidAcc1, PI::acidAccSlots1, Rule::rareFlag },
    { PI::acidSlide1, PI::acidSlideSlots1, Rule::rareFlag },
    { PI::acidOn1, -1, Rule::mostlyOn },
    { PI::acidProb1, PI::acidProbSlots1, Rule::probability },
};

constexpr StepRow m5816Rows[] = {
    { PI::m5816Pitch1, -1, Rule::pitch },
    { PI::m5816Oct1, -1, Rule::octave },
    { PI::m5816Velo1, -1, Rule::velocity },
    { PI::m5816Gate1, -1, Rule::gate },
    { PI::m5816StepCount1, -1, Rule::subSteps },
    { PI::m5816Slide1, -1, Rule::rareFlag },
    { PI::m5816Skip1, -1, Rule::rareFlag },
    { PI::m5816On1, -1, Rule::mostlyOn },
    { PI::m5816Prob1, -1, Rule::probability },
};

constexpr StepRow step16Rows[] = {
    { PI::step16Pitch1, -1, Rule::pitch },
    { PI::step16Oct1, -1, Rule::octave },
    { PI::step16Velo1, -1, Rule::velocity },
    { PI::step16Gate1, -1, Rule::gate },
    { PI::step16StepAct1, -1, Rule::stepAction },
    { PI::step16Prob1, -1, Rule::probability },
};

// The row number that means "all rows", one past the last row: acid has rows 0 to 5, so 6 stands
// for all. It must grow with its table, or the new last row could not be addressed alone.
constexpr int acidAllRow = 6, m5816AllRow = 9, step16AllRow = 6, darkAllRow = 3;

struct Draw
{
    // A reference, so each draw moves patternRandom itself on; a copy would repeat the same values
    // at the next action.
    juce::Random& random;

    int pitch() { return random.nextInt (12); }
    // Five times in nine it draws from -2 to 2, otherwise it gives 0. So 0 comes up 5 times in 9
    // (4/9 + 1/9), and each of the other four octaves once in 9.
    int octave() { return random.nextInt (9) < 5 ? random.nextInt (5) - 2 : 0; }
    // On for about 11 steps in 100.
    float rareFlag() { return random.nextFloat() <= 0.11f ? 1.0f : 0.0f; }
    // On for about 90 steps in 100.
    float mostlyOn() { return random.nextFloat() > 0.1f ? 1.0f : 0.0f; }
};
} // namespace

// A row is free only at exactly 0, whereas a step lock counts from above 0.5.
bool ZelParamBase::rowLockFree (int lockOffset) const noexcept
{
    return getParameterByIndex (PI::rowLock1 + lockOffset) == 0.0f;
}

void ZelParamBase::getStepLockFlags (int sequencer, bool (&locked)[16]) const
{
    int first = -1;

    switch (sequencer)
    {
        case acid: first = PI::acidLock1; break;
        case dark: first = PI::darkLock1; break;
        case m5816: first = PI::m5816Lock1; break;
        case step16: first = PI::step16Lock1; break;
        // The flags are left as they came in, so callers clear them first.
        default: return;
    }

    for (int s = 0; s < numSteps; ++s)
        locked[s] = getParameterByIndex (first + s) > 0.5f;
}

// Writes one table row for the steps from firstStep up to but not including endStep. A sequencer
// other than acid and m5816 gets the step16 table, so only those three may be passed; a row
// outside the table writes nothing.
void ZelParamBase::writeStepRow (int sequencer, int row, int mode, const bool (&locked)[16], int firstStep, int endStep)
{
    const StepRow* rows = sequencer == acid ? acidRows : sequencer == m5816 ? m5816Rows : step16Rows;
    const int numRows = sequencer == acid ? (int) std::size (acidRows)
                      : sequencer == m5816 ? (int) std::size (m5816Rows)
                                           : (int) std::size (step16Rows);

    if (! juce::isPositiveAndBelow (row, numRows))
        return;

    const auto& r = rows[row];
    const bool randomise = mode == 0;
    Draw draw { patternRandom };

    for (int s = firstStep; s < endStep; ++s)
    {
        // Comes before any draw, so a locked step uses up no random numbers and keeps its slots
        // too.
        if (locked[s])
            continue;

        switch (r.rule)
        {
            case Rule::pitch: setParameterByIndex (r.first + s, randomise ? (float) draw.pitch() : 0.0f); break;
            case Rule::octave: setParameterByIndex (r.first + s, randomise ? (float) draw.octave() : 0.0f); break;
            case Rule::rareFlag: setParameterByIndex (r.first + s, randomise ? draw.rareFlag() : 0.0f); break;
            case Rule::mostlyOn: setParameterByIndex (r.first + s, randomise ? draw.mostlyOn() : 1.0f); break;
            case Rule::probability: setParameterByIndex (r.first + s, randomise ? patternRandom.nextFloat() : 1.0f); break;
            case Rule::velocity: setParameterByIndex (r.first + s, randomise ? patternRandom.nextFloat() : 0.63f); break;
            case Rule::gate: setParameterByIndex (r.first + s, randomise ? patternRandom.nextFloat() : 0.5f); break;

            case Rule::subSteps:
            {
                int count = 3;

                if (randomise)
                {
                    // Draws 0 to 11 and turns 7 to 11 into 3: the initial count 3 comes up 6 times
                    // in 12, and 0, 1, 2, 4, 5 and 6 once each.
                    const auto drawn = patternRandom.nextInt (12);
                    count = drawn <= 6 ? drawn : 3;
                }

                setParameterByIndex (r.first + s, (float) count);

                // All four entries are written whatever the count, so none keeps an old value. On
                // average 85 in 100 are switched on.
                for (int j = 0; j < 4; ++j)
                {
                    setParameterByIndex (PI::m5816SubOnOff1 + 4 * s + j,
                                         randomise ? (patternRandom.nextFloat() > 0.15f ? 1.0f : 0.0f) : 1.0f);

                    // There are three connect entries per step against four on/off entries, hence
                    // the stride of 3: step s = 2 has offsets 6 to 8 here and 8 to 11 above. About
                    // 22 in 100 are set.
                    if (j < 3)
                        setParameterByIndex (PI::m5816SubConnect1 + 3 * s + j,
                                             randomise ? (patternRandom.nextFloat() > 0.78f ? 1.0f : 0.0f) : 0.0f);
                }
                break;
            }

            case Rule::stepAction:
            {
                if (! randomise)
                {
                    setParameterByIndex (PI::step16StepActDivMul1 + s, 0.0f);
                    setParameterByIndex (r.first + s, 0.0f);
                    break;
                }

                setParameterByIndex (PI::step16StepActDivMul1 + s, (float) patternRandom.nextInt (2));

                // The standard distribution needs a standard generator; seeding it from
                // patternRandom keeps the result dependent on that one source.
                std::mt19937 generator ((std::mt19937::result_type) patternRandom.nextInt (12345));
                static const double bounds[] = { 0, 1, 2, 3, 4, 5, 6, 7 };
                // One weight for each interval between two bounds. They need not add up to 1: the
                // sum is 2.18, so action 0 has a chance of 0.7 / 2.18, about 32%, and action 6
                // about 4%. The draw is a fraction that the cast below cuts down, 4.6 to 4.
                static const double weights[] = { 0.7, 0.35, 0.35, 0.35, 0.2, 0.15, 0.08 };
                std::piecewise_constant_distribution<double> distribution (std::begin (bounds), std::end (bounds), std::begin (weights));
                // Never 7: the top boundary is open.
                setParameterByIndex (r.first + s, (float) juce::jmin (6, (int) distribution (generator)));
                break;
            }
        }

        // Tests for mode 1, not just for "no randomising": another mode resets the values and
        // leaves the slots alone.
        if (mode == 1 && r.slots >= 0)
            for (int k = 0; k < slotsPerStep; ++k)
                setParameterByIndex (r.slots + slotsPerStep * s + k, 0.0f);
    }
}

void ZelParamBase::stepRowsAction (int sequencer, int row, int mode, int allRow, const int* rowLocks, int numRows)
{
    bool locked[16] {};
    getStepLockFlags (sequencer, locked);

    // A row addressed by itself is written even when its row lock is set; only the step locks hold
    // it back.
    if (row != allRow)
    {
        writeStepRow (sequencer, row, mode, locked, 0, numSteps);
        return;
    }

    // With all sixteen steps locked no row could change, so the row locks need not be read.
    if (std::all_of (std::begin (locked), std::end (locked), [] (bool b) { return b; }))
        return;

    // rowLocks[r] is the lock offset of table row r, and numRows is the length of that lock list;
    // writeStepRow ignores a row past its table.
    for (int r = 0; r < numRows; ++r)
        if (rowLockFree (rowLocks[r]))
            writeStepRow (sequencer, r, mode, locked, 0, numSteps);
}

void ZelParamBase::acidPatternAction (int row, int mode)
{
    stepRowsAction (acid, row, mode, acidAllRow, acidRowLockMap.data(), (int) acidRowLockMap.size());
}

void ZelParamBase::m5816PatternAction (int row, int mode)
{
    // M5816 row r is guarded by row lock r + 1.
    static constexpr int m5816RowLocks[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    stepRowsAction (m5816, row, mode, m5816AllRow, m5816RowLocks, (int) std::size (m5816RowLocks));
}

void ZelParamBase::step16PatternAction (int row, int mode)
{
    stepRowsAction (step16, row, mode, step16AllRow, step16RowLockMap.data(), (int) step16RowLockMap.size());
}

// firstHalf matters only for a single row, which is written eight steps at a time; the action on
// all rows covers the sixteen steps.
void ZelParamBase::darkPatternAction (int row, int mode, bool firstHalf)
{
    bool locked[16] {};
    getStepLockFlags (dark, locked);
    const bool randomise = mode == 0;

    auto writePitch = [&] (int s)
    {
        // Pitch here is a fraction from 0 up to 1, not a whole number from 0 to 11 as in the table
        // rows.
        setParameterByIndex (PI::darkPitch1 + s, randomise ? patternRandom.nextFloat() : 0.0f);

        if (mode == 1)
            for (int k = 0; k < slotsPerStep; ++k)
                setParameterByIndex (PI::darkPitchSlots1 + slotsPerStep * s + k, 0.0f);
    };

    auto writeButtonA = [&] (int s)
    {
        float v = 0.0f;

        if (randomise)
        {
            // Of the eight draws, 0 to 4 give 0, 5 and 6 give 1, and 7 gives 2.
            const auto drawn = patternRandom.nextInt (8);
            v = drawn <= 4 ? 0.0f : drawn <= 6 ? 1.0f : 2.0f;
        }

        setParameterByIndex (PI::darkButtonA1 + s, v);
    };

    auto writeButtonB = [&] (int s)
    {
        // Two draws in eight switch it on. Without randomising, the && stops before the draw and
        // the generator stays where it is.
        setParameterByIndex (PI::darkButtonB1 + s, randomise && patternRandom.nextInt (8) >= 6 ? 1.0f : 0.0f);
    };

    if (row == darkAllRow)
    {
        // The row locks are read once, before the loop, as they hold for the whole pattern.
        const bool pitchFree = rowLockFree (darkRowLockMap[0]);
        const bool buttonAFree = rowLockFree (darkRowLockMap[1]);
        const bool buttonBFree = rowLockFree (darkRowLockMap[2]);

        for (int s = 0; s < numSteps; ++s)
        {
            if (locked[s])
                continue;

            if (pitchFree) writePitch (s);
            if (buttonAFree) writeButtonA (s);
            if (buttonBFree) writeButtonB (s);
        }
        return;
    }

    if (! juce::isPositiveAndBelow (row, darkAllRow))
        return;

    // Steps 0 to 7 or 8 to 15, counted from 0.
    const int first = firstHalf ? 0 : 8;

    for (int s = first; s < first + 8; ++s)
    {
        if (locked[s])
            continue;

        if (row == 0) writePitch (s);
        else if (row == 1) writeButtonA (s);
        else writeButtonB (s);
    }
}

// Writes seven pitches and consults neither step locks nor row locks. The slots of pitch k start
// at 4 * k, so the last pitch has offsets 24 to 27.
void ZelParamBase::hexaPatternAction (int mode)
{
    for (int k = 0; k < 7; ++k)
    {
        setParameterByIndex (PI::hexaPitch1 + k, mode == 0 ? (float) patternRandom.nextInt (12) : 0.0f);

        if (mode == 1)
            for (int j = 0; j < slotsPerStep; ++j)
                setParameterByIndex (PI::hexaPitchSlots1 + slotsPerStep * k + j, 0.0f);
    }
}

void ZelParamBase::euclidPatternAction (int track, int mode)
{
    // Also guards the initial value tables below, which have one entry for each of the four
    // tracks.
    if (! juce::isPositiveAndBelow (track, 4))
        return;

    static constexpr int initialSteps[] = { 15, 7, 11, 7 };
    static constexpr int initialPulses[] = { 3, 1, 2, 5 };
    static constexpr int initialRotation[] = { 0, 2, 6, 0 };

    // The tracks repeat one layout, so track 1's indices shifted by the stride reach the others:
    // track 2 is two strides on.
    const int offset = PI::euclidTrackStride * track;
    const int stepsIndex = PI::euclidTrack1Steps + offset;
    const int pulseIndex = PI::euclidTrack1Pulse + offset;
    const int rotateIndex = PI::euclidTrack1Rotate + offset;
    const bool randomise = mode == 0;

    // Both draws happen when initialising too, so the generator advances alike.
    const int c = patternRandom.nextInt (16);
    // The drawn c, 0 to 15, also bounds the pulses and the rotation below.
    setParameterByIndex (stepsIndex, (float) (randomise ? c : initialSteps[track]));

    const float u = patternRandom.nextFloat();
    int pulses = initialPulses[track];

    // In about 35 of 100 cases the pulses come from 0 to c, otherwise from the lower half. With c
    // = 9 that is 0 to 9 or 0 to 4. The jmax keeps the upper bound at 2 or more for a small c.
    if (randomise)
        pulses = u > 0.65f ? patternRandom.nextInt (c + 1) : patternRandom.nextInt (juce::jmax ((c + 1) / 2, 2));

    setParameterByIndex (pulseIndex, (float) pulses);
    // The rotation is drawn from 0 to c.
    setParameterByIndex (rotateIndex, (float) (randomise ? patternRandom.nextInt (c + 1) : initialRotation[track]));

    // Here the four slots follow directly after their value, at value + 1 to value + 4, and are
    // not gathered in a block of their own.
    if (mode == 1)
        for (int slot = 1; slot <= slotsPerStep; ++slot)
            for (int value : { stepsIndex, pulseIndex, rotateIndex })
                setParameterByIndex (value + slot, 0.0f);
}

// Moves the dark pattern by one step, round the end. The locks travel with their steps and do not
// hold them in place.
void ZelParamBase::darkRotateSteps (int direction)
{
    // Eight rows per step: pitch, its four slots, button A, button B, lock.
    auto indexOf = [] (int row, int s)
    {
        switch (row)
        {
            case 0: return PI::darkPitch1 + s;
            case 1: case 2: case 3: case 4: return PI::darkPitchSlots1 + slotsPerStep * s + (row - 1);
            case 5: return PI::darkButtonA1 + s;
            case 6: return PI::darkButtonB1 + s;
            default: return PI::darkLock1 + s;
        }
    };

    // All 128 values are copied before the first write; done in place, a step would be overwritten
    // before its neighbour had taken its value.
    float values[8][numSteps];

    for (int row = 0; row < 8; ++row)
        for (int s = 0; s < numSteps; ++s)
            values[row][s] = getParameterByIndex (indexOf (row, s));

    for (int s = 0; s < numSteps; ++s)
    {
        // Direction 0 moves the pattern one step earlier: step 0 takes from 1, and step 15 from 0.
        // Any other direction moves it later: step 0 takes from 15, where adding numSteps keeps
        // the remainder from going negative.
        const int from = direction == 0 ? (s + 1) % numSteps : (s + numSteps - 1) % numSteps;

        for (int row = 0; row < 8; ++row)
            setParameterByIndex (indexOf (row, s), values[row][from]);
    }
}

// row is the track for euclid and is ignored by hexa, while firstHalf reaches only dark. An
// unknown sequencer number does nothing.
void ZelParamBase::runPatternAction (int sequencer, int row, int mode, bool firstHalf)
{
    switch (sequencer)
    {
        case acid: acidPatternAction (row, mode); break;
        case dark: darkPatternAction (row, mode, firstHalf); break;
        case m5816: m5816PatternAction (row, mode); break;
        case step16: step16PatternAction (row, mode); break;
        case hexa: hexaPatternAction (mode); break;
        case euclid: euclidPatternAction (row, mode); break;
        default: break;
    }
}
