#include "sequencers/Step16SeqData.h"

#include "sequencers/SnapshotTree.h"

namespace
{
constexpr int steps = Step16Snapshot::stepCount;

using Row = Step16Snapshot;

std::atomic<float>& valueOf (Row& row, int which, int step)
{
    switch (which)
    {
        case Step16SeqData::pitchValue: return row.pitch[(size_t) step];
        case Step16SeqData::octaveValue: return row.octave[(size_t) step];
        case Step16SeqData::velocityValue: return row.velocity[(size_t) step];
        default: return row.gate[(size_t) step];
    }
}

ModRouting& routingOf (Row& row, int which, int step)
{
    switch (which)
    {
        case Step16SeqData::pitchValue: return row.pitchMod[(size_t) step];
        case Step16SeqData::octaveValue: return row.octaveMod[(size_t) step];
        case Step16SeqData::velocityValue: return row.velocityMod[(size_t) step];
        default: return row.gateMod[(size_t) step];
    }
}

// A per-step modulated value: its id word, range, row default and slot count.
struct Spec
{
    const char* word;
    float lo, hi, defaultValue;
    int slots;
};

const Spec modulatedSpecs[] = {
    { "step16_pitch", 0.0f, 12.0f, 0.0f, 2 },
    { "step16_oct", -2.0f, 2.0f, 0.0f, 1 },
    { "step16_velo", 0.0f, 1.0f, Row::defaultVelocity, 1 },
    { "step16_gate", 0.0f, 1.0f, Row::defaultGate, 1 },
};

juce::String stepId (const char* word, int step) { return juce::String (word) + juce::String (step + 1); }

juce::ValueTree buildDefaultTree()
{
    Row defaults (0);
    return SnapshotTree::makeDefaultTree (defaults);
}

// What an id index selects. The list holds, for each modulated value, its 16
// values, then its sources and then its depths (two per step for pitch,
// alternating slot 1 and 2), then the step actions, switches and probabilities.
struct Decoded
{
    enum Kind : int8_t
    {
        value,
        source,
        depth,
        stepAction,
        divMul,
        probability
    };
    Kind kind;
    int8_t which;
    int8_t step;
    int8_t slot;
};

struct IdLayout
{
    juce::StringArray ids;
    std::array<Decoded, Step16SeqData::idCount> decoded {};

    IdLayout()
    {
        for (int which = 0; which < 4; ++which)
        {
            const auto& s = modulatedSpecs[which];
            for (int step = 0; step < steps; ++step)
                add (stepId (s.word, step), { Decoded::value, (int8_t) which, (int8_t) step, 0 });
            for (auto [kind, suffix] : { std::pair { Decoded::source, "_modsrc" }, std::pair { Decoded::depth, "_moddep" } })
                for (int step = 0; step < steps; ++step)
                    for (int slot = 0; slot < s.slots; ++slot)
                        add (stepId (s.word, step) + suffix + juce::String (slot + 1), { kind, (int8_t) which, (int8_t) step, (int8_t) slot });
        }
        for (auto [kind, word] : { std::pair { Decoded::stepAction, "step16_stepact" },
                                   std::pair { Decoded::divMul, "step16_stepactdivmul" },
                                   std::pair { Decoded::probability, "step16_prob" } })
            for (int step = 0; step < steps; ++step)
                add (stepId (word, step), { kind, 0, (int8_t) step, 0 });
        jassert (ids.size() == Step16SeqData::idCount);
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
} // namespace

//==============================================================================
Step16Snapshot::Step16Snapshot (int rowIndex) : index (rowIndex) { resetToDefaults(); }

Step16Snapshot& Step16Snapshot::operator= (const Step16Snapshot& other) noexcept
{
    if (this == &other)
        return *this;
    for (size_t s = 0; s < (size_t) stepCount; ++s)
    {
        pitch[s].exchange (other.pitch[s].load());
        pitchMod[s] = other.pitchMod[s];
        octave[s].exchange (other.octave[s].load());
        octaveMod[s] = other.octaveMod[s];
        velocity[s].exchange (other.velocity[s].load());
        velocityMod[s] = other.velocityMod[s];
        gate[s].exchange (other.gate[s].load());
        gateMod[s] = other.gateMod[s];
        stepAction[s].exchange (other.stepAction[s].load());
        stepActDivMul[s].exchange (other.stepActDivMul[s].load());
        probability[s].exchange (other.probability[s].load());
    }
    return *this;
}

void Step16Snapshot::resetToDefaults() noexcept
{
    for (int s = 0; s < stepCount; ++s)
    {
        for (int which = 0; which < 4; ++which)
        {
            valueOf (*this, which, s).exchange (modulatedSpecs[which].defaultValue);
            routingOf (*this, which, s).reset();
        }
        stepAction[(size_t) s].exchange (0);
        stepActDivMul[(size_t) s].exchange (0);
        probability[(size_t) s].exchange (defaultProbability);
    }
}

template <typename Keys>
void Step16Snapshot::visitKeys (Keys& keys)
{
    using SnapshotTree::FlagStyle;
    for (int s = 0; s < stepCount; ++s)
    {
        const juce::String n (s + 1);
        for (int which = 0; which < 4; ++which)
        {
            const auto& spec = modulatedSpecs[which];
            keys.number (spec.word + n, valueOf (*this, which, s), spec.lo, spec.hi);
            keys.flag (juce::String (spec.word) + "_modactivestate" + n, routingOf (*this, which, s).modActive, FlagStyle::boolean);
        }
        for (int which = 0; which < 4; ++which)
        {
            const auto& spec = modulatedSpecs[which];
            auto& mod = routingOf (*this, which, s);
            for (int slot = 1; slot <= spec.slots; ++slot)
            {
                keys.integer (spec.word + n + "_modsrc" + juce::String (slot), slot == 1 ? mod.source1 : mod.source2, 0, RoutingStore::maxSource);
                keys.number (spec.word + n + "_moddep" + juce::String (slot), slot == 1 ? mod.depth1 : mod.depth2, -1.0, 1.0);
            }
        }
        keys.integer ("step16_stepact" + n, stepAction[(size_t) s], 0, 7);
        keys.integer ("step16_stepactdivmul" + n, stepActDivMul[(size_t) s], 0, 1);
        keys.number ("step16_prob" + n, probability[(size_t) s], 0.0, 1.0);
    }
}

void Step16Snapshot::readFromValueTree (const juce::ValueTree& tree, const juce::ValueTree& defaultTree)
{
    SnapshotTree::readRow (*this, tree, defaultTree);
}

void Step16Snapshot::writeToValueTree (juce::ValueTree& tree) { SnapshotTree::writeRow (*this, tree); }

//==============================================================================
Step16SeqData::Step16SeqData()
    : rows { Row (0), Row (1), Row (2), Row (3), Row (4), Row (5), Row (6), Row (7), Row (8), Row (9), Row (10), Row (11) },
      defaultTree (buildDefaultTree())
{
}

void Step16SeqData::initParameterIds()
{
    parameterIds = idLayout().ids;
    idIndex.assign (parameterIds);
}

bool Step16SeqData::handleParameterChange (const juce::String& id, double value, int row) noexcept
{
    const int i = idIndex.indexOf (id);
    if (i < 0)
        return false;
    store (i, value, row);
    return true;
}

void Step16SeqData::setParameterValue (const juce::String& id, double value, int row) noexcept
{
    const int i = idIndex.indexOf (id);
    if (i >= 0)
        store (i, value, row);
}

void Step16SeqData::store (int i, double v, int rowNumber) noexcept
{
    const auto& d = idLayout().decoded[(size_t) i];
    auto& row = rows[(size_t) juce::jlimit (0, rowCount - 1, rowNumber)];
    const auto step = (size_t) d.step;
    const auto& spec = modulatedSpecs[d.which];

    switch (d.kind)
    {
        case Decoded::value:
            valueOf (row, d.which, d.step).exchange (StoredValue::toFloat (v, spec.lo, spec.hi, spec.defaultValue));
            break;
        case Decoded::source:
            RoutingStore::storeSource (routingOf (row, d.which, d.step), d.slot, v);
            routingOf (row, d.which, d.step).updateActive (spec.slots == 2);
            break;
        case Decoded::depth:
            RoutingStore::storeDepth (routingOf (row, d.which, d.step), d.slot, v);
            routingOf (row, d.which, d.step).updateActive (spec.slots == 2);
            break;
        case Decoded::stepAction: row.stepAction[step].exchange (StoredValue::toInt (v, 0, 7)); break;
        case Decoded::divMul: row.stepActDivMul[step].exchange (StoredValue::toInt (v, 0, 1)); break;
        case Decoded::probability: row.probability[step].exchange (StoredValue::toFloat (v, 0.0f, 1.0f, Row::defaultProbability)); break;
    }
}

void Step16SeqData::updateModActiveFlag (Modulated which, int step, int row) noexcept
{
    if (step < 0 || step >= Row::stepCount)
        return;
    routingOf (rows[(size_t) juce::jlimit (0, rowCount - 1, row)], which, step).updateActive (modulatedSpecs[which].slots == 2);
}

void Step16SeqData::readFromValueTree (juce::ValueTree tree) { SnapshotTree::readRows (rows, tree, defaultTree); }

void Step16SeqData::writeToValueTree() { SnapshotTree::writeRows (rows, snapshotTree, defaultTree); }

void Step16SeqData::resetToDefaults() noexcept
{
    for (auto& row : rows)
        row.resetToDefaults();
}
