/*
 * Tests the shared row and block code through a small two-step row, so its rules show without the
 * bulk of a real sequencer. The row describes its fields once in describe, and reset, copy, save
 * and load work from that description, while the block separately lists which fields can be set by
 * id. Tests go in through ids, through trees or by writing fields directly, and only the first of
 * these brings the routing flags up to date. The end of the file measures real row types to make
 * sure that their descriptions leave no field out.
 */
#include <gtest/gtest.h>

#include "PatternBlockTestSupport.h"

#include "sequencers/PatternBlock.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace
{
    // A two-step row with a routed float, an unrouted int and a flag saved as 1.0/0.0.
    struct TinyRow : PatternRows::RowBase<TinyRow>
    {
        // The members have no initial values of their own, so the constructor fills them with the
        // defaults given in describe.
        explicit TinyRow (int rowIndex) : RowBase (rowIndex) { PatternRows::resetRow (*this); }
        // Atomics can't be copied, so the compiler would provide no assignment for this row.
        // copyRow goes through the described fields instead and leaves the index alone.
        TinyRow& operator= (const TinyRow& other) noexcept { PatternRows::copyRow (*this, other); return *this; }

        // The table type is a template parameter, so one description can serve different visitors.
        // Each entry ties a key to a field, and numbers and integers add their default, lowest and
        // highest value.
        template <class Table>
        static void describe (Table& t, TinyRow& r)
        {
            for (int s = 0; s < 2; ++s)
            {
                const auto n = juce::String (s + 1);
                t.number ("tiny_level" + n, r.level[s], 0.5, 0.0, 1.0);
                t.flag ("tiny_level_modactivestate" + n, r.levelModActive[s]);
                t.integer ("tiny_mode" + n, r.mode[s], 2.0, 0.0, 3.0);
                for (int k = 0; k < 2; ++k)
                {
                    // Both slots of a step lie side by side in flat arrays: step 2, slot 1 is
                    // element 2. The names count from 1, the elements from 0.
                    t.source ("tiny_level" + n + "_modsrc" + juce::String (k + 1), r.levelSource[2 * s + k]);
                    t.depth ("tiny_level" + n + "_moddep" + juce::String (k + 1), r.levelDepth[2 * s + k]);
                }
                // Links the flag to its two source/depth pairs, which is what lets the block work
                // it out again when one of the four is stored.
                t.routing (r.levelModActive[s], r.levelSource[2 * s], r.levelDepth[2 * s],
                           r.levelSource[2 * s + 1], r.levelDepth[2 * s + 1]);
            }
        }

        std::atomic<float> level[2];
        std::atomic<float> levelDepth[4];
        std::atomic<int> levelSource[4];
        std::atomic<bool> levelModActive[2];
        std::atomic<int> mode[2];
    };

    struct TinySeqData : PatternBlock<TinySeqData, TinyRow>
    {
        TinySeqData() : PatternBlock ("Tiny_Snapshot") {}

        // Gives 2 + 4 + 4 + 2 = 12 ids, in an order of their own that differs from the keys in
        // describe. The two flags are missing on purpose of the routing: they are saved as keys
        // but can't be set by id.
        void describeParameters (ParameterList& list, TinyRow& r)
        {
            for (int s = 0; s < 2; ++s)
                list.add ("tiny_level" + juce::String (s + 1), r.level[s]);
            for (int i = 0; i < 4; ++i)
                list.add ("tiny_level" + juce::String (i / 2 + 1) + "_modsrc" + juce::String (i % 2 + 1), r.levelSource[i]);
            for (int i = 0; i < 4; ++i)
                list.add ("tiny_level" + juce::String (i / 2 + 1) + "_moddep" + juce::String (i % 2 + 1), r.levelDepth[i]);
            for (int s = 0; s < 2; ++s)
                list.add ("tiny_mode" + juce::String (s + 1), r.mode[s], 7);
        }

        void afterParameterStored (int hook, int row) { lastHook = hook; lastHookRow = row; }

        int lastHook = -1, lastHookRow = -1;
    };

    struct PatternBlockFixture : ::testing::Test
    {
        // The id list has to be filled before values can be stored by id. Saving and loading work
        // without it.
        PatternBlockFixture() { block.initParameterIds(); }
        TinySeqData block;
    };
}

TEST_F (PatternBlockFixture, AllDefaultRowsSaveNoChildrenAndLoadBackToDefaults)
{
    block.writeToValueTree();
    EXPECT_EQ (block.snapshotTree.getType().toString(), "Tiny_Snapshot");
    EXPECT_EQ (block.snapshotTree.getNumChildren(), 0);
    EXPECT_EQ (block.snapshotTree.getNumProperties(), 0);

    // The tree is valid but has no children, which means twelve default rows. Loading it must
    // therefore undo this change.
    block.rows[4].level[1] = 0.9f;
    block.readFromValueTree (block.snapshotTree);
    EXPECT_FLOAT_EQ (block.rows[4].level[1].load(), 0.5f);
}

TEST_F (PatternBlockFixture, OneChangeInSnapshotFiveWritesOnlySnapFiveWithEveryKey)
{
    ASSERT_TRUE (block.handleParameterChange ("tiny_mode2", 1.0, 4));
    block.writeToValueTree();

    ASSERT_EQ (block.snapshotTree.getNumChildren(), 1);
    const auto child = block.snapshotTree.getChild (0);
    EXPECT_EQ (child.getType().toString(), "snap5");
    EXPECT_EQ (child.getNumProperties(), block.defaultTree.getNumProperties());
    // Per step there are a level, a flag and a mode, plus two sources and two depths, so a full
    // child has 14 keys.
    EXPECT_EQ (child.getNumProperties(), 2 * (3 + 4));
    EXPECT_EQ ((int) child["tiny_mode2"], 1);
    EXPECT_TRUE (child["tiny_level1_modsrc2"].isInt());
    EXPECT_TRUE (child["tiny_level1"].isDouble());
    // This row registers its flag as a 1.0/0.0 number, so it must not come out as a boolean.
    EXPECT_TRUE (child["tiny_level_modactivestate1"].isDouble());
}

TEST_F (PatternBlockFixture, ATreeWithOnlySnapThreeResetsTheOtherRows)
{
    for (auto& r : block.rows)
        r.level[0] = 0.25f;

    // Neither the type of the tree nor a child with an unknown name may stop the load; only the
    // snap names matter.
    juce::ValueTree tree ("AnyType");
    juce::ValueTree snap3 ("snap3");
    snap3.setProperty ("tiny_level1", 0.75, nullptr);
    tree.appendChild (snap3, nullptr);
    tree.appendChild (juce::ValueTree ("other"), nullptr);

    block.readFromValueTree (tree);

    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ (block.rows[(size_t) i].level[0].load(), i == 2 ? 0.75f : 0.5f) << "row " << i;
    // keys missing from the child take their defaults, not their old values
    EXPECT_EQ (block.rows[2].mode[0].load(), 2);
}

TEST_F (PatternBlockFixture, AnInvalidTreeChangesNothing)
{
    // An invalid tree isn't the same as an empty one. An empty tree resets the rows, while this
    // one has to leave them as they are.
    block.rows[1].mode[0] = 3;
    block.readFromValueTree (juce::ValueTree());
    EXPECT_EQ (block.rows[1].mode[0].load(), 3);
}

TEST_F (PatternBlockFixture, KeyValuesAreClampedAndNonNumbersReadAsZero)
{
    struct Case { const char* key; juce::var stored; float level; int mode; int source; float depth; };
    // The last four columns are the level, mode, source and depth expected after the load. Each
    // child holds one key, so the other three fall back to 0.5, 2, 0 and 0. Text without a number
    // reads as 0, but NaN and infinity take the key's default. Sources end at 12 even when the
    // text is far too large for an int, so clamping has to come before the conversion.
    const Case cases[] = {
        { "tiny_level1", 7.5, 1.0f, 2, 0, 0.0f },
        { "tiny_level1", "abc", 0.0f, 2, 0, 0.0f },
        { "tiny_level1", std::numeric_limits<double>::quiet_NaN(), 0.5f, 2, 0, 0.0f },
        { "tiny_level1", "inf", 0.5f, 2, 0, 0.0f },
        { "tiny_mode1", -4, 0.5f, 0, 0, 0.0f },
        { "tiny_mode1", "2.9", 0.5f, 2, 0, 0.0f },
        { "tiny_level1_modsrc1", 99999, 0.5f, 2, 12, 0.0f },
        { "tiny_level1_modsrc1", "99999999999999999999999", 0.5f, 2, 12, 0.0f },
        { "tiny_level1_modsrc1", "-3", 0.5f, 2, 0, 0.0f },
        { "tiny_level1_moddep1", -8.0, 0.5f, 2, 0, -1.0f },
    };

    for (const auto& c : cases)
    {
        juce::ValueTree child ("snap1");
        child.setProperty (c.key, c.stored, nullptr);
        block.rows[0].readFromValueTree (child);

        SCOPED_TRACE (juce::String (c.key) + " = " + c.stored.toString());
        EXPECT_FLOAT_EQ (block.rows[0].level[0].load(), c.level);
        EXPECT_EQ (block.rows[0].mode[0].load(), c.mode);
        EXPECT_EQ (block.rows[0].levelSource[0].load(), c.source);
        EXPECT_FLOAT_EQ (block.rows[0].levelDepth[0].load(), c.depth);
    }
}

// A row's keys are read by name, whatever order or company they come in: a
// key missing takes its default, an unknown one is passed over, and of two
// with one name the first counts.
TEST_F (PatternBlockFixture, RowKeysReadByNameInAnyOrder)
{
    TinyRow saved (0);
    saved.level[0] = 0.25f;
    saved.level[1] = 0.75f;
    saved.mode[0] = 1;
    saved.mode[1] = 3;
    for (int i = 0; i < 4; ++i)
    {
        // The sources become 2 to 5 and the depths -0.5, -0.25, 0 and 0.25, so a mix-up between
        // neighbouring keys changes the result.
        saved.levelSource[i] = i + 2;
        saved.levelDepth[i] = -0.5f + 0.25f * (float) i;
    }
    // Set by hand and against the routing: step 1 has a live slot but its flag stays down. Direct
    // writes don't work flags out, and a load must bring back exactly this state.
    saved.levelModActive[1] = true;

    juce::ValueTree written ("snap1");
    saved.writeToValueTree (written);
    // A plain list is used because it can hold the same name twice and be reordered freely, which
    // setting properties on a tree doesn't allow.
    std::vector<juce::NamedValueSet::NamedValue> inOrder;
    for (int i = 0; i < written.getNumProperties(); ++i)
        inOrder.emplace_back (written.getPropertyName (i), written[written.getPropertyName (i)]);

    struct Case { const char* name; std::function<void (std::vector<juce::NamedValueSet::NamedValue>&)> change; };
    const Case cases[] = {
        { "as written", [] (auto&) {} },
        { "reversed", [] (auto& p) { std::reverse (p.begin(), p.end()); } },
        { "unknown key first", [] (auto& p) { p.insert (p.begin(), { "tiny_other", 9.0 }); } },
        { "unknown key inside", [] (auto& p) { p.insert (p.begin() + 5, { "tiny_other", 9.0 }); } },
        { "one key missing", [] (auto& p) { p.erase (p.begin() + 3); } },
        { "last two swapped", [] (auto& p) { std::iter_swap (p.end() - 1, p.end() - 2); } },
        // the XML reader keeps both of a repeated attribute
        { "a key repeated later", [] (auto& p) { p.push_back ({ p[0].name, 0.9 }); p.push_back ({ p[2].name, 0 }); } },
        { "a key repeated in line", [] (auto& p) { auto copy = p[1]; copy.value = 0.9; p.insert (p.begin() + 1, copy); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto properties = inOrder;
        c.change (properties);

        // The XML is written out by hand so that repeated attributes and the chosen order reach
        // the parser unchanged.
        juce::String text ("<snap1");
        for (const auto& p : properties)
            text << " " << p.name.toString() << "=\"" << p.value.toString() << "\"";
        text << "/>";
        const auto parsed = juce::parseXML (text);
        ASSERT_NE (parsed, nullptr);
        const auto tree = juce::ValueTree::fromXml (*parsed);
        // Makes sure a repeated key really arrived twice. Had it been merged on the way, the rule
        // about the first one would go untested.
        ASSERT_EQ (tree.getNumProperties(), (int) properties.size());

        TinyRow expected (0);
        // Builds the expected row the slow way, by searching the list for the first match of each
        // key. A missing key passes a null pointer to decode and gets the default. Fields without
        // a codec have no key to look for and keep what the constructor gave them.
        for (auto& f : PatternRows::layoutOf (expected).fields)
            if (f.codec != PatternKeyCodec::Codec::none)
            {
                const juce::var* first = nullptr;
                for (const auto& p : properties)
                    if (p.name == f.key && first == nullptr)
                        first = &p.value;
                PatternRows::storeFromDouble (expected, f.offset, f.type,
                                              PatternKeyCodec::decode (f.codec, first, f.defaultValue, f.lo, f.hi));
            }

        TinyRow loaded (0);
        PatternRows::readRow (loaded, tree);
        // Exact comparison is right here, since both rows decode the same text with the same
        // limits.
        for (auto& f : PatternRows::layoutOf (loaded).fields)
            EXPECT_EQ (PatternRows::loadAsDouble (loaded, f.offset, f.type), PatternRows::loadAsDouble (expected, f.offset, f.type))
                << f.key.toString();
    }

    // Read as written, the row is the saved one.
    TinyRow loaded (0);
    PatternRows::readRow (loaded, written);
    // This read skips the text form, so the fields must match the hand-set ones, including the
    // flag that contradicts its routing.
    for (auto& f : PatternRows::layoutOf (loaded).fields)
        EXPECT_EQ (PatternRows::loadAsDouble (loaded, f.offset, f.type), PatternRows::loadAsDouble (saved, f.offset, f.type))
            << f.key.toString();
}

TEST_F (PatternBlockFixture, ParameterChangesReachOnlyTheGivenRowConvertedAndClamped)
{
    EXPECT_FALSE (block.handleParameterChange ("tiny_unknown", 1.0, 0));
    EXPECT_FALSE (block.handleParameterChange ("", 1.0, 0));

    EXPECT_TRUE (block.handleParameterChange ("tiny_level2", 0.3, 6));
    EXPECT_FLOAT_EQ (block.rows[6].level[1].load(), 0.3f);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_FLOAT_EQ (block.rows[(size_t) i].level[1].load(), i == 6 ? 0.3f : 0.5f);
    }

    block.setParameterValue ("tiny_level2_modsrc1", 2.7, 6);
    EXPECT_EQ (block.rows[6].levelSource[2].load(), 2);
    block.setParameterValue ("tiny_level2_modsrc1", 40.0, 6);
    EXPECT_EQ (block.rows[6].levelSource[2].load(), 12);
    // A NaN sent by id is dropped and the old 0.3 stays. In a tree the same value would bring back
    // the default.
    block.setParameterValue ("tiny_level2", std::numeric_limits<double>::quiet_NaN(), 6);
    EXPECT_FLOAT_EQ (block.rows[6].level[1].load(), 0.3f);

    // a row outside 0..11 is ignored rather than written past the rows
    block.setParameterValue ("tiny_level2", 0.1, 12);
    block.setParameterValue ("tiny_level2", 0.1, -1);

    block.setParameterValue ("tiny_mode2", 1.0, 3);
    EXPECT_EQ (block.lastHook, 7);
    EXPECT_EQ (block.lastHookRow, 3);
}

TEST_F (PatternBlockFixture, ModActiveFollowsEitherLiveSlotOnlyWhenRoutingIsStored)
{
    const PatternBlockTestSupport::Read<TinyRow> flag = [] (auto& r) { return r.levelModActive[0].load(); };

    // The steps build on one another in row 2. The flag rises when slot 1 has both source and
    // depth, and stays up on slot 2 alone. It falls at the end because slot 1 then has a depth but
    // no source, and slot 2 a source but no depth.
    PatternBlockTestSupport::expectFlagSteps<TinySeqData, TinyRow> (block, 2, flag, {
        { "tiny_level1_modsrc1", 3.0, false },
        { "tiny_level1_moddep1", -0.5, true },
        { "tiny_level1_modsrc2", 4.0, true },
        { "tiny_level1_moddep2", 0.25, true },
        { "tiny_level1_modsrc1", 0.0, true }, // slot 2 is still live
        { "tiny_level1_moddep2", 0.0, false },
    });
    EXPECT_FALSE (block.rows[2].levelModActive[1].load());

    PatternBlockTestSupport::expectLoadedFlagKept<TinySeqData, TinyRow> (block, "tiny_level_modactivestate1", flag,
                                                                         "tiny_level1", "tiny_level1_modsrc2");

    // recomputing on request follows the same rule
    block.rows[0].levelModActive[1] = true;
    // The flag is picked out by its own address, together with the row it belongs to. It was
    // raised by hand without any routing, so working it out again lowers it.
    block.updateModActiveFlagOf (block.rows[0].levelModActive[1], 0);
    EXPECT_FALSE (block.rows[0].levelModActive[1].load());
}

TEST_F (PatternBlockFixture, ResetAndRowCopyKeepIndices)
{
    block.setParameterValue ("tiny_level1_modsrc1", 5.0, 2);
    block.setParameterValue ("tiny_level1_moddep1", 0.5, 2);
    block.setParameterValue ("tiny_mode2", 0.0, 2);

    block.rows[9] = block.rows[2];
    EXPECT_EQ (block.rows[9].index, 9);
    EXPECT_EQ (block.rows[9].levelSource[0].load(), 5);
    EXPECT_TRUE (block.rows[9].levelModActive[0].load());
    EXPECT_EQ (block.rows[9].mode[1].load(), 0);

    // Assigning a row to itself must not pass through a reset that would lose its values.
    block.rows[9] = block.rows[9];
    EXPECT_EQ (block.rows[9].levelSource[0].load(), 5);

    block.resetToDefaults();
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (block.rows[(size_t) i].index, i);
        EXPECT_FALSE (block.rows[(size_t) i].levelModActive[0].load());
        EXPECT_EQ (block.rows[(size_t) i].mode[1].load(), 2);
    }
    // A reset concerns the rows only and leaves the id list filled.
    EXPECT_EQ (block.parameterIds.size(), 12);
}

#include "sequencers/AcidSeqData.h"
#include "sequencers/DarkSeqData.h"
#include "sequencers/M5816SeqData.h"

namespace
{
    // Bytes of the row that no registered field covers, besides `index` and padding.
    template <class Row>
    size_t unregisteredBytes()
    {
        const Row row (0);
        // Starts with the index, which belongs to the row but isn't a described field.
        size_t covered = sizeof (int);
        for (auto& f : PatternRows::layoutOf (row).fields)
            covered += f.type == PatternKeyCodec::FieldType::doubleValue ? sizeof (double)
                     : f.type == PatternKeyCodec::FieldType::boolValue   ? sizeof (bool)
                                                                          : sizeof (int);
        // The subtraction is unsigned. If a description covered more bytes than the row has, for
        // instance by naming a field twice, the result would wrap to a huge number and fail the
        // check as well.
        return sizeof (Row) - covered;
    }
}

// A field left out of a row's description would be neither reset, copied nor saved.
TEST (PatternRowLayout, EveryRowFieldIsDescribed)
{
    // The limit of 8 leaves room for padding. TinyRow takes 56 bytes and its index and fields
    // cover 54, which leaves 2 of padding before mode. Leaving level out of describe would raise
    // that to 10 and fail.
    EXPECT_LT (unregisteredBytes<TinyRow>(), 8u);
    EXPECT_LT (unregisteredBytes<AcidSnapshot>(), 8u);
    EXPECT_LT (unregisteredBytes<DarkSnapshot>(), 8u);
    EXPECT_LT (unregisteredBytes<M5816Snapshot>(), 8u);
}
