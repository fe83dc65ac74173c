#include "ProcessorTestSupport.h"

using namespace zqtest;

// The playing step reaches the value the sequencer pages listen to through the
// message thread, never from the audio thread itself.
TEST (PublishedValues, PlayingStepReachesItsValueOnTheMessageThread)
{
    auto p = makeProcessor();
    p->seam.replaceEngineOutput = false;
    auto head = FakePlayHead::playing (0.0);
    p->setPlayHead (&head);
    p->prepareToPlay (48000.0, 512);

    juce::MidiBuffer midi;
    for (int i = 0; i < 30; ++i) // about 0.32 s: step 5 plays
        runBlock (*p, midi, 512);

    const int published = p->getMainEngine().stepPosition.load();
    ASSERT_GE (published, 0);
    EXPECT_TRUE (p->stepPositionValue.getValue().isVoid() || (int) p->stepPositionValue.getValue() != published)
        << "set before the message thread ran";

    EXPECT_TRUE (pumpUntil ([&] {
        const auto shown = p->stepPositionValue.getValue();
        return ! shown.isVoid() && (int) shown == published;
    }));
    EXPECT_EQ ((int) p->stepPositionValue.getValue(), published);
    p->setPlayHead (nullptr);
}
