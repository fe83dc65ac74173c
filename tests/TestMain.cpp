#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "TestEnvironment.h"

int main (int argc, char** argv)
{
    // Settings files and preset folders live in a scratch HOME, never the user's.
    zqtest::useScratchHome();
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
