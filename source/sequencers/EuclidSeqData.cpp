#include "sequencers/EuclidSeqData.h"

#include "sequencers/SnapshotTree.h"

namespace
{
constexpr int tracks = EuclidSeqData::trackCount;
constexpr int modulatedCount = 8;

// The eight modulated values of a track in id-list order, with their id
// suffix and range; the four rhythm and pitch values differ per track.
struct ModulatedSpec
{
    const char* suffix;
    ModulatedValue EuclidTrack::*field;
    float lo, hi;
    std::array<float, tracks> defaults;
};

const ModulatedSpec modulatedSpecs[modulatedCount] = {
    { "_steps", &EuclidTrack::steps, 0.0f, 15.0f, { 15.0f, 7.0f, 11.0f, 7.0f } },
    { "_pulse", &EuclidTrack::pulses, 0.0f, 15.0f, { 3.0f, 1.0f, 2.0f, 5.0f } },
    { "_rot", &EuclidTrack::rotation, 0.0f, 15.0f, { 0.0f, 2.0f, 6.0f, 0.0f } },
    { "_pitch", &EuclidTrack::pitch, 0.0f, 127.0f, { 60.0f, 64.0f, 67.0f, 71.0f } },
    { "_velo", &EuclidTrack::velocity, 0.0f, 1.0f, { 0.63f, 0.63f, 0.63f, 0.63f } },
    { "_gate", &EuclidTrack::gate, 0.0f, 1.0f, { 0.5f, 0.5f, 0.5f, 0.5f } },
    { "_acc", &EuclidTrack::accent, 0.0f, 15.0f, { 0.0f, 0.0f, 0.0f, 0.0f } },
    { "_pshift", &EuclidTrack::pitchShift, -60.0f, 60.0f, { 0.0f, 0.0f, 0.0f, 0.0f } },
};
constexpr int pitchShiftSpec = 7;
constexpr float maxPitchModRange = 4.0f;

// Position within a track's 44 ids.
enum : int
{
    fieldOn = 0,
    fieldPitchModRange = 1,
    fieldRelativeMode = 2,
    firstModulated = 3,
    fieldProbability = firstModulated + modulatedCount * 5
};

juce::String trackWord (int track) { return "euclid_trk" + juce::String (track + 1); }

const juce::StringArray& idList()
{
    static const juce::StringArray ids = []
    {
        juce::StringArray list;
        for (int t = 0; t < tracks; ++t)
        {
            const auto word = trackWord (t);
            list.add (word + "_onoff");
            list.add (word + "_pmodrng");
            list.add (word + "_prelmode");
            for (const auto& spec : modulatedSpecs)
                for (auto suffix : { "", "_modsrc1", "_modsrc2", "_moddep1", "_moddep2" })
                    list.add (word + spec.suffix + suffix);
            list.add (word + "_prob");
        }
        jassert (list.size() == EuclidSeqData::idCount);
        return list;
    }();
    return ids;
}

juce::ValueTree buildDefaultTree()
{
    EuclidSnapshot defaults (0);
    return SnapshotTree::makeDefaultTree (defaults);
}
} // namespace

//==============================================================================
EuclidTrack& EuclidTrack::operator= (const EuclidTrack& other) noexcept
{
    if (this == &other)
        return *this;
    on.exchange (other.on.load());
    pitchModRange.exchange (other.pitchModRange.load());
    relativeMode.exchange (other.relativeMode.load());
    for (const auto& spec : modulatedSpecs)
        this->*spec.field = other.*spec.field;
    return *this;
}

EuclidSnapshot::EuclidSnapshot (int rowIndex) : index (rowIndex) { resetToDefaults(); }

EuclidSnapshot& EuclidSnapshot::operator= (const EuclidSnapshot& other) noexcept
{
    for (size_t t = 0; t < (size_t) trackCount; ++t)
        tracks[t] = other.tracks[t];
    return *this;
}

// Every field of every track back to its default, so an initialised pattern
// holds no switched-off track or stale level in the snapshots not on show.
void EuclidSnapshot::resetToDefaults() noexcept
{
    for (size_t t = 0; t < (size_t) trackCount; ++t)
    {
        auto& track = tracks[t];
        track.on.exchange (true);
        track.pitchModRange.exchange (0.0f);
        track.relativeMode.exchange (false);
        for (const auto& spec : modulatedSpecs)
            (track.*spec.field).reset (spec.defaults[t]);
    }
}

template <typename Keys>
void EuclidSnapshot::visitKeys (Keys& keys)
{
    using SnapshotTree::FlagStyle;
    for (int t = 0; t < trackCount; ++t)
    {
        auto& track = tracks[(size_t) t];
        const auto word = trackWord (t);
        keys.flag (word + "_onoff", track.on, FlagStyle::number);
        keys.number (word + "_pmodrng", track.pitchModRange, 0.0, maxPitchModRange);
        keys.flag (word + "_prelmode", track.relativeMode, FlagStyle::number);

        auto valueKey = [&] (const ModulatedSpec& spec)
        { keys.number (word + spec.suffix, (track.*spec.field).value, spec.lo, spec.hi); };
        valueKey (modulatedSpecs[pitchShiftSpec]);
        for (int m = 0; m < pitchShiftSpec; ++m)
            valueKey (modulatedSpecs[m]);

        for (int slot = 1; slot <= 2; ++slot)
            for (const auto& spec : modulatedSpecs)
            {
                auto& mod = (track.*spec.field).mod;
                keys.integer (word + spec.suffix + "_modsrc" + juce::String (slot), slot == 1 ? mod.source1 : mod.source2, 0, RoutingStore::maxSource);
                keys.number (word + spec.suffix + "_moddep" + juce::String (slot), slot == 1 ? mod.depth1 : mod.depth2, -1.0, 1.0);
            }
    }
}

void EuclidSnapshot::readFromValueTree (const juce::ValueTree& tree, const juce::ValueTree& defaultTree)
{
    SnapshotTree::readRow (*this, tree, defaultTree);
    for (auto& track : tracks)
        for (const auto& spec : modulatedSpecs)
            (track.*spec.field).mod.updateActive (true);
}

void EuclidSnapshot::writeToValueTree (juce::ValueTree& tree) { SnapshotTree::writeRow (*this, tree); }

//==============================================================================
EuclidSeqData::EuclidSeqData()
    : rows { EuclidSnapshot (0), EuclidSnapshot (1), EuclidSnapshot (2), EuclidSnapshot (3),
             EuclidSnapshot (4), EuclidSnapshot (5), EuclidSnapshot (6), EuclidSnapshot (7),
             EuclidSnapshot (8), EuclidSnapshot (9), EuclidSnapshot (10), EuclidSnapshot (11) },
      defaultTree (buildDefaultTree())
{
    requestAllPatterns();
}

void EuclidSeqData::initParameterIds()
{
    parameterIds = idList();
    idIndex.assign (parameterIds);
}

bool EuclidSeqData::handleParameterChange (const juce::String& id, double value, int row) noexcept
{
    const int i = idIndex.indexOf (id);
    if (i < 0)
        return false;
    store (i, value, row);
    return true;
}

void EuclidSeqData::setParameterValue (const juce::String& id, double value, int row) noexcept
{
    const int i = idIndex.indexOf (id);
    if (i >= 0)
        store (i, value, row);
}

void EuclidSeqData::store (int i, double v, int rowNumber) noexcept
{
    const int t = i / idsPerTrack;
    const int f = i % idsPerTrack;
    const int r = juce::jlimit (0, rowCount - 1, rowNumber);
    auto& track = rows[(size_t) r].tracks[(size_t) t];

    if (f == fieldOn)
        track.on.exchange (StoredValue::toBool (v));
    else if (f == fieldPitchModRange)
        track.pitchModRange.exchange (StoredValue::toFloat (v, 0.0f, maxPitchModRange, 0.0f));
    else if (f == fieldRelativeMode)
        track.relativeMode.exchange (std::isfinite (v) && v != 0.0); // any non-zero value
    else if (f < fieldProbability)
    {
        const int m = (f - firstModulated) / 5;
        const int part = (f - firstModulated) % 5;
        const auto& spec = modulatedSpecs[m];
        auto& field = track.*spec.field;

        if (part == 0)
            field.value.exchange (StoredValue::toFloat (v, spec.lo, spec.hi, spec.defaults[(size_t) t]));
        else
        {
            if (part <= 2)
                RoutingStore::storeSource (field.mod, part - 1, v);
            else
                RoutingStore::storeDepth (field.mod, part - 3, v);
            updateModActiveFlag (t, (Modulated) m, r);
        }

        if (m == stepsValue || m == pulsesValue)
            recomputePattern[(size_t) t].exchange (true);
    }
    // The track probability is accepted and not stored: the engine has no use for it.
}

void EuclidSeqData::updateModActiveFlag (int track, Modulated which, int row) noexcept
{
    if (track < 0 || track >= trackCount || which < 0 || which >= modulatedCount)
        return;
    auto& t = rows[(size_t) juce::jlimit (0, rowCount - 1, row)].tracks[(size_t) track];
    (t.*modulatedSpecs[which].field).mod.updateActive (true);
}

void EuclidSeqData::readFromValueTree (juce::ValueTree tree)
{
    if (! tree.isValid())
        return;
    SnapshotTree::readRows (rows, tree, defaultTree);
    requestAllPatterns();
}

void EuclidSeqData::writeToValueTree() { SnapshotTree::writeRows (rows, snapshotTree, defaultTree); }

void EuclidSeqData::resetToDefaults() noexcept
{
    for (auto& row : rows)
        row.resetToDefaults();
    requestAllPatterns();
}

void EuclidSeqData::copyRow (int from, int to) noexcept
{
    const auto f = (size_t) juce::jlimit (0, rowCount - 1, from);
    const auto t = (size_t) juce::jlimit (0, rowCount - 1, to);
    if (f != t)
        rows[t] = rows[f];
    requestAllPatterns();
}

// The played row may have changed without a steps or pulses parameter change.
void EuclidSeqData::requestAllPatterns() noexcept
{
    for (auto& flag : recomputePattern)
        flag.exchange (true);
}
