#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

#include <functional>

// Helpers for the pattern-block tests: saved states reach the blocks as XML,
// so every property comes back as text.
namespace patterntest
{
// A block with its parameter ids in place, as the processor sets it up.
template <typename Block>
struct BlockFixture : ::testing::Test
{
    BlockFixture() { data.initParameterIds(); }
    Block data;
};

// One parameter change and where it must land.
template <typename Block>
struct StoreCase
{
    const char* id;
    double value;
    int row;
    double expected;
    std::function<double (const Block&)> read;
};

// Applies the cases in order; each must be taken and read back as expected.
template <typename Block>
void expectStores (Block& block, std::initializer_list<StoreCase<Block>> cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " = " + juce::String (c.value) + " in row " + juce::String (c.row));
        EXPECT_TRUE (block.handleParameterChange (c.id, c.value, c.row));
        EXPECT_DOUBLE_EQ (c.read (block), c.expected);
    }
}

inline juce::ValueTree throughXml (const juce::ValueTree& tree)
{
    auto xml = tree.createXml();
    return juce::ValueTree::fromXml (*xml);
}

inline juce::StringArray childTypes (const juce::ValueTree& tree)
{
    juce::StringArray types;
    for (const auto& child : tree)
        types.add (child.getType().toString());
    return types;
}

// The block's rows as its own writer sees them: equal trees mean equal rows.
template <typename Block>
juce::ValueTree savedRows (Block& block)
{
    block.writeToValueTree();
    return block.snapshotTree.createCopy();
}

// A "snap" child for row N-1 copied from a default tree with some keys replaced or removed.
inline juce::ValueTree childFrom (const juce::ValueTree& defaults, int snapshotNumber,
                                  std::initializer_list<std::pair<const char*, juce::var>> changes,
                                  std::initializer_list<const char*> removed = {})
{
    juce::ValueTree child ("snap" + juce::String (snapshotNumber));
    child.copyPropertiesFrom (defaults, nullptr);
    for (const auto& [key, value] : changes)
        child.setProperty (key, value, nullptr);
    for (auto key : removed)
        child.removeProperty (key, nullptr);
    return child;
}

inline juce::ValueTree treeWith (const juce::Identifier& type, std::initializer_list<juce::ValueTree> children)
{
    juce::ValueTree tree (type);
    for (const auto& c : children)
        tree.appendChild (c, nullptr);
    return tree;
}
} // namespace patterntest
