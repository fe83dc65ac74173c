#include "ProcessorTestSupport.h"

#include "core/SequencerBlocks.h"
#include "core/StateDocumentText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

// Saved numbers must read exactly as JUCE's own double text: every branch of
// its formatting (scientific far from 1, whole numbers, decimals by
// magnitude) and its trimming of zeros and exponents.
TEST (StateDocumentText, NumbersReadAsJuceWritesThem)
{
    const double table[] = {
        0.0, -0.0, 1.0, -1.0, 0.5, 0.1, 0.25, 1.0 / 3.0, -2.0 / 3.0, 0.123456789, 12.5, 99.99, 100.0, 123.456,
        999.5, 1234.5678, 99999.123, 999999.0, 999999.9999, 1.0e6, 1.5e6, -2.5e7, 1.0e21, 1.0e-5, 1.00001e-5,
        9.99e-6, 1.0e-4, 5.0e-4, 1.0e-3, 0.00999, 0.0999, 1.0e-300, 1.0e300, std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::max(), 2147483647.0, -2147483648.0, 65535.0, 127.0, 0.7f, 0.3f, 1.399999976158142,
        std::nan (""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    };
    for (const double v : table)
        EXPECT_EQ (StateDocumentText::formatNumber (v), juce::var (v).toString()) << v;

    // Parameter values are floats of every magnitude; rows hold doubles.
    std::mt19937_64 rng (5);
    std::uniform_real_distribution<double> exponent (-8.0, 8.0), unit (0.0, 1.0);
    for (int k = 0; k < 20000; ++k)
    {
        const double magnitude = std::pow (10.0, exponent (rng)) * (unit (rng) < 0.5 ? -1.0 : 1.0);
        const double v = k % 2 == 0 ? magnitude : (double) (float) magnitude;
        ASSERT_EQ (StateDocumentText::formatNumber (v), juce::var (v).toString()) << v;
    }
}

// A tree's double, integer, text and binary properties read as JUCE's writer
// gives them.
TEST (StateDocumentText, TreesReadAsJucesWriterGivesThem)
{
    juce::ValueTree tree ("row");
    tree.setProperty ("a", 0.1, nullptr);
    tree.setProperty ("b", 3, nullptr);
    tree.setProperty ("c", 2.0e7, nullptr);
    tree.setProperty ("d", "x < \"y\" & z", nullptr);
    tree.setProperty ("e", juce::var (juce::MemoryBlock ("ab", 2)), nullptr);
    tree.setProperty ("f", std::nan (""), nullptr);
    juce::ValueTree child ("child");
    child.setProperty ("g", -0.0, nullptr);
    tree.appendChild (child, nullptr);

    juce::MemoryOutputStream written;
    StateDocumentText::writeTree (written, tree);
    const auto format = juce::XmlElement::TextFormat().singleLine().withoutHeader();
    EXPECT_EQ (written.toString(), tree.createXml()->toString (format));
}

// The snapshot rows are written straight from the rows: the text must be what
// the rows' trees give, with rows at their defaults left out, rows that
// differ written, and the properties a loaded tree left kept.
TEST (StateDocumentText, RowsReadAsTheirTreesGiveThem)
{
    auto expectTreeText = [] (ZelQuintara2AudioProcessor& p, const char* when)
    {
        auto compare = [when] (auto& block)
        {
            juce::MemoryOutputStream direct, viaTree;
            block.writeRowsText (direct);
            block.writeToValueTree();
            StateDocumentText::writeTree (viaTree, block.snapshotTree);
            EXPECT_EQ (direct.toString(), viaTree.toString()) << when << ": " << block.snapshotTree.getType().toString();
        };
        auto& seq = p.getSequencers();
        compare (seq.seqCtrl);
        compare (seq.acid);
        compare (seq.dark);
        compare (seq.m5816);
        compare (seq.step16);
        compare (seq.hexa);
        compare (seq.euclid);
    };

    auto p = zqtest::makeProcessor();
    expectTreeText (*p, "every row at its defaults");

    zqtest::randomiseEveryParameter (*p, 3);
    p->copySnapshot (p->currentSnapshot.load(), (p->currentSnapshot.load() + 7) % 12);
    expectTreeText (*p, "two rows changed");

    auto loaded = zqtest::makeProcessor();
    zqtest::loadState (*loaded, zqtest::stateOf (*p));
    loaded->getSequencers().acid.snapshotTree.setProperty ("kept", 0.25, nullptr);
    expectTreeText (*loaded, "after a load");
}
