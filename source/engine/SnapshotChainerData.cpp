/*
 * Turns parameter ids into slot numbers, stores each value in an atomic limited to its range, and
 * derives from those atomics where the chain stands and which snapshot applies. Both id-based
 * setters end in storeParameter. initParameterIds builds the list that the id lookups use, so it
 * has to run before them.
 */
#include "engine/SnapshotChainerData.h"

#include "engine/StoredValue.h"

#include <cmath>

namespace
{
enum : int
{
    idOnOff = 0,
    idSize = 1,
    idStepInc = 2,
    idFirstStep = 3,
    idSnapMidi = idFirstStep + SnapshotChainerData::maxEntries
};
}

void SnapshotChainerData::initParameterIds()
{
    // The order must match the slot enum: step1 lands in slot 3, step16 in slot 18 and the MIDI
    // switch in slot 19.
    parameterIds.clear();
    parameterIds.add ("snapshot_chainer_onoff");
    parameterIds.add ("snapshot_chainer_size");
    parameterIds.add ("snapshot_chainer_stepinc");
    for (int n = 1; n <= maxEntries; ++n)
        parameterIds.add ("snapshot_chainer_step" + juce::String (n));
    parameterIds.add ("snapshot_snapmidi");
    idIndex.assign (parameterIds);
}

bool SnapshotChainerData::handleParameterChange (const juce::String& id, double value) noexcept
{
    const int i = idIndex.indexOf (id);
    if (i < 0)
        return false;
    storeParameter (i, value);
    return true;
}

void SnapshotChainerData::setParameterValue (const juce::String& id, double value) noexcept
{
    // An unknown id yields -1, which matches no slot in storeParameter, so nothing is stored.
    storeParameter (idIndex.indexOf (id), value);
}

void SnapshotChainerData::storeParameter (int i, double v) noexcept
{
    if (! std::isfinite (v))
        return;
    // The engine divides by size + 1, shifts by stepIncrement and selects rows
    // by the chain steps: each is held inside the range it is used in.
    if (i == idOnOff)
        enabled.exchange (StoredValue::toBool (v));
    else if (i == idSize)
        size.exchange (StoredValue::toInt (v, 0, maxEntries - 1));
    else if (i == idStepInc)
        stepIncrement.exchange (StoredValue::toInt (v, 0, 4));
    else if (i >= idFirstStep && i < idSnapMidi)
        steps[(size_t) (i - idFirstStep)].exchange (StoredValue::toInt (v, 0, snapshotCount - 1));
    else if (i == idSnapMidi)
        snapshotByMidi.exchange (StoredValue::toBool (v));
}

int SnapshotChainerData::chainPosition (int64_t stepCounter) const noexcept
{
    // A stored stepIncrement of 0 to 4 gives a stride of 4 to 64 steps. With stepIncrement 2 and
    // size 3, step 70 gives 70 / 16 = 4 and 4 % 4 = 0: the chain is back at its first entry.
    const int64_t stride = int64_t { 1 } << (stepIncrement.load() + 2);
    const int64_t entries = size.load() + 1;
    const int64_t blocksDone = (stepCounter < 0 ? 0 : stepCounter) / stride;
    return (int) (blocksDone % entries);
}

int SnapshotChainerData::snapshotAt (int position) const noexcept
{
    return steps[(size_t) juce::jlimit (0, maxEntries - 1, position)].load();
}

int SnapshotChainerData::snapshotForKey (int note) const noexcept
{
    if (! snapshotByMidi.load())
        return -1;
    // With the default base of 129, MIDI notes 0 to 127 give a negative k and so -1.
    const int k = note - snapshotKeyBase.load();
    return k >= 0 && k < snapshotCount ? k : -1;
}
