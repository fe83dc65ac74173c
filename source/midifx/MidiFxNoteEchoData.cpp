/*
 * Stores the note echo's settings: delay time, offset, repeat, pitch and a velocity, switch and
 * shift for each step. A parameter's position in the ID list is decoded by the enum below, so the
 * enum and the list built in initialise must keep the same order. The delay has a synced and a
 * free time that share one modulation routing. writeToValueTree saves the same settings by name,
 * so the order there is free of the enum.
 */
#include "midifx/MidiFxNoteEchoData.h"

namespace
{
    // Positions in the ID list.
    enum
    {
        onOff, syncedTime, freeTime, delayDepth, delaySource, syncSwitch,
        offsetValue, offsetDepth, offsetSource,
        repeatValue, repeatDepth, repeatSource,
        pitchValue, pitchDepth, pitchSource,
        firstStepVelocity, firstStepOn = firstStepVelocity + 8, firstStepShift = firstStepOn + 8,
        numIds = firstStepShift + 8
    };

    // Each of these values has one slot, whose flag no reader needs; the
    // routing record is kept truthful all the same.
    void storeSingleSlot (ModRouting& routing, bool isSource, float value) noexcept
    {
        // Just the first source and depth of the routing are used; the second pair is left
        // untouched.
        if (isSource)
            routing.source1.exchange (ParamConvert::toSource (value));
        else
            routing.depth1.exchange (value);
        routing.updateActive (false);
    }
}

MidiFxNoteEchoData::MidiFxNoteEchoData()
{
    // Steps start switched on at velocity 1. Atomics cannot be copied, so the arrays are set
    // element by element.
    for (auto& v : stepVelocity)
        v.store (1.0f);
    for (auto& s : stepOn)
        s.store (true);
}

void MidiFxNoteEchoData::initialise()
{
    // The depth comes before the source in this list, the opposite of addWithTwoSlots, which is
    // why the shared helpers for two slots do not fit here.
    juce::StringArray ids { "fx_necho_onoff", "fx_necho_delay_stime", "fx_necho_delay_ftime",
                            "fx_necho_delay_moddep1", "fx_necho_delay_modsrc1", "fx_necho_delay_sync" };
    for (auto* name : { "fx_necho_offset", "fx_necho_repeat", "fx_necho_pitch" })
    {
        ids.add (name);
        ids.add (juce::String (name) + "_moddep1");
        ids.add (juce::String (name) + "_modsrc1");
    }
    // The three step groups are stored one after another, with velocities for every step first,
    // then switches, then shifts.
    for (auto* name : { "fx_necho_stepvel", "fx_necho_steponoff", "fx_necho_stepshift" })
        for (int k = 1; k <= numSteps; ++k)
            ids.add (name + juce::String (k));

    // In debug builds this catches a list that no longer matches the enum: 6 + 3 x 3 + 3 x 8 = 39.
    // It checks the length, not the order.
    jassert (ids.size() == numIds);
    resetState ("MidiFX_NoteEcho", ids);
}

void MidiFxNoteEchoData::setParameterAt (int index, float value)
{
    if (index >= firstStepVelocity)
    {
        // The groups are equally long, so one remainder serves all three. Index 26 gives (26 - 15)
        // % 8 = 3 and lies between 23 and 31, so it sets stepOn[3], whose ID is
        // fx_necho_steponoff4.
        const auto k = (size_t) ((index - firstStepVelocity) % numSteps);
        if (index < firstStepOn)
            stepVelocity[k].exchange (value);
        else if (index < firstStepShift)
            stepOn[k].exchange (ParamConvert::toSwitch (value));
        else if (index < numIds)
            stepShift[k].exchange (value);
        return;
    }

    // Both delay slot positions store into delayMod, whichever of the two times is in use. The
    // plain values are stored unchanged, while switches are converted first.
    switch (index)
    {
        case onOff:        onFlag.exchange (ParamConvert::toSwitch (value)); break;
        case syncedTime:   delaySyncedTime.exchange (value); break;
        case freeTime:     delayFreeTime.exchange (value); break;
        case delayDepth:   storeSingleSlot (delayMod, false, value); break;
        case delaySource:  storeSingleSlot (delayMod, true, value); break;
        case syncSwitch:   delaySync.exchange (ParamConvert::toSwitch (value)); break;
        case offsetValue:  offset.value.exchange (value); break;
        case offsetDepth:  storeSingleSlot (offset.mod, false, value); break;
        case offsetSource: storeSingleSlot (offset.mod, true, value); break;
        case repeatValue:  repeat.value.exchange (value); break;
        case repeatDepth:  storeSingleSlot (repeat.mod, false, value); break;
        case repeatSource: storeSingleSlot (repeat.mod, true, value); break;
        case pitchValue:   pitch.value.exchange (value); break;
        case pitchDepth:   storeSingleSlot (pitch.mod, false, value); break;
        case pitchSource:  storeSingleSlot (pitch.mod, true, value); break;
        default: break;
    }
}

void MidiFxNoteEchoData::writeToValueTree()
{
    if (! canWrite())
        return;

    writeFloat ("fx_necho_delay_stime", delaySyncedTime.load());
    writeFloat ("fx_necho_delay_ftime", delayFreeTime.load());
    writeBool ("fx_necho_delay_sync", delaySync.load());
    writeFloat ("fx_necho_offset", offset.value.load());
    writeFloat ("fx_necho_repeat", repeat.value.load());
    writeFloat ("fx_necho_pitch", pitch.value.load());

    for (int k = 0; k < numSteps; ++k)
    {
        // IDs count steps from 1, the arrays from 0.
        const juce::String n (k + 1);
        writeFloat ("fx_necho_stepvel" + n, stepVelocity[(size_t) k].load());
        writeBool ("fx_necho_steponoff" + n, stepOn[(size_t) k].load());
        writeFloat ("fx_necho_stepshift" + n, stepShift[(size_t) k].load());
    }

    // Slot 2 is not written, as the list has no IDs for it. The prefix fx_necho_delay is not a
    // parameter itself; writeSlot completes it to the delay's source and depth IDs.
    writeSlot ("fx_necho_delay", delayMod, 1);
    writeSlot ("fx_necho_offset", offset.mod, 1);
    writeSlot ("fx_necho_repeat", repeat.mod, 1);
    writeSlot ("fx_necho_pitch", pitch.mod, 1);
}
