#pragma once

#include "core/ModRouting.h"
#include "sequencers/PatternKeyCodec.h"

#include <atomic>
#include <cstddef>
#include <unordered_map>
#include <vector>

// The field table of one snapshot-row type, built once from the row's own description:
// every field with its tree key, default and range, and the routing groups whose
// modulation-active flag follows their sources and depths. Resetting, copying, reading
// and writing a row all walk this table, so a row type only states its fields.
//
// A row type derives from PatternRows::RowBase<itself> (below) and provides
//     static void describe (PatternRows::Builder<XSnapshot>& t, XSnapshot& row);
// which registers every field except `index` (see Builder); its constructor calls
//     PatternRows::resetRow (*this)
// and its operator= calls PatternRows::copyRow.
namespace PatternRows
{
    using PatternKeyCodec::Codec;
    using PatternKeyCodec::FieldType;

    struct FieldSpec
    {
        juce::Identifier key;     // null for a field that is not saved
        std::ptrdiff_t offset = 0;
        FieldType type = FieldType::floatValue;
        Codec codec = Codec::none;
        double defaultValue = 0.0; // row default, reset value and missing-key value
        double lo = 0.0, hi = 0.0;
        bool inDefaultTree = true;
    };

    // A modulatable value: its flag and one or two (source, depth) slots.
    struct RoutingGroup
    {
        std::ptrdiff_t flag = 0;
        std::ptrdiff_t source[2] {};
        std::ptrdiff_t depth[2] {};
        FieldType depthType = FieldType::floatValue;
        int slots = 1;
    };

    template <class T> struct FieldTypeOf;
    template <> struct FieldTypeOf<float>  { static constexpr FieldType value = FieldType::floatValue; };
    template <> struct FieldTypeOf<double> { static constexpr FieldType value = FieldType::doubleValue; };
    template <> struct FieldTypeOf<int>    { static constexpr FieldType value = FieldType::intValue; };
    template <> struct FieldTypeOf<bool>   { static constexpr FieldType value = FieldType::boolValue; };

    constexpr double sourceMax = 12.0;

    template <class Row>
    struct Layout
    {
        std::vector<FieldSpec> fields;
        std::vector<RoutingGroup> groups;
        std::unordered_map<std::ptrdiff_t, int> fieldAtOffset;
        std::unordered_map<std::ptrdiff_t, int> groupOfMember; // flag, sources and depths

        const FieldSpec* fieldAt (std::ptrdiff_t offset) const
        {
            auto it = fieldAtOffset.find (offset);
            return it == fieldAtOffset.end() ? nullptr : &fields[(size_t) it->second];
        }

        int groupOf (std::ptrdiff_t offset) const
        {
            auto it = groupOfMember.find (offset);
            return it == groupOfMember.end() ? -1 : it->second;
        }
    };

    inline std::ptrdiff_t offsetIn (const void* row, const void* field) noexcept
    {
        return static_cast<const char*> (field) - static_cast<const char*> (row);
    }

    template <class T, class Row>
    std::atomic<T>& fieldOf (Row& row, std::ptrdiff_t offset) noexcept
    {
        return *reinterpret_cast<std::atomic<T>*> (reinterpret_cast<char*> (&row) + offset);
    }

    template <class T, class Row>
    const std::atomic<T>& fieldOf (const Row& row, std::ptrdiff_t offset) noexcept
    {
        return *reinterpret_cast<const std::atomic<T>*> (reinterpret_cast<const char*> (&row) + offset);
    }

    // Reads a field of any type as a double.
    template <class Row>
    double loadAsDouble (const Row& row, std::ptrdiff_t offset, FieldType type) noexcept
    {
        switch (type)
        {
            case FieldType::floatValue:  return (double) fieldOf<float> (row, offset).load();
            case FieldType::doubleValue: return fieldOf<double> (row, offset).load();
            case FieldType::intValue:    return (double) fieldOf<int> (row, offset).load();
            case FieldType::boolValue:   return fieldOf<bool> (row, offset).load() ? 1.0 : 0.0;
        }
        return 0.0;
    }

    // Stores a double already converted for the field's type (one exchange).
    template <class Row>
    void storeFromDouble (Row& row, std::ptrdiff_t offset, FieldType type, double value) noexcept
    {
        switch (type)
        {
            case FieldType::floatValue:  fieldOf<float> (row, offset).exchange ((float) value); break;
            case FieldType::doubleValue: fieldOf<double> (row, offset).exchange (value); break;
            case FieldType::intValue:    fieldOf<int> (row, offset).exchange ((int) value); break;
            case FieldType::boolValue:   fieldOf<bool> (row, offset).exchange (value > 0.5); break;
        }
    }

    // What a row type's describe() is given.
    template <class Row>
    class Builder
    {
    public:
        Builder (Layout<Row>& l, const Row& r) : layout (l), row (r) {}

        // A float or double saved as a decimal number.
        template <class T>
        FieldSpec& number (const juce::String& key, std::atomic<T>& f, double def, double lo, double hi)
        {
            return add (key, f, Codec::number, def, lo, hi);
        }

        // An int saved as an integer and read back from the integer at the start of the text.
        FieldSpec& integer (const juce::String& key, std::atomic<int>& f, double def, double lo, double hi)
        {
            return add (key, f, Codec::integer, def, lo, hi);
        }

        // An int saved as an integer and read back as a number truncated toward zero.
        FieldSpec& truncated (const juce::String& key, std::atomic<int>& f, double def, double lo, double hi)
        {
            return add (key, f, Codec::truncatedNumber, def, lo, hi);
        }

        // A modulation source, 0 (none) to 12.
        FieldSpec& source (const juce::String& key, std::atomic<int>& f)
        {
            return add (key, f, Codec::integer, 0.0, 0.0, sourceMax);
        }

        // A modulation depth, -1 to 1.
        template <class T>
        FieldSpec& depth (const juce::String& key, std::atomic<T>& f)
        {
            return add (key, f, Codec::number, 0.0, -1.0, 1.0);
        }

        // A bool saved as 1.0 or 0.0 (codec flag) or as a bool property (boolFlag, boolSwitch).
        FieldSpec& flag (const juce::String& key, std::atomic<bool>& f, bool def = false, Codec codec = Codec::flag)
        {
            return add (key, f, codec, def ? 1.0 : 0.0, 0.0, 1.0);
        }

        // A field that is reset and copied but not saved.
        template <class T>
        FieldSpec& unsaved (std::atomic<T>& f, double def, double lo, double hi)
        {
            return add ({}, f, Codec::none, def, lo, hi);
        }

        // A modulatable value whose flag follows its slots.
        template <class D>
        void routing (std::atomic<bool>& flag, std::atomic<int>& source1, std::atomic<D>& depth1)
        {
            addGroup<D> (flag, &source1, &depth1, nullptr, nullptr);
        }

        template <class D>
        void routing (std::atomic<bool>& flag, std::atomic<int>& source1, std::atomic<D>& depth1,
                      std::atomic<int>& source2, std::atomic<D>& depth2)
        {
            addGroup (flag, &source1, &depth1, &source2, &depth2);
        }

        void routing (ModRouting& r, bool hasSecondSlot)
        {
            if (hasSecondSlot)
                routing (r.modActive, r.source1, r.depth1, r.source2, r.depth2);
            else
                routing (r.modActive, r.source1, r.depth1);
        }

    private:
        template <class T>
        FieldSpec& add (const juce::String& key, std::atomic<T>& f, Codec codec, double def, double lo, double hi)
        {
            FieldSpec spec;
            if (key.isNotEmpty())
                spec.key = juce::Identifier (key);
            spec.offset = offsetIn (&row, &f);
            spec.type = FieldTypeOf<T>::value;
            spec.codec = codec;
            spec.defaultValue = def;
            spec.lo = lo;
            spec.hi = hi;

            jassert (layout.fieldAtOffset.count (spec.offset) == 0); // each field once
            layout.fieldAtOffset[spec.offset] = (int) layout.fields.size();
            layout.fields.push_back (spec);
            return layout.fields.back();
        }

        template <class D>
        void addGroup (std::atomic<bool>& flag, std::atomic<int>* s1, std::atomic<D>* d1,
                       std::atomic<int>* s2, std::atomic<D>* d2)
        {
            RoutingGroup g;
            g.flag = offsetIn (&row, &flag);
            g.source[0] = offsetIn (&row, s1);
            g.depth[0] = offsetIn (&row, d1);
            g.depthType = FieldTypeOf<D>::value;
            g.slots = 1;

            if (s2 != nullptr)
            {
                g.source[1] = offsetIn (&row, s2);
                g.depth[1] = offsetIn (&row, d2);
                g.slots = 2;
            }

            const auto index = (int) layout.groups.size();
            layout.groups.push_back (g);
            layout.groupOfMember[g.flag] = index;
            for (int s = 0; s < g.slots; ++s)
            {
                layout.groupOfMember[g.source[s]] = index;
                layout.groupOfMember[g.depth[s]] = index;
            }
        }

        Layout<Row>& layout;
        const Row& row;
    };

    // The table of a row type, built from the first row constructed (its members exist
    // by the time its constructor body runs, which is all the offsets need).
    template <class Row>
    const Layout<Row>& layoutOf (Row& anyRow)
    {
        static const Layout<Row> layout = [&anyRow]
        {
            Layout<Row> l;
            Builder<Row> b (l, anyRow);
            Row::describe (b, anyRow);
            return l;
        }();
        return layout;
    }

    template <class Row>
    const Layout<Row>& layoutOf (const Row& anyRow)
    {
        return layoutOf (const_cast<Row&> (anyRow));
    }

    // The modulation-active rule: a slot is live when its source is above 0 and its
    // depth is not 0 (a depth that is not a number counts as live).
    template <class Row>
    void updateRoutingFlag (Row& row, const RoutingGroup& g) noexcept
    {
        bool active = false;

        for (int s = 0; s < g.slots && ! active; ++s)
        {
            const auto source = fieldOf<int> (row, g.source[s]).load();
            const auto depth = loadAsDouble (row, g.depth[s], g.depthType);
            active = ModRouting::slotLive (source, depth == 0.0 ? 0.0f : 1.0f);
        }

        fieldOf<bool> (row, g.flag).exchange (active);
    }

    template <class Row>
    void resetRow (Row& row) noexcept
    {
        for (auto& f : layoutOf (row).fields)
            storeFromDouble (row, f.offset, f.type, f.defaultValue);
    }

    // Copies every described field (never `index`), one exchange per field.
    template <class Row>
    void copyRow (Row& to, const Row& from) noexcept
    {
        if (&to == &from)
            return;

        for (auto& f : layoutOf (to).fields)
        {
            switch (f.type)
            {
                case FieldType::floatValue:  fieldOf<float> (to, f.offset).exchange (fieldOf<float> (from, f.offset).load()); break;
                case FieldType::doubleValue: fieldOf<double> (to, f.offset).exchange (fieldOf<double> (from, f.offset).load()); break;
                case FieldType::intValue:    fieldOf<int> (to, f.offset).exchange (fieldOf<int> (from, f.offset).load()); break;
                case FieldType::boolValue:   fieldOf<bool> (to, f.offset).exchange (fieldOf<bool> (from, f.offset).load()); break;
            }
        }
    }

    // Sets every key of the row on tree, in the row's key order.
    template <class Row>
    void writeRow (const Row& row, juce::ValueTree& tree)
    {
        for (auto& f : layoutOf (row).fields)
            if (f.codec != Codec::none)
                tree.setProperty (f.key, PatternKeyCodec::encode (f.codec, loadAsDouble (row, f.offset, f.type)), nullptr);
    }

    // The keys and values writeRow sets, in the same order, without a tree.
    template <class Row>
    void collectRow (const Row& row, std::vector<juce::NamedValueSet::NamedValue>& into)
    {
        into.clear();
        for (auto& f : layoutOf (row).fields)
            if (f.codec != Codec::none)
                into.emplace_back (f.key, PatternKeyCodec::encode (f.codec, loadAsDouble (row, f.offset, f.type)));
    }

    // The keys and values writeDefaults sets, in the same order, without a tree.
    template <class Row>
    void collectDefaults (const Row& anyRow, std::vector<juce::NamedValueSet::NamedValue>& into)
    {
        into.clear();
        for (auto& f : layoutOf (anyRow).fields)
            if (f.codec != Codec::none && f.inDefaultTree)
                into.emplace_back (f.key, PatternKeyCodec::encode (f.codec, f.defaultValue));
    }

    // The property of each key in turn. A saved row holds its keys in the field
    // order, so the next property is tried first and a search by name (linear
    // in the property count) is left for trees in another order. While every
    // key so far was found next in line, the properties before the cursor are
    // those earlier keys, so the one found is the first of its name, as the
    // search would give it.
    //
    // A tree's properties sit in one array of name-value pairs, but the tree
    // gives a value only by name; the first one's address gives the array, and
    // every pair read from it is checked against its name by index.
    class InOrderProperties
    {
    public:
        using NamedValue = juce::NamedValueSet::NamedValue;

        explicit InOrderProperties (const juce::ValueTree& t) : tree (t), count (t.getNumProperties())
        {
            if (count > 0)
                if (const auto* value = tree.getPropertyPointer (tree.getPropertyName (0)))
                    first = reinterpret_cast<const NamedValue*> (reinterpret_cast<const char*> (value) - valueOffset());
        }

        const juce::var* find (const juce::Identifier& key)
        {
            if (inOrder && first != nullptr && next < count)
            {
                const auto name = tree.getPropertyName (next);
                const auto& pair = first[next];
                if (name == key && pair.name == name)
                {
                    ++next;
                    return &pair.value;
                }
            }

            inOrder = false;
            return tree.getPropertyPointer (key);
        }

    private:
        static std::ptrdiff_t valueOffset() noexcept
        {
            static const NamedValue probe;
            return reinterpret_cast<const char*> (&probe.value) - reinterpret_cast<const char*> (&probe);
        }

        const juce::ValueTree& tree;
        const int count;
        const NamedValue* first = nullptr;
        int next = 0;
        bool inOrder = true;
    };

    // Reads every key of the row from what properties.find (key) gives, a
    // tree's property or a document's text; a missing key gives the key's
    // default. Flags are taken as stored, not recomputed.
    template <class Row, class Properties>
    void readRowFrom (Row& row, Properties& properties)
    {
        for (auto& f : layoutOf (row).fields)
            if (f.codec != Codec::none)
                storeFromDouble (row, f.offset, f.type,
                                 PatternKeyCodec::decode (f.codec, properties.find (f.key), f.defaultValue, f.lo, f.hi));
    }

    template <class Row>
    void readRow (Row& row, const juce::ValueTree& tree)
    {
        InOrderProperties properties (tree);
        readRowFrom (row, properties);
    }

    // The default tree: every key marked inDefaultTree with its default.
    template <class Row>
    void writeDefaults (const Row& anyRow, juce::ValueTree& tree)
    {
        for (auto& f : layoutOf (anyRow).fields)
            if (f.codec != Codec::none && f.inDefaultTree)
                tree.setProperty (f.key, PatternKeyCodec::encode (f.codec, f.defaultValue), nullptr);
    }

    // What every row type shares: its fixed snapshot number and its tree operations.
    // A row derives as  struct XSnapshot : PatternRows::RowBase<XSnapshot>.
    template <class Derived>
    struct RowBase
    {
        explicit RowBase (int rowIndex) : index (rowIndex) {}

        // Reads every key; a missing key gives its default.
        void readFromValueTree (const juce::ValueTree& tree) { readRow (static_cast<Derived&> (*this), tree); }

        // Sets every key on tree.
        void writeToValueTree (juce::ValueTree& tree) const { writeRow (static_cast<const Derived&> (*this), tree); }

        const int index; // never changed, neither by reset nor by copying
    };
}
