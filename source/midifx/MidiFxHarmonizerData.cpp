/*
 * Holds the pitch shift and velocity factor of each harmony voice and translates between them and
 * a flat parameter list. The list starts with the on/off switch, followed by one block of IDs per
 * voice, shift before factor. setParameterAt finds voice, value and slot part by division and
 * remainder, so the layout built in initialise and that arithmetic must change together.
 * writeToValueTree works by name and does not depend on the positions.
 */
#include "midifx/MidiFxHarmonizerData.h"

namespace
{
    // Two values per voice, each with its own ID and four slot IDs.
    constexpr int idsPerVoice = 10;
    // Per value the list holds source 1, depth 1, source 2, depth 2.
    constexpr int slotPartOfOffset[4] = { 0, 2, 1, 3 };

    // Source and depth alternate here, unlike in addWithTwoSlots, so storeModulated would mix up
    // the parts; setParameterAt goes through slotPartOfOffset instead.
    void addSlotsInPairs (juce::StringArray& ids, const juce::String& valueId)
    {
        ids.add (valueId);
        ids.add (valueId + "_modsrc1");
        ids.add (valueId + "_moddep1");
        ids.add (valueId + "_modsrc2");
        ids.add (valueId + "_moddep2");
    }
}

MidiFxHarmonizerData::MidiFxHarmonizerData()
{
    // A factor of 1 leaves a voice at its parent's velocity.
    for (auto& f : velocityFactor)
        f.value.store (1.0f);
}

void MidiFxHarmonizerData::initialise()
{
    juce::StringArray ids { "fx_harm_onoff" };
    for (int v = 1; v <= numVoices; ++v)
    {
        addSlotsInPairs (ids, "fx_harm_pshift" + juce::String (v));
        addSlotsInPairs (ids, "fx_harm_vel" + juce::String (v));
    }
    resetState ("MidiFX_Harmonizer", ids);
}

void MidiFxHarmonizerData::setParameterAt (int index, float value)
{
    if (index == 0)
    {
        onFlag.exchange (ParamConvert::toSwitch (value));
        return;
    }

    // Index 18, for example, gives voice 1, within 7, value 3 and offset 2: the velocity factor of
    // the second voice, slot 1 depth, whose ID is fx_harm_vel2_moddep1.
    const int voice = (index - 1) / idsPerVoice;
    const int within = (index - 1) % idsPerVoice;
    const int valueIndex = voice * 2 + within / 5;
    const int offset = within % 5;

    auto& target = *modulatedValue (valueIndex);
    if (offset == 0)
    {
        target.value.exchange (value);
        return;
    }

    storeSlotPart (target.mod, slotPartOfOffset[offset - 1], value);
    updateModActiveFlag (valueIndex);
}

ModulatedValue* MidiFxHarmonizerData::modulatedValue (int valueIndex) noexcept
{
    // The test has to come before the division: -1 / 2 is 0, which would pass for the first voice.
    if (valueIndex < 0 || valueIndex >= numVoices * 2)
        return nullptr;
    const auto voice = (size_t) (valueIndex / 2);
    return valueIndex % 2 == 0 ? &shift[voice] : &velocityFactor[voice];
}

void MidiFxHarmonizerData::writeToValueTree()
{
    if (! canWrite())
        return;

    for (int v = 0; v < numVoices; ++v)
    {
        const juce::String shiftId ("fx_harm_pshift" + juce::String (v + 1));
        const juce::String velId ("fx_harm_vel" + juce::String (v + 1));
        writeFloat (shiftId, shift[(size_t) v].value.load());
        writeFloat (velId, velocityFactor[(size_t) v].value.load());
        // Slot 1 of both values is written before slot 2 of either.
        for (int slot = 1; slot <= 2; ++slot)
        {
            writeSlot (shiftId, shift[(size_t) v].mod, slot);
            writeSlot (velId, velocityFactor[(size_t) v].mod, slot);
        }
    }
}
