#include <gtest/gtest.h>

#include "modulation/LinearRamp.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstring>

// The macro knobs' glide must give exactly what JUCE's linear smoother gives,
// sample by sample, whatever the block lengths and however targets interrupt
// a glide.
TEST (LinearRamp, WritesJuceLinearSmoothingSampleForSample)
{
    for (int steps : { 0, 1, 2, 479, 440 })
    {
        juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> reference;
        LinearRamp ramp;
        reference.reset (steps);
        ramp.reset (steps);

        juce::Random random (steps + 7);
        float written[700];
        for (int block = 0; block < 300; ++block)
        {
            // A new target now and then, often in the middle of a glide; sometimes the same one.
            if (random.nextInt (4) == 0)
            {
                const float target = random.nextInt (5) == 0 ? reference.getTargetValue() : random.nextFloat();
                reference.setTargetValue (target);
                ramp.setTargetValue (target);
            }
            ASSERT_EQ (ramp.isSmoothing(), reference.isSmoothing());

            const int n = 1 + random.nextInt (699);
            ramp.write (written, n);
            for (int i = 0; i < n; ++i)
            {
                const float expected = reference.getNextValue();
                ASSERT_EQ (std::memcmp (&written[i], &expected, sizeof (float)), 0)
                    << "glide of " << steps << ", block " << block << ", sample " << i;
            }
        }
    }
}
