#include "sequencers/HexaSeqData.h"

#include "sequencers/SnapshotTree.h"

namespace
{
using Row = HexaSnapshot;

constexpr float stepActDefaults[Row::stepActCount] = { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f };
constexpr float centerStepActDefaults[Row::centerStepActCount] = { 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
constexpr float stepOctDefaults[Row::stepOctCount] = { 0.0f, 0.0f, 1.0f, 0.0f, 0.0f };

// An element group: its id word, element count, slots, range and defaults.
struct GroupSpec
{
    const char* word;
    int count;
    int slots;
    float hi;
    const float* defaults; // nullptr: all 0
};

const std::array<GroupSpec, 4> groupSpecs { {
    { "hexa_pitch", Row::pitchCount, 2, 12.0f, nullptr },
    { "hexa_stepact", Row::stepActCount, 1, 1.0f, stepActDefaults },
    { "hexa_centerstepact", Row::centerStepActCount, 1, 1.0f, centerStepActDefaults },
    { "hexa_stepoct", Row::stepOctCount, 1, 1.0f, stepOctDefaults },
} };

constexpr int elementGroupCount = 4;
const char* const probWords[] = { "hexa_trigprob", "hexa_slurprob", "hexa_accprob" };
constexpr double probDefaults[] = { 1.0, 0.0, 0.0 };

float elementDefault (int group, int element)
{
    const auto* d = groupSpecs[group].defaults;
    return d != nullptr ? d[element] : 0.0f;
}

template <typename R>
auto& elementValue (R& row, int group, int e)
{
    switch (group)
    {
        case HexaSeqData::pitchGroup: return row.pitch[(size_t) e];
        case HexaSeqData::stepActGroup: return row.stepAct[(size_t) e];
        case HexaSeqData::centerStepActGroup: return row.centerStepAct[(size_t) e];
        default: return row.stepOct[(size_t) e];
    }
}

// Element e of an element group, or the probability of a probability group.
template <typename R>
auto& routingOf (R& row, int group, int e)
{
    switch (group)
    {
        case HexaSeqData::pitchGroup: return row.pitchMod[(size_t) e];
        case HexaSeqData::stepActGroup: return row.stepActMod[(size_t) e];
        case HexaSeqData::centerStepActGroup: return row.centerStepActMod[(size_t) e];
        case HexaSeqData::stepOctGroup: return row.stepOctMod[(size_t) e];
        case HexaSeqData::trigProbGroup: return row.trigProbMod;
        case HexaSeqData::slurProbGroup: return row.slurProbMod;
        default: return row.accProbMod;
    }
}

std::atomic<bool>* anyFlagOf (Row& row, int group)
{
    switch (group)
    {
        case HexaSeqData::stepActGroup: return &row.isStepActModActive;
        case HexaSeqData::centerStepActGroup: return &row.isCenterStepModActive;
        case HexaSeqData::stepOctGroup: return &row.isStepOctModActive;
        default: return nullptr;
    }
}

int slotsOf (int group) { return group < elementGroupCount ? groupSpecs[group].slots : 2; }

struct Decoded
{
    enum Kind : int8_t
    {
        value,
        source,
        depth
    };
    Kind kind;
    int8_t group;
    int8_t element;
    int8_t slot;
};

struct IdLayout
{
    juce::StringArray ids;
    std::array<Decoded, HexaSeqData::idCount> decoded {};

    IdLayout()
    {
        for (int g = 0; g < elementGroupCount; ++g)
        {
            const auto& spec = groupSpecs[g];
            for (int e = 0; e < spec.count; ++e)
                add (spec.word + juce::String (e + 1), { Decoded::value, (int8_t) g, (int8_t) e, 0 });
            for (auto [kind, suffix] : { std::pair { Decoded::source, "_modsrc" }, std::pair { Decoded::depth, "_moddep" } })
                for (int e = 0; e < spec.count; ++e)
                    for (int slot = 0; slot < spec.slots; ++slot)
                        add (spec.word + juce::String (e + 1) + suffix + juce::String (slot + 1), { kind, (int8_t) g, (int8_t) e, (int8_t) slot });
        }
        for (int p = 0; p < 3; ++p)
        {
            const auto g = (int8_t) (HexaSeqData::trigProbGroup + p);
            add (probWords[p], { Decoded::value, g, 0, 0 });
            for (auto [kind, suffix] : { std::pair { Decoded::source, "_modsrc" }, std::pair { Decoded::depth, "_moddep" } })
                for (int slot = 0; slot < 2; ++slot)
                    add (probWords[p] + juce::String (suffix) + juce::String (slot + 1), { kind, g, 0, (int8_t) slot });
        }
        jassert (ids.size() == HexaSeqData::idCount);
    }

    void add (const juce::String& id, Decoded d)
    {
        decoded[(size_t) ids.size()] = d;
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
    Row defaults (0);
    return SnapshotTree::makeDefaultTree (defaults);
}
} // namespace

//==============================================================================
HexaSnapshot::HexaSnapshot (int rowIndex) : index (rowIndex) { resetToDefaults(); }

HexaSnapshot& HexaSnapshot::operator= (const HexaSnapshot& other) noexcept
{
    if (this == &other)
        return *this;
    for (int g = 0; g < elementGroupCount; ++g)
        for (int e = 0; e < groupSpecs[g].count; ++e)
        {
            elementValue (*this, g, e).exchange (elementValue (other, g, e).load());
            routingOf (*this, g, e) = routingOf (other, g, e);
        }
    trigProb.exchange (other.trigProb.load());
    slurProb.exchange (other.slurProb.load());
    accProb.exchange (other.accProb.load());
    trigProbMod = other.trigProbMod;
    slurProbMod = other.slurProbMod;
    accProbMod = other.accProbMod;
    isStepActModActive.exchange (other.isStepActModActive.load());
    isCenterStepModActive.exchange (other.isCenterStepModActive.load());
    isStepOctModActive.exchange (other.isStepOctModActive.load());
    return *this;
}

// Every field back to its default, the probabilities and every flag included:
// a stale flag would make the engine modulate a value that has no routing left.
void HexaSnapshot::resetToDefaults() noexcept
{
    for (int g = 0; g < elementGroupCount; ++g)
        for (int e = 0; e < groupSpecs[g].count; ++e)
        {
            elementValue (*this, g, e).exchange (elementDefault (g, e));
            routingOf (*this, g, e).reset();
        }
    trigProb.exchange (probDefaults[0]);
    slurProb.exchange ((float) probDefaults[1]);
    accProb.exchange ((float) probDefaults[2]);
    trigProbMod.reset();
    slurProbMod.reset();
    accProbMod.reset();
    isStepActModActive.exchange (false);
    isCenterStepModActive.exchange (false);
    isStepOctModActive.exchange (false);
}

template <typename Keys>
void HexaSnapshot::visitKeys (Keys& keys)
{
    using SnapshotTree::FlagStyle;
    auto element = [&] (int g, int e)
    {
        const auto& spec = groupSpecs[g];
        const juce::String word (spec.word), n (e + 1);
        auto& mod = routingOf (*this, g, e);
        keys.number (word + n, elementValue (*this, g, e), 0.0, (double) spec.hi);
        keys.flag (word + "_modactivestate" + n, mod.modActive, FlagStyle::boolean);
        for (int slot = 1; slot <= spec.slots; ++slot)
        {
            keys.integer (word + n + "_modsrc" + juce::String (slot), slot == 1 ? mod.source1 : mod.source2, 0, RoutingStore::maxSource);
            keys.number (word + n + "_moddep" + juce::String (slot), slot == 1 ? mod.depth1 : mod.depth2, -1.0, 1.0);
        }
    };

    for (int e = 0; e < pitchCount; ++e)
    {
        element (HexaSeqData::pitchGroup, e);
        element (HexaSeqData::centerStepActGroup, e);
    }
    for (int e = 0; e < stepActCount; ++e)
    {
        element (HexaSeqData::stepActGroup, e);
        element (HexaSeqData::stepOctGroup, e);
    }

    keys.number (probWords[0], trigProb, 0.0, 1.0);
    keys.number (probWords[1], slurProb, 0.0, 1.0);
    keys.number (probWords[2], accProb, 0.0, 1.0);
    for (int p = 0; p < 3; ++p)
        keys.flag (juce::String (probWords[p]) + "_modactivestate", routingOf (*this, HexaSeqData::trigProbGroup + p, 0).modActive, FlagStyle::boolean);
    for (int slot = 1; slot <= 2; ++slot)
        for (int p = 0; p < 3; ++p)
        {
            auto& mod = routingOf (*this, HexaSeqData::trigProbGroup + p, 0);
            keys.integer (juce::String (probWords[p]) + "_modsrc" + juce::String (slot), slot == 1 ? mod.source1 : mod.source2, 0, RoutingStore::maxSource);
            keys.number (juce::String (probWords[p]) + "_moddep" + juce::String (slot), slot == 1 ? mod.depth1 : mod.depth2, -1.0, 1.0);
        }

    keys.flag ("isstepactmodactive", isStepActModActive, FlagStyle::boolean);
    keys.flag ("iscenterstepmodactive", isCenterStepModActive, FlagStyle::boolean);
    keys.flag ("isstepoctmodactive", isStepOctModActive, FlagStyle::boolean);
}

void HexaSnapshot::readFromValueTree (const juce::ValueTree& tree, const juce::ValueTree& defaultTree)
{
    SnapshotTree::readRow (*this, tree, defaultTree);
}

void HexaSnapshot::writeToValueTree (juce::ValueTree& tree) { SnapshotTree::writeRow (*this, tree); }

//==============================================================================
HexaSeqData::HexaSeqData()
    : rows { Row (0), Row (1), Row (2), Row (3), Row (4), Row (5), Row (6), Row (7), Row (8), Row (9), Row (10), Row (11) },
      defaultTree (buildDefaultTree())
{
}

void HexaSeqData::initParameterIds()
{
    parameterIds = idLayout().ids;
    idIndex.assign (parameterIds);
}

bool HexaSeqData::handleParameterChange (const juce::String& id, double value, int row) noexcept
{
    const int i = idIndex.indexOf (id);
    if (i < 0)
        return false;
    store (i, value, row);
    return true;
}

void HexaSeqData::setParameterValue (const juce::String& id, double value, int row) noexcept
{
    const int i = idIndex.indexOf (id);
    if (i >= 0)
        store (i, value, row);
}

void HexaSeqData::store (int i, double v, int rowNumber) noexcept
{
    const auto& d = idLayout().decoded[(size_t) i];
    const int r = juce::jlimit (0, rowCount - 1, rowNumber);
    auto& row = rows[(size_t) r];
    auto& mod = routingOf (row, d.group, d.element);

    if (d.kind == Decoded::value)
    {
        if (d.group < elementGroupCount)
            elementValue (row, d.group, d.element)
                .exchange (StoredValue::toFloat (v, 0.0f, groupSpecs[d.group].hi, elementDefault (d.group, d.element)));
        else if (d.group == trigProbGroup)
            row.trigProb.exchange (std::isfinite (v) ? juce::jlimit (0.0, 1.0, (double) (float) v) : probDefaults[0]);
        else
            (d.group == slurProbGroup ? row.slurProb : row.accProb)
                .exchange (StoredValue::toFloat (v, 0.0f, 1.0f, (float) probDefaults[d.group - trigProbGroup]));
        return;
    }

    if (d.kind == Decoded::source)
        RoutingStore::storeSource (mod, d.slot, v);
    else
        RoutingStore::storeDepth (mod, d.slot, v);
    updateModActiveFlag ((Group) d.group, d.element, r);
}

void HexaSeqData::updateModActiveFlag (Group group, int element, int rowNumber) noexcept
{
    auto& row = rows[(size_t) juce::jlimit (0, rowCount - 1, rowNumber)];
    const int count = group < elementGroupCount ? groupSpecs[group].count : 1;
    if (element < 0 || element >= count)
        return;

    routingOf (row, group, element).updateActive (slotsOf (group) == 2);

    if (auto* anyFlag = anyFlagOf (row, group))
    {
        bool any = false;
        for (int e = 0; e < count; ++e)
            any = any || routingOf (row, group, e).modActive.load();
        anyFlag->exchange (any); // one store, so the engine never sees it drop for a moment
    }
}

void HexaSeqData::readFromValueTree (juce::ValueTree tree) { SnapshotTree::readRows (rows, tree, defaultTree); }

void HexaSeqData::writeToValueTree() { SnapshotTree::writeRows (rows, snapshotTree, defaultTree); }

void HexaSeqData::resetToDefaults() noexcept
{
    for (auto& row : rows)
        row.resetToDefaults();
}
