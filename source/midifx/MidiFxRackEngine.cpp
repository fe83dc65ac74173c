#include "midifx/MidiFxRackEngine.h"

#include "midifx/CIntegerText.h"

#include <algorithm>


ZelMidiFX_MainEngine::ZelMidiFX_MainEngine (const MidiFxRackModels& m)
    : oct (m.oct), transp (m.transp), harmonizer (m.harmonizer), scaler (m.scale), velo (m.velo),
      chance (m.noteChance), noteEcho (m.noteEcho), midiCtrl (m.midiCtrl), cc (m.cc), scaler2 (m.scale2),
      effects { &oct, &transp, &harmonizer, &scaler, &velo, &chance, &noteEcho, &midiCtrl, &cc, &scaler2 }
{
    harmonyNotes.reserve (maxAddedPerBlock);
    echoNotes.reserve (maxAddedPerBlock);
    soundingHarmonyNotes.reserve (maxSounding);
    soundingEchoNotes.reserve (maxSounding);
    flushNotes.reserve (2 * maxSounding);
    fates.reserve (maxEventsTracked);
    mirror.reserve (maxMirrored);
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
    // Nothing can be written here: what sounds is ended at the first sample of
    // the next block instead of being forgotten.
    for (auto* list : { &soundingHarmonyNotes, &soundingEchoNotes })
    {
        for (const auto& s : *list)
            appendIfRoom (flushNotes, s);
        list->clear();
    }

    harmonizer.reset();
    noteEcho.reset();
    midiCtrl.reset();
    cc.reset();
}

void ZelMidiFX_MainEngine::silence (juce::MidiBuffer& midiOut, int samplePosition, int silencedChannelNibble)
{
    reset();
    for (const auto& s : flushNotes)
        if (s.channelNibble != silencedChannelNibble)
            writeMessage (midiOut, 0x80 | s.channelNibble, s.note, 0, samplePosition);
    flushNotes.clear();
}

std::vector<int> ZelMidiFX_MainEngine::parseRackOrder (const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens (text.substring (7), " \n\r\t", "");

    std::vector<int> order;
    order.reserve ((size_t) tokens.size());
    for (const auto& t : tokens)
        order.push_back (juce::jlimit (0, numEffects - 1, readCInteger (t) / 10 - 1));
    return order;
}

void ZelMidiFX_MainEngine::setOrderText (const juce::String& text)
{
    auto order = parseRackOrder (text);

    // The old pending list is freed here, on the message thread.
    const juce::ScopedLock sl (orderLock);
    pendingOrder = std::move (order);
    orderDirty.store (true);
}

void ZelMidiFX_MainEngine::processRack (juce::MidiBuffer& midiOut, std::vector<SeqStepEvent>& stepEvents,
                                        const juce::dsp::AudioBlock<float>& modBlock,
                                        const std::vector<MidiInputEvent>& midiInput, int midiChannel,
                                        double samplesPerBeat, int blockLength)
{
    if (orderDirty.load())
    {
        // Never waits: a busy lock leaves the new order for the next block.
        const juce::ScopedTryLock stl (orderLock);
        if (stl.isLocked())
        {
            std::swap (activeOrder, pendingOrder);
            orderDirty.store (false);
        }
    }

    if (blockLength < 1)
        return;

    for (const auto& s : flushNotes)
        writeMessage (midiOut, 0x80 | s.channelNibble, s.note, 0, 0);
    flushNotes.clear();

    for (auto* list : { &soundingHarmonyNotes, &soundingEchoNotes })
        for (auto& s : *list)
            s.onSample = 0;

    harmonyNotes.clear();
    echoNotes.clear();

    for (int index : activeOrder)
        effects[(size_t) index]->processNotes (midiOut, stepEvents, harmonyNotes, echoNotes, modBlock, midiInput,
                                               samplesPerBeat, midiChannel, blockLength);

    settleParents (stepEvents);

    // Harmony voices first, then echoes; the main engine's own Note Ons follow.
    const int ch = channelNibble (midiChannel);
    writeNoteOns (midiOut, harmonyNotes, soundingHarmonyNotes, true, ch, blockLength);
    writeNoteOns (midiOut, echoNotes, soundingEchoNotes, false, ch, blockLength);
}

void ZelMidiFX_MainEngine::settleParents (const std::vector<SeqStepEvent>& stepEvents)
{
    fates.clear();
    cancelledEchoes.clear();

    const bool echoHasState = noteEcho.numParents() > 0 || noteEcho.numPending() > 0 || noteEcho.numSounding() > 0;

    for (const auto& e : stepEvents)
    {
        EventFate fate { (int) e.id, true, -1 };

        // What the main engine skips: no note, or a negative length.
        if (e.note < 0 || e.lengthSamples < 0)
        {
            fate.sounds = false;
        }
        else
        {
            for (auto& m : mirror)
                if (m.slide && m.note == e.note)
                {
                    fate.tiedInto = m.id;
                    m.slide = e.slide;
                    break;
                }

            if (fate.tiedInto < 0)
            {
                mirror.erase (std::remove_if (mirror.begin(), mirror.end(),
                                              [&e] (const MirroredNote& m) { return m.id == e.id; }),
                              mirror.end());
                if (mirror.size() == mirror.capacity())
                    mirror.erase (mirror.begin());
                mirror.push_back ({ (int) e.id, e.note & 0x7f, e.slide });
            }
        }

        if (echoHasState)
        {
            if (! fate.sounds)
                noteEcho.forgetParent (fate.id, cancelledEchoes);
            else if (fate.tiedInto >= 0)
                noteEcho.aliasParent (fate.id, fate.tiedInto);
        }

        appendIfRoom (fates, fate);
    }
}

const ZelMidiFX_MainEngine::EventFate* ZelMidiFX_MainEngine::fateOf (int id) const noexcept
{
    for (const auto& f : fates)
        if (f.id == id)
            return &f;
    return nullptr;
}

void ZelMidiFX_MainEngine::writeNoteOns (juce::MidiBuffer& midiOut, const Notes& notes,
                                         std::vector<SoundingExtraNote>& sounding, bool fromHarmony, int ch,
                                         int blockLength)
{
    for (const auto& n : notes)
    {
        if (n.note < 0 || n.sampleOffset < 0 || sounding.size() >= sounding.capacity())
            continue;

        int alt = -1;
        if (fromHarmony)
        {
            const auto* fate = fateOf (n.parentId);
            if (fate != nullptr && ! fate->sounds)
                continue;
            if (fate != nullptr)
                alt = fate->tiedInto;
        }
        else if (std::find (cancelledEchoes.begin(), cancelledEchoes.end(), (int) n.parentId) != cancelledEchoes.end())
        {
            continue;
        }

        const int position = juce::jmin ((int) n.sampleOffset, blockLength - 1);
        writeMessage (midiOut, 0x90 | ch, n.note, noteVelocityByte (n.velocity), position);
        sounding.push_back ({ n.parentId, n.note & 0x7f, alt, position, ch });
    }
}

void ZelMidiFX_MainEngine::endNotes (juce::MidiBuffer& midiOut, std::vector<SoundingExtraNote>& sounding, int id,
                                     int samplePosition, int blockLength)
{
    // One sample before the note they belong to ends, never before their own Note On.
    const int position = juce::jlimit (0, blockLength - 1, samplePosition - 1);
    sounding.erase (std::remove_if (sounding.begin(), sounding.end(), [&] (const SoundingExtraNote& s)
    {
        if (s.parentId != id && s.altParentId != id)
            return false;
        writeMessage (midiOut, 0x80 | s.channelNibble, s.note, 0, juce::jmax (position, (int) s.onSample));
        return true;
    }), sounding.end());
}

void ZelMidiFX_MainEngine::processNoteOffs (juce::MidiBuffer& midiOut, const std::vector<EndedNote>& endedNotes,
                                            std::vector<EchoEnd>& endedEchoes, int midiChannel, int blockLength)
{
    if (blockLength < 1)
        return;

    echoEnds.clear();
    noteEcho.processNoteOffs (midiOut, endedNotes, echoEnds, midiChannel, blockLength);

    for (const auto& ended : endedNotes)
    {
        endNotes (midiOut, soundingHarmonyNotes, ended.eventId, ended.samplePosition, blockLength);
        mirror.erase (std::remove_if (mirror.begin(), mirror.end(),
                                      [&ended] (const MirroredNote& m) { return m.id == ended.eventId; }),
                      mirror.end());
    }

    for (const auto& end : echoEnds)
    {
        endNotes (midiOut, soundingEchoNotes, end.echoId, end.samplePosition, blockLength);
        appendIfRoom (endedEchoes, end);
    }
}
