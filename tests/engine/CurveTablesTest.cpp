/*
 * Compares the engine's and the knobs' curve tables with the formula they approximate, at the
 * ends, at half and between table points. It also covers inputs outside 0 to 1, the signed lookup
 * and the sharing of one table set among its holders.
 */
#include <gtest/gtest.h>

#include "engine/CurveTables.h"

#include <cmath>

namespace
{
    // The reference formula is 3x^a - 2x^b, which gives 0 at 0 and 3 - 2 = 1 at 1 whatever the
    // exponents. Curve 0 at half gives about 0.609 - 0.203 = 0.406.
    double exactCurve (int c, double x)
    {
        static const double e[3][2] = { { 2.3, 3.3 }, { 3.1, 4.5 }, { 3.8, 5.2 } };
        return 3.0 * std::pow (x, e[c][0]) - 2.0 * std::pow (x, e[c][1]);
    }
}

TEST (CurveTables, BothSetsHitTheCurvesAtHalfAndTheirEnds)
{
    juce::SharedResourcePointer<EngineCurveTables> engine;
    juce::SharedResourcePointer<KnobCurveTables> knob;

    // These are cut to three decimals, and curve 1 is really about 0.2615, so the tolerance has to
    // stay above 0.0005.
    const double atHalf[] = { 0.406, 0.261, 0.161 };
    for (int c = 0; c < 3; ++c)
    {
        SCOPED_TRACE (c);
        EXPECT_NEAR ((*engine) (c, 0.5f), atHalf[c], 0.0006);
        EXPECT_NEAR ((*knob) (c, 0.5), atHalf[c], 0.0006);
        EXPECT_FLOAT_EQ ((*engine) (c, 0.0f), 0.0f);
        EXPECT_NEAR ((*engine) (c, 1.0f), 1.0f, 1.0e-6);
        EXPECT_DOUBLE_EQ ((*knob) (c, 0.0), 0.0);
        EXPECT_NEAR ((*knob) (c, 1.0), 1.0, 1.0e-12);
    }
}

TEST (CurveTables, LookupsStayCloseToTheCurveBetweenPoints)
{
    juce::SharedResourcePointer<KnobCurveTables> knob;
    juce::SharedResourcePointer<EngineCurveTables> engine;

    // The last x is about 0.986, so the end at 1 is left to the test above.
    for (int c = 0; c < 3; ++c)
        for (double x = 0.0; x <= 1.0; x += 0.0173)
        {
            EXPECT_NEAR ((*knob) (c, x), exactCurve (c, x), 2.0e-5) << "curve " << c << " at " << x;
            EXPECT_NEAR ((*engine) (c, (float) x), exactCurve (c, x), 5.0e-5) << "curve " << c << " at " << x;
        }
}

TEST (CurveTables, InputsOutsideTheRangeReadAsTheEnds)
{
    juce::SharedResourcePointer<EngineCurveTables> engine;

    EXPECT_FLOAT_EQ ((*engine) (0, 1.7f), (*engine) (0, 1.0f));
    EXPECT_FLOAT_EQ ((*engine) (2, -0.3f), 0.0f);
}

TEST (CurveTables, SignedCurveMirrorsNegativeValues)
{
    juce::SharedResourcePointer<EngineCurveTables> engine;
    juce::SharedResourcePointer<KnobCurveTables> knob;
    const auto& f0 = engine->curve (0);

    // The lookup uses the magnitude and puts the sign back, limiting the magnitude to 1 first, so
    // -3 reads as -1. NaN reads as 0.
    EXPECT_NEAR (EngineCurveTables::signedCurve (f0, -0.5f), -0.406f, 0.0006f);
    EXPECT_NEAR (EngineCurveTables::signedCurve (f0, 0.5f), 0.406f, 0.0006f);
    EXPECT_FLOAT_EQ (EngineCurveTables::signedCurve (f0, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ (EngineCurveTables::signedCurve (f0, -3.0f), -1.0f);
    EXPECT_FLOAT_EQ (EngineCurveTables::signedCurve (f0, std::nanf ("")), 0.0f);
    EXPECT_NEAR (KnobCurveTables::signedCurve (knob->curve (1), -0.5), -0.261, 0.0006);
}

TEST (CurveTables, HoldersShareOneSetUntilTheLastIsGone)
{
    {
        juce::SharedResourcePointer<EngineCurveTables> first;
        juce::SharedResourcePointer<EngineCurveTables> second;
        EXPECT_EQ (&first.get(), &second.get());
        EXPECT_EQ (second.getReferenceCount(), 2);
    }

    // A count of 1 shows that both holders in the inner scope let go. It also needs no other
    // holder alive in the process, so a static one elsewhere would break this test.
    juce::SharedResourcePointer<EngineCurveTables> again;
    EXPECT_EQ (again.getReferenceCount(), 1);
}
