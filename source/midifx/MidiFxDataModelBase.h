#pragma once

#include "core/ModRouting.h"
#include "core/ModulatedValue.h"
#include "modulation/ParameterIdList.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

// Mirrors one MIDI effect's parameters in atomics for the audio thread and
// writes them into a tree of the effect's own type for unit and rack presets.
class MidiFxDataModelBase : public ParameterReceiver
{
public:
    MidiFxDataModelBase() = default;
    ~MidiFxDataModelBase() override = default;

    // Builds the tree and the ID list; runs once, before any parameter exists.
    virtual void initialise() = 0;

    // Stores the value into the field the ID selects; an unknown ID changes nothing.
    void setParameterValue (const juce::String& id, float value);

    // Recomputes the modulation-active flag of modulatable value k (numbered
    // from 0 in the model's order); nothing for a model without such values.
    virtual void updateModActiveFlag (int valueIndex);

    // Modulatable value k, or nullptr.
    virtual ModulatedValue* modulatedValue (int valueIndex) noexcept { juce::ignoreUnused (valueIndex); return nullptr; }
    virtual void writeToValueTree() {}

    std::atomic<bool> onFlag { true };
    juce::ValueTree state;
    // Only tried on the audio thread and never slept on by the others, whose
    // waits spin and yield: the audio thread's release has no one to wake.
    juce::SpinLock lock;

    // Adds a value's ID followed by its slots' IDs: source 1, source 2, depth 1, depth 2.
    static void addWithTwoSlots (juce::StringArray& ids, const juce::String& valueId);

protected:
    void resetState (const juce::Identifier& type, const juce::StringArray& ids);

    // Slot part 0 source 1, 1 source 2, 2 depth 1, 3 depth 2. Sources are stored
    // truncated, depths unchanged; the caller recomputes the active flag.
    static void storeSlotPart (ModRouting& routing, int part, float value) noexcept;

    // One value laid out as addWithTwoSlots lays out its IDs: offset 0 the value
    // (stored unchanged), 1 to 4 its slots. True when a slot was stored, so that
    // the caller recomputes that value's active flag.
    static bool storeModulated (int offset, float value, ModulatedValue& target) noexcept;

    // The audio thread's side of a hand-off: when `flag` is raised, tries the
    // lock, runs `take` under it and clears the flag. Never waits: a busy lock
    // leaves the hand-off for the next block.
    template <typename TakeFn>
    bool takeOverIfFlagged (std::atomic<bool>& flag, TakeFn&& take) noexcept
    {
        if (! flag.load())
            return false;

        const juce::SpinLock::ScopedTryLockType stl (lock);
        if (! stl.isLocked())
            return false;

        take();
        flag.store (false);
        return true;
    }

    // Properties are only written into a tree that initialise has built.
    bool canWrite() const { return state.isValid(); }
    void writeFloat (const juce::String& id, float value);
    void writeInt (const juce::String& id, int value);
    void writeBool (const juce::String& id, bool value);
    // Writes "<id>_modsrc<slot>" (integer) then "<id>_moddep<slot>" (floating point).
    void writeSlot (const juce::String& valueId, const ModRouting& routing, int slot);
    // Writes the value, then its slot 1 and slot 2.
    void writeModulated (const juce::String& valueId, const ModulatedValue& v);
};
