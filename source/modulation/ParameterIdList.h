#pragma once

#include "core/IdIndexMap.h"

#include <algorithm>
#include <cmath>

// The parameter IDs an object accepts, in its own order, with an O(1) lookup
// from ID to position. Built once on the message thread before any parameter
// exists; lookups afterwards are safe on any thread.
class ParameterIdList
{
public:
    void assign (const juce::StringArray& newIds)
    {
        ids = newIds;
        index.assign (ids);
    }

    int indexOf (const juce::String& id) const noexcept { return index.indexOf (id); }
    int size() const noexcept { return ids.size(); }
    const juce::StringArray& getIds() const noexcept { return ids; }
    const juce::String& operator[] (int i) const noexcept { return ids.getReference (i); }

private:
    juce::StringArray ids;
    IdIndexMap index;
};

// Conversions from a parameter's real value to the stored field.
namespace ParamConvert
{
    // NaN compares false, so it switches off.
    inline bool toSwitch (float value) noexcept { return value > 0.5f; }

    // Truncation toward zero, limited to [lo, hi]; NaN gives lo. Casting a NaN
    // or a huge float to int is undefined, so clamp first.
    inline int toInt (float value, int lo, int hi) noexcept
    {
        if (! (value == value))
            return lo;
        const float t = std::trunc (value);
        if (t <= (float) lo) return lo;
        if (t >= (float) hi) return hi;
        return (int) t;
    }

    // A modulation source: 0 none, 1 to 12 a channel of the modulation block.
    inline int toSource (float value) noexcept { return toInt (value, 0, 12); }
}

// An object that takes parameter changes by ID: the processor offers each
// change in turn until one accepts it. Lookup is O(1) and allocation-free, so
// it may run on any thread, the audio thread included.
class ParameterReceiver
{
public:
    virtual ~ParameterReceiver() = default;

    // False, changing nothing, when the ID is not in this object's list.
    bool handleParameterChange (const juce::String& id, float value)
    {
        const int slot = parameterSlot (id);
        if (slot < 0)
            return false;

        setParameterAt (slot, value);
        return true;
    }

    // The ID's position in the list, -1 when it is not in it: looked up once,
    // so that each change after is stored by it.
    int parameterSlot (const juce::String& id) const noexcept { return idList.indexOf (id); }

    void storeParameter (int slot, float value)
    {
        if (juce::isPositiveAndBelow (slot, idList.size()))
            setParameterAt (slot, value);
    }

    const juce::StringArray& getParameterIds() const noexcept { return idList.getIds(); }

protected:
    // Stores the value into the field at this position of the ID list.
    virtual void setParameterAt (int index, float value) = 0;

    ParameterIdList idList;
};
