#pragma once

// The fixtures of the real-window checks, one plug-in for all of them
// (WindowFixturePlugin.cpp): each file that builds one makes its processor
// here instead of answering createPluginFilter.

#include <juce_audio_processors/juce_audio_processors.h>

namespace zqfixture
{
juce::AudioProcessor* makeControlsFixture();
juce::AudioProcessor* makeAcidFixture();
juce::AudioProcessor* makeFxUnitsFixture();
juce::AudioProcessor* makeCurveCcScaleFixture();
juce::AudioProcessor* makeSequencerPagesFixture();
juce::AudioProcessor* makeM5816Fixture();
juce::AudioProcessor* makeModStripFixture();
juce::AudioProcessor* makeEuclidHexaFixture();
juce::AudioProcessor* makeMpeWindowFixture();
} // namespace zqfixture
