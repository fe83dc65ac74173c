/*
 * Stores parameter changes in atomics by slot number and derives the trigger key from them.
 * initParameterIds must run first, because a change by ID finds its slot through the index built
 * there.
 */
#include "engine/MidiTrigData.h"

#include "engine/StoredValue.h"

#include <cmath>

void MidiTrigData::initParameterIds()
{
    parameterIds.clear();
    // The order here fixes the case numbers in storeParameter: miditrig_mode is slot 1, so both
    // must change together.
    parameterIds.add ("miditrig_onoff");
    parameterIds.add ("miditrig_mode");
    parameterIds.add ("miditrig_glblcl");
    parameterIds.add ("miditrig_localnote");
    idIndex.assign (parameterIds);
}

bool MidiTrigData::handleParameterChange (const juce::String& id, double value) noexcept
{
    const int i = idIndex.indexOf (id);
    if (i < 0)
        return false;
    storeParameter (i, value);
    return true;
}

void MidiTrigData::setParameterValue (const juce::String& id, double value) noexcept
{
    // An unknown ID gives -1, which falls to the default case and stores nothing.
    storeParameter (idIndex.indexOf (id), value);
}

void MidiTrigData::storeParameter (int i, double v) noexcept
{
    if (! std::isfinite (v))
        return;
    switch (i)
    {
        case 0: enabled.exchange (StoredValue::toBool (v)); break;
        case 1: mode.exchange (StoredValue::toInt (v, 0, 2)); break;
        case 2: useLocalNote.exchange (StoredValue::toBool (v)); break;
        case 3: localNote.exchange (StoredValue::toInt (v, 0, 127)); break;
        default: break;
    }
}

int MidiTrigData::triggerKey() const noexcept
{
    if (useLocalNote.load())
        return localNote.load();
    // Loaded once, so the key tested is the key returned; the initial 129 fails the range test and
    // gives -1.
    const int key = globalNote.load();
    return enabled.load() && key >= 0 && key <= 127 ? key : -1;
}
