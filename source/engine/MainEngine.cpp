/*
 * Sets up, resets and feeds the sequencing engine. The constructors link the data blocks, reserve
 * the buffers and fill a table of sequencer engines indexed by mode, whose empty slots the loops
 * here skip. Preparing passes the sample rate and block size on, gives the engines one common
 * modulation buffer and ends in a reset, so it has to come before the first block. Each block then
 * goes through runBlock, and an observer, when set, hears of the result. Playback positions reach
 * the outside separately, when publishToValues copies them into juce::Value objects.
 */
#include "engine/MainEngine.h"
#include "engine/BlockPath.h"

#include "engine/SeqCtrlSnapshotData.h"
#include "sequencers/AcidEngine.h"
#include "sequencers/DarkEngine.h"
#include "sequencers/EuclidEngine.h"
#include "sequencers/HexaEngine.h"
#include "sequencers/M5816Engine.h"
#include "sequencers/Step16Engine.h"

#include <cmath>

ZelQuin2_MainEngine::ZelQuin2_MainEngine (const MainEngineLinks& links)
    : seqCtrl (links.seqCtrl),
      chainer (links.chainer),
      midiTrig (links.midiTrig),
      transpose (links.midiFx.transp),
      clock (links.seqCtrl),
      modHandler (links.modulation),
      rack (links.midiFx, noteOutput),
      recorder (links.recorder)
{
    jassert (seqCtrl != nullptr && chainer != nullptr && midiTrig != nullptr);

    // Each entry is half the one before: 15360, 7680, 3840 and so on, reaching 480 at index 5.
    for (size_t i = 0; i < clockTicksTable.size(); ++i)
        clockTicksTable[i] = 15360.0 / (double) (1 << i);

    // Room for the most a block can hold, so the audio thread never grows them.
    events.reserve (256);
    endedNotes.reserve (PendingNoteList::capacity);
    endingNext.reserve (PendingNoteList::capacity);
    echoEnds.reserve (PendingNoteList::capacity);
    fates.reserve (256);
    subBlockEvents.reserve (maxInputEvents);
    // Every note a sub-block writes, two silence bursts and its controllers.
    subBlockOut.ensureSize ((size_t) (NoteOutput::capacity + 2 * NoteOutput::burstMessages + 64) * 9);

    swingCurve.initialise ([] (double x) { return swingCurveValue (x); }, 0.0, 1.0, 128);

    // referTo shares the caller's value source, so what publishToValues writes here shows up in
    // the caller's Value too. Without a link the member keeps a source of its own.
    if (links.stepPositionValue != nullptr)
        stepValue.referTo (*links.stepPositionValue);
    if (links.chainerPositionValue != nullptr)
        chainerValue.referTo (*links.chainerPositionValue);

    // Indexed by seq_mode. A mode whose data block is missing plays nothing.
    engines[0] = std::make_unique<ZelQuin2_AcidEngine> (links.acid);
    if (links.dark != nullptr)
        engines[1] = std::make_unique<ZelQuin2_DarkEngine> (links.dark);
    if (links.m5816 != nullptr)
        engines[2] = std::make_unique<ZelQuin2_M5816Engine> (links.m5816);
    if (links.step16 != nullptr)
        engines[3] = std::make_unique<ZelQuin2_Step16Engine> (links.step16);
    if (links.hexa != nullptr)
        engines[4] = std::make_unique<ZelQuin2_HexaEngine> (links.hexa);
    if (links.euclid != nullptr)
        engines[5] = std::make_unique<ZelQuin2_EuclidEngine> (links.euclid);
}

namespace
{
MainEngineLinks linksFrom (const MainEngineData& data, juce::Value& step, juce::Value& chainer)
{
    MainEngineLinks links;
    if (data.sequencers != nullptr)
        linkSequencerBlocks (links, *data.sequencers);
    linkModels (links, data.modulation, data.unitLevels, data.midiFx);
    links.chainer = data.chainer;
    links.midiTrig = data.midiTrig;
    links.stepPositionValue = &step;
    links.chainerPositionValue = &chainer;
    return links;
}
} // namespace

ZelQuin2_MainEngine::ZelQuin2_MainEngine (const MainEngineData& data, juce::Value& stepPositionValue,
                                          juce::Value& chainerPositionValue)
    : ZelQuin2_MainEngine (linksFrom (data, stepPositionValue, chainerPositionValue))
{
}

ZelQuin2_MainEngine::~ZelQuin2_MainEngine() = default;

// Runs from 0 at x = 0 to 1 at x = 1 and is flattest around the middle: 0.75 gives 0.5 + 0.5 *
// 0.75 * 0.25 = 0.59375, and 0.25 gives 0.40625.
double ZelQuin2_MainEngine::swingCurveValue (double x) noexcept
{
    // Symmetric about (0.5, 0.5), so that shuffle 0 swings early as far as
    // shuffle 1 swings late.
    if (x > 0.5)
        return 0.5 + 0.5 * x * (2.0 * x - 1.0) * (2.0 * x - 1.0);
    if (x < 0.5)
        return 0.5 - 0.5 * (1.0 - x) * (1.0 - 2.0 * x) * (1.0 - 2.0 * x);
    return 0.5;
}

double ZelQuin2_MainEngine::kneeFor (double w) const noexcept
{
    // The curve's 0..1 becomes 0.23..0.77, so the knee runs from 0.645 to 1.455. Exactly 0.5 is a
    // case of its own and yields 1.0, where the formula would yield 1.05.
    const double q = swingCurve.processSample (w) * 0.54 + 0.23;
    return q == 0.5 ? 1.0 : q * 1.5 + 0.3;
}

// Null both for a mode out of range and for one whose engine was not built, so callers must test
// the result.
ZelSeqEngBase* ZelQuin2_MainEngine::getEngine (int mode) const noexcept
{
    return juce::isPositiveAndBelow (mode, numEngines) ? engines[(size_t) mode].get() : nullptr;
}

void ZelQuin2_MainEngine::setRandomSeed (juce::int64 seed)
{
    for (auto& e : engines)
        if (e != nullptr)
            e->setSeed (seed);
    // The sequencer engines all take the seed itself; the rack and the modulation take offset ones
    // so that they don't start from the same seed.
    rack.setRandomSeed (seed + 1);
    modHandler.setSeed (seed + 3);
}

ZQ_BLOCK_PATH void ZelQuin2_MainEngine::processSequencers (const juce::MidiBuffer& hostMidi, juce::MidiBuffer& out,
                                             const std::vector<MidiInputEvent>& midiEvents,
                                             const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                                             int numSamples)
{
    // Runs first, so the observer sees the finished output of the block.
    runBlock (hostMidi, out, midiEvents, position, numSamples);

    if (observer != nullptr)
        observer->blockProcessed (hostMidi, out, midiEvents, position.hasValue(), numSamples);
}

void ZelQuin2_MainEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    if (observer != nullptr)
        observer->enginePrepared (spec);

    processSpec.sampleRate = spec.sampleRate;
    processSpec.maximumBlockSize = spec.maximumBlockSize;

    const int maxBlock = (int) spec.maximumBlockSize;
    // At least one sample long, even for a block size of 0. modBlock is only a view of this
    // storage, and setSize may reallocate it, so the view is taken again afterwards and only then
    // handed to the engines.
    modStorage.setSize (12, juce::jmax (1, maxBlock));
    modStorage.clear();
    modBlock = juce::dsp::AudioBlock<float> (modStorage);
    maxSubBlock = juce::jmax (1, maxBlock);

    rack.prepare (spec);
    rack.setModulationSource (&modHandler);
    for (auto& e : engines)
        if (e != nullptr)
        {
            e->prepare (spec);
            e->setModulationBlock (modBlock, &modHandler);
        }
    modHandler.prepare (processSpec);
    clock.prepare (spec.sampleRate, maxBlock);
    recorder.prepare (spec.sampleRate);
    // reset() leaves the anchor alone, so it is dropped here.
    anchor.valid = false;
    // Clears restartPending, so the flag can only be set after this call.
    reset();
    // The first running block after a prepare still starts the sequence afresh.
    restartPending = true;
}

void ZelQuin2_MainEngine::reset()
{
    rack.reset();
    modHandler.reset();
    restartPending = false;
    barCount = 0;
    // No grid step (0..15) equals -1, so the first step after a reset differs from the last one.
    lastStep = -1;
    playingMode = -1;
    firstStepPending = true;
    // Returns the phase to 0 but keeps the tempo and sample rate.
    clock.resetPosition();
    stepCounter = 0;
    runFlag = false;
    triggerStopPending = false;
    syncOnStart = seqCtrl != nullptr && seqCtrl->startPosHostSync.load();
    clock.recomputeRequest = true;
    for (auto& e : engines)
        if (e != nullptr)
            e->reset();
    recorder.start();
}

void ZelQuin2_MainEngine::publishToValues()
{
    const int step = stepPosition.load();
    // A void Value converts to 0, so without the isVoid test a position of 0 would look already
    // published and never be written.
    if ((int) stepValue.getValue() != step || stepValue.getValue().isVoid())
        stepValue = step;

    const int chain = chainerPosition.load();
    if ((int) chainerValue.getValue() != chain || chainerValue.getValue().isVoid())
        chainerValue = chain;

    recorder.publishState();
}
