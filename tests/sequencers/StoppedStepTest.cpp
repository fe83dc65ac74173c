// What the engine publishes as the playing step: a step while the transport
// runs, none (-1) once it stops, in every mode, at any tempo and block size,
// stopped by a host that stops reporting or one that reports "not playing".

#include "SeqEngineFixture.h"

using namespace seqtest;

TEST (StoppedStep, AStopPublishesNoStepInEveryMode)
{
    juce::Random random (5151);

    for (int mode = acidMode; mode <= euclidMode; ++mode)
    {
        for (int draw = 0; draw < 8; ++draw)
        {
            const double bpm = 40.0 + 200.0 * random.nextDouble();
            const int block = 16 << random.nextInt (8);
            const auto playLength = (juce::int64) ((0.3 + 2.0 * random.nextDouble()) * 48000.0);
            const bool reportsPosition = random.nextBool();
            const juce::String what = juce::String ("mode ") + juce::String (mode) + ", " + juce::String (bpm, 1)
                                      + " bpm, blocks of " + juce::String (block)
                                      + (reportsPosition ? ", stopped with a position" : ", stopped without one");

            SeqEngineFixture f (mode);
            f.run (f.steadyHost (bpm), 0, playLength, block);
            f.engine->publishToValues();
            ASSERT_GE ((int) f.stepValue.getValue(), 0) << what << ": playing";

            const double stoppedAt = (double) playLength / f.samplesPerBeat (bpm);
            const HostFn stopped = reportsPosition ? HostFn ([stoppedAt] (juce::int64)
                                                             {
                                                                 auto p = playingAt (stoppedAt);
                                                                 p.setIsPlaying (false);
                                                                 return juce::Optional<juce::AudioPlayHead::PositionInfo> (p);
                                                             })
                                                   : stoppedHost();
            f.run (stopped, playLength, block, block);
            f.engine->publishToValues();
            EXPECT_EQ ((int) f.stepValue.getValue(), -1) << what;

            // Started again, it publishes steps again.
            f.run (f.steadyHost (bpm), 0, playLength, block);
            f.engine->publishToValues();
            EXPECT_GE ((int) f.stepValue.getValue(), 0) << what << ": started again";
        }
    }
}
