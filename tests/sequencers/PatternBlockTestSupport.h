#pragma once

#include <gtest/gtest.h>

#include <juce_data_structures/juce_data_structures.h>

// Helpers shared by the pattern-block tests.
namespace PatternBlockTestSupport
{
    // The row's keys as one tree, to compare whole rows.
    template <class Row>
    juce::ValueTree keysOf (const Row& row)
    {
        juce::ValueTree t ("row");
        row.writeToValueTree (t);
        return t;
    }

    // Saves the block, sends the tree through XML text as a saved state does, and
    // gives back the tree that a load would see.
    template <class Block>
    juce::ValueTree saveThroughXml (Block& block)
    {
        block.writeToValueTree();
        const auto text = block.snapshotTree.createXml()->toString();
        return juce::ValueTree::fromXml (*juce::parseXML (text));
    }

    // Stores value through every parameter id of the block into one row.
    template <class Block>
    void setEveryParameter (Block& block, int row, double value)
    {
        for (const auto& id : block.parameterIds)
            block.setParameterValue (id, value, row);
    }

    template <class Block>
    void expectSameRows (const Block& a, const Block& b)
    {
        for (size_t i = 0; i < a.rows.size(); ++i)
            EXPECT_TRUE (keysOf (a.rows[i]).isEquivalentTo (keysOf (b.rows[i]))) << "row " << i;
    }
}
