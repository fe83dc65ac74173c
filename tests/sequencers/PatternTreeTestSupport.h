#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

// Helpers for the pattern-block tests: saved states reach the blocks as XML,
// so every property comes back as text.
namespace patterntest
{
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
