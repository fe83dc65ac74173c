// The Hexa and Euclid sequencers.
#include "parameters/ParameterIndices.h"
#include "parameters/ParameterTable.h"

using namespace ParameterIndex;

// Fills indices 1362 to 1638 without a gap: the hexa entries run to 1462 and the four Euclid
// tracks take the rest. Positions come from the constants in ParameterIndices.h, so a changed
// member or slot count here also means moving the constants that follow it.
void ParameterTable::defineHexaAndEuclid()
{
    // The pitch knobs are numbered from 0 on screen.
    setStepValuesWithSlots (hexaPitch1, hexaPitchSlots1, 7, "hexa_pitch", "Hexa Pitch", pitchClass, 0, 2, 0);

    // One weight of each family starts at 1, so a fresh pattern moves.
    const auto setWeights = [this] (int first, int slotsFirst, int count, const juce::String& idStem,
                                    const juce::String& nameStem, int weightOn)
    {
        for (int k = 1; k <= count; ++k)
            setEntry (first + k - 1, idStem + juce::String (k), nameStem + juce::String (k), unit,
                      k == weightOn ? 1.0f : 0.0f);
        // One slot per weight is two entries, a source and a depth. The five step-act weights at
        // 1397 to 1401 are thus followed by slots at 1402 to 1411, right up to hexaCenterStepAct1
        // at 1412.
        setSlotBlock (slotsFirst, count, idStem, nameStem, 1);
    };
    setWeights (hexaStepAct1, hexaStepActSlots1, 5, "hexa_stepact", "Hexa Step Act", 1);
    setWeights (hexaCenterStepAct1, hexaCenterStepActSlots1, 7, "hexa_centerstepact", "Hexa Center Step Act", 2);
    setWeights (hexaStepOct1, hexaStepOctSlots1, 5, "hexa_stepoct", "Hexa Step Oct", 3);

    // With two slots a value takes five entries, which is why these three knobs sit at 1448, 1453
    // and 1458.
    setValueWithSlots (hexaTrigProb, "hexa_trigprob", "Hexa Trig Prob", unit, 1, 2);
    setValueWithSlots (hexaSlurProb, "hexa_slurprob", "Hexa Slur Prob", unit, 0, 2);
    setValueWithSlots (hexaAccProb, "hexa_accprob", "Hexa Acc Prob", unit, 0, 2);

    defineEuclidTrack (1, 15, 3, 0, 60);
    defineEuclidTrack (2, 7, 1, 2, 64);
    defineEuclidTrack (3, 11, 2, 6, 67);
    defineEuclidTrack (4, 7, 5, 0, 71);
}

// Tracks count from 1 here, and the four numbers are only the defaults of their knobs. All tracks
// share one layout of 44 entries.
void ParameterTable::defineEuclidTrack (int track, int steps, int pulse, int rotate, int pitch)
{
    // Track 2 begins at 1463 + 44 = 1507, and track 4 ends at 1638, just before modUnit1.
    const int e = euclidTrack1 + euclidTrackStride * (track - 1);
    const auto id = "euclid_trk" + juce::String (track);
    const auto name = "Euclid Trk" + juce::String (track);
    const bool firstTrack = track == 1;

    setEntry (e, id + "_onoff", name + " OnOff", toggle, 1);
    setEntry (e + 1, id + "_pmodrng", name + " Pitch ModRng", { 0, 4, 1 }, 0);
    // Track 1 differs in the shown name only; the entry and its ID stay, so the offsets after it
    // hold for each track.
    setEntry (e + 2, id + "_prelmode", firstTrack ? juce::String ("Dummy") : name + " Pitch RelMode", toggle, 0);
    setValueWithSlots (e + 3, id + "_steps", name + " Steps", sixteenSteps, (float) steps, 2);
    setValueWithSlots (e + 8, id + "_pulse", name + " Pulse", sixteenSteps, (float) pulse, 2);
    setValueWithSlots (e + 13, id + "_rot", name + " Rotate", sixteenSteps, (float) rotate, 2);
    setValueWithSlots (e + 18, id + "_pitch", name + " Pitch", { 0, 127, 1 }, (float) pitch, 2);
    setValueWithSlots (e + 23, id + "_velo", name + " Velo", unit, 0.63f, 2);
    setValueWithSlots (e + 28, id + "_gate", name + " Gate", unit, 0.5f, 2);

    // The accent is shown as "Dummy" on every track, but its slots keep real names.
    setEntry (e + 33, id + "_acc", "Dummy", sixteenSteps, 0);
    setSlots (e + 34, id + "_acc", name + " Acc", 2);

    // Track 1's pitch shift and all four of its slots are shown as plain "Dummy".
    const juce::String shiftName = firstTrack ? juce::String ("Dummy") : name + " P-Shift";
    setEntry (e + 38, id + "_pshift", shiftName, { -60, 60, 1 }, 0);
    if (firstTrack)
        setDummySlots (e + 39, id + "_pshift", 2);
    else
        setSlots (e + 39, id + "_pshift", shiftName, 2);

    // No slots follow the probability, so offset 43 is the track's last and must stay one below
    // euclidTrackStride.
    setEntry (e + 43, id + "_prob", name + " Prob", unit, 1);
}
