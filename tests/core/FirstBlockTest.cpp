#include "ProcessorTestSupport.h"

using namespace zqtest;

// What the first block plays after an instance is built or a state is loaded,
// with no time for the message thread in between: a host that renders at once.
namespace
{
constexpr int defaultNote = 48; // the default Acid step

std::vector<int> noteOnKeys (const juce::MidiBuffer& midi)
{
    std::vector<int> keys;
    for (const auto meta : midi)
        if (meta.getMessage().isNoteOn())
            keys.push_back (meta.data[1]);
    return keys;
}

// One 512-sample block of a processor playing from position ppq.
juce::MidiBuffer playBlock (TestProcessor& p, double ppq)
{
    auto head = FakePlayHead::playing (ppq, 120.0);
    p.setPlayHead (&head);
    juce::MidiBuffer midi;
    runBlock (p, midi, 512);
    p.setPlayHead (nullptr);
    return midi;
}

std::unique_ptr<TestProcessor> makePlayingProcessor()
{
    auto p = makeProcessor();
    p->seam.replaceEngineOutput = false;
    p->prepareToPlay (48000.0, 512);
    return p;
}
} // namespace

TEST (FirstBlock, TheRackOfTheDefaultsOrOfALoadedStatePlaysAtOnce)
{
    // The defaults' rack holds Transpose.
    {
        auto p = makePlayingProcessor();
        p->setParameterByIndex (ParameterIndex::fxTranspose, 7.0f);
        EXPECT_EQ (noteOnKeys (playBlock (*p, 0.0)), std::vector<int> { defaultNote + 7 });
    }

    // A state's own rack replaces it before the next block: here Octave alone,
    // so the transposition the state also holds plays no part.
    auto source = makeProcessor();
    source->getMidiFxTree().setProperty ("midifx_order", "MIDIFX:10", nullptr);
    source->setParameterByIndex (ParameterIndex::fxTranspose, 5.0f);
    source->setParameterByIndex (indexOf (*source, "fx_oct"), 1.0f);
    const auto chunk = stateOf (*source);

    auto p = makePlayingProcessor();
    loadState (*p, chunk);
    EXPECT_EQ (noteOnKeys (playBlock (*p, 0.0)), std::vector<int> { defaultNote + 12 });
}

TEST (FirstBlock, TheSilenceAfterALoadComesFirstAndTheBlockStillPlays)
{
    struct Case
    {
        const char* what;
        int blocksBeforeTheLoad; // 512 samples each, from position 0
    };

    for (const auto& c : { Case { "before the transport starts", 0 }, Case { "while notes sound", 11 } })
    {
        // Two instances play alike; one of them loads a state first.
        auto source = makeProcessor();
        source->setParameterByIndex (ParameterIndex::seqMidiChannel, 2.0f);
        const auto chunk = stateOf (*source);

        auto loaded = makePlayingProcessor();
        auto reference = makePlayingProcessor();
        reference->setParameterByIndex (ParameterIndex::seqMidiChannel, 2.0f);
        double ppq = 0.0;

        for (int b = 0; b < c.blocksBeforeTheLoad; ++b, ppq += 512.0 / 24000.0)
        {
            playBlock (*loaded, ppq);
            playBlock (*reference, ppq);
        }

        // No message-thread job runs between the load and the block.
        loadState (*loaded, chunk);

        // The block holds a step: position 0, or the block of sample 6001.
        const auto midi = playBlock (*loaded, ppq);
        const auto expectedNotes = noteOnKeys (playBlock (*reference, ppq));
        ASSERT_FALSE (expectedNotes.empty()) << c.what;

        const auto events = eventsOf (midi);
        ASSERT_GE (events.size(), 128u) << c.what;
        for (int key = 0; key < 128; ++key)
            EXPECT_EQ (events[(size_t) key], (EventList::value_type { 0, { 0x82, (juce::uint8) key, 0 } }))
                << c.what << ": key " << key;

        EXPECT_EQ (noteOnKeys (midi), expectedNotes) << c.what;
        EXPECT_FALSE (loaded->getMainEngine().silenceRequest.load()) << c.what;
    }
}
