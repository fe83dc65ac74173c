#pragma once

#include "engine/StoredValue.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>

// The snapshot-tree format every pattern block shares: a tree holds a child
// "snapN" (N = 1..12) for each row that differs from the block's default tree,
// and every child holds every key of its row.
//
// A row lists its keys once, in its fixed order, through
//     template <typename Keys> void visitKeys (Keys& keys);
// calling keys.number, keys.integer and keys.flag per key. The same list drives
// writing, reading and the default tree, so the three cannot drift apart.
namespace SnapshotTree
{
// How a flag is written: as 1.0 / 0.0, or as a boolean value.
enum class FlagStyle
{
    number,
    boolean
};

inline juce::Identifier childType (int snapshotNumber) { return "snap" + juce::String (snapshotNumber); }

// Sets every key of a row on a tree.
class KeyWriter
{
public:
    explicit KeyWriter (juce::ValueTree& t) : tree (t) {}

    template <typename Real>
    void number (const juce::String& key, const std::atomic<Real>& field, double, double)
    {
        tree.setProperty (key, (double) field.load(), nullptr);
    }

    void integer (const juce::String& key, const std::atomic<int>& field, int, int)
    {
        tree.setProperty (key, field.load(), nullptr);
    }

    void flag (const juce::String& key, const std::atomic<bool>& field, FlagStyle style)
    {
        if (style == FlagStyle::boolean)
            tree.setProperty (key, field.load(), nullptr);
        else
            tree.setProperty (key, field.load() ? 1.0 : 0.0, nullptr);
    }

private:
    juce::ValueTree& tree;
};

// Reads every key of a row from a tree. A missing key, or one whose number is
// not finite, takes the key's value in the block's default tree; text that is
// no number reads as 0; every number is held inside the key's range.
class KeyReader
{
public:
    KeyReader (const juce::ValueTree& t, const juce::ValueTree& defaults) : tree (t), defaultTree (defaults) {}

    template <typename Real>
    void number (const juce::String& key, std::atomic<Real>& field, double lo, double hi)
    {
        field.exchange ((Real) juce::jlimit (lo, hi, read (key)));
    }

    void integer (const juce::String& key, std::atomic<int>& field, int lo, int hi)
    {
        field.exchange (StoredValue::toInt (read (key), lo, hi));
    }

    void flag (const juce::String& key, std::atomic<bool>& field, FlagStyle)
    {
        field.exchange (StoredValue::toBool (read (key)));
    }

private:
    double read (const juce::String& key) const
    {
        const juce::Identifier id (key);
        if (const auto* stored = tree.getPropertyPointer (id))
        {
            const double v = stored->toString().getDoubleValue();
            if (std::isfinite (v))
                return v;
        }
        return parse (defaultTree.getProperty (id));
    }

    static double parse (const juce::var& v)
    {
        const double d = v.toString().getDoubleValue();
        return std::isfinite (d) ? d : 0.0;
    }

    const juce::ValueTree& tree;
    const juce::ValueTree& defaultTree;
};

// Writes one row's keys onto a tree.
template <typename Row>
void writeRow (Row& row, juce::ValueTree& tree)
{
    KeyWriter writer (tree);
    row.visitKeys (writer);
}

// Reads one row's keys from a tree, with the default tree's values for keys it lacks.
template <typename Row>
void readRow (Row& row, const juce::ValueTree& tree, const juce::ValueTree& defaultTree)
{
    KeyReader reader (tree, defaultTree);
    row.visitKeys (reader);
}

// A "DefaultTree" holding every key of a row that is at its defaults.
template <typename Row>
juce::ValueTree makeDefaultTree (Row& defaultRow)
{
    juce::ValueTree tree ("DefaultTree");
    writeRow (defaultRow, tree);
    return tree;
}

// The block operations below go through each row's own readFromValueTree and
// writeToValueTree, so a row can add to them.

// Rebuilds a block's snapshot tree: one child per row that differs from the defaults.
template <typename Row, size_t N>
void writeRows (std::array<Row, N>& rows, juce::ValueTree& snapshotTree, const juce::ValueTree& defaultTree)
{
    snapshotTree.removeAllChildren (nullptr);
    for (size_t i = 0; i < N; ++i)
    {
        juce::ValueTree scratch ("DefaultTree");
        rows[i].writeToValueTree (scratch);
        if (scratch.isEquivalentTo (defaultTree))
            continue;

        juce::ValueTree child (childType ((int) i + 1));
        child.copyPropertiesFrom (scratch, nullptr);
        snapshotTree.appendChild (child, nullptr);
    }
}

// Reads all rows of a block; a row without its child goes back to the defaults.
// An invalid tree changes nothing. The tree's own type and foreign children
// are not looked at.
template <typename Row, size_t N>
void readRows (std::array<Row, N>& rows, const juce::ValueTree& tree, const juce::ValueTree& defaultTree)
{
    if (! tree.isValid())
        return;
    for (size_t i = 0; i < N; ++i)
    {
        const auto child = tree.getChildWithName (childType ((int) i + 1));
        rows[i].readFromValueTree (child.isValid() ? child : defaultTree, defaultTree);
    }
}
} // namespace SnapshotTree
