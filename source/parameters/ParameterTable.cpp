/*
 * Builds and serves the fixed list of parameters, held as parallel arrays of IDs, names, ranges,
 * defaults, text formats and text links that share one index. The constructor sizes the arrays,
 * lets the define methods write entries at fixed positions, attaches text formats by index or ID,
 * and lastly builds the lookup from ID to index. The define methods write through a few helpers
 * that all end in setEntry, which places one parameter. After construction the getters shown here
 * only read, and shared() hands out one constant table.
 */
#include "parameters/ParameterTable.h"

#include "parameters/ParameterIndices.h"

#include <algorithm>

ParameterTable::ParameterTable()
{
    defineParameters();
}

// The table is built on the first call and kept until the program ends. C++ guarantees that a
// local static is initialised once even when threads arrive together, but whoever comes first
// waits for the whole build.
const ParameterTable& ParameterTable::shared()
{
    static const ParameterTable table;
    return table;
}

// The order matters at both ends: the arrays must have their full size before any entry is written
// by index, and the IDs must be in place before defineValueTexts searches them and before idIndex
// is filled.
void ParameterTable::defineParameters()
{
    // Empty IDs double as the "not yet written" mark that setEntry asserts on.
    ids.assign ((size_t) numParameters, juce::String());
    names.assign ((size_t) numParameters, juce::String());
    ranges.assign ((size_t) numParameters, juce::NormalisableRange<float> (0.0f, 1.0f));
    defaults.assign ((size_t) numParameters, 0.0f);
    nonAutomatable.clear();
    textFormats.assign ((size_t) numParameters, ParameterText::Format::number);
    // -1 stands for no linked parameter, since 0 is a valid index.
    textLinks.assign ((size_t) numParameters, { -1, -1 });

    defineGlobalSequencerControls();
    defineAcidAndDarkPatterns();
    defineM5816AndStep16Patterns();
    defineHexaAndEuclid();

    for (int unitNumber = 1; unitNumber <= 4; ++unitNumber)
        defineModulationUnit (unitNumber);
    defineMacros();

    defineSnapshotAndTrigger();
    defineMidiEffects();
    defineRemainingControls();
    defineValueTexts();

    // Record arm and the two step arrows are momentary editor controls.
    nonAutomatable = { ParameterIndex::recArm, ParameterIndex::stepArrowLeft, ParameterIndex::stepArrowRight };

    // Done last, because the lookup takes the finished IDs; until this point indexOfId has nothing
    // to find.
    idIndex.clear();
    idIndex.reserve ((size_t) numParameters);
    for (int i = 0; i < numParameters; ++i)
        idIndex.add (ids[(size_t) i], i);
}

namespace
{
// Indices come from code constants, never from outside data; a bad one is a programming error.
void checkIndex ([[maybe_unused]] int index)
{
    // Accepts 0 to numParameters - 1. The check exists only in builds with assertions on, where
    // the parameter would otherwise go unused in the rest; the caller has to keep the index in
    // range.
    jassert (juce::isPositiveAndBelow (index, ParameterTable::numParameters));
}
} // namespace

const juce::String& ParameterTable::getId (int index) const
{
    checkIndex (index);
    return ids[(size_t) index];
}

const juce::String& ParameterTable::getName (int index) const
{
    checkIndex (index);
    return names[(size_t) index];
}

// Returns a copy, so a caller that adjusts the range leaves the table as it was.
juce::NormalisableRange<float> ParameterTable::getRange (int index) const
{
    checkIndex (index);
    return ranges[(size_t) index];
}

// These three go through getRange and so share its index check. The interval is 0 for a continuous
// parameter.
float ParameterTable::getRangeStart (int index) const { return getRange (index).start; }
float ParameterTable::getRangeEnd (int index) const { return getRange (index).end; }
float ParameterTable::getInterval (int index) const { return getRange (index).interval; }

float ParameterTable::getDefault (int index) const
{
    checkIndex (index);
    return defaults[(size_t) index];
}

// Only the listed indices are refused; any other number, even one outside the table, comes back as
// automatable.
bool ParameterTable::isAutomatable (int index) const
{
    return std::find (nonAutomatable.begin(), nonAutomatable.end(), index) == nonAutomatable.end();
}

// Unlike getId or getRange, an index outside the table is allowed here and gets the plain number
// format.
ParameterText::Format ParameterTable::getTextFormat (int index) const
{
    return juce::isPositiveAndBelow (index, numParameters) ? textFormats[(size_t) index] : ParameterText::Format::number;
}

// Each link is the index of a parameter whose value the text also depends on, or -1. An index
// outside the table gets two times -1.
std::array<int, 2> ParameterTable::getTextLinks (int index) const
{
    return juce::isPositiveAndBelow (index, numParameters) ? textLinks[(size_t) index] : std::array<int, 2> { -1, -1 };
}

// Overrides the plain number format where a parameter needs another. Parameters with named
// constants are set by index, the rest by ID, so it must run after all the define methods that
// write those IDs.
void ParameterTable::defineValueTexts()
{
    using namespace ParameterIndex;
    using F = ParameterText::Format;
    // Writes without a check, so callers must pass a real index; setById and setLinked turn away
    // -1 first.
    const auto set = [this] (int index, F format) { textFormats[(size_t) index] = format; };
    // count neighbours from first.
    const auto setRun = [&set] (int first, int count, F format)
    {
        for (int k = 0; k < count; ++k)
            set (first + k, format);
    };

    set (seqClock, F::clock);
    set (seqMidiChannel, F::midiChannel);
    set (seqClockType, F::clockType);
    set (seqDir, F::seqDirection);
    set (darkDir1, F::rowDirection);
    set (darkDir2, F::rowDirection);
    set (scale2Root, F::pitchClass);
    set (seqShuffle, F::shuffle);
    set (seqStart, F::stepNumber);
    set (seqSize, F::stepNumber);
    set (seqVelo, F::velocity);
    set (seqGate, F::percent);
    set (seqAcc, F::percent);
    set (seqReset, F::resetCount);
    set (seqPitchShift, F::semitones);
    set (darkKnobRange, F::octaves);

    // Covers 82 to 97, the pitches alone; their modulation slots begin at 98 and keep the number
    // format.
    setRun (acidPitch1, 16, F::pitchClass);
    setRun (m5816Pitch1, 16, F::pitchClass);
    setRun (step16Pitch1, 16, F::pitchClass);
    setRun (hexaPitch1, 7, F::pitchClass);
    setRun (acidProb1, 16, F::probability);
    setRun (m5816Prob1, 16, F::probability);
    setRun (step16Prob1, 16, F::probability);

    // The track counts from 0 here, not from 1 as in defineEuclidTrack, so the stride is
    // multiplied without subtracting 1. The offsets are those of that method.
    for (int track = 0; track < 4; ++track)
    {
        const int e = euclidTrack1 + euclidTrackStride * track;
        set (e + 1, F::octaves);     // pitch modulation range
        set (e + 3, F::stepNumber);  // steps
        set (e + 8, F::stepNumber);  // pulses
        set (e + 23, F::velocity);
        set (e + 28, F::percent);    // gate
        if (track > 0)
            set (e + 38, F::semitones); // pitch shift (none on track 1's panel)
    }

    // Effect units' boxes.
    const auto indexById = [this] (const juce::String& id)
    {
        // Searches the IDs one by one because idIndex is filled only after this method returns.
        // That is slow per lookup but happens only while the table is built. An unknown ID trips
        // the assertion, or yields -1 where assertions are off.
        const auto found = std::find (ids.begin(), ids.end(), id);
        jassert (found != ids.end());
        return found != ids.end() ? (int) (found - ids.begin()) : -1;
    };
    const auto setById = [&indexById, &set] (const juce::String& id, F format)
    {
        if (const int index = indexById (id); index >= 0)
            set (index, format);
    };
    // A text that follows other parameters' values.
    const auto setLinked = [this, &indexById, &set] (const juce::String& id, F format, const juce::String& firstId,
                                                     const juce::String& secondId = {})
    {
        // An unknown ID changes nothing. The second link is looked up only when a second ID was
        // given, since searching for an empty one would trip the assertion in indexById.
        const int index = indexById (id);
        if (index < 0)
            return;
        set (index, format);
        // The order of the links is kept: for "fx_midictrl_mw" at 2423 they are 2428, the range,
        // then 2429, the minimum. "fx_midictrl_pb" gets 2435 and -1.
        textLinks[(size_t) index] = { indexById (firstId), secondId.isEmpty() ? -1 : indexById (secondId) };
    };

    for (int voice = 1; voice <= 6; ++voice)
    {
        setById ("fx_harm_pshift" + juce::String (voice), F::semitones);
        setById ("fx_harm_vel" + juce::String (voice), F::probability);
    }
    setById ("fx_necho_pitch", F::semitones);
    setById ("fx_vel_rnd", F::probability);
    setById ("fx_chance_ch", F::probability);
    for (const auto* id : { "fx_vel_rnghi", "fx_vel_rnglo", "fx_chance_tarhi", "fx_chance_tarlo", "fx_midictrl_mwmin",
                            "fx_midictrl_atmin" })
        setById (id, F::noteByte);
    for (const auto* id : { "fx_midictrl_mwmax", "fx_midictrl_pbmax", "fx_midictrl_atmax" })
        setById (id, F::rangePercent);
    setById ("fx_tp", F::transpose);
    setById ("fx_oct", F::octaveShift);

    // Midi Ctrl's knobs show the value sent, which their range and minimum scale.
    setLinked ("fx_midictrl_mw", F::controllerOutput, "fx_midictrl_mwmax", "fx_midictrl_mwmin");
    setLinked ("fx_midictrl_at", F::controllerOutput, "fx_midictrl_atmax", "fx_midictrl_atmin");
    setLinked ("fx_midictrl_pb", F::pitchBendOutput, "fx_midictrl_pbmax");

    setById ("fx_necho_delay_stime", F::echoSyncedTime);
    setById ("fx_necho_delay_ftime", F::echoFreeTime);
    setById ("fx_necho_offset", F::echoOffset);
    setById ("fx_necho_repeat", F::stepNumber);
    for (int step = 1; step <= 8; ++step)
        setById ("fx_necho_stepshift" + juce::String (step), F::echoOffset);

    for (int unitNumber = 1; unitNumber <= 4; ++unitNumber)
    {
        const auto mod = "mod" + juce::String (unitNumber);
        // Rate texts link to their sync switch: for unit 1, entry 1642 points to 1646. Each unit
        // links to its own switch because both IDs are built from the same stem.
        setLinked (mod + "_lfo_rate", F::lfoRate, mod + "_lfo_sync");
        setById (mod + "_lfo_smth", F::smoothing);
        setLinked (mod + "_plfo_rate", F::modRate, mod + "_plfo_sync");
        setById (mod + "_plfo_ph", F::probability);
        for (const auto* edge : { "_plfo_raterngmin", "_plfo_raterngmax" })
            setById (mod + edge, F::rangeRate);
        // The ends of the phase range get a format of their own, apart from the rate range above,
        // though both are plain 0 to 1 knobs.
        for (const auto* edge : { "_plfo_phrngmin", "_plfo_phrngmax" })
            setById (mod + edge, F::rangePhase);
        setLinked (mod + "_sah_srcrate", F::modRate, mod + "_sah_srcsync");
        setLinked (mod + "_sah_dstrate", F::samplingRate, mod + "_sah_dstsync");
        setById (mod + "_sah_srcph", F::probability);
        setById (mod + "_sah_smth", F::probability);
        setById (mod + "_slfo_start", F::stepNumber);
        setById (mod + "_slfo_size", F::stepNumber);
        setById (mod + "_slfo_swg", F::swing);
        for (int step = 1; step <= 16; ++step)
            setById (mod + "_slfo_m2_r" + juce::String (step), F::stepRateFactor);
        setById (mod + "_mpenv_frate", F::loopSpeed);
        setById (mod + "_mpenv_srate", F::envelopeSyncRate);
        setById (mod + "_lfo_wave", F::lfoWave);
        setById (mod + "_sah_srcwave", F::sampleWave);
        setById (mod + "_slfo_spd", F::stepLfoSpeed);
        // Only mode 1's rates use this format; mode 2's were given stepRateFactor above.
        for (int step = 1; step <= 16; ++step)
            setById (mod + "_slfo_m1_r" + juce::String (step), F::stepLfoStepRate);
    }

    set (recordLength, F::bars);
    set (chainerSize, F::stepNumber);
    set (chainerStepInc, F::stepIncrement);
}

// Depends on the lookup filled at the end of defineParameters, so it can serve code that holds the
// table but not the define methods.
int ParameterTable::indexOfId (const juce::String& id) const noexcept
{
    return idIndex.indexOf (id);
}

// The one place where an entry's ID, name, range and default are written, so they stay together
// under one index. The default is stored as given, and the caller has to keep it within the range.
void ParameterTable::setEntry (int index, const juce::String& id, const juce::String& name, ValueRange range,
                               float defaultValue)
{
    jassert (index >= 0 && index < numParameters);
    jassert (ids[(size_t) index].isEmpty()); // every index is written exactly once

    ids[(size_t) index] = id;
    names[(size_t) index] = name;
    // A positive interval makes the range stepped: { 0, 4, 1 } allows 0, 1, 2, 3 and 4. An
    // interval of 0 leaves it continuous, as with { 0.01f, 2, 0 }.
    ranges[(size_t) index] = range.interval > 0.0f
                                 ? juce::NormalisableRange<float> (range.start, range.end, range.interval)
                                 : juce::NormalisableRange<float> (range.start, range.end);
    defaults[(size_t) index] = defaultValue;
}

// Places all the sources first and then all the depths, 2 * numSlots entries in total. With two
// slots behind hexaTrigProb (1448), the sources are at 1449 and 1450 and their depths at 1451 and
// 1452. Both default to 0.
void ParameterTable::setSlots (int index, const juce::String& valueId, const juce::String& sourceStem,
                               const juce::String& depthStem, int numSlots, bool appendSlotNumber)
{
    static constexpr ValueRange source { 0.0f, 12.0f, 1.0f };

    for (int j = 1; j <= numSlots; ++j)
    {
        // Only the shown name may drop its number; the ID keeps it, because each ID has to stay
        // distinct for the lookup.
        const auto number = appendSlotNumber ? juce::String (j) : juce::String();
        setEntry (index + j - 1, valueId + "_modsrc" + juce::String (j), sourceStem + number, source, 0.0f);
        setEntry (index + numSlots + j - 1, valueId + "_moddep" + juce::String (j), depthStem + number, bipolar, 0.0f);
    }
}

// Passes false so that each name is exactly "Dummy", with no slot number after it. The entries
// still take up their usual places.
void ParameterTable::setDummySlots (int index, const juce::String& valueId, int numSlots)
{
    setSlots (index, valueId, "Dummy", "Dummy", numSlots, false);
}

void ParameterTable::setSlots (int index, const juce::String& valueId, const juce::String& valueName, int numSlots)
{
    setSlots (index, valueId, valueName + " ModS", valueName + " ModD", numSlots);
}

// Takes 1 + 2 * numSlots entries, so the next free index is five further on with two slots and
// three further on with one.
void ParameterTable::setValueWithSlots (int index, const juce::String& id, const juce::String& name, ValueRange range,
                                        float defaultValue, int numSlots)
{
    setEntry (index, id, name, range, defaultValue);
    setSlots (index + 1, id, name, numSlots);
}

// IDs count from 1 whatever the names do: with firstNameNumber 0, "hexa_pitch1" is shown as "Hexa
// Pitch0". The stride is the distance between members, leaving room for entries in between when
// above 1.
void ParameterTable::setFamily (int first, int count, const juce::String& idStem, const juce::String& nameStem,
                                ValueRange range, float defaultValue, int stride, int firstNameNumber)
{
    for (int k = 1; k <= count; ++k)
        setEntry (first + (k - 1) * stride, idStem + juce::String (k),
                  nameStem + juce::String (k - 1 + firstNameNumber), range, defaultValue);
}

// Each member owns 2 * numSlots neighbouring entries. With two slots from 1369, member 3 begins at
// 1369 + 4 * 2 = 1377. No value entry is written here.
void ParameterTable::setSlotBlock (int first, int count, const juce::String& idStem, const juce::String& nameStem,
                                   int numSlots, int firstNameNumber)
{
    for (int k = 1; k <= count; ++k)
        setSlots (first + 2 * numSlots * (k - 1), idStem + juce::String (k),
                  nameStem + juce::String (k - 1 + firstNameNumber), numSlots);
}

// Here the values stand together and their slots form a block of their own, whereas
// setValueWithSlots puts slots right behind each value. Both calls get the same stems and
// firstNameNumber, so a slot's name always carries its value's number.
void ParameterTable::setStepValuesWithSlots (int first, int slotsFirst, int count, const juce::String& idStem,
                                             const juce::String& nameStem, ValueRange range, float defaultValue,
                                             int numSlots, int firstNameNumber)
{
    setFamily (first, count, idStem, nameStem, range, defaultValue, 1, firstNameNumber);
    setSlotBlock (slotsFirst, count, idStem, nameStem, numSlots, firstNameNumber);
}
