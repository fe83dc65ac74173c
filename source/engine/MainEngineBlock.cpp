#include "engine/MainEngine.h"
#include "engine/BlockPath.h"

#include "engine/MidiTrigData.h"
#include "engine/SeqCtrlSnapshotData.h"
#include "engine/SnapshotChainerData.h"
#include "midifx/MidiFxTranspData.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double nearLoopEnd = 0.05; // quarter notes before the loop end that belong to the loop start

int truncatedOrZero (float v) noexcept
{
    return std::isfinite (v) ? (int) juce::jlimit (-1.0e6f, 1.0e6f, v) : 0;
}
} // namespace

ZQ_BLOCK_PATH ZelQuin2_MainEngine::HostState ZelQuin2_MainEngine::readHost (
    const juce::Optional<juce::AudioPlayHead::PositionInfo>& position) noexcept
{
    HostState h;
    if (! position.hasValue() || ! position->getIsPlaying())
        return h;

    const auto ppq = position->getPpqPosition();
    const auto bpm = position->getBpm();
    // Without a usable tempo there is no grid: nothing plays. Below one beat
    // a minute no host runs, and far below it the clock's durations in
    // samples pass an int's reach. A position before 0 (a pre-roll) runs:
    // the block waits for 0 itself.
    if (! ppq.hasValue() || ! bpm.hasValue() || ! std::isfinite (*ppq) || ! std::isfinite (*bpm) || *bpm < lowestTempo)
        return h;

    h.running = true;
    h.ppq = *ppq;
    h.bpm = *bpm;
    h.looping = position->getIsLooping();

    if (const auto loop = position->getLoopPoints())
        if (std::isfinite (loop->ppqStart) && std::isfinite (loop->ppqEnd))
        {
            h.loopStart = loop->ppqStart;
            h.loopEnd = loop->ppqEnd;
        }

    return h;
}

bool ZelQuin2_MainEngine::startAllowed (double ppq) noexcept
{
    if (! awaitingStart)
        return true;

    awaitingStart = false;
    bool allowed = false;
    if (waitForBar)
    {
        allowed = std::fmod (ppq, 4.0) < 0.09;
        if (allowed)
            waitForBar = false;
    }
    else
    {
        allowed = ppq - (double) std::floor ((float) ppq) < 0.09;
    }

    if (allowed)
        noStepYet = false;
    return allowed;
}

ZQ_BLOCK_PATH int ZelQuin2_MainEngine::subBlockLimit (double hostBpm) const noexcept
{
    const int index = juce::jlimit (0, 9, seqCtrl->clockIndex.load());
    const int type = seqCtrl->clockType.load();
    auto& m = limitMemo;
    if (m.index == index && m.type == type && m.bpm == hostBpm && m.sampleRate == processSpec.sampleRate)
        return m.limit;

    const double factor = ClockState::rateFactor (type);
    const double stepSamples = 60.0 / hostBpm * processSpec.sampleRate * 4.0
                             * ClockState::cycleBars[(size_t) index] / factor / ClockState::boundaryScale;

    // A quarter of a step: swing shortens a step to no less than about half,
    // so one sub-block never holds two boundaries.
    const double limit = std::floor (stepSamples * 0.25);
    m = { index, type, hostBpm, processSpec.sampleRate,
          std::isfinite (limit) ? (int) juce::jlimit (1.0, (double) (1 << 30), limit) : 1 };
    return m.limit;
}

int ZelQuin2_MainEngine::cutAtLoopEnd (const HostState& host, double ppq, double samplesPerBeat, int limit) noexcept
{
    if (! host.loopActive)
        return limit;
    const int toEnd = (int) std::ceil ((host.loopEnd - ppq) * samplesPerBeat - 1.0e-6);
    return toEnd >= 1 && toEnd < limit ? toEnd : limit;
}

ZQ_BLOCK_PATH bool ZelQuin2_MainEngine::boundarySoonAfterStart (double ppq, const HostState& host, double firstPhase,
                                                  bool swung) const noexcept
{
    // The window is the sub-block a long host block would start with, so a
    // start decides alike at every host block size.
    const double samplesPerBeat = 60.0 / host.bpm * processSpec.sampleRate;
    const int window = cutAtLoopEnd (host, ppq, samplesPerBeat, subBlockLimit (host.bpm));
    double phase = clock.phaseAfter (ppq, window);
    if (swung)
        phase = swingWarp.warp (phase);
    return ClockState::gridStep (phase) != ClockState::gridStep (firstPhase);
}

bool ZelQuin2_MainEngine::stageSilence (int samplePosition, int channel) noexcept
{
    // Every key that sounds ends; the channel's burst of 128 Note Offs needs
    // room of its own, and without it those keys end one by one instead.
    const bool burst = noteOutput.claimRoom (NoteOutput::burstMessages);
    noteOutput.silence (samplePosition, burst ? PendingNoteList::statusChannel (channel) : -1);
    return burst;
}

void ZelQuin2_MainEngine::finishSilence (juce::MidiBuffer& out, int samplePosition, int channel, bool burst)
{
    if (burst)
        PendingNoteList::allNotesOff (out, channel, samplePosition);
    soundingNotes.clear();
    soundingNotes.nextEventId = 0;
    rack.silence();
}

void ZelQuin2_MainEngine::silenceChannel (juce::MidiBuffer& out, int samplePosition, int channel)
{
    const bool burst = stageSilence (samplePosition, channel);
    noteOutput.flush (out);
    finishSilence (out, samplePosition, channel, burst);
}

void ZelQuin2_MainEngine::processStopped (juce::MidiBuffer& out, int from, int n, int channel)
{
    storeIfChanged (restartPending, true);
    storeIfChanged (awaitingStart, true);
    // Stopped, no step plays: the editor shows none.
    storeIfChanged (stepPosition, -1);
    storeIfChanged (chainerPosition, -1);

    if (n > 0 && stopCountdownActive)
    {
        // The silence lands where the countdown runs out, whatever the block size.
        const int before = stopCountdown;
        stopCountdown -= n;
        if (stopCountdown < 0)
        {
            recorder.finishTake();
            silenceChannel (out, from + juce::jlimit (0, n - 1, before), channel);
            stopCountdownActive = false;
        }
    }

    recorder.markStopped();
}

ZQ_BLOCK_PATH void ZelQuin2_MainEngine::prefetchBlockState() const noexcept
{
    // The members a block reads lie first, up to the note list's head; the
    // recorder and the output are read at their heads.
    prefetchSpan (this, reinterpret_cast<const char*> (&soundingNotes) + 128);
    prefetchLines (&recorder, 128);
    prefetchLines (&noteOutput, 128);
    prefetchLines (chainer, 128);
    prefetchLines (midiTrig, 128);
    prefetchLines (transpose, 64);
    if (seqCtrl != nullptr)
    {
        prefetchLines (&seqCtrl->clockSettingsChanged, 64);
        const auto m = (size_t) juce::jlimit (0, 11, seqCtrl->snapshotIndex.load (std::memory_order_relaxed));
        prefetchLines (&seqCtrl->rows[m], sizeof (seqCtrl->rows[m]));
        const int mode = juce::jlimit (0, numEngines - 1, seqCtrl->seqMode.load (std::memory_order_relaxed));
        prefetchLines (engines[(size_t) mode].get(), 256);
    }
    modHandler.prefetchBlockState();
    rack.prefetchBlockState();
}

ZQ_BLOCK_PATH void ZelQuin2_MainEngine::runBlock (const juce::MidiBuffer& hostMidi, juce::MidiBuffer& out,
                                    const std::vector<MidiInputEvent>& midiEvents,
                                    const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                                    int numSamples)
{
    juce::ignoreUnused (hostMidi);
    if (numSamples <= 0 || maxSubBlock < 1 || seqCtrl == nullptr)
        return;

    const int channel = juce::jlimit (1, 16, seqCtrl->midiChannel.load());
    storeIfChanged (soundingNotes.channel, channel);
    noteOutput.beginBlock (blockOutputRoom);

    auto host = readHost (position);
    const double sampleRate = processSpec.sampleRate;
    const double samplesPerBeat = host.running ? 60.0 / host.bpm * sampleRate : 0.0;

    // A pre-roll: the samples before position 0 are stopped ones, and the
    // sequence starts on the sample that reaches 0, whatever the block size.
    int lead = 0;
    double startPpq = host.ppq;
    if (host.running && host.ppq < 0.0)
    {
        const double toZero = std::ceil (-host.ppq * samplesPerBeat - 1.0e-6);
        lead = toZero < (double) numSamples ? juce::jmax (0, (int) toZero) : numSamples;
        startPpq = juce::jmax (0.0, host.ppq + (double) lead * host.bpm / 60.0 / sampleRate);
    }

    // The samples that take the stopped path: the pre-roll's, then all the
    // rest without a running position or before a start the host's beat allows.
    if (lead > 0)
    {
        // Keys pressed while stopped hold for the start.
        applyPerformanceKeys (midiEvents, lead);
        processStopped (out, 0, lead, channel);
    }
    if (! host.running || lead >= numSamples || (startOnBeat.load() && ! startAllowed (startPpq)))
    {
        applyPerformanceKeys (midiEvents, std::numeric_limits<int>::max(), lead);
        processStopped (out, lead, numSamples - lead, channel);
        storeIfChanged (anchor.valid, false);
        return;
    }

    // After a load, what still sounds ends before this block's own notes begin.
    // Read before clearing: a locked exchange every block costs more than the rest of this check.
    if (silenceRequest.load() && silenceRequest.exchange (false))
        silenceChannel (out, lead, channel);

    // Hosts may give the position rounded (to 1/1920 of a beat, or to a
    // sample): a position that close to where the last block ended, or to the
    // loop end, is that moment itself.
    const double tolerance = juce::jmax (1.0 / samplesPerBeat, 1.0 / 1920.0);
    const auto move = followHost (host, tolerance);
    const bool jumpedBack = move == HostMove::back;
    auto positionAt = [this, sampleRate] (int sample)
    {
        return juce::jmax (0.0, anchor.ppqAt (sample - anchor.sample, sampleRate));
    };
    host.ppq = positionAt (lead);
    // A block that starts at the loop end or past it plays on: the host that
    // loops has jumped before such a block, and one block of one sample
    // there never could.
    host.loopActive = host.looping && host.loopEnd > host.loopStart && host.ppq >= host.loopStart
                      && host.ppq < host.loopEnd - 1.0e-9;
    // The loop ends inside this block only when the block runs clearly past
    // its end; a block that ends at it leaves the jump to the host.
    const bool wrapsInside = host.loopActive && positionAt (numSamples) > host.loopEnd + tolerance;
    // A jump that is no loop's wrap (or one before any step played, which
    // the wrap's own handling skips) decides its first step as a start does:
    // the step under way plays at once unless the next begins within a
    // sub-block's length, whatever the block size.
    if (move != HostMove::none && ! (jumpedBack && host.loopActive && ! noStepYet))
        firstStepPending = true;

    bool wrapped = false;
    size_t nextKey = 0;
    for (int done = lead; done < numSamples;)
    {
        int len = juce::jmin (numSamples - done, maxSubBlock, subBlockLimit (host.bpm));
        len = samplesToNextKey (midiEvents, nextKey, done, numSamples, len);

        // Every sub-block's position from the anchor, so that it is the same
        // at every block size.
        double ppq = positionAt (done);

        // The host loops inside this block: continue from the loop start, and
        // let no sub-block straddle the loop end.
        if (wrapsInside && done > lead && ppq >= host.loopEnd - 1.0e-9)
        {
            ppq = host.loopStart + juce::jmax (0.0, ppq - host.loopEnd);
            anchor = { ppq, host.bpm, done, true };
            wrapped = true;
        }
        if (wrapsInside)
            len = cutAtLoopEnd (host, ppq, samplesPerBeat, len);

        runSubBlock (out, midiEvents, done, len, numSamples, ppq, host, wrapped || (done == lead && jumpedBack),
                     channel);
        wrapped = false;
        done += len;
    }
    anchor.sample -= numSamples;
}

ZQ_BLOCK_PATH ZelQuin2_MainEngine::HostMove ZelQuin2_MainEngine::followHost (const HostState& host, double tolerance) noexcept
{
    // Where the engine expects this block to start, from its anchor.
    const double sampleRate = processSpec.sampleRate;
    if (anchor.valid)
    {
        const double expected = anchor.ppqAt (-anchor.sample, sampleRate);
        if (std::abs (host.ppq - expected) <= tolerance)
        {
            if (anchor.bpm != host.bpm)
                anchor = { expected, host.bpm, 0, true };
            return HostMove::none;
        }
    }

    if (! anchor.valid)
    {
        anchor = { host.ppq, host.bpm, 0, true };
        return HostMove::none;
    }
    const bool back = host.ppq < anchor.ppqAt (-anchor.sample, sampleRate);
    anchor = { host.ppq, host.bpm, 0, true };
    return back ? HostMove::back : HostMove::forward;
}

ZQ_BLOCK_PATH void ZelQuin2_MainEngine::applyPerformanceKeys (const std::vector<MidiInputEvent>& keys, int before, int from) noexcept
{
    // The last key of each kind wins; the message thread shows the result in
    // the parameters later.
    for (const auto& e : keys)
    {
        if (e.samplePosition >= before || e.samplePosition < from)
            continue;
        if (e.kind == MidiInputEvent::snapshotKey)
            seqCtrl->snapshotIndex.store (juce::jlimit (0, 11, (int) e.noteNumber - chainer->snapshotKeyBase.load()));
        else if (e.kind == MidiInputEvent::transposeKey && transpose != nullptr)
            transpose->transpose.value.store (
                (float) juce::jlimit (-12, 12, (int) e.noteNumber - transpose->keyRangeBase.load() - 12));
    }
}

int ZelQuin2_MainEngine::samplesToNextKey (const std::vector<MidiInputEvent>& events, size_t& next, int from,
                                           int hostLength, int limit) noexcept
{
    // The events come in buffer order, so positions never decrease.
    for (; next < events.size(); ++next)
    {
        const auto& e = events[next];
        const int pos = juce::jlimit (0, hostLength - 1, (int) e.samplePosition);
        // Trigger keys too: a short tap must not share a sub-block with its release.
        const bool key = e.kind == MidiInputEvent::transposeKey || e.kind == MidiInputEvent::snapshotKey
                         || e.kind == MidiInputEvent::triggerKey;
        if (key && pos > from)
            return juce::jmin (limit, pos - from);
    }
    return limit;
}

ZQ_BLOCK_PATH double ZelQuin2_MainEngine::swingValue (int snapshot, int len) noexcept
{
    const auto& shuffle = seqCtrl->rows[(size_t) snapshot].shuffle;
    double w = shuffle.value.load();

    if (shuffle.mod.modActive.load())
    {
        const double e = ZelSeqEngBase::modulationAmount (modBlock, curveTables->curve (0), len,
                                                          shuffle.mod.source1.load(), shuffle.mod.depth1.load(),
                                                          shuffle.mod.source2.load(), shuffle.mod.depth2.load(), -1,
                                                          &modHandler);
        const double f = w * 0.5 + 0.5;
        w = juce::jlimit (-0.99999999, 0.99999999, 2.0 * ((e >= 0.0 ? 1.0 - f : f) * e + f - 0.5));
    }

    return std::isfinite (w) ? w : 0.5;
}

void ZelQuin2_MainEngine::catchUp (ZelSeqEngBase& engine, int steps, bool& stepTick, double stepTicks,
                                   int& sampleOffset, int snapshot, int len, int step)
{
    const auto& row = seqCtrl->rows[(size_t) snapshot];
    for (int i = 0; i < steps; ++i)
    {
        events.clear();
        bool subStep = false;
        engine.processStep (events, stepTick, subStep, step, clock.samplesPerTick, barCount, stepPosition,
                            stepTicks, sampleOffset, stepCounter, truncatedOrZero (row.resetPeriod.value.load()),
                            snapshot, &row, len);
    }
    events.clear();
}

ZQ_BLOCK_PATH void ZelQuin2_MainEngine::runSubBlock (juce::MidiBuffer& out, const std::vector<MidiInputEvent>& midiEvents,
                                       int base, int n, int hostLength, double ppq, const HostState& host,
                                       bool movedBack, int channel)
{
    // This sub-block's share of the input, with positions relative to it.
    subBlockEvents.clear();
    for (auto e : midiEvents)
    {
        const int pos = juce::jlimit (0, hostLength - 1, (int) e.samplePosition);
        if (pos >= base && pos < base + n && subBlockEvents.size() < subBlockEvents.capacity())
        {
            e.samplePosition = pos - base;
            subBlockEvents.push_back (e);
        }
    }

    // The sub-block starts at its keys' sample: they hold for all of it.
    applyPerformanceKeys (subBlockEvents, n);
    int m = juce::jlimit (0, 11, seqCtrl->snapshotIndex.load());

    int chainPos = -1;
    if (chainer->enabled.load())
    {
        chainPos = chainer->chainPosition (stepCounter);
        m = juce::jlimit (0, 11, chainer->snapshotAt (juce::jmin (chainPos, 15)));
    }
    const auto& row = seqCtrl->rows[(size_t) m];

    const int clockIndex = juce::jlimit (0, 9, seqCtrl->clockIndex.load());
    const int clockType = seqCtrl->clockType.load();
    double stepTicks = clockTicksTable[(size_t) clockIndex];
    if (clockType == 1)
        stepTicks = std::floor (stepTicks * 0.67);
    else if (clockType == 2)
        stepTicks = std::floor (stepTicks * 1.5);

    if (host.bpm != clock.bpm)
    {
        bpm = host.bpm;
        clock.setTempo (host.bpm);
        recorder.setTempo (host.bpm);
        modHandler.setBpm ((float) host.bpm);
    }

    clock.setPosition (ppq);
    if (restartPending)
    {
        reset();
        clock.setPosition (ppq);
    }

    // Loop: a boundary in the last moments before the loop end belongs to the
    // loop start, which plays right after the wrap.
    const bool loopHandling = ! noStepYet && host.loopActive;
    const bool wrapNow = loopHandling && movedBack;
    const double beatsPerSample = host.bpm / 60.0 / processSpec.sampleRate;
    bool nearEnd = false;
    int wrapSample = -1;
    if (loopHandling)
    {
        nearEnd = host.loopEnd - (ppq + (n - 1) * beatsPerSample) < nearLoopEnd;
        loopWrapPending = nearEnd;
        if (wrapNow)
        {
            wrapSample = 0;
            barCount = 0;
        }
    }

    auto modSub = modBlock.getSubBlock (0, (size_t) n);
    modHandler.beginModulationBlock (modSub, (float) ppq, true, wrapSample, loopWrapPending, n);

    const double w = swingValue (m, n);

    const bool settingsChanged = seqCtrl->clockSettingsChanged.load() && seqCtrl->clockSettingsChanged.exchange (false);
    if (settingsChanged || clock.recomputeRequest)
    {
        clock.recomputeRate();
        clock.recomputeRequest = false;
    }
    if (m != clock.rateSnapshot)
    {
        clock.rateSnapshot = m;
        clock.recomputeRate();
    }

    double q = 0.5;
    const bool swung = w != 0.5;
    if (swung)
    {
        q = swingCurve.processSample (w) * 0.54 + 0.23;
        swingWarp.setKnee (q == 0.5 ? 1.0 : q * 1.5 + 0.3);
    }

    // The sub-block's phases are walked, not stored: most sub-blocks read
    // only their first and last.
    const double before = clock.phaseBefore (ppq);
    auto gridPhase = [this, swung] (double unwrapped)
    {
        const double p = ClockState::wrapped (unwrapped);
        return swung ? swingWarp.warp (p) : p;
    };
    const double firstPhase = gridPhase (before + clock.rate);

    // Step index of the sub-block's last sample, with the look-ahead after a
    // jump back at slow clocks.
    double r = gridPhase (clock.advance (before, n));
    double lead = 0.0;
    if (clockIndex <= 4 && movedBack && q >= 0.5)
    {
        lead = 0.011;
        const double loopStart = host.loopActive ? host.loopStart : 0.0;
        if (loopStart - r > 0.0)
            r += juce::jmin (loopStart - r, 0.011);
    }

    int step = r >= 0.0 ? juce::jmin ((int) std::floor (r * ClockState::boundaryScale + lead), 15) : -1;

    bool stepTick = false;
    int sampleOffset = 0;
    bool playsFromInside = false; // a step that starts part way through, after a start or a loop jump

    if (wrapNow && firstPhase >= 0.0)
    {
        // Right after the wrap: a loop start near a step's beginning plays that
        // step now; one further into a step waits for the next boundary.
        const double x = firstPhase * ClockState::boundaryScale;
        const int k = juce::jlimit (0, 15, (int) std::floor (x));
        if (x - std::floor (x) < 0.55)
        {
            step = k;
            stepTick = true;
            playsFromInside = true;
        }
        lastStep = k;
    }

    if (firstStepPending && firstPhase >= 0.0)
    {
        // The first step after a start: the step under way plays at once,
        // unless the next one begins within a sub-block's length (as on a
        // start right on a beat, a few samples before that beat's step).
        firstStepPending = false;
        const int current = ClockState::gridStep (firstPhase);
        if (boundarySoonAfterStart (ppq, host, firstPhase, swung))
            lastStep = current;
        else
        {
            step = current;
            playsFromInside = true;
        }
    }

    if (! stepTick && step >= 0 && step != lastStep)
    {
        const int first = ClockState::firstSampleOnStep (before, clock.rate, n, step, swung ? &swingWarp : nullptr);
        sampleOffset = first >= 0 ? first : juce::jmin (1, n - 1);

        const bool belongsToLoopStart = nearEnd && host.loopEnd - (ppq + sampleOffset * beatsPerSample) < nearLoopEnd;
        if (! belongsToLoopStart)
        {
            stepTick = true;
            lastStep = step;
        }
    }

    const int seqMode = juce::jlimit (0, numEngines - 1, seqCtrl->seqMode.load());
    ZelSeqEngBase* engine = getEngine (seqMode);

    if (chainer->enabled.load() && m != lastChainerSnapshot)
    {
        lastChainerSnapshot = m;
        if (engine != nullptr)
            engine->reset();
    }

    if (stepTick && seqCtrl->restartRequested.load())
    {
        seqCtrl->restartRequested.store (false);
        if (engine != nullptr)
            engine->reset();
    }

    // MIDI trigger: only the last trigger event of the sub-block counts.
    const int mode = midiTrig->effectiveMode();
    bool haveTrigger = false, triggerOn = false;
    int triggerPos = 0;
    for (const auto& e : subBlockEvents)
        if (e.kind == MidiInputEvent::triggerKey)
        {
            haveTrigger = true;
            triggerOn = e.isNoteOn != 0;
            triggerPos = e.samplePosition;
        }

    bool suppressed = false;
    if (mode >= 0 && haveTrigger)
    {
        if (triggerOn)
            runFlag = mode == 0 ? ! runFlag : true;
        else if (mode == 1)
        {
            runFlag = false;
            triggerStopPending = true;
            triggerStopCountdown = stopCountdownStart;
            suppressed = true;
        }
    }

    const float resetValue = row.resetPeriod.value.load();
    if (mode == 0 || mode == 1)
    {
        stepTick = stepTick && runFlag && ! suppressed;
    }
    else if (mode == 2)
    {
        stepTick = haveTrigger && triggerOn && triggerPos >= 0;
        if (stepTick)
            sampleOffset = triggerPos;
    }
    else if (syncOnStart && stepTick)
    {
        // Start-position host sync: before its first step the engine silently
        // plays the steps the grid has passed since the bar began.
        syncOnStart = false;
        if (engine != nullptr && step > 0)
            catchUp (*engine, step, stepTick, stepTicks, sampleOffset, m, n, step);
        stepCounter = juce::jmax (step, 0);
    }

    if (stepTick && seqCtrl->resyncRequested.load())
    {
        seqCtrl->resyncRequested.store (false);
        if (engine != nullptr)
        {
            engine->reset();
            if (step > 0)
                catchUp (*engine, step, stepTick, stepTicks, sampleOffset, m, n, step);
        }
    }

    // Another sequencer plays now (the mode changed, by a load, an undo or
    // the host): it picks up at the grid's step, as a resync does, not where
    // it stood when it last played.
    if (stepTick)
    {
        if (playingMode >= 0 && seqMode != playingMode && engine != nullptr)
        {
            engine->reset();
            if (step > 0)
                catchUp (*engine, step, stepTick, stepTicks, sampleOffset, m, n, step);
        }
        playingMode = seqMode;
    }

    events.clear();
    bool subStepPlayed = false;
    if (engine != nullptr)
        engine->processStep (events, stepTick, subStepPlayed, step, clock.samplesPerTick, barCount, stepPosition,
                             stepTicks, sampleOffset, stepCounter, truncatedOrZero (resetValue), m, &row, n);

    if (stepTick)
    {
        chainerPosition.store (chainPos);
        noStepYet = false;
        stopCountdownActive = true;
        stopCountdown = stopCountdownStart;
        if (! subStepPlayed)
            ++stepCounter;
        if (step == 15)
            ++barCount;
    }

    const int current = firstPhase >= 0.0 ? ClockState::gridStep (firstPhase) : -1;
    if (stepTick && playsFromInside && mode != 2)
    {
        // A step that starts part way through ends, unless it slides, 8
        // samples before the next step begins, as the next step's note would
        // cut it in a long block; so it ends alike at every block size.
        const int reach = (int) juce::jlimit (1.0, (double) (1 << 30), std::ceil (2.0 * clock.samplesPerStep()));
        const int next = samplesToNextStep (before, current, swung, reach);
        for (auto& e : events)
            if (e.note >= 0 && ! e.slide && e.sampleOffset >= 0)
                e.lengthSamples = juce::jmin (e.lengthSamples,
                                              juce::jmax (1, next - PendingNoteList::cutGap - e.sampleOffset + 5));
    }

    // A note that would sound into the next step ends 8 samples before it, as
    // that step's note cuts it. It is decided where its Note Off falls (or one
    // sub-block before, so its voices end ahead of it): a block that ends in
    // those 8 samples could not take it back, and a cut found only when the
    // step plays would move with the block size. Steps the clock does not
    // play (a trigger's, a halted sequence's) and Euclid's overlapping notes
    // keep their length.
    const bool clockPlaysSteps = (mode < 0 || (mode <= 1 && runFlag)) && seqMode != PendingNoteList::euclidMode;
    if (clockPlaysSteps && current >= 0 && soundingNotes.numSounding() > 0)
    {
        const int reach = n + PendingNoteList::cutGap + 1;
        // A cheap look one sample further first (a product, not the walk's
        // rounding): most sub-blocks end far from a step.
        double ahead = ClockState::wrapped (before + (double) (reach + 2) * clock.rate);
        if (swung && ahead >= 0.0)
            ahead = swingWarp.warp (ahead);
        if (ahead < 0.0 || ClockState::gridStep (ahead) != current)
        {
            const int next = samplesToNextStep (before, current, swung, reach);
            if (next <= reach)
                soundingNotes.cutBefore (next);
        }
    }

    storeIfChanged (soundingNotes.minLength, (int) clock.samplesPerTick + 1);
    for (auto& e : events)
        e.id = soundingNotes.takeEventId();

    clearIfFilled (subBlockOut);
    rack.processRack (subBlockOut, events, modSub, subBlockEvents, channel, clock.samplesPerBeat, n);
    // The last reader of the modulation block has run.
    modHandler.finishModulationBlock();

    const PendingNoteList::TriggerState trigger { midiTrig->enabled.load(), midiTrig->mode.load(), runFlag };
    fates.clear();
    soundingNotes.addStepEvents (events, trigger, seqMode, clock.samplesPerTick,
                                 stepTick ? juce::jlimit (0, n - 1, sampleOffset) : -1, n, noteOutput, fates);
    rack.startAddedNotes (fates, channel, n);

    endedNotes.clear();
    echoEnds.clear();
    soundingNotes.advance (endedNotes, n);
    rack.endAddedNotes (endedNotes, echoEnds, channel, n);
    endingNext.clear();
    soundingNotes.listEndingAtNextStart (endingNext);
    rack.endVoicesAhead (endingNext, n);
    PendingNoteList::endNotes (endedNotes, noteOutput, n);

    // A trigger stop inside this sub-block: nothing starts after it.
    int triggerSilenceAt = -1;
    bool burst = false;
    if (triggerStopPending && n > 0)
    {
        const int before = triggerStopCountdown;
        triggerStopCountdown -= n;
        if (triggerStopCountdown < 0)
        {
            triggerSilenceAt = juce::jlimit (0, n - 1, before);
            burst = stageSilence (triggerSilenceAt, channel);
            triggerStopPending = false;
        }
    }

    // In time order, Note Offs before Note Ons at one sample.
    noteOutput.flush (subBlockOut);
    recorder.record (subBlockOut, n, ppq);

    if (triggerSilenceAt >= 0)
        finishSilence (subBlockOut, triggerSilenceAt, channel, burst);

    appendSubBlock (out, base);
}

ZQ_BLOCK_PATH int ZelQuin2_MainEngine::samplesToNextStep (double before, int current, bool swung, int reach) const noexcept
{
    // The phase only grows, so the first sample past the step is found by
    // halving; each sample's phase rounds as the sub-block's walk rounds it.
    auto stepAt = [this, before, swung] (int i)
    { return ClockState::stepAfter (before, clock.rate, i + 1, swung ? &swingWarp : nullptr); };
    int lo = 0, hi = juce::jmax (1, reach);
    if (stepAt (hi) == current)
        return hi + 1;
    while (hi - lo > 1)
    {
        const int mid = lo + (hi - lo) / 2;
        (stepAt (mid) == current ? lo : hi) = mid;
    }
    return hi;
}

ZQ_BLOCK_PATH void ZelQuin2_MainEngine::appendSubBlock (juce::MidiBuffer& out, int base)
{
    // The notes have their room; other messages take what is left.
    for (const auto meta : subBlockOut)
    {
        const int kind = meta.data[0] & 0xf0;
        if (kind == 0x80 || kind == 0x90 || noteOutput.claimRoom (1))
            out.addEvent (meta.data, meta.numBytes, meta.samplePosition + base);
    }
}
