#include "engine/SeqCtrlSnapshotData.h"

#include "sequencers/SnapshotTree.h"

namespace
{
// The fifteen modulated values in the order of the id list and of the tree's
// routing keys, with their ranges and row defaults.
struct ModulatedSpec
{
    const char* id;
    ModulatedValue SeqCtrlSnapshot::*field;
    float defaultValue, lo, hi;
};

const ModulatedSpec modulatedSpecs[] = {
    { "seq_dir", &SeqCtrlSnapshot::direction, 0.0f, 0.0f, 5.0f },
    { "seq_clkmul", &SeqCtrlSnapshot::clockMultiplier, 0.5f, 0.0f, 1.0f },
    { "seq_shuffle", &SeqCtrlSnapshot::shuffle, 0.5f, 0.0f, 1.0f },
    { "seq_strt", &SeqCtrlSnapshot::startStep, 0.0f, 0.0f, 15.0f },
    { "seq_size", &SeqCtrlSnapshot::size, 15.0f, 0.0f, 15.0f },
    { "seq_velo", &SeqCtrlSnapshot::velocity, 0.5f, 0.0f, 1.0f },
    { "seq_gate", &SeqCtrlSnapshot::gate, 0.5f, 0.0f, 1.0f },
    { "seq_acc", &SeqCtrlSnapshot::accent, 0.5f, 0.0f, 1.0f },
    { "darkseq_dir1", &SeqCtrlSnapshot::darkDirection1, 0.0f, 0.0f, 2.0f },
    { "darkseq_dir2", &SeqCtrlSnapshot::darkDirection2, 0.0f, 0.0f, 2.0f },
    { "darkseq_oct1", &SeqCtrlSnapshot::darkOctave1, 1.0f, 0.0f, 2.0f },
    { "darkseq_oct2", &SeqCtrlSnapshot::darkOctave2, 1.0f, 0.0f, 2.0f },
    { "darkseq_knobrng", &SeqCtrlSnapshot::darkKnobRange, 0.0f, 0.0f, 4.0f },
    { "seq_reset", &SeqCtrlSnapshot::resetPeriod, 0.0f, 0.0f, 1024.0f },
    { "seq_pshift", &SeqCtrlSnapshot::pitchShift, 0.0f, -24.0f, 24.0f },
};
constexpr int modulatedCount = (int) std::size (modulatedSpecs);
constexpr int resetPeriodSpec = 13;
constexpr int pitchShiftSpec = 14;

enum class Target : uint8_t
{
    modulated, // part 0 value, 1-2 sources, 3-4 depths
    velocityGlobalStep,
    gateGlobalStep,
    seqMode,
    clockIndex,
    clockType,
    snapshotIndex,
    startPosHostSync,
    midiChannel,
    restart,
    resync,
    step16ReverseSkip
};

struct Decoded
{
    Target target;
    int8_t spec = 0;
    int8_t part = 0;
};

// The id list and what each position selects, built once for every instance.
struct IdLayout
{
    juce::StringArray ids;
    std::array<Decoded, SeqCtrlSnapshotData::idCount> decoded {};

    IdLayout()
    {
        for (int spec = 0; spec < resetPeriodSpec; ++spec)
            addModulated (spec);
        add ("seqctrl_velo_globalstep", Target::velocityGlobalStep);
        add ("seqctrl_gate_globalstep", Target::gateGlobalStep);
        addModulated (resetPeriodSpec);
        add ("seq_mode", Target::seqMode);
        add ("seq_clock", Target::clockIndex);
        add ("seq_clktype", Target::clockType);
        add ("snapshot_snap", Target::snapshotIndex);
        addModulated (pitchShiftSpec);
        add ("seq_clkstrthostsync", Target::startPosHostSync);
        add ("seq_midich", Target::midiChannel);
        add ("seq_restart", Target::restart);
        add ("seq_resync", Target::resync);
        add ("step16_revskip", Target::step16ReverseSkip);
        jassert (ids.size() == SeqCtrlSnapshotData::idCount);
    }

    void addModulated (int spec)
    {
        const juce::String id (modulatedSpecs[spec].id);
        int part = 0;
        for (auto suffix : { "", "_modsrc1", "_modsrc2", "_moddep1", "_moddep2" })
        {
            decoded[(size_t) ids.size()] = { Target::modulated, (int8_t) spec, (int8_t) part++ };
            ids.add (id + suffix);
        }
    }

    void add (const char* id, Target target)
    {
        decoded[(size_t) ids.size()] = { target };
        ids.add (id);
    }
};

const IdLayout& idLayout()
{
    static const IdLayout layout;
    return layout;
}

juce::ValueTree buildDefaultTree()
{
    SeqCtrlSnapshot defaults (0);
    return SnapshotTree::makeDefaultTree (defaults);
}
} // namespace

//==============================================================================
SeqCtrlSnapshot::SeqCtrlSnapshot (int rowIndex) : index (rowIndex) { resetToDefaults(); }

SeqCtrlSnapshot& SeqCtrlSnapshot::operator= (const SeqCtrlSnapshot& other) noexcept
{
    if (this == &other)
        return *this;
    for (const auto& spec : modulatedSpecs)
        this->*spec.field = other.*spec.field;
    velocityGlobalStep.exchange (other.velocityGlobalStep.load());
    gateGlobalStep.exchange (other.gateGlobalStep.load());
    step16ReverseSkip.exchange (other.step16ReverseSkip.load());
    return *this;
}

void SeqCtrlSnapshot::resetToDefaults() noexcept
{
    for (const auto& spec : modulatedSpecs)
        (this->*spec.field).reset (spec.defaultValue);
    velocityGlobalStep.exchange (false);
    gateGlobalStep.exchange (false);
    step16ReverseSkip.exchange (0);
}

template <typename Keys>
void SeqCtrlSnapshot::visitKeys (Keys& keys)
{
    using SnapshotTree::FlagStyle;
    auto valueAndFlag = [&] (int spec)
    {
        const auto& s = modulatedSpecs[spec];
        auto& v = this->*s.field;
        keys.number (s.id, v.value, s.lo, s.hi);
        keys.flag (juce::String (s.id) + "_modactivestate", v.mod.modActive, FlagStyle::number);
    };

    for (int spec = 0; spec < resetPeriodSpec; ++spec)
        valueAndFlag (spec);
    valueAndFlag (resetPeriodSpec);
    keys.flag ("seqctrl_velo_globalstep", velocityGlobalStep, FlagStyle::number);
    keys.flag ("seqctrl_gate_globalstep", gateGlobalStep, FlagStyle::number);
    valueAndFlag (pitchShiftSpec);

    for (int slot = 1; slot <= 2; ++slot)
    {
        for (const auto& s : modulatedSpecs)
        {
            auto& mod = (this->*s.field).mod;
            const juce::String id (s.id);
            keys.integer (id + "_modsrc" + juce::String (slot), slot == 1 ? mod.source1 : mod.source2, 0, RoutingStore::maxSource);
            keys.number (id + "_moddep" + juce::String (slot), slot == 1 ? mod.depth1 : mod.depth2, -1.0, 1.0);
        }
    }

    // Kept per snapshot like every other row field, so a load restores it in every row.
    keys.integer ("step16_revskip", step16ReverseSkip, 0, 1);
}

void SeqCtrlSnapshot::readFromValueTree (const juce::ValueTree& tree, const juce::ValueTree& defaultTree)
{
    SnapshotTree::readRow (*this, tree, defaultTree);
}

void SeqCtrlSnapshot::writeToValueTree (juce::ValueTree& tree) { SnapshotTree::writeRow (*this, tree); }

//==============================================================================
SeqCtrlSnapshotData::SeqCtrlSnapshotData()
    : rows { SeqCtrlSnapshot (0), SeqCtrlSnapshot (1), SeqCtrlSnapshot (2), SeqCtrlSnapshot (3),
             SeqCtrlSnapshot (4), SeqCtrlSnapshot (5), SeqCtrlSnapshot (6), SeqCtrlSnapshot (7),
             SeqCtrlSnapshot (8), SeqCtrlSnapshot (9), SeqCtrlSnapshot (10), SeqCtrlSnapshot (11) },
      defaultTree (buildDefaultTree())
{
    resetToDefaults();
}

void SeqCtrlSnapshotData::initParameterIds()
{
    parameterIds = idLayout().ids;
    idIndex.assign (parameterIds);
}

bool SeqCtrlSnapshotData::handleParameterChange (const juce::String& id, double value, int row) noexcept
{
    const int i = idIndex.indexOf (id);
    if (i < 0)
        return false;
    store (i, value, row);
    return true;
}

void SeqCtrlSnapshotData::setParameterValue (const juce::String& id, double value, int row) noexcept
{
    const int i = idIndex.indexOf (id);
    if (i >= 0)
        store (i, value, row);
}

void SeqCtrlSnapshotData::store (int i, double v, int rowNumber) noexcept
{
    const auto& d = idLayout().decoded[(size_t) i];
    auto& row = rows[(size_t) juce::jlimit (0, rowCount - 1, rowNumber)];

    switch (d.target)
    {
        case Target::modulated:
        {
            const auto& spec = modulatedSpecs[d.spec];
            auto& field = row.*spec.field;
            if (d.part == 0)
                field.value.exchange (StoredValue::toFloat (v, spec.lo, spec.hi, spec.defaultValue));
            else
            {
                if (d.part <= 2)
                    RoutingStore::storeSource (field.mod, d.part - 1, v);
                else
                    RoutingStore::storeDepth (field.mod, d.part - 3, v);
                field.mod.updateActive (true);
            }
            break;
        }
        case Target::velocityGlobalStep: row.velocityGlobalStep.exchange (StoredValue::toBool (v)); break;
        case Target::gateGlobalStep: row.gateGlobalStep.exchange (StoredValue::toBool (v)); break;
        case Target::step16ReverseSkip: row.step16ReverseSkip.exchange (StoredValue::toInt (v, 0, 1)); break;
        case Target::seqMode:
            seqMode.exchange (StoredValue::toInt (v, 0, 5));
            clockSettingsChanged.exchange (true);
            break;
        case Target::clockIndex:
            clockIndex.exchange (StoredValue::toInt (v, 0, 9));
            clockSettingsChanged.exchange (true);
            break;
        case Target::clockType:
            clockType.exchange (StoredValue::toInt (v, 0, 2));
            clockSettingsChanged.exchange (true);
            break;
        case Target::snapshotIndex:
            snapshotIndex.exchange (StoredValue::toInt (v, 0, rowCount - 1));
            clockSettingsChanged.exchange (true);
            break;
        case Target::startPosHostSync: startPosHostSync.exchange (StoredValue::toBool (v)); break;
        case Target::midiChannel: midiChannel.exchange (StoredValue::toInt (v + 1.0, 1, 16)); break;
        case Target::restart:
            if (StoredValue::toBool (v))
                restartRequested.exchange (true);
            break;
        case Target::resync:
            if (StoredValue::toBool (v))
                resyncRequested.exchange (true);
            break;
    }
}

void SeqCtrlSnapshotData::updateModActiveFlag (int which, int row) noexcept
{
    if (which < 0 || which >= modulatedCount)
        return;
    (rows[(size_t) juce::jlimit (0, rowCount - 1, row)].*modulatedSpecs[which].field).mod.updateActive (true);
}

void SeqCtrlSnapshotData::readFromValueTree (juce::ValueTree tree)
{
    SnapshotTree::readRows (rows, tree, defaultTree);
}

void SeqCtrlSnapshotData::writeToValueTree() { SnapshotTree::writeRows (rows, snapshotTree, defaultTree); }

void SeqCtrlSnapshotData::resetToDefaults() noexcept
{
    for (auto& row : rows)
        row.resetToDefaults();
}
