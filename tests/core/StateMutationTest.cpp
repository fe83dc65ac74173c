/*
 * Damages a saved state in random ways and loads each result into one processor that lives through
 * the whole test. A load must either leave every parameter value as it was or end with finite
 * values inside their ranges. Each round makes its damage from the same intact chunk, but the
 * processor keeps whatever earlier rounds loaded, so the values to compare with are taken again
 * before each load.
 */
#include "ProcessorTestSupport.h"

using namespace zqtest;
using P = ZelQuintara2AudioProcessor;

namespace
{
// One of several kinds of damage, drawn from the generator.
juce::MemoryBlock mutate (const juce::MemoryBlock& original, juce::Random& random)
{
    juce::MemoryBlock chunk (original);
    auto* bytes = static_cast<char*> (chunk.getData());
    const int size = (int) chunk.getSize();
    static const char* const numbers[] = { "nan", "inf", "-inf", "1e999", "-1e300", "1e-320", "99999999", "-7", "0x10", "", "1.5.5" };

    switch (random.nextInt (6))
    {
        case 0: // a few bytes anywhere, the header included
            for (int n = 1 + random.nextInt (4); --n >= 0;)
                bytes[random.nextInt (size)] = (char) random.nextInt (256);
            break;

        case 1: // cut short
            // The new size runs from 0 to size - 1, so an empty chunk is possible too.
            chunk.setSize ((size_t) random.nextInt (size));
            break;

        case 2: // a value replaced by a strange number
        {
            // The text lies between 8 header bytes, a magic number and a length, and one closing
            // zero byte, hence size - 9.
            const auto text = juce::String::fromUTF8 (bytes + 8, size - 9);
            int at = text.indexOfChar (random.nextInt (text.length()), '"');

            if (at < 0)
                break;

            // The quote found may open or close a value. In a="5" b="6", starting from the first
            // quote gives a="nan" b="6", while starting from the second gives a="5"nan"6", which
            // is no longer well-formed XML.
            const int end = text.indexOfChar (at + 1, '"');
            const auto changed = text.substring (0, at + 1) + numbers[random.nextInt (juce::numElementsInArray (numbers))]
                               + text.substring (end < 0 ? at + 1 : end);
            juce::MemoryOutputStream out;
            out.writeInt (0x21324356);
            // The length is written anew to match the changed text, so the strange number is the
            // only damage.
            out.writeInt ((int) changed.getNumBytesAsUTF8());
            out << changed;
            out.writeByte (0);
            chunk = out.getMemoryBlock();
            break;
        }

        case 3: // a length field that lies
            reinterpret_cast<juce::uint32*> (bytes)[1] = (juce::uint32) random.nextInt();
            break;

        case 4: // a stretch removed
        {
            // The cut starts behind the header, whose length field still gives the old size.
            const int from = 8 + random.nextInt (size - 8);
            chunk.removeSection ((size_t) from, (size_t) random.nextInt (juce::jmin (200, size - from)));
            break;
        }

        default: // random bytes behind a good header
        {
            juce::MemoryBlock junk ((size_t) random.nextInt (300));
            random.fillBitsRandomly (junk.getData(), junk.getSize());
            chunk.setSize (8);
            chunk.append (junk.getData(), junk.getSize());
            break;
        }
    }

    return chunk;
}

void expectValidState (P& p, const char* when)
{
    // A failed ASSERT returns from this helper only; the test's loop goes on.
    ASSERT_FALSE (p.applyingState.load()) << when;
    const auto& table = p.getParameterTable();

    for (int i = 0; i < P::numParameters; ++i)
    {
        const float v = p.getParameterByIndex (i);
        ASSERT_TRUE (std::isfinite (v) && v >= table.getRangeStart (i) && v <= table.getRangeEnd (i))
            << when << ": " << p.getParameterId (i) << " = " << v;
    }

    for (auto* tree : { &p.getUiStateTree(), &p.getMidiFxTree(), &p.getVeloCurveTree(), &p.getScaleTree(), &p.getScale2Tree() })
        ASSERT_FALSE (holdsNonFiniteNumber (*tree->createXml())) << when << ": " << tree->getType().toString();
}
} // namespace

TEST (StateMutation, DamagedChunksAreRejectedWholeOrLoadClamped)
{
    auto p = makeProcessor();
    randomiseEveryParameter (*p, 99);
    p->setCcMapEntry (3, "seq_shuffle");

    // One of the twelve M5816 rows is enough to damage, and keeps each round short.
    auto document = p->createStateXml();
    auto* m5816 = document.getChildByName ("M5816_Snapshot");
    while (m5816->getNumChildElements() > 1)
        m5816->removeChildElement (m5816->getChildElement (1), true);

    const auto original = chunkOf (document);
    closeFirstLoadWindow (*p);
    loadState (*p, original);

    // The fixed seed repeats the same damage on every run, so a reported round number can be
    // reproduced.
    juce::Random random (20261217);
    int accepted = 0;

    for (int round = 0; round < 3000; ++round)
    {
        const auto chunk = mutate (original, random);
        const auto before = parameterValues (*p);

        p->getJobs().stopAll();
        // Cleared before the load, so that a raised flag afterwards can only belong to this round.
        p->getMainEngine().silenceRequest = false;
        loadState (*p, chunk);

        // Only an applied document asks for the engine to be silenced.
        if (p->getMainEngine().silenceRequest.load())
            ++accepted;
        else
            ASSERT_EQ (parameterValues (*p), before) << "round " << round << ": a rejected chunk changed the state";

        expectValidState (*p, ("round " + std::to_string (round)).c_str());

        // Runs in 12 of the 3000 rounds, starting with round 0.
        if (round % 250 == 0)
        {
            ASSERT_FALSE (holdsNonFiniteNumber (p->createStateXml())) << round;
            p->getUndoManager().clearUndoHistory();
        }
    }

    // Both kinds were exercised.
    EXPECT_GT (accepted, 300);
    EXPECT_LT (accepted, 2700);
}
