/*
 * Runs the MIDI effects in the user's order over a block's step events, then starts and ends the
 * harmony voices and echoes they add. processRack lets the effects fill two note lists,
 * startAddedNotes starts what survives once each event's fate is known, and endAddedNotes ends
 * what is due. The calls belong in that order, as each relies on what the one before left in the
 * lists and in Note Echo. Sounding notes are kept with their output token until their end is sent.
 */
#include "midifx/MidiFxRackEngine.h"
#include "engine/BlockPath.h"

#include "midifx/RackOrderText.h"

#include <algorithm>


// effects and models list the units in the same order, so one index from the rack order, 0 for oct
// up to 9 for scaler2, picks both an effect and its settings.
ZelMidiFX_MainEngine::ZelMidiFX_MainEngine (const MidiFxRackModels& m, NoteOutput& noteOutput)
    : output (noteOutput),
      oct (m.oct), transp (m.transp), harmonizer (m.harmonizer), scaler (m.scale), velo (m.velo),
      chance (m.noteChance), noteEcho (m.noteEcho), midiCtrl (m.midiCtrl), cc (m.cc), scaler2 (m.scale2),
      effects { &oct, &transp, &harmonizer, &scaler, &velo, &chance, &noteEcho, &midiCtrl, &cc, &scaler2 },
      models { m.oct, m.transp, m.harmonizer, m.scale, m.velo, m.noteChance, m.noteEcho, m.midiCtrl, m.cc, m.scale2 }
{
    harmonyNotes.reserve (maxAddedPerBlock);
    echoNotes.reserve (maxAddedPerBlock);
    soundingHarmonyNotes.reserve (maxSounding);
    soundingEchoNotes.reserve (maxSounding);
    // As large as Note Echo's own sounding list, so cancelling or ending all its echoes in one
    // block still fits.
    cancelledEchoes.reserve (ZelMidiFX_NoteEchoEngine::maxSounding);
    echoEnds.reserve (ZelMidiFX_NoteEchoEngine::maxSounding);
    // No effect runs until an order arrives.
    activeOrder.reserve (64);
}

void ZelMidiFX_MainEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    processSpec = spec;
    for (auto* fx : effects)
        fx->prepare (spec);
}

void ZelMidiFX_MainEngine::setModulationSource (ModulationChannelSource* source) noexcept
{
    for (auto* fx : effects)
        fx->setModulationSource (source);
}

void ZelMidiFX_MainEngine::reset()
{
    // What sounds ends at the first sample of the next sub-block instead of
    // being forgotten.
    for (auto* list : { &soundingHarmonyNotes, &soundingEchoNotes })
    {
        for (const auto& s : *list)
            output.end (s.channelNibble, s.note, 0, s.token);
        list->clear();
    }

    harmonizer.reset();
    noteEcho.reset();
    midiCtrl.reset();
    cc.reset();
}

// Unlike reset, this sends nothing to the output: the sounding notes are only forgotten, so no
// later call here ends them.
void ZelMidiFX_MainEngine::silence()
{
    soundingHarmonyNotes.clear();
    soundingEchoNotes.clear();
    harmonizer.reset();
    noteEcho.reset();
    midiCtrl.reset();
    cc.reset();
}

void ZelMidiFX_MainEngine::setRandomSeed (juce::int64 seed) noexcept
{
    velo.random.setSeed (seed);
    // A different seed keeps the two generators from drawing the same sequence.
    chance.random.setSeed (seed + 1);
}

// Passing blockLength as the end puts it on this block's last sample, 511 of 512. The voices leave
// the list, so endAddedNotes finds none left to end twice.
ZQ_BLOCK_PATH void ZelMidiFX_MainEngine::endVoicesAhead (const std::vector<EndedNote>& endingNext, int blockLength)
{
    for (const auto& ending : endingNext)
        endNotes (soundingHarmonyNotes, ending.eventId, blockLength, blockLength);
}

std::vector<int> ZelMidiFX_MainEngine::parseRackOrder (const juce::String& text)
{
    std::vector<int> order;
    for (const auto& entry : RackOrderText::parse (text))
        order.push_back (entry.type);
    return order;
}

void ZelMidiFX_MainEngine::setOrderText (const juce::String& text)
{
    auto order = parseRackOrder (text);

    // The old pending list is freed here, on the message thread.
    const juce::SpinLock::ScopedLockType sl (orderLock);
    pendingOrder = std::move (order);
    // Set under the lock, after the list, so processRack cannot clear the flag for an order it has
    // not taken.
    orderDirty.store (true);
}

ZQ_BLOCK_PATH void ZelMidiFX_MainEngine::prefetchBlockState() const noexcept
{
    // The lists and the order, after the effects; then each effect in the
    // order and its settings.
    prefetchLines (this, 64);
    // Covers the members from effects through orderLock, so it depends on their order of
    // declaration.
    prefetchSpan (&effects, &orderLock + 1);
    for (int index : activeOrder)
    {
        const auto i = (size_t) index;
        if (i < effects.size())
        {
            prefetchLines (effects[i], 128);
            prefetchLines (models[i], 256);
        }
    }
}

ZQ_BLOCK_PATH void ZelMidiFX_MainEngine::processRack (juce::MidiBuffer& midiOut, std::vector<SeqStepEvent>& stepEvents,
                                        const juce::dsp::AudioBlock<float>& modBlock,
                                        const std::vector<MidiInputEvent>& midiInput, int midiChannel,
                                        double samplesPerBeat, int blockLength)
{
    // Swapping neither allocates nor frees on the audio thread; the old order waits in
    // pendingOrder for the next setOrderText. This comes before the length test, so even an empty
    // block takes a new order.
    if (orderDirty.load())
    {
        // Never waits: a busy lock leaves the new order for the next block.
        const juce::SpinLock::ScopedTryLockType stl (orderLock);
        if (stl.isLocked())
        {
            std::swap (activeOrder, pendingOrder);
            orderDirty.store (false);
        }
    }

    if (blockLength < 1)
        return;

    // Notes from earlier blocks may end anywhere in this one. startNotes later adds this block's
    // notes with their real start, which endNotes uses as the earliest end.
    for (auto* list : { &soundingHarmonyNotes, &soundingEchoNotes })
        for (auto& s : *list)
            s.onSample = 0;

    harmonyNotes.clear();
    echoNotes.clear();

    // Each effect works on what those before it left: harmony voices added after Note Echo has run
    // get no echoes.
    for (int index : activeOrder)
        effects[(size_t) index]->processNotes (midiOut, stepEvents, harmonyNotes, echoNotes, modBlock, midiInput,
                                               samplesPerBeat, midiChannel, blockLength);
}

ZQ_BLOCK_PATH void ZelMidiFX_MainEngine::startAddedNotes (const std::vector<StepEventFate>& fates, int midiChannel, int blockLength)
{
    if (blockLength < 1)
        return;

    // Must come before startNotes, which skips the serials gathered here, and before
    // processNoteOffs, which clears the marks that tell this block's parents apart.
    settleParents (fates);

    // Harmony voices first, then echoes; at one sample they start before the
    // main engine's own notes.
    const int ch = channelNibble (midiChannel);
    startNotes (harmonyNotes, soundingHarmonyNotes, &fates, ch, blockLength);
    startNotes (echoNotes, soundingEchoNotes, nullptr, ch, blockLength);
}

void ZelMidiFX_MainEngine::settleParents (const std::vector<StepEventFate>& fates)
{
    cancelledEchoes.clear();

    // Echoes of an event that sounds nothing are dropped; those of an event
    // tied into a sliding note take their length from that note.
    for (const auto& f : fates)
    {
        // If event 7 was tied into note 5, its echoes wait for the end of 5. An event sounding
        // under its own id needs nothing.
        if (f.soundingId < 0)
            noteEcho.forgetParent (f.eventId, cancelledEchoes);
        else if (f.soundingId != f.eventId)
            noteEcho.aliasParent (f.eventId, f.soundingId);
    }
}

const StepEventFate* ZelMidiFX_MainEngine::fateOf (const std::vector<StepEventFate>& fates, int id) noexcept
{
    for (const auto& f : fates)
        if (f.eventId == id)
            return &f;
    return nullptr;
}

ZQ_BLOCK_PATH void ZelMidiFX_MainEngine::startNotes (const Notes& notes, std::vector<SoundingExtraNote>& sounding,
                                       const std::vector<StepEventFate>* fates, int ch, int blockLength)
{
    for (const auto& n : notes)
    {
        // Room is checked before the output starts the note, since a note that could not be
        // recorded here would never get its end.
        if (n.note < 0 || n.sampleOffset < 0 || sounding.size() >= sounding.capacity())
            continue;

        // A voice ends with the note that carries its step event; an echo
        // (and its voices) when Note Echo reports its end.
        int parent = n.parentId;
        // Without fates these are echoes, and parentId is the echo's serial, not a step event's
        // id.
        if (fates != nullptr)
        {
            const auto* fate = fateOf (*fates, n.parentId);
            if (fate == nullptr || fate->soundingId < 0)
                continue;
            parent = fate->soundingId;
        }
        else if (std::find (cancelledEchoes.begin(), cancelledEchoes.end(), (int) n.parentId) != cancelledEchoes.end())
        {
            continue;
        }

        const int position = juce::jmin ((int) n.sampleOffset, blockLength - 1);
        const auto token = output.start (ch, n.note & 0x7f, noteVelocityByte (n.velocity), position, false);
        // A token of 0 is not recorded, so no end is sent for it.
        if (token != 0)
            sounding.push_back ({ parent, n.note & 0x7f, position, ch, token });
    }
}

ZQ_BLOCK_PATH void ZelMidiFX_MainEngine::endNotes (std::vector<SoundingExtraNote>& sounding, int id, int samplePosition,
                                     int blockLength)
{
    // One sample before the note they belong to ends, never before their own Note On.
    const int position = juce::jlimit (0, blockLength - 1, samplePosition - 1);
    // For an end at sample 100, position is 99: a voice from an earlier block ends at 99, one
    // started at 120 in this block ends at 120. All notes with the same parent go together.
    sounding.erase (std::remove_if (sounding.begin(), sounding.end(), [&] (const SoundingExtraNote& s)
    {
        if (s.parentId != id)
            return false;
        output.end (s.channelNibble, s.note, juce::jmax (position, (int) s.onSample), s.token);
        return true;
    }), sounding.end());
}

ZQ_BLOCK_PATH void ZelMidiFX_MainEngine::endAddedNotes (const std::vector<EndedNote>& endedNotes, std::vector<EchoEnd>& endedEchoes,
                                          int midiChannel, int blockLength)
{
    if (blockLength < 1)
        return;

    echoEnds.clear();
    // Runs even when Note Echo is not in the order, which is how a removed unit's echoes get
    // ended.
    noteEcho.processNoteOffs (endedNotes, echoEnds, midiChannel, blockLength);

    for (const auto& ended : endedNotes)
        endNotes (soundingHarmonyNotes, ended.eventId, ended.samplePosition, blockLength);

    for (const auto& end : echoEnds)
    {
        endNotes (soundingEchoNotes, end.echoId, end.samplePosition, blockLength);
        // The notes have already been ended above, so a full endedEchoes loses only the report.
        appendIfRoom (endedEchoes, end);
    }
}
