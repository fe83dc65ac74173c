/*
 * Keeps the chance, the target range and the key switches, and passes key edits on to the audio
 * thread. Parameters arrive by position: the switch first, then three blocks of five, then the
 * keys. Key edits also raise keyTableChanged, which takeKeyTable clears when it copies the keys
 * out, whereas the other settings are read straight from their atomics.
 */
#include "midifx/MidiFxNoteChanceData.h"

namespace
{
    const char* const valueIds[] = { "fx_chance_ch", "fx_chance_tarhi", "fx_chance_tarlo" };
    // One switch plus three values of five IDs each puts the first key at 16.
    constexpr int firstKeyIndex = 16;
}

void MidiFxNoteChanceData::initialise()
{
    juce::StringArray ids { "fx_chance_onoff" };
    for (auto* id : valueIds)
        addWithTwoSlots (ids, id);
    for (int k = 1; k <= 12; ++k)
        ids.add ("fx_chance_tarkey" + juce::String (k));
    resetState ("MidiFX_Chance", ids);
}

void MidiFxNoteChanceData::setParameterAt (int index, float value)
{
    if (index == 0)
    {
        onFlag.exchange (ParamConvert::toSwitch (value));
    }
    else if (index >= firstKeyIndex)
    {
        if (index - firstKeyIndex < 12)
        {
            // The key is stored before the flag is raised. In the reverse order a reader could
            // clear the flag, copy the old key and miss the edit.
            targetKey[(size_t) (index - firstKeyIndex)].exchange (ParamConvert::toSwitch (value));
            keyTableChanged.exchange (true);
        }
    }
    else
    {
        // Index 13 gives value 2 and offset 2, which is source 2 of the target low.
        const int valueIndex = (index - 1) / 5;
        if (storeModulated ((index - 1) % 5, value, *modulatedValue (valueIndex)))
            updateModActiveFlag (valueIndex);
    }
}

ModulatedValue* MidiFxNoteChanceData::modulatedValue (int valueIndex) noexcept
{
    switch (valueIndex)
    {
        case 0: return &chance;
        case 1: return &targetHigh;
        case 2: return &targetLow;
        default: return nullptr;
    }
}

bool MidiFxNoteChanceData::takeKeyTable (KeyTable& dest) noexcept
{
    // The exchange tests and clears the flag in one step. With no change pending, dest keeps its
    // previous contents.
    if (! keyTableChanged.exchange (false))
        return false;

    for (size_t k = 0; k < dest.size(); ++k)
        dest[k] = targetKey[k].load();
    return true;
}

void MidiFxNoteChanceData::writeToValueTree()
{
    if (! canWrite())
        return;

    for (int v = 0; v < 3; ++v)
        writeFloat (valueIds[v], modulatedValue (v)->value.load());
    for (int slot = 1; slot <= 2; ++slot)
        for (int v = 0; v < 3; ++v)
            writeSlot (valueIds[v], modulatedValue (v)->mod, slot);
    for (int k = 0; k < 12; ++k)
        writeBool ("fx_chance_tarkey" + juce::String (k + 1), targetKey[(size_t) k].load());
}
