/*
 * Exercises the hand-over of a 1024-value curve through ModMpeData. A curve goes in through
 * writeCurve or setCurveFromBase64, takeCurve passes a new one to the engine once, and
 * getSavedCurve and writeCurveToBase64 read back what is kept. The cases cover text round trips,
 * rejected text, and a taker that meets a busy flag or concurrent writers.
 */
#include <gtest/gtest.h>

#include "modulation/ModMpeData.h"

#include <limits>
#include <thread>

namespace
{
using Curve = ModMpeData::Curve;

Curve filled (float v)
{
    Curve c;
    c.fill (v);
    return c;
}
} // namespace

TEST (MpeCurve, StateTextRoundTripsAndCleansValues)
{
    Curve drawn;
    for (int i = 0; i < 1024; ++i)
        drawn[(size_t) i] = (float) i / 1023.0f;

    ModMpeData a;
    a.writeCurve (drawn);
    juce::String text;
    a.writeCurveToBase64 (text);
    // The text is the byte count, a dot and six bits per character: 4096 bytes are 32768 bits, so
    // 5462 characters plus the five of "4096." give 5467.
    EXPECT_EQ (text.length(), 5467);

    ModMpeData b;
    b.setCurveFromBase64 (text);
    EXPECT_EQ (b.getSavedCurve(), drawn);
    Curve engine {};
    ASSERT_TRUE (b.takeCurve (engine));
    EXPECT_EQ (engine, drawn);

    // -1, 2 and NaN in a loaded text read as 0, 1 and 0.
    juce::MemoryBlock block (4096, true);
    auto* f = static_cast<float*> (block.getData());
    f[0] = -1.0f;
    f[1] = 2.0f;
    f[2] = std::numeric_limits<float>::quiet_NaN();
    f[3] = -std::numeric_limits<float>::infinity();
    f[4] = 0.5f;
    ModMpeData c;
    c.setCurveFromBase64 (block.toBase64Encoding());
    const auto saved = c.getSavedCurve();
    EXPECT_EQ (saved[0], 0.0f);
    EXPECT_EQ (saved[1], 1.0f);
    EXPECT_EQ (saved[2], 0.0f);
    EXPECT_EQ (saved[3], 0.0f);
    EXPECT_EQ (saved[4], 0.5f);
}

TEST (MpeCurve, NoCurveYetSavesZerosAndAnnouncesNothing)
{
    ModMpeData mpe;
    // Starts at 0.5, not zero, so an unwanted copy of an all-zero curve would show.
    Curve engine = filled (0.5f);
    EXPECT_FALSE (mpe.takeCurve (engine));
    EXPECT_EQ (engine, filled (0.5f));

    juce::String text;
    mpe.writeCurveToBase64 (text);
    juce::MemoryBlock block;
    ASSERT_TRUE (block.fromBase64Encoding (text));
    ASSERT_EQ (block.getSize(), 4096u);
    for (size_t i = 0; i < block.getSize(); ++i)
        ASSERT_EQ (block[i], 0);
}

TEST (MpeCurve, EmptyShortOrGarbageTextLeavesTheCurve)
{
    ModMpeData mpe;
    mpe.writeCurve (filled (0.3f));
    Curve engine {};
    // Takes the valid curve first; a true result inside the loop can then only come from the bad
    // text.
    ASSERT_TRUE (mpe.takeCurve (engine));

    juce::MemoryBlock shortBlock (100, true);
    for (auto& text : { juce::String(), juce::String ("garbage"), shortBlock.toBase64Encoding(),
                        juce::String ("4096.AAAA"), juce::String ("2147483647999.") })
    {
        SCOPED_TRACE (text);
        mpe.setCurveFromBase64 (text);
        EXPECT_FALSE (mpe.takeCurve (engine));
        EXPECT_EQ (mpe.getSavedCurve(), filled (0.3f));
    }
}

TEST (MpeCurve, AudioThreadSkipsABusyCurveAndTakesItNextBlock)
{
    ModMpeData mpe;
    mpe.writeCurve (filled (0.7f));
    Curve engine {};

    mpe.curveBusy.store (true); // a writer is in the middle of its copy
    EXPECT_FALSE (mpe.takeCurve (engine));
    // A skipped take must leave the change flagged, or the next block would not pick it up.
    EXPECT_TRUE (mpe.curveChanged.load());
    mpe.curveBusy.store (false);

    ASSERT_TRUE (mpe.takeCurve (engine));
    EXPECT_EQ (engine, filled (0.7f));
    EXPECT_FALSE (mpe.curveBusy.load());
}

TEST (MpeCurve, ConcurrentWritersAndTheEngineNeverTearACurve)
{
    ModMpeData mpe;
    std::atomic<bool> done { false };

    auto writer = [&] (float base)
    {
        // Each curve holds one value, and the writers' ranges (0 to 0.49 and 0.5 to 0.99) do not
        // meet, so a mixed curve shows up as unequal elements.
        for (int n = 0; n < 1500; ++n)
            mpe.writeCurve (filled (base + (float) (n % 50) * 0.01f));
    };
    std::thread editor (writer, 0.0f);
    std::thread loader (writer, 0.5f);
    // Joining on a third thread leaves this one free to keep taking curves until both writers end.
    std::thread finish ([&] { editor.join(); loader.join(); done = true; });

    int torn = 0, taken = 0;
    Curve engine {};
    while (! done.load())
    {
        if (mpe.takeCurve (engine))
        {
            ++taken;
            for (float v : engine)
                torn += (v != engine[0]) ? 1 : 0;
        }
    }
    finish.join();
    EXPECT_EQ (torn, 0);

    // Whatever was written last is what is saved and what the engine gets.
    mpe.takeCurve (engine);
    // The result of the take above goes unchecked because the loop may already have taken the
    // final curve.
    EXPECT_EQ (engine, mpe.getSavedCurve());
}
