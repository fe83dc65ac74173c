#pragma once

#include "core/CheckedXmlDocument.h"
#include "core/IdIndexMap.h"
#include "core/StateDocumentText.h"
#include "sequencers/PatternRowLayout.h"

#include <array>
#include <utility>

// What every pattern data block shares: twelve snapshot rows of atomics, the
// parameter-id list with its O(1) decoding, the modulation-active upkeep and the
// snapshot tree with its "snap"N children.
//
// A block derives as  class XSeqData : public PatternBlock<XSeqData, XSnapshot>  and
// provides
//     void describeParameters (ParameterList& list, XSnapshot& row);
// which adds the block's parameter ids in order, each with the field of `row` it sets.
// It may hide afterParameterStored (hook, row) to act on an id added with a hook.
template <class Derived, class Row>
class PatternBlock
{
    // Declared before the list that fills it: clang looks names up in order there.
    struct Description;

public:
    static constexpr int numRows = 12;

    std::array<Row, numRows> rows;
    juce::StringArray parameterIds;
    juce::ValueTree snapshotTree;
    // Every instance of a block type shares one, never written after it is built.
    juce::ValueTree defaultTree;
    int rowCount = numRows;

    // The parameter ids in order, each with the field it sets.
    class ParameterList
    {
    public:
        template <class T>
        void add (const juce::String& id, std::atomic<T>& field, int hook = -1)
        {
            const auto offset = PatternRows::offsetIn (&block.rows[0], &field);
            const auto* spec = block.layout().fieldAt (offset);
            jassert (spec != nullptr && spec->type == PatternRows::FieldTypeOf<T>::value);

            Target t;
            t.offset = offset;
            t.type = PatternRows::FieldTypeOf<T>::value;
            t.lo = spec != nullptr ? spec->lo : 0.0;
            t.hi = spec != nullptr ? spec->hi : 0.0;
            t.group = block.layout().groupOf (offset);
            t.hook = hook;
            t.id = id;

            description.ids.add (id);
            description.targets.push_back (t);
        }

    private:
        friend class PatternBlock;
        ParameterList (PatternBlock& b, typename PatternBlock::Description& d) : block (b), description (d) {}
        PatternBlock& block;
        typename PatternBlock::Description& description;
    };

    // Fills the id list in the block's order. The ids, their fields and
    // their index are the same for every instance of a block type: built by
    // the first, shared by the rest.
    void initParameterIds()
    {
        static const Description shared = [this]
        {
            Description d;
            ParameterList list (*this, d);
            derived().describeParameters (list, rows[0]);
            d.index.assign (d.ids);
            return d;
        }();

        description = &shared;
        parameterIds = shared.ids;
    }

    // Whether id is one of the block's ids; O(1), safe on the audio thread.
    bool hasParameterId (const juce::String& id) const noexcept { return description->index.contains (id); }

    // Where the block stores id, or -1 when it is none of its ids: looked up
    // once, so that each change after is stored by it (storeParameter). A
    // block that stores some ids its own way hides both.
    int parameterSlot (const juce::String& id) const noexcept { return description->index.indexOf (id); }

    // Stores the change when id is one of the block's ids.
    bool handleParameterChange (const juce::String& id, double value, int row)
    {
        const auto slot = derived().parameterSlot (id);
        if (slot < 0)
            return false;

        derived().storeParameter (slot, value, row);
        return true;
    }

    void setParameterValue (const juce::String& id, double value, int row) { handleParameterChange (id, value, row); }

    // Stores value into the field the slot selects in the given row: converted for the
    // field's type and clamped to its range; a value that is not finite is dropped.
    // A stored source or depth refreshes its value's modulation-active flag.
    void storeParameter (int slot, double value, int row)
    {
        if (! juce::isPositiveAndBelow (row, numRows) || ! juce::isPositiveAndBelow (slot, (int) description->targets.size()))
            return;

        const auto& t = description->targets[(size_t) slot];
        double converted = 0.0;
        if (! PatternKeyCodec::convertParameterValue (t.type, value, t.lo, t.hi, converted))
            return;

        auto& r = rows[(size_t) row];
        PatternRows::storeFromDouble (r, t.offset, t.type, converted);

        if (t.group >= 0)
            PatternRows::updateRoutingFlag (r, layout().groups[(size_t) t.group]);

        if (t.hook >= 0)
            derived().afterParameterStored (t.hook, row);
    }

    // Recomputes the flag of the modulatable value that flag belongs to, in the given row.
    void updateModActiveFlagOf (const std::atomic<bool>& flag, int row)
    {
        if (! juce::isPositiveAndBelow (row, numRows))
            return;

        const auto group = layout().groupOf (PatternRows::offsetIn (&rows[(size_t) row], &flag));
        if (group >= 0)
            PatternRows::updateRoutingFlag (rows[(size_t) row], layout().groups[(size_t) group]);
    }

    // Rebuilds snapshotTree: one "snap"N child, with every key of row N-1, for each row
    // that differs from defaultTree.
    void writeToValueTree()
    {
        snapshotTree.removeAllChildren (nullptr);
        juce::ValueTree scratch ("DefaultTree");

        for (int i = 0; i < rowCount; ++i)
        {
            rows[(size_t) i].writeToValueTree (scratch);

            if (scratch.isEquivalentTo (defaultTree))
                continue;

            juce::ValueTree child (childType (i));
            child.copyPropertiesFrom (scratch, nullptr);
            snapshotTree.appendChild (child, nullptr);
        }
    }

    // For each of the block's parameters whose value, as valueOf (id) gives
    // it, stored into `row` would change what the row holds: visit (id, the
    // value the row holds).
    template <typename ValueOf, typename Visit>
    void forEachParameterRowDiffersFrom (const Row& row, ValueOf&& valueOf, Visit&& visit) const
    {
        for (const auto& t : description->targets)
        {
            const double held = PatternRows::loadAsDouble (row, t.offset, t.type);
            double converted = 0.0;

            if (! PatternKeyCodec::convertParameterValue (t.type, (double) valueOf (t.id), t.lo, t.hi, converted)
                || converted != held)
                visit (t.id, held);
        }
    }

    // The text StateDocumentText::writeTree gives of snapshotTree after
    // writeToValueTree, written without building the rows' trees: a tree
    // searches its keys for every key set, which for rows of hundreds of keys
    // makes a save slow. A copy of one row, when given, stands for the live
    // row of its index.
    void writeRowsText (juce::OutputStream& out, const Row* copyOfOneRow = nullptr) const
    {
        using Properties = std::vector<juce::NamedValueSet::NamedValue>;
        std::vector<std::pair<int, Properties>> differing;
        Properties defaults, row;
        PatternRows::collectDefaults (rows[0], defaults);

        for (int i = 0; i < rowCount; ++i)
        {
            const bool copied = copyOfOneRow != nullptr && copyOfOneRow->index == i;
            PatternRows::collectRow (copied ? *copyOfOneRow : rows[(size_t) i], row);
            if (! sameProperties (row, defaults))
                differing.emplace_back (i, row);
        }

        StateDocumentText::writeOpening (out, snapshotTree);
        if (differing.empty())
        {
            out.write ("/>", 2);
            return;
        }

        out.writeByte ('>');
        for (const auto& [i, properties] : differing)
            StateDocumentText::writeElement (out, childType (i).toString(), properties);
        out.write ("</", 2);
        out << snapshotTree.getType().toString();
        out.writeByte ('>');
    }

    // Reads all twelve rows: from child "snap"N where there is one, otherwise from
    // defaultTree. An invalid tree changes nothing.
    void readFromValueTree (juce::ValueTree tree)
    {
        if (! tree.isValid())
            return;

        for (int i = 0; i < numRows; ++i)
        {
            const auto child = tree.getChildWithName (childType (i));
            rows[(size_t) i].readFromValueTree (child.isValid() ? child : defaultTree);
        }
    }

    // The same from a state document's element, straight from its text.
    void readFromDocument (const CheckedXmlDocument& document, int element)
    {
        for (int i = 0; i < numRows; ++i)
        {
            const auto type = childType (i);
            const auto child = document.childOfType (element, type.getCharPointer().getAddress());

            if (child >= 0)
            {
                CheckedXmlDocument::PropertyFinder properties (document, child);
                PatternRows::readRowFrom (rows[(size_t) i], properties);
            }
            else
            {
                rows[(size_t) i].readFromValueTree (defaultTree);
            }
        }
    }

    void resetToDefaults()
    {
        for (auto& r : rows)
            PatternRows::resetRow (r);
    }

    // "snap1" .. "snap12" for rows 0 .. 11.
    static juce::Identifier childType (int row) { return "snap" + juce::String (row + 1); }

    // The maps between a step and its two routing slots 2s and 2s+1.
    template <size_t numSteps>
    static void fillSlotMaps (std::array<int, 2 * numSteps>& slotToStep, std::array<int, numSteps>& stepToSlot)
    {
        for (size_t k = 0; k < slotToStep.size(); ++k)
            slotToStep[k] = (int) k / 2;
        for (size_t s = 0; s < numSteps; ++s)
            stepToSlot[s] = 2 * (int) s;
    }

    // Nothing to do unless the block hides it.
    void afterParameterStored (int /*hook*/, int /*row*/) {}

protected:
    explicit PatternBlock (const juce::Identifier& treeType)
        : rows (makeRows (std::make_index_sequence<numRows>())),
          snapshotTree (treeType)
    {
        // Each row's constructor has reset it already.
        static const juce::ValueTree sharedDefaults = [this]
        {
            juce::ValueTree tree ("DefaultTree");
            PatternRows::writeDefaults (rows[0], tree);
            return tree;
        }();
        defaultTree = sharedDefaults;
    }

    const PatternRows::Layout<Row>& layout() const { return PatternRows::layoutOf (rows[0]); }

private:
    struct Target
    {
        std::ptrdiff_t offset = 0;
        PatternKeyCodec::FieldType type = PatternKeyCodec::FieldType::floatValue;
        double lo = 0.0, hi = 0.0;
        int group = -1;
        int hook = -1;
        juce::String id;
    };

    template <size_t... I>
    static std::array<Row, numRows> makeRows (std::index_sequence<I...>) { return { { Row ((int) I)... } }; }

    Derived& derived() { return static_cast<Derived&> (*this); }

    // Whether a tree with properties a is equivalent to one with properties b,
    // as juce::NamedValueSet compares them: keys in the same order compare
    // in place, and from the first that differs on each is looked up.
    static bool sameProperties (const std::vector<juce::NamedValueSet::NamedValue>& a,
                                const std::vector<juce::NamedValueSet::NamedValue>& b)
    {
        if (a.size() != b.size())
            return false;

        auto find = [&b] (const juce::Identifier& name) -> const juce::var*
        {
            for (const auto& p : b)
                if (p.name == name)
                    return &p.value;
            return nullptr;
        };

        for (size_t i = 0; i < a.size(); ++i)
        {
            if (a[i].name == b[i].name)
            {
                if (a[i].value != b[i].value)
                    return false;
                continue;
            }

            for (size_t j = i; j < a.size(); ++j)
            {
                const auto* other = find (a[j].name);
                if (other == nullptr || ! (a[j].value == *other))
                    return false;
            }
            return true;
        }
        return true;
    }

    struct Description
    {
        juce::StringArray ids;
        std::vector<Target> targets;
        IdIndexMap index;
    };

    static const Description& noParameters()
    {
        static const Description none;
        return none;
    }

    const Description* description = &noParameters();
};
