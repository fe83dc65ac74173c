/*
 * Describes the Euclid rows to the shared pattern code, as saved keys and as parameter ids, mostly
 * from one table of modulated values. parameterSlot turns an id into a slot, and storeParameter
 * then writes a value to a row through that slot; relative mode and probability take a separate
 * slot range handled here. initParameterIds has to run before those lookups, because it fills
 * specialIndex. Changes that can alter a rhythm raise flags in recomputePattern, one per track,
 * which ask the engine for a rebuild.
 */
#include "sequencers/EuclidSeqData.h"

#include <cmath>

namespace
{
constexpr int tracks = EuclidSeqData::trackCount;

// The eight modulated values of a track in id-list order, with their id
// suffix and range; the four rhythm and pitch values differ per track.
struct ModulatedSpec
{
    const char* suffix;
    ModulatedValue EuclidTrack::*field;
    double lo, hi;
    // One default per track, indexed by the track number from 0.
    std::array<double, tracks> defaults;
};

// Positions matter here: pitchShiftSpec points at the last entry and rhythmSpecs counts the first
// two, so reordering the table changes which values request a rebuild as well as the id order.
const ModulatedSpec modulatedSpecs[] = {
    { "_steps", &EuclidTrack::steps, 0.0, 15.0, { 15.0, 7.0, 11.0, 7.0 } },
    { "_pulse", &EuclidTrack::pulses, 0.0, 15.0, { 3.0, 1.0, 2.0, 5.0 } },
    { "_rot", &EuclidTrack::rotation, 0.0, 15.0, { 0.0, 2.0, 6.0, 0.0 } },
    { "_pitch", &EuclidTrack::pitch, 0.0, 127.0, { 60.0, 64.0, 67.0, 71.0 } },
    { "_velo", &EuclidTrack::velocity, 0.0, 1.0, { 0.63f, 0.63f, 0.63f, 0.63f } },
    { "_gate", &EuclidTrack::gate, 0.0, 1.0, { 0.5, 0.5, 0.5, 0.5 } },
    { "_acc", &EuclidTrack::accent, 0.0, 15.0, { 0.0, 0.0, 0.0, 0.0 } },
    { "_pshift", &EuclidTrack::pitchShift, -60.0, 60.0, { 0.0, 0.0, 0.0, 0.0 } },
};
constexpr int pitchShiftSpec = 7;
constexpr int rhythmSpecs = 2; // steps and pulses shape the pattern
constexpr double maxPitchModRange = 4.0;

// describeParameters picks these by position: both sources first, then both depths.
const char* const routingSuffixes[] = { "_modsrc1", "_modsrc2", "_moddep1", "_moddep2" };

// Tracks count from 0 in code and from 1 in ids, so track 0 becomes "euclid_trk1".
juce::String trackWord (int track) { return "euclid_trk" + juce::String (track + 1); }

// The 44 ids of a track in their fixed order.
void addTrackIds (juce::StringArray& ids, int track)
{
    // Three settings, eight values with four routing ids each (8 * 5 = 40) and the probability
    // make 44, which has to agree with idsPerTrack.
    const auto word = trackWord (track);
    ids.add (word + "_onoff");
    ids.add (word + "_pmodrng");
    ids.add (word + "_prelmode");
    for (const auto& spec : modulatedSpecs)
    {
        ids.add (word + spec.suffix);
        for (auto suffix : routingSuffixes)
            ids.add (word + spec.suffix + suffix);
    }
    ids.add (word + "_prob");
}

// Special ids at these positions of specialIndex, track by track.
constexpr int relativeModeSpecial = 0;
constexpr int probabilitySpecial = 1;
} // namespace

// 43 keys per track: the three switches and settings, the eight values (pitch
// shift first), then slot 1 and slot 2 of every routing. No flag is saved.
void EuclidSnapshot::describe (PatternRows::Builder<EuclidSnapshot>& t, EuclidSnapshot& r)
{
    for (int n = 0; n < trackCount; ++n)
    {
        auto& track = r.tracks[(size_t) n];
        const auto word = trackWord (n);
        t.flag (word + "_onoff", track.on, true);
        t.number (word + "_pmodrng", track.pitchModRange, 0.0, 0.0, maxPitchModRange);
        t.flag (word + "_prelmode", track.relativeMode);

        auto value = [&] (const ModulatedSpec& s)
        { t.number (word + s.suffix, (track.*s.field).value, s.defaults[(size_t) n], s.lo, s.hi); };
        value (modulatedSpecs[pitchShiftSpec]);
        for (int m = 0; m < pitchShiftSpec; ++m)
            value (modulatedSpecs[m]);

        // The slot is the outer loop, so slot 1 of all eight values comes before slot 2 of the
        // first one.
        for (int slot = 1; slot <= 2; ++slot)
            for (const auto& s : modulatedSpecs)
            {
                auto& mod = (track.*s.field).mod;
                t.source (word + s.suffix + "_modsrc" + juce::String (slot), slot == 1 ? mod.source1 : mod.source2);
                t.depth (word + s.suffix + "_moddep" + juce::String (slot), slot == 1 ? mod.depth1 : mod.depth2);
            }

        for (const auto& s : modulatedSpecs)
        {
            auto& mod = (track.*s.field).mod;
            t.routing (mod, true);
            t.unsaved (mod.modActive, 0.0, 0.0, 1.0); // reset and copied with the row
        }
    }
}

// The flags start out false, so without this request no rebuild would be pending before the first
// change.
EuclidSeqData::EuclidSeqData() : PatternBlock ("Euclid_Snapshot") { requestAllPatterns(); }

// The rows' own ids; relative mode and the probability are handled by the block.
void EuclidSeqData::describeParameters (ParameterList& list, EuclidSnapshot& r)
{
    for (int n = 0; n < trackCount; ++n)
    {
        auto& track = r.tracks[(size_t) n];
        const auto word = trackWord (n);
        list.add (word + "_onoff", track.on);
        list.add (word + "_pmodrng", track.pitchModRange);
        for (int m = 0; m < (int) std::size (modulatedSpecs); ++m)
        {
            const auto& s = modulatedSpecs[m];
            auto& v = track.*s.field;
            // afterParameterStored takes the hook as its track index. Only steps and pulses, with
            // their sources and depths, carry one; a new pitch, gate or rotation leaves the
            // unrotated pattern as it is.
            const int hook = m < rhythmSpecs ? n : -1;
            list.add (word + s.suffix, v.value, hook);
            list.add (word + s.suffix + routingSuffixes[0], v.mod.source1, hook);
            list.add (word + s.suffix + routingSuffixes[1], v.mod.source2, hook);
            list.add (word + s.suffix + routingSuffixes[2], v.mod.depth1, hook);
            list.add (word + s.suffix + routingSuffixes[3], v.mod.depth2, hook);
        }
    }
}

void EuclidSeqData::initParameterIds()
{
    RowBlock::initParameterIds();

    // Clearing first drops what the list already held, so a second call does not double the ids.
    parameterIds.clear();
    for (int n = 0; n < trackCount; ++n)
        addTrackIds (parameterIds, n);

    specialIndex.clear();
    for (int n = 0; n < trackCount; ++n)
    {
        // Two entries per track: for n = 2, relative mode gets 4 and the probability 5.
        // storeParameter undoes this with % 2 and / 2.
        specialIndex.add (trackWord (n) + "_prelmode", 2 * n + relativeModeSpecial);
        specialIndex.add (trackWord (n) + "_prob", 2 * n + probabilitySpecial);
    }
}

int EuclidSeqData::parameterSlot (const juce::String& id) const noexcept
{
    // Special ids are looked up first. "euclid_trk2_prob" has index 3, so its slot is 65536 + 3 =
    // 65539.
    const int special = specialIndex.indexOf (id);
    return special < 0 ? RowBlock::parameterSlot (id) : specialSlot + special;
}

void EuclidSeqData::storeParameter (int slot, double value, int row)
{
    // Everything below specialSlot, negative slots included, is left to the base.
    if (slot < specialSlot)
    {
        RowBlock::storeParameter (slot, value, row);
        return;
    }

    // Relative mode is on for any value but 0. The track probability is accepted
    // and not stored: the engine has no use for it.
    const int special = slot - specialSlot;
    // Slot 65540 gives special 4: even, so relative mode, and 4 / 2 = track index 2. Odd numbers
    // are probabilities and fall through, as do bad rows and non-finite values. No rebuild is
    // requested, since relative mode changes notes and not the rhythm.
    if (special % 2 == relativeModeSpecial && special / 2 < trackCount && juce::isPositiveAndBelow (row, numRows) && std::isfinite (value))
        rows[(size_t) row].tracks[(size_t) (special / 2)].relativeMode.exchange (value != 0.0);
}

// track is the hook passed in describeParameters, 0 to 3, and is used as an index without a check.
void EuclidSeqData::afterParameterStored (int track, int)
{
    recomputePattern[(size_t) track].exchange (true);
}

void EuclidSeqData::readFromValueTree (juce::ValueTree tree)
{
    // An invalid tree leaves the rows as they are and requests nothing.
    if (! tree.isValid())
        return;
    RowBlock::readFromValueTree (tree);
    rowsRead();
}

void EuclidSeqData::readFromDocument (const CheckedXmlDocument& document, int element)
{
    RowBlock::readFromDocument (document, element);
    rowsRead();
}

void EuclidSeqData::rowsRead()
{
    // The flags are derived from sources and depths, so this has to follow the reading of the
    // rows.
    for (auto& row : rows)
        for (const auto& group : layout().groups)
            PatternRows::updateRoutingFlag (row, group);
    // Raised last: if it came earlier, the engine could take the request and build from the old
    // rows.
    requestAllPatterns();
}

void EuclidSeqData::resetToDefaults()
{
    RowBlock::resetToDefaults();
    requestAllPatterns();
}

void EuclidSeqData::copyRow (int from, int to)
{
    if (! juce::isPositiveAndBelow (from, numRows) || ! juce::isPositiveAndBelow (to, numRows))
        return;
    // The assignment runs before the request for the same reason as in rowsRead. The request
    // carries no row, so a copy to a row that is not playing also rebuilds every track.
    rows[(size_t) to] = rows[(size_t) from];
    requestAllPatterns();
}

void EuclidSeqData::requestAllPatterns() noexcept
{
    for (auto& flag : recomputePattern)
        flag.exchange (true);
}
