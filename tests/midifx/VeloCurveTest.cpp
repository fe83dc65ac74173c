/*
 * Checks a velocity curve of 1,024 floats on its way through text, the saved copy and the audio
 * thread's copy. CurveText turns its 4,096 bytes into the text form of JUCE's MemoryBlock and
 * back. MidiFxVeloData writes and reads that text, limits the points it loads and announces a new
 * curve, which takeCurve fetches once. takeCurve gives up when the lock is held, and the last test
 * also runs it against a second thread that keeps writing.
 */
#include <gtest/gtest.h>

#include "midifx/CurveText.h"
#include "midifx/MidiFxVeloData.h"

#include <cmath>
#include <limits>
#include <thread>

namespace
{
using Curve = CurveText::Curve;

Curve rampCurve()
{
    Curve c;
    // Every point has its own value, so misplaced bytes would show. The last is exactly 1, which
    // keeps the ramp within 0..1 and unchanged by the limits applied on loading.
    for (int i = 0; i < CurveText::numPoints; ++i)
        c[(size_t) i] = (float) i / 1023.0f;
    return c;
}

// Texts that decode to fewer than 4,096 bytes, or that are no curve text at all.
const std::vector<juce::String>& malformedTexts()
{
    static const std::vector<juce::String> texts = []
    {
        const auto full = CurveText::encode (rampCurve());
        // The valid characters without the size, to be paired with wrong sizes below. Two
        // characters fewer leave 5,460 * 6 = 32,760 bits, which is 4,095 bytes and so one too few.
        const auto chars = full.fromFirstOccurrenceOf (".", false, false);
        return std::vector<juce::String> {
            "no dot at all",
            ".",
            "4096.",
            "4096." + chars.dropLastCharacters (2),      // too few characters
            "100." + chars,                              // declares too few bytes
            "-4096." + chars,
            "abc." + chars,
            "99999999999999999999999.AAAA",              // an absurd size must not be allocated
            juce::String ("4096.") + juce::String::repeatedString ("!", 6000), // nothing in the alphabet
        };
    }();
    return texts;
}
} // namespace

TEST (CurveText, EncodesAsJuceMemoryBlockAndDecodesJucesOwnText)
{
    const auto text = CurveText::encode (rampCurve());
    // 4,096 bytes are 32,768 bits, which take 5,462 characters of six bits, and the size with its
    // dot adds five.
    EXPECT_EQ (text.length(), 5467);
    EXPECT_TRUE (text.startsWith ("4096."));

    // JUCE reads what we write, byte for byte, little-endian.
    juce::MemoryBlock block;
    ASSERT_TRUE (block.fromBase64Encoding (text));
    ASSERT_EQ (block.getSize(), 4096u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + 4 * 512),
               juce::ByteOrder::swapIfBigEndian (*reinterpret_cast<const juce::uint32*> (&rampCurve()[512])));

    // And we read what JUCE writes, whatever the bytes.
    juce::Random rng (3);
    juce::MemoryBlock random (4096);
    rng.fillBitsRandomly (random.getData(), random.getSize());
    Curve decoded;
    ASSERT_TRUE (CurveText::decode (random.toBase64Encoding(), decoded));
    EXPECT_EQ (std::memcmp (decoded.data(), random.getData(), 4096), 0);
}

TEST (CurveText, LongerBlocksAreReadForTheirFirst4096Bytes)
{
    // The ramp is followed by 904 zero bytes. A declared size above 4,096 is accepted, while a
    // smaller one is refused.
    juce::MemoryBlock block (5000, true);
    const auto ramp = rampCurve();
    block.copyFrom (ramp.data(), 0, 4096);
    Curve decoded;
    ASSERT_TRUE (CurveText::decode (block.toBase64Encoding(), decoded));
    EXPECT_EQ (decoded, ramp);
}

TEST (CurveText, MalformedTextsAreRefusedAndLeaveTheCurveAlone)
{
    for (auto& text : malformedTexts())
    {
        SCOPED_TRACE (text.substring (0, 40));
        Curve c;
        // Filled first, so that a decoder which stores some points before it refuses the text is
        // noticed.
        c.fill (0.25f);
        EXPECT_FALSE (CurveText::decode (text, c));
        for (float v : c)
            ASSERT_EQ (v, 0.25f);
    }
}

TEST (VeloCurve, StartsAsTheStraightLineAlreadyHandedToTheEngine)
{
    MidiFxVeloData velo;
    Curve engine {};
    ASSERT_TRUE (velo.takeCurve (engine));
    EXPECT_EQ (engine[0], 0.0f);
    // The default line rises by about 0.0009765 a point and stops just short of 1: 1,023 steps
    // give 0.99896, where rampCurve reaches 1.
    EXPECT_NEAR (engine[512], 0.49997f, 1e-5f);
    EXPECT_NEAR (engine[1023], 0.99896f, 1e-5f);
    EXPECT_FALSE (velo.takeCurve (engine));
}

TEST (VeloCurve, ReadingCleansNonFiniteAndOutOfRangePointsWritingKeepsThem)
{
    Curve written = rampCurve();
    written[0] = std::numeric_limits<float>::quiet_NaN();
    written[1] = std::numeric_limits<float>::infinity();
    written[2] = -0.5f;
    written[3] = 1.7f;
    written[4] = 1.5f;
    written[5] = std::numeric_limits<float>::denorm_min();

    MidiFxVeloData velo;
    velo.setCurve (written); // the panel hands values over as drawn
    juce::String text;
    velo.writeCurveToBase64 (text);

    Curve raw;
    ASSERT_TRUE (CurveText::decode (text, raw));
    EXPECT_EQ (raw[0], 0.0f) << "NaN is written as 0";
    EXPECT_EQ (raw[1], 0.0f) << "infinity is written as 0";
    EXPECT_EQ (raw[2], -0.5f);
    // The text replaces only the non-finite points; values outside 0..1 pass through it and are
    // limited when a model loads them.
    EXPECT_EQ (raw[4], 1.5f);

    MidiFxVeloData loaded;
    // Loading turns -0.5 into 0 and both 1.7 and 1.5 into 1. The smallest denormal lies within the
    // range and must not be flushed to 0. The engine receives the same limited points as the saved
    // copy.
    loaded.readCurveFromBase64 (text);
    const auto saved = loaded.getSavedCurve();
    EXPECT_EQ (saved[2], 0.0f);
    EXPECT_EQ (saved[3], 1.0f);
    EXPECT_EQ (saved[4], 1.0f);
    EXPECT_EQ (saved[5], std::numeric_limits<float>::denorm_min());
    EXPECT_EQ (saved[700], written[700]);

    Curve engine {};
    ASSERT_TRUE (loaded.takeCurve (engine));
    EXPECT_EQ (engine, saved);
}

TEST (VeloCurve, EmptyOrMalformedTextLeavesBothCurves)
{
    MidiFxVeloData velo;
    velo.setCurve (rampCurve());
    Curve engine {};
    // Takes the announcement made by setCurve; left pending, it would make the first check in the
    // loop fail.
    velo.takeCurve (engine);

    auto texts = malformedTexts();
    texts.push_back ({});
    for (auto& text : texts)
    {
        velo.readCurveFromBase64 (text);
        EXPECT_EQ (velo.getSavedCurve(), rampCurve());
        EXPECT_FALSE (velo.takeCurve (engine)) << "no new curve may be announced";
    }
}

TEST (VeloCurve, AudioThreadNeverWaitsAndNeverSeesAHalfWrittenCurve)
{
    MidiFxVeloData velo;
    Curve engine {};
    velo.takeCurve (engine);

    {
        // Announced before the lock is held, so there is a curve to fetch and a refusal can only
        // come from the lock.
        velo.setCurve (rampCurve());
        const juce::SpinLock::ScopedLockType held (velo.lock);
        bool taken = true;
        std::thread audio ([&] { taken = velo.takeCurve (engine); });
        // Returns only if takeCurve gives up, since the lock is not released before the end of
        // this scope.
        audio.join();
        EXPECT_FALSE (taken);
        EXPECT_TRUE (velo.curveChanged.load());
    }
    ASSERT_TRUE (velo.takeCurve (engine));
    EXPECT_EQ (engine, rampCurve());

    std::atomic<bool> done { false };
    std::thread writer ([&]
    {
        Curve c;
        for (int n = 0; n < 2000; ++n)
        {
            // All points of one curve are equal and the next curve has another value, so a mixture
            // of two shows as a point that differs from the first.
            c.fill ((float) (n % 100) / 100.0f);
            velo.setCurve (c);
        }
        done = true;
    });

    int torn = 0;
    // Plays the audio thread and polls until the writer is done. A refused take is simply tried
    // again, and only curves really taken are searched for differing points.
    while (! done.load())
        if (velo.takeCurve (engine))
            for (float v : engine)
                torn += (v != engine[0]) ? 1 : 0;
    writer.join();
    EXPECT_EQ (torn, 0);
}
