// Snapshot selection and chainer, the MIDI trigger, and the single controls
// behind the MIDI effects.
#include "parameters/ParameterIndices.h"
#include "parameters/ParameterTable.h"

using namespace ParameterIndex;

// A family takes consecutive indices from the one named, so the entries of a group must stay
// adjacent and in order in ParameterIndex.
void ParameterTable::defineSnapshotAndTrigger()
{
    // Counted from zero: 0..11 are the twelve pattern rows, the same limits the engines clamp
    // their snapshot argument to.
    setEntry (snapshotSnap, "snapshot_snap", "Snapshot", { 0, 11, 1 }, 0);
    setEntry (snapshotSnapMidi, "snapshot_snapmidi", "Snapshot MidiCtrl", toggle, 0);
    setEntry (chainerOnOff, "snapshot_chainer_onoff", "Snapshot Chainer On/Off", toggle, 0);
    setEntry (chainerSize, "snapshot_chainer_size", "Snapshot Chainer Size", sixteenSteps, 3);
    // The value is a choice, not a count of steps. Read through the stepIncrement text, 0 is "4
    // step", 1 is "8 step" and 4 is "64 step".
    setEntry (chainerStepInc, "snapshot_chainer_stepinc", "Snapshot Chainer StepInc", { 0, 4, 1 }, 2);
    setFamily (chainerStep1, 16, "snapshot_chainer_step", "Snapshot Chainer Step", sixteenSteps, 0);

    setEntry (midiTrigOnOff, "miditrig_onoff", "Midi Trigger On/Off", toggle, 0);
    setEntry (midiTrigMode, "miditrig_mode", "Midi Trigger Mode", { 0, 2, 1 }, 0);
}

void ParameterTable::defineRemainingControls()
{
    setFamily (randomButton1, 10, "rnd_button", "Randomize Button", toggle, 0);
    setEntry (recordLength, "record_leng", "Record Leng", { 0, 128, 1 }, 0);
    setEntry (seqRestart, "seq_restart", "SEQ Clock ReStart", toggle, 0);
    // The slots set next start at the index right behind this one, so nothing may be inserted
    // there in ParameterIndex.
    setEntry (seqResync, "seq_resync", "SEQ Clock ReSync", toggle, 0);
    // The restart switch's slots sit behind the resync switch.
    setSlots (seqResync + 1, "seq_restart", "Dummy", "Dummy", 2);
    setEntry (midiTrigGlobalLocal, "miditrig_glblcl", "Midi Trig Note Global/Local", toggle, 0);
    setEntry (midiTrigLocalNote, "miditrig_localnote", "Midi Trig Local Note", { 0, 127, 1 }, 63);
    // The count comes from the indices themselves, with randomTriggerEnd one past the last
    // trigger; a trigger added before it joins the family without a change here.
    setFamily (randomTrigger1, randomTriggerEnd - randomTrigger1, "rndtrig", "Randomize", toggle, 0);
    setEntry (recArm, "rec_arm", "Rec Arm", toggle, 0);
    setEntry (stepArrowLeft, "steparrow1", "Step Arrow LEft", toggle, 0);
    setEntry (stepArrowRight, "steparrow2", "Step Arrow Right", toggle, 0);
    setEntry (step16RevSkip, "step16_revskip", "Step16 Rev Skip Mode", toggle, 0);
    setFamily (rowLock1, 9, "paramhorilock", "ParamLock Horizontal", toggle, 0);
    setEntry (randomTriggerAll, "rndtrigall", "Randomize All", toggle, 0);
    // Unlike the other switches set in this method, this one starts on.
    setEntry (scale2OnOff, "fx_scale2_onoff", "FX Scale2 OnOff", toggle, 1);
    setEntry (scale2Root, "fx_scale2_root", "FX Scale2 Root", { 0, 11, 1 }, 0);
    setEntry (scale2RootShift, "fx_scale2_rootshft", "FX Scale2 Root Shift", toggle, 0);
    setEntry (darkModWheelSnap, "darkseq_mwsnap", "DarkSeq MW Snap", toggle, 0);
    setEntry (midiTrigLock, "miditrig_lock", "Midi Trig Lock", toggle, 0);
}
