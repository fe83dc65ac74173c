#pragma once

#include <gtest/gtest.h>

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <vector>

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

    // Ids and their positions in the block's id list.
    template <class Block>
    void expectIdPositions (const Block& block, const std::vector<std::pair<const char*, int>>& positions)
    {
        for (auto& [id, position] : positions)
            EXPECT_EQ (block.parameterIds.indexOf (id), position) << id;
    }

    // One field of a row, read as a double.
    template <class Row>
    using Read = std::function<double (const Row&)>;

    // A parameter change and the field value it must leave in the row.
    template <class Row>
    struct StoreCase { const char* id; double value; Read<Row> read; double expected; };

    template <class Block, class Row>
    void expectStores (Block& block, int row, const std::vector<StoreCase<Row>>& cases)
    {
        for (auto& c : cases)
        {
            ASSERT_TRUE (block.handleParameterChange (c.id, c.value, row)) << c.id;
            EXPECT_NEAR (c.read (block.rows[(size_t) row]), c.expected, 1.0e-6) << c.id << " = " << c.value;
        }
    }

    // A key as a "snap"N child holds it (void: the key is missing) and the field value it reads as.
    template <class Row>
    struct KeyCase { const char* key; juce::var stored; Read<Row> read; double expected; };

    template <class Row>
    void expectKeyReads (Row& row, const std::vector<KeyCase<Row>>& cases)
    {
        for (auto& c : cases)
        {
            juce::ValueTree snap ("snap1");
            if (! c.stored.isVoid())
                snap.setProperty (c.key, c.stored, nullptr);
            row.readFromValueTree (snap);
            EXPECT_NEAR (c.read (row), c.expected, 1.0e-6) << c.key << " = " << c.stored.toString();
        }
    }

    // Copies row from onto row to, which must then hold the same keys but keep its index.
    template <class Block>
    void expectCopyKeepsIndex (Block& block, int from, int to)
    {
        block.rows[(size_t) to] = block.rows[(size_t) from];
        EXPECT_EQ (block.rows[(size_t) to].index, to);
        EXPECT_TRUE (keysOf (block.rows[(size_t) to]).isEquivalentTo (keysOf (block.rows[(size_t) from])));
    }

    // Resets the block, whose rows must then equal a new block's, indices and ids kept.
    template <class Block>
    void expectResetToFresh (Block& block)
    {
        const auto ids = block.parameterIds.size();
        block.resetToDefaults();
        const Block fresh;
        expectSameRows (block, fresh);
        for (size_t i = 0; i < block.rows.size(); ++i)
            EXPECT_EQ (block.rows[i].index, (int) i);
        EXPECT_EQ (block.parameterIds.size(), ids);
    }

    // A parameter change and the flag it must leave (or the flag it must leave alone).
    struct FlagStep { const char* id; double value; bool expectedFlag; };

    template <class Block, class Row>
    void expectFlagSteps (Block& block, int row, const Read<Row>& flag, const std::vector<FlagStep>& steps)
    {
        for (auto& s : steps)
        {
            block.setParameterValue (s.id, s.value, row);
            EXPECT_EQ (flag (block.rows[(size_t) row]) > 0.5, s.expectedFlag) << "after " << s.id << " = " << s.value;
        }
    }

    // A flag loaded as true while no slot is live stays true when its value changes and
    // follows the rule again once a routing parameter of it is stored.
    template <class Block, class Row>
    void expectLoadedFlagKept (Block& block, const char* flagKey, const Read<Row>& flag,
                               const char* valueId, const char* routingId)
    {
        juce::ValueTree snap ("snap1");
        snap.setProperty (flagKey, true, nullptr);
        block.rows[0].readFromValueTree (snap);
        EXPECT_TRUE (flag (block.rows[0]) > 0.5);

        expectFlagSteps<Block, Row> (block, 0, flag, { { valueId, 1.0, true }, { routingId, 0.0, false } });
    }
}
