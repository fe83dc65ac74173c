/*
 * Holds one instance of each MIDI FX model for the tests, initialises them all on construction and
 * passes parameter changes to them. Everything goes through all(), whose order also serves as the
 * model index in the test tables.
 */
#pragma once

#include "midifx/MidiFxCcData.h"
#include "midifx/MidiFxHarmonizerData.h"
#include "midifx/MidiFxMidiCtrlData.h"
#include "midifx/MidiFxNoteChanceData.h"
#include "midifx/MidiFxNoteEchoData.h"
#include "midifx/MidiFxOctData.h"
#include "midifx/MidiFxScale2Data.h"
#include "midifx/MidiFxScaleData.h"
#include "midifx/MidiFxTranspData.h"
#include "midifx/MidiFxVeloData.h"
#include "midifx/MidiRecData.h"

#include <vector>

// Every MIDI FX model, initialised as the processor initialises them.
struct MidiFxModelSet
{
    MidiFxOctData oct;
    MidiFxTranspData transp;
    MidiFxHarmonizerData harm;
    MidiFxScaleData scale;
    MidiFxVeloData velo;
    MidiFxNoteChanceData chance;
    MidiFxNoteEchoData echo;
    MidiFxMidiCtrlData midiCtrl;
    MidiFxCcData cc;
    MidiFxScale2Data scale2;
    MidiRecData rec;

    MidiFxModelSet()
    {
        for (auto* m : all())
            m->initialise();
    }

    // Tests rely on these positions, for example 3 for scale and 10 for the recorder, so a new
    // model must not shift them unnoticed. The pointers are valid as long as the set lives.
    std::vector<MidiFxDataModelBase*> all()
    {
        return { &oct, &transp, &harm, &scale, &velo, &chance, &echo, &midiCtrl, &cc, &scale2, &rec };
    }

    // Offers the change to each model in turn, as the processor does.
    bool deliver (const juce::String& id, float value)
    {
        for (auto* m : all())
            if (m->handleParameterChange (id, value))
                return true;
        return false;
    }
};

// Keeps the tree's own property order, which the tree tests compare.
inline juce::StringArray propertyNames (const juce::ValueTree& tree)
{
    juce::StringArray names;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        names.add (tree.getPropertyName (i).toString());
    return names;
}
