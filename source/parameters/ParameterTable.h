#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/IdIndexMap.h"
#include "parameters/ParameterText.h"

#include <array>
#include <vector>

// The definition of every parameter the plug-in exposes: ID, display name,
// range, default and automatable flag, addressed by a fixed index. Built once
// in the constructor and read-only afterwards, so readers on any thread need
// no lock.
class ParameterTable
{
public:
    static constexpr int numParameters = 2567;

    ParameterTable();

    // The one table every plug-in instance reads, built on first use.
    static const ParameterTable& shared();

    // Sizes the lists, writes every entry and rebuilds the ID lookup.
    void defineParameters();

    const juce::String& getId (int index) const;
    const juce::String& getName (int index) const;
    juce::NormalisableRange<float> getRange (int index) const;
    float getRangeStart (int index) const;
    float getRangeEnd (int index) const;
    float getInterval (int index) const;
    float getDefault (int index) const;
    bool isAutomatable (int index) const;
    // How the editor shows the value, which hosts show too.
    ParameterText::Format getTextFormat (int index) const;
    // The parameters whose values that text follows (ParameterText::Linked), -1 for none.
    std::array<int, 2> getTextLinks (int index) const;

    // Case-sensitive; -1 when no entry has the ID. Allocation-free.
    int indexOfId (const juce::String& id) const noexcept;

    std::vector<juce::String> ids, names;
    std::vector<juce::NormalisableRange<float>> ranges;
    std::vector<float> defaults;
    std::vector<int> nonAutomatable;
    std::vector<ParameterText::Format> textFormats;
    std::vector<std::array<int, 2>> textLinks;

private:
    struct ValueRange
    {
        float start, end, interval;
    };

    static constexpr ValueRange toggle { 0.0f, 1.0f, 1.0f };
    static constexpr ValueRange unit { 0.0f, 1.0f, 0.0f };
    static constexpr ValueRange bipolar { -1.0f, 1.0f, 0.0f };
    static constexpr ValueRange octave { -2.0f, 2.0f, 1.0f };
    static constexpr ValueRange pitchClass { 0.0f, 12.0f, 1.0f };
    static constexpr ValueRange sixteenSteps { 0.0f, 15.0f, 1.0f };

    void setEntry (int index, const juce::String& id, const juce::String& name, ValueRange range, float defaultValue);

    // Slot entries of one value at index, in the order source 1, (source 2,)
    // depth 1(, depth 2); display names are the stem followed by the slot number.
    void setSlots (int index, const juce::String& valueId, const juce::String& sourceStem,
                   const juce::String& depthStem, int numSlots, bool appendSlotNumber = true);
    void setSlots (int index, const juce::String& valueId, const juce::String& valueName, int numSlots);

    // Slot entries that are all shown as plain "Dummy".
    void setDummySlots (int index, const juce::String& valueId, int numSlots);

    // A value directly followed by its slot entries.
    void setValueWithSlots (int index, const juce::String& id, const juce::String& name, ValueRange range,
                            float defaultValue, int numSlots);

    // count entries at first, first + stride, ...; member k (1-based) is idStem + k,
    // named nameStem + (k - 1 + firstNameNumber).
    void setFamily (int first, int count, const juce::String& idStem, const juce::String& nameStem,
                    ValueRange range, float defaultValue, int stride = 1, int firstNameNumber = 1);

    // A block of slot entries for a step family: 2 * numSlots entries per member, in member order.
    void setSlotBlock (int first, int count, const juce::String& idStem, const juce::String& nameStem,
                       int numSlots, int firstNameNumber = 1);

    // A step family of values with its slot block at slotsFirst.
    void setStepValuesWithSlots (int first, int slotsFirst, int count, const juce::String& idStem,
                                 const juce::String& nameStem, ValueRange range, float defaultValue, int numSlots,
                                 int firstNameNumber = 1);

    void defineGlobalSequencerControls();
    void defineAcidAndDarkPatterns();
    void defineM5816AndStep16Patterns();
    void defineHexaAndEuclid();
    void defineEuclidTrack (int track, int steps, int pulse, int rotate, int pitch);
    void defineModulationUnit (int unitNumber);
    void defineMacros();
    void defineSnapshotAndTrigger();
    void defineMidiEffects();
    void defineRemainingControls();
    void defineValueTexts();

    IdIndexMap idIndex;
};
