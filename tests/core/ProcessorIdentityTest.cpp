#include <gtest/gtest.h>

#include "core/PluginProcessor.h"

TEST (ProcessorIdentity, AnswersTheHostLikeAnInstrumentWithMidiInAndOut)
{
    ZelQuintara2AudioProcessor p;
    EXPECT_EQ (p.getName(), "Zel-Quintara2");
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_TRUE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_EQ (p.getBusCount (true), 0);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (p.getNumPrograms(), 1);
}
