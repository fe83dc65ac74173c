/*
 * Writes parameters, tree properties and controller entries to a processor, then reads the MIDI
 * effect, modulation and learn models back from it. Each case builds its own processor and checks
 * right after the change, running no block in between, so the routing has to be done when the
 * setter returns.
 */
#include "ProcessorTestSupport.h"

#include "core/EffectAndModulationModels.h"

using namespace zqtest;

TEST (ModelRouting, ChangesReachEffectsAndModulators)
{
    auto p = makeProcessor();
    auto set = [&p] (const char* id, float v) { p->setParameterByIndex (indexOf (*p, id), v); };

    set ("fx_tp", 5.0f);
    // IDs count from 1 and the array from 0, so mod_macro3 lands in values[2].
    set ("mod_macro3", 0.75f);
    set ("mod_unit2_onoff", 1.0f);

    EXPECT_EQ (p->getMidiFx().transp.transpose.value.load(), 5.0f);
    EXPECT_EQ (p->getModulation().macro.values[2].load(), 0.75f);

    // Typed MPE point trees, one per unit.
    for (int u = 0; u < 4; ++u)
        EXPECT_TRUE (p->getModulation().mpe[(size_t) u].mpePointsTree.hasType ("mpe" + juce::String (u + 1)));

    // The Scale2 model follows the processor's key tree.
    EXPECT_EQ (p->getMidiFx().scale2.getKeyTree(), p->getScale2Tree());
}

TEST (ModelRouting, ScaleMapEditsAreParsedByTheProcessorOnce)
{
    auto p = makeProcessor();
    auto& scale = p->getMidiFx().scale;
    MidiFxScaleData::Map staging {};
    // Drains a map that may already be pending, so the one taken below comes from the edit.
    scale.takePendingMap (staging);

    p->getScaleTree().setProperty ("scale_map", "SCALE:0 0 2 2 4 5 5 7 7 9 9 11", nullptr);
    EXPECT_EQ (scale.getMapText(), "SCALE:0 0 2 2 4 5 5 7 7 9 9 11");
    ASSERT_TRUE (scale.takePendingMap (staging));
    EXPECT_EQ (staging[1], 0);
    EXPECT_EQ (staging[11], 11);
}

TEST (ModelRouting, MidiLearnHandlerKeepsItsOwnTable)
{
    auto p = makeProcessor();
    EXPECT_TRUE (p->getLearnableIds().contains ("rndtrigall"));
    EXPECT_EQ (p->indexOfMappedId ("seq_shuffle"), -1);
    EXPECT_FALSE (p->isLearning());
    EXPECT_FALSE (p->isTimerRunning());

    // The processor's table is separate.
    p->setCcMapEntry (3, "seq_shuffle");
    EXPECT_EQ (p->indexOfMappedId ("seq_shuffle"), -1);
    // Clearing here must leave entry 3 of the processor's table alone.
    p->clearStaleMapping ("seq_shuffle");
    EXPECT_EQ (p->getCcMap()[3], "seq_shuffle");
}
