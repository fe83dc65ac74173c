/*
 * Turns parameter IDs into positions and stored values, and writes stored values back into a value
 * tree. The derived model passes its ID list to resetState; from then on setParameterValue finds
 * an ID's position there and hands it to the model's setParameterAt, which can use storeModulated
 * or storeSlotPart to fill the atomics. The write helpers go the other way, from atomics to named
 * properties. Both directions depend on the same ID spelling, and the first also on the order of
 * the list.
 */
#include "midifx/MidiFxDataModelBase.h"

void MidiFxDataModelBase::setParameterValue (const juce::String& id, float value)
{
    const int index = idList.indexOf (id);
    if (index >= 0)
        setParameterAt (index, value);
}

void MidiFxDataModelBase::updateModActiveFlag (int valueIndex)
{
    // A model that keeps the default modulatedValue returns nullptr here, so the call does nothing
    // for it.
    if (auto* v = modulatedValue (valueIndex))
        v->mod.updateActive();
}

void MidiFxDataModelBase::addWithTwoSlots (juce::StringArray& ids, const juce::String& valueId)
{
    ids.add (valueId);
    ids.add (valueId + "_modsrc1");
    ids.add (valueId + "_modsrc2");
    ids.add (valueId + "_moddep1");
    ids.add (valueId + "_moddep2");
}

void MidiFxDataModelBase::resetState (const juce::Identifier& type, const juce::StringArray& ids)
{
    // This is a fresh tree, so a holder of the previous one keeps the old data. The order of the
    // IDs is binding, because their positions are the indices setParameterAt decodes.
    state = juce::ValueTree (type);
    idList.assign (ids);
}

void MidiFxDataModelBase::storeSlotPart (ModRouting& routing, int part, float value) noexcept
{
    switch (part)
    {
        case 0: routing.source1.exchange (ParamConvert::toSource (value)); break;
        case 1: routing.source2.exchange (ParamConvert::toSource (value)); break;
        case 2: routing.depth1.exchange (value); break;
        case 3: routing.depth2.exchange (value); break;
        default: break;
    }
}

bool MidiFxDataModelBase::storeModulated (int offset, float value, ModulatedValue& target) noexcept
{
    if (offset == 0)
    {
        target.value.exchange (value);
        return false;
    }

    // Offsets 1 to 4 become parts 0 to 3: offset 3 is part 2, the depth of slot 1.
    storeSlotPart (target.mod, offset - 1, value);
    return true;
}

void MidiFxDataModelBase::writeFloat (const juce::String& id, float value)
{
    // The null undo manager keeps preset writing out of undo history.
    state.setProperty (id, (double) value, nullptr);
}

void MidiFxDataModelBase::writeInt (const juce::String& id, int value)
{
    state.setProperty (id, value, nullptr);
}

void MidiFxDataModelBase::writeBool (const juce::String& id, bool value)
{
    state.setProperty (id, value, nullptr);
}

void MidiFxDataModelBase::writeSlot (const juce::String& valueId, const ModRouting& routing, int slot)
{
    const juce::String n (slot);
    // A slot other than 1 reads the second source and depth, while the property name carries the
    // number given.
    writeInt (valueId + "_modsrc" + n, slot == 1 ? routing.source1.load() : routing.source2.load());
    writeFloat (valueId + "_moddep" + n, slot == 1 ? routing.depth1.load() : routing.depth2.load());
}

void MidiFxDataModelBase::writeModulated (const juce::String& valueId, const ModulatedValue& v)
{
    writeFloat (valueId, v.value.load());
    writeSlot (valueId, v.mod, 1);
    writeSlot (valueId, v.mod, 2);
}
