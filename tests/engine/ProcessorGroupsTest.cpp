/*
 * Builds the sequencer engine straight from its data groups, without the shared fixture, and feeds
 * it 25 blocks of 512 samples at 120 per minute. The Note Ons show that the pattern plays; the
 * recorder's model, reached through the same MidiFxModels object the engine was given, shows that
 * recording has begun.
 */
#include "EngineTestFixture.h"

#include "core/ModUnitLevels.h"
#include "core/SequencerBlocks.h"

using namespace enginetest;

// Built the way the processor builds it, from its data groups and values, the
// engine plays the default pattern and reaches the recorder's model.
TEST (MainEngineFromProcessorGroups, PlaysTheDefaultPatternAndRecords)
{
    SequencerBlocks blocks;
    blocks.seqCtrl.initParameterIds();
    blocks.acid.initParameterIds();
    SnapshotChainerData chainer;
    MidiTrigData trig;
    ModUnitLevels levels;
    // Function deleters let these unique_ptrs hold types whose full definition is not needed here.
    // The engine gets bare pointers, so the groups stand before it and are destroyed after it.
    std::unique_ptr<MidiFxModels, void (*) (MidiFxModels*)> fx { createMidiFxModels(), destroyMidiFxModels };
    std::unique_ptr<ModulationSettings, void (*) (ModulationSettings*)> mod { createModulationSettings(), destroyModulationSettings };
    juce::Value step, chain;

    ZelQuin2_MainEngine engine (MainEngineData { &blocks, &chainer, &trig, mod.get(), &levels, fx.get() },
                                step, chain);
    engine.prepare ({ 48000.0, 512, 2 });
    setArmed (recorderModelOf (*fx), true);

    juce::MidiBuffer hostMidi, out;
    std::vector<MidiInputEvent> none;
    std::vector<int> onSamples;
    for (juce::int64 start = 0; start < 12800; start += 512)
    {
        out.clear();
        engine.processSequencers (hostMidi, out, none, playingAt (start / 24000.0), 512);
        for (const auto meta : out)
            if (meta.getMessage().isNoteOn())
                onSamples.push_back ((int) start + meta.samplePosition);
    }
    EXPECT_EQ (onSamples, (std::vector<int> { 0, 6000, 12001 }));
    EXPECT_TRUE (engine.getRecorder().isRecording());

    engine.publishToValues();
    // The third step, index 2, started at 12001.
    EXPECT_EQ ((int) step.getValue(), 2);
    EXPECT_EQ (recordingStateValue (recorderModelOf (*fx)), 1);
}
