/*
 * Plays one step of the Acid pattern per step tick and adds one event for it, either a note or a
 * no-note. Once beginsStep lets a call through, a due reset is handled, WindowStepOrder picks the
 * next step of the window, and that step is read from the row the snapshot selects. The on switch
 * and the probability then decide whether it sounds. Global values from SeqCtrlSnapshot and the
 * step's own values are modulated and clamped before note, length and velocity are built from
 * them.
 */
#include "sequencers/AcidEngine.h"
#include "engine/BlockPath.h"

#include "engine/SeqCtrlSnapshotData.h"
#include "sequencers/AcidSeqData.h"
#include "sequencers/EngineStepMath.h"

#include <cmath>

using namespace EngineStepMath;

ZelQuin2_AcidEngine::ZelQuin2_AcidEngine (AcidSeqData* data) : patternData (data) {}

void ZelQuin2_AcidEngine::reset()
{
    order.refillStepOrder();
}

ZQ_BLOCK_PATH void ZelQuin2_AcidEngine::processStep (std::vector<SeqStepEvent>& events, bool& stepTick, bool& subStepPlayed,
                                       int clockStep, double samplesPerTick, int barCount,
                                       std::atomic<int>& stepPosition, double stepTicks, int& sampleOffset,
                                       int stepCounter, int resetPeriod, int snapshot,
                                       const SeqCtrlSnapshot* seqCtrl, int blockLength)
{
    juce::ignoreUnused (subStepPlayed, clockStep, barCount);

    // Everything below dereferences seqCtrl and patternData without a further check, so this test
    // has to stay first.
    if (! beginsStep (events, stepTick, seqCtrl, patternData))
        return;

    // Unlike the other engines, Acid does not start over on step 0.
    if (resetPeriod > 0 && stepCounter > 0 && stepCounter % resetPeriod == 0)
        reset();

    const auto& ctrl = *seqCtrl;
    const ModulationAt amount { *this, blockLength, sampleOffset };
    const auto window = stepWindow (ctrl, amount);

    // The test accepts every step, so a step that is off still takes its turn and yields a no-note
    // instead of being passed over.
    const int step = order.advance (window.direction, window.start, window.count, random, [] (int) { return true; });
    // Stored before the check for a negative step, so readers of the position also see when no
    // step was found.
    stepPosition.store (step);

    if (step < 0)
    {
        events.push_back (SeqStepEvent::noNote());
        return;
    }

    const auto& row = patternData->rows[(size_t) juce::jlimit (0, 11, snapshot)];
    const auto s = (size_t) step;
    // Routing elements lie in pairs per step: step index 3 uses elements 6 and 7.
    const auto slot1 = 2 * s, slot2 = 2 * s + 1;

    // Tested before the modulation of "on", which can therefore silence a step that is on but
    // cannot wake one that is off. No random number is drawn for an off step.
    if (! row.on[s].load())
    {
        events.push_back (SeqStepEvent::noNote());
        return;
    }

    // Modulating "on" turns the chance into a plain yes or no: 0.7 with an amount of -0.3 gives
    // 0.4 and rounds to 0, with +0.1 it rounds to 1.
    double p = row.probability[s].load();
    if (row.onModActive[s].load())
        p = juce::jlimit (0.0, 1.0, roundHalfUp (p + amount (row.onSource[slot1].load(), row.onDepth[slot1].load(),
                                                               row.onSource[slot2].load(), row.onDepth[slot2].load())));

    // A probability of 1 plays without drawing, which leaves the random sequence where it was.
    if (! (p >= 1.0) && ! (p > (double) drawUnit()))
    {
        events.push_back (SeqStepEvent::noNote());
        return;
    }

    float pitch = row.pitch[s].load();
    float octave = row.octave[s].load();
    float accentSwitch = row.accent[s].load() > 0.5f ? 1.0f : 0.0f;
    float slideSwitch = row.slide[s].load() > 0.5f ? 1.0f : 0.0f;
    float velocity = ctrl.velocity.value.load();
    float gate = ctrl.gate.value.load();
    float accentAmount = ctrl.accent.value.load();
    float pitchShift = ctrl.pitchShift.value.load();

    auto stepAmount = [&] (const std::atomic<int>* src, const std::atomic<float>* dep)
    {
        return (float) amount (src[slot1].load(), dep[slot1].load(), src[slot2].load(), dep[slot2].load());
    };

    if (row.pitchModActive[s].load())
        pitch = juce::jlimit (0.0f, 12.0f, roundHalfUp (pitch + 12.0f * stepAmount (row.pitchSource, row.pitchDepth)));
    // The extra 0.5 lets a full amount cross the whole range despite floor: -24 + 48.5 is 24.5,
    // which becomes 24. The octave's 4.5 does the same for -2..2.
    if (ctrl.pitchShift.mod.modActive.load())
        pitchShift = juce::jlimit (-24.0f, 24.0f, std::floor (pitchShift + 48.5f * (float) amount (ctrl.pitchShift.mod)));
    if (row.octaveModActive[s].load())
        octave = juce::jlimit (-2.0f, 2.0f, std::floor (octave + 4.5f * stepAmount (row.octaveSource, row.octaveDepth)));
    if (ctrl.velocity.mod.modActive.load())
        velocity = juce::jlimit (0.0f, 1.0f, velocity + (float) amount (ctrl.velocity.mod));
    if (ctrl.gate.mod.modActive.load())
        gate = juce::jlimit (0.0f, 1.0f, gate + (float) amount (ctrl.gate.mod));
    if (ctrl.accent.mod.modActive.load())
        accentAmount = juce::jlimit (0.0f, 1.0f, accentAmount + (float) amount (ctrl.accent.mod));
    // The switch is 0 or 1 here, so an amount of 0.5 turns an accent on, and -0.6 turns one off.
    if (row.accentModActive[s].load())
        accentSwitch = juce::jlimit (0.0f, 1.0f, roundHalfUp (accentSwitch + stepAmount (row.accentSource, row.accentDepth)));
    if (row.slideModActive[s].load())
        slideSwitch = juce::jlimit (0.0f, 1.0f, roundHalfUp (slideSwitch + stepAmount (row.slideSource, row.slideDepth)));

    gate = juce::jlimit (0.0f, 0.99f, gate);
    const bool slide = slideSwitch > 0.5f;
    // A slide ignores the gate and lasts a quarter step beyond its own, overlapping the next one;
    // other notes end before the step does.
    const int length = lengthSamples (samplesPerTick, stepTicks, slide ? 1.25 : (double) gate);

    // Moves the velocity toward 1 by the accent amount: 0.5 with an amount of 0.5 becomes 0.75,
    // and an amount of 0 changes nothing.
    if (accentSwitch > 0.5f)
        velocity = (float) ((1.0 - (double) velocity) * (double) accentAmount + (double) velocity);

    const int note = stepNote (pitch, octave, pitchShift);

    // Not noteEvent: that one caps the velocity at 1, and Acid passes it on as it is.
    if (velocity > 0.0f && length > 0)
    {
        SeqStepEvent e;
        e.sampleOffset = sampleOffset;
        e.slide = slide;
        e.lengthSamples = length;
        e.velocity = velocity;
        e.note = note;
        events.push_back (e);
    }
    else
    {
        events.push_back (SeqStepEvent::noNote());
    }
}
