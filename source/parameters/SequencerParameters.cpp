// Global sequencer controls and the Acid, Dark, M5816 and Step16 patterns.
#include "parameters/ParameterIndices.h"
#include "parameters/ParameterTable.h"

using namespace ParameterIndex;

namespace
{
// Has to agree with the step count of the pattern data, such as AcidSnapshot::numSteps, because
// ids are built from step numbers on both sides.
constexpr int numSteps = 16;
}

// Controls that can be modulated go through setValueWithSlots, whose last argument is the number
// of modulation slots; the rest are plain entries without slots.
void ParameterTable::defineGlobalSequencerControls()
{
    setEntry (seqMode, "seq_mode", "SEQ Mode", { 0, 5, 1 }, 0);
    // An index into the ten clock texts, which halve from "8/1" down to "1/64". The default 7 is
    // therefore "1/16".
    setEntry (seqClock, "seq_clock", "SEQ Clock", { 0, 9, 1 }, 7);
    setEntry (seqClockType, "seq_clktype", "SEQ Clock Type", { 0, 2, 1 }, 0);
    setEntry (seqClockStartHostSync, "seq_clkstrthostsync", "SEQ Start Pos Host Sync", toggle, 0);
    setEntry (seqMidiChannel, "seq_midich", "Midi CH", { 0, 15, 1 }, 0);

    setValueWithSlots (seqDir, "seq_dir", "SEQ Dir", { 0, 5, 1 }, 0, 2);
    setValueWithSlots (seqClockMul, "seq_clkmul", "SEQ Clock Mul", unit, 0.5f, 2);
    // The middle of the range is no shuffle: the shuffle text shows 0.5 as "0%", 0 as "-100%" and
    // 1 as "+100%".
    setValueWithSlots (seqShuffle, "seq_shuffle", "SEQ Shuffle", unit, 0.5f, 2);
    setValueWithSlots (seqStart, "seq_strt", "SEQ Start", sixteenSteps, 0, 2);
    // Counted from zero like the start, so the default 15 reads as 16 in the stepNumber text.
    setValueWithSlots (seqSize, "seq_size", "SEQ Size", sixteenSteps, 15, 2);
    setValueWithSlots (seqVelo, "seq_velo", "SEQ Velo", unit, 0.5f, 2);
    setValueWithSlots (seqGate, "seq_gate", "SEQ Gate", unit, 0.5f, 2);
    setValueWithSlots (seqAcc, "seq_acc", "SEQ Acc", unit, 0.5f, 2);
    // 0 means no periodic reset: it reads as "----" in the resetCount text, and an engine given a
    // period of 0 does not restart.
    setValueWithSlots (seqReset, "seq_reset", "SEQ Reset", { 0, 1024, 1 }, 0, 2);

    // The Dark row controls spell their slot names "DarkSeq", not "DarkSEQ".
    const auto setDarkControl = [this] (int index, const juce::String& id, const juce::String& word, float def)
    {
        setEntry (index, id, "DarkSEQ " + word, { 0, 2, 1 }, def);
        // The slots lie directly behind their value, so index + 1 onward must stay reserved for
        // them in ParameterIndex.
        setSlots (index + 1, id, "DarkSeq " + word + " ModS", "DarkSeq " + word + " ModD", 2);
    };
    setDarkControl (darkDir1, "darkseq_dir1", "Dir1", 0);
    setDarkControl (darkDir2, "darkseq_dir2", "Dir2", 0);
    // The middle value 1 is no transposition. DarkEngine takes 1 off and multiplies by 12, so 0, 1
    // and 2 give -12, 0 and +12 semitones.
    setDarkControl (darkOct1, "darkseq_oct1", "Oct1", 1);
    setDarkControl (darkOct2, "darkseq_oct2", "Oct2", 1);
    // One less than the octaves a pitch knob spans: DarkEngine scales by (value + 1) x 12
    // semitones, 12 at 0 and 60 at 4.
    setValueWithSlots (darkKnobRange, "darkseq_knobrng", "DarkSEQ Knob RNG", { 0, 4, 1 }, 0, 2);

    setEntry (veloGlobalStep, "seqctrl_velo_globalstep", "Velo Global/Step", toggle, 0);
    setEntry (gateGlobalStep, "seqctrl_gate_globalstep", "Gate Global/Step", toggle, 0);
    setValueWithSlots (seqPitchShift, "seq_pshift", "Pitch Shift", { -24, 24, 1 }, 0, 2);
}

// Step values and their slots sit in two separate index blocks, hence the two start indices per
// call. The Acid id stems must match those in AcidSeqData.cpp, where the same strings name the
// stored fields.
void ParameterTable::defineAcidAndDarkPatterns()
{
    setStepValuesWithSlots (acidPitch1, acidPitchSlots1, numSteps, "seq_pitch", "Acid Pitch", pitchClass, 0, 2);
    setStepValuesWithSlots (acidOct1, acidOctSlots1, numSteps, "seq_oct", "Acid Oct", octave, 0, 2);
    setStepValuesWithSlots (acidAcc1, acidAccSlots1, numSteps, "seq_acc", "Acid Acc", toggle, 0, 2);
    setStepValuesWithSlots (acidSlide1, acidSlideSlots1, numSteps, "seq_sld", "Acid Slide", toggle, 0, 2);
    setFamily (acidOn1, numSteps, "seq_on", "Acid OnOff", toggle, 1);
    // The step probability's slots carry IDs formed from the step's on switch.
    setSlotBlock (acidProbSlots1, numSteps, "seq_on", "Acid Prob", 2);
    // The locks have no counterpart among the fields AcidSnapshot describes, so they are not
    // stored per snapshot row there.
    setFamily (acidLock1, numSteps, "seq_lock", "Acid Lock", toggle, 0);
    setFamily (acidProb1, numSteps, "seq_prob", "Acid Prob", unit, 1);

    // A knob position from 0 to 1 rather than a pitch class; it becomes semitones in DarkEngine,
    // depending on the knob range.
    setStepValuesWithSlots (darkPitch1, darkPitchSlots1, numSteps, "darkseq_pitch", "Dark Pitch", unit, 0, 2);
    setFamily (darkButtonA1, numSteps, "darkseq_buttona", "Dark ButtonA", { 0, 2, 1 }, 0);
    setFamily (darkButtonB1, numSteps, "darkseq_buttonb", "Dark ButtonB", { 0, 2, 1 }, 0);
    setFamily (darkLock1, numSteps, "darkseq_lock", "Dark Lock", toggle, 0);
}

// In both patterns pitch has two modulation slots per step, while octave, velocity and gate have
// one. The last argument must fit the size of the matching slot block in ParameterIndex.
void ParameterTable::defineM5816AndStep16Patterns()
{
    setStepValuesWithSlots (m5816Pitch1, m5816PitchSlots1, numSteps, "m5816_pitch", "M5816 Pitch", pitchClass, 0, 2);
    setStepValuesWithSlots (m5816Oct1, m5816OctSlots1, numSteps, "m5816_oct", "M5816 Oct", octave, 0, 1);
    setStepValuesWithSlots (m5816Velo1, m5816VeloSlots1, numSteps, "m5816_velo", "M5816 Velo", unit, 0.63f, 1);
    setStepValuesWithSlots (m5816Gate1, m5816GateSlots1, numSteps, "m5816_gate", "M5816 Gate", unit, 0.5f, 1);
    setFamily (m5816StepCount1, numSteps, "m5816_scount", "M5816 StepCount", { 0, 6, 1 }, 3);

    // Counts from 1 because k goes into the ids and names; the index offsets below take the 1 off
    // again.
    for (int k = 1; k <= numSteps; ++k)
    {
        const auto idStem = "m5816_step" + juce::String (k);
        const auto nameStem = "M5816 Step" + juce::String (k);
        // Four switches per step lie in a row: step 3 starts at offset 8 and fills 8 to 11. The
        // connect switches come three to a step, so step 3 fills offsets 6 to 8 of their block.
        setFamily (m5816SubOnOff1 + 4 * (k - 1), 4, idStem + "_subonoff", nameStem + "SubOnOff", toggle, 1);
        setFamily (m5816SubConnect1 + 3 * (k - 1), 3, idStem + "_subconnect", nameStem + "SubConnect", toggle, 0);
    }

    setFamily (m5816Slide1, numSteps, "m5816_sld", "M5816 Slide", toggle, 0);
    setFamily (m5816Skip1, numSteps, "m5816_skip", "M5816 Skip", toggle, 0);
    setFamily (m5816On1, numSteps, "m5816_on", "M5816 OnOff", toggle, 1);
    setFamily (m5816Lock1, numSteps, "m5816_lock", "M5816 Lock", toggle, 0);
    setFamily (m5816Prob1, numSteps, "m5816_prob", "M5816 Prob", unit, 1);

    setStepValuesWithSlots (step16Pitch1, step16PitchSlots1, numSteps, "step16_pitch", "Step16 Pitch", pitchClass, 0, 2);
    setStepValuesWithSlots (step16Oct1, step16OctSlots1, numSteps, "step16_oct", "Step16 Oct", octave, 0, 1);
    setStepValuesWithSlots (step16Velo1, step16VeloSlots1, numSteps, "step16_velo", "Step16 Velo", unit, 0.625f, 1);
    setStepValuesWithSlots (step16Gate1, step16GateSlots1, numSteps, "step16_gate", "Step16 Gate", unit, 0.5f, 1);
    setFamily (step16StepAct1, numSteps, "step16_stepact", "Step16 StepAct", { 0, 7, 1 }, 0);
    setFamily (step16StepActDivMul1, numSteps, "step16_stepactdivmul", "Step16 StepDivMul", toggle, 0);
    setFamily (step16Lock1, numSteps, "step16_lock", "Step16 Lock", toggle, 0);
    setFamily (step16Prob1, numSteps, "step16_prob", "Step16 Prob", unit, 1);
}
