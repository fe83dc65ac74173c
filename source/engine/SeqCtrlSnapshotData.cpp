#include "engine/SeqCtrlSnapshotData.h"

#include "engine/StoredValue.h"

#include <cmath>

namespace
{
using Row = SeqCtrlSnapshot;

// The fifteen modulated values in the order of the id list and of the tree's
// routing keys, with their ranges and row defaults.
struct ModulatedSpec
{
    const char* id;
    ModulatedValue Row::*field;
    double defaultValue, lo, hi;
};

const ModulatedSpec modulatedSpecs[] = {
    { "seq_dir", &Row::direction, 0.0, 0.0, 5.0 },
    { "seq_clkmul", &Row::clockMultiplier, 0.5, 0.0, 1.0 },
    { "seq_shuffle", &Row::shuffle, 0.5, 0.0, 1.0 },
    { "seq_strt", &Row::startStep, 0.0, 0.0, 15.0 },
    { "seq_size", &Row::size, 15.0, 0.0, 15.0 },
    { "seq_velo", &Row::velocity, 0.5, 0.0, 1.0 },
    { "seq_gate", &Row::gate, 0.5, 0.0, 1.0 },
    { "seq_acc", &Row::accent, 0.5, 0.0, 1.0 },
    { "darkseq_dir1", &Row::darkDirection1, 0.0, 0.0, 2.0 },
    { "darkseq_dir2", &Row::darkDirection2, 0.0, 0.0, 2.0 },
    { "darkseq_oct1", &Row::darkOctave1, 1.0, 0.0, 2.0 },
    { "darkseq_oct2", &Row::darkOctave2, 1.0, 0.0, 2.0 },
    { "darkseq_knobrng", &Row::darkKnobRange, 0.0, 0.0, 4.0 },
    { "seq_reset", &Row::resetPeriod, 0.0, 0.0, 1024.0 },
    { "seq_pshift", &Row::pitchShift, 0.0, -24.0, 24.0 },
};
constexpr int modulatedCount = (int) std::size (modulatedSpecs);
constexpr int resetPeriodSpec = 13;
constexpr int pitchShiftSpec = 14;

const char* const routingSuffixes[] = { "_modsrc1", "_modsrc2", "_moddep1", "_moddep2" };

// The settings that are not per snapshot, by their position in performanceIds.
enum Performance
{
    seqModeId,
    clockId,
    clockTypeId,
    snapshotId,
    hostSyncId,
    midiChannelId,
    restartId,
    resyncId
};
const char* const performanceIds[] = { "seq_mode", "seq_clock", "seq_clktype", "snapshot_snap",
                                       "seq_clkstrthostsync", "seq_midich", "seq_restart", "seq_resync" };

void addModulatedIds (juce::StringArray& ids, int spec)
{
    const juce::String id (modulatedSpecs[spec].id);
    ids.add (id);
    for (auto suffix : routingSuffixes)
        ids.add (id + suffix);
}

juce::StringArray fullIdList()
{
    juce::StringArray ids;
    for (int spec = 0; spec < resetPeriodSpec; ++spec)
        addModulatedIds (ids, spec);
    ids.add ("seqctrl_velo_globalstep");
    ids.add ("seqctrl_gate_globalstep");
    addModulatedIds (ids, resetPeriodSpec);
    for (int p = seqModeId; p <= snapshotId; ++p)
        ids.add (performanceIds[p]);
    addModulatedIds (ids, pitchShiftSpec);
    for (int p = hostSyncId; p <= resyncId; ++p)
        ids.add (performanceIds[p]);
    ids.add ("step16_revskip");
    jassert (ids.size() == SeqCtrlSnapshotData::idCount);
    return ids;
}
} // namespace

// 92 keys as the format gives them, plus the reverse-skip mode so that a load
// restores it in every row.
void SeqCtrlSnapshot::describe (PatternRows::Builder<SeqCtrlSnapshot>& t, SeqCtrlSnapshot& r)
{
    auto valueAndFlag = [&] (const ModulatedSpec& s)
    {
        auto& v = r.*s.field;
        t.number (s.id, v.value, s.defaultValue, s.lo, s.hi);
        t.flag (juce::String (s.id) + "_modactivestate", v.mod.modActive);
    };

    for (int spec = 0; spec < resetPeriodSpec; ++spec)
        valueAndFlag (modulatedSpecs[spec]);
    valueAndFlag (modulatedSpecs[resetPeriodSpec]);
    t.flag ("seqctrl_velo_globalstep", r.velocityGlobalStep);
    t.flag ("seqctrl_gate_globalstep", r.gateGlobalStep);
    valueAndFlag (modulatedSpecs[pitchShiftSpec]);

    for (int slot = 1; slot <= 2; ++slot)
        for (const auto& s : modulatedSpecs)
        {
            auto& mod = (r.*s.field).mod;
            t.source (s.id + juce::String ("_modsrc") + juce::String (slot), slot == 1 ? mod.source1 : mod.source2);
            t.depth (s.id + juce::String ("_moddep") + juce::String (slot), slot == 1 ? mod.depth1 : mod.depth2);
        }

    for (const auto& s : modulatedSpecs)
        t.routing ((r.*s.field).mod, true);

    t.integer ("step16_revskip", r.step16ReverseSkip, 0.0, 0.0, 1.0);
}

void SeqCtrlSnapshotData::describeParameters (ParameterList& list, SeqCtrlSnapshot& r)
{
    for (const auto& s : modulatedSpecs)
    {
        auto& v = r.*s.field;
        list.add (s.id, v.value);
        list.add (s.id + juce::String (routingSuffixes[0]), v.mod.source1);
        list.add (s.id + juce::String (routingSuffixes[1]), v.mod.source2);
        list.add (s.id + juce::String (routingSuffixes[2]), v.mod.depth1);
        list.add (s.id + juce::String (routingSuffixes[3]), v.mod.depth2);
    }
    list.add ("seqctrl_velo_globalstep", r.velocityGlobalStep);
    list.add ("seqctrl_gate_globalstep", r.gateGlobalStep);
    list.add ("step16_revskip", r.step16ReverseSkip);
}

void SeqCtrlSnapshotData::initParameterIds()
{
    RowBlock::initParameterIds();
    parameterIds = fullIdList();
    juce::StringArray performance;
    for (auto id : performanceIds)
        performance.add (id);
    performanceIndex.assign (performance);
}

int SeqCtrlSnapshotData::parameterSlot (const juce::String& id) const noexcept
{
    const int p = performanceIndex.indexOf (id);
    return p < 0 ? RowBlock::parameterSlot (id) : performanceSlot + p;
}

void SeqCtrlSnapshotData::storeParameter (int slot, double value, int row)
{
    if (slot >= performanceSlot)
        storePerformance (slot - performanceSlot, value);
    else
        RowBlock::storeParameter (slot, value, row);
}

void SeqCtrlSnapshotData::storePerformance (int which, double v) noexcept
{
    // Each is an index or a count the engine uses directly: held in its range.
    if (! std::isfinite (v))
        return;
    switch (which)
    {
        case seqModeId: seqMode.exchange (StoredValue::toInt (v, 0, 5)); break;
        case clockId: clockIndex.exchange (StoredValue::toInt (v, 0, 9)); break;
        case clockTypeId: clockType.exchange (StoredValue::toInt (v, 0, 2)); break;
        case snapshotId: snapshotIndex.exchange (StoredValue::toInt (v, 0, numRows - 1)); break;
        case hostSyncId: startPosHostSync.exchange (StoredValue::toBool (v)); break;
        case midiChannelId: midiChannel.exchange (StoredValue::toInt (v + 1.0, 1, 16)); break;
        case restartId:
            if (StoredValue::toBool (v)) // only the main engine clears a request
                restartRequested.exchange (true);
            break;
        case resyncId:
            if (StoredValue::toBool (v))
                resyncRequested.exchange (true);
            break;
        default: break;
    }
    if (which <= snapshotId)
        clockSettingsChanged.exchange (true);
}

void SeqCtrlSnapshotData::updateModActiveFlag (int which, int row)
{
    if (juce::isPositiveAndBelow (which, modulatedCount) && juce::isPositiveAndBelow (row, numRows))
        updateModActiveFlagOf ((rows[(size_t) row].*modulatedSpecs[which].field).mod.modActive, row);
}
