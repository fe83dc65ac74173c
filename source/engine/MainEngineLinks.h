/*
 * Declares the pointer table the engine reads, the grouped form the same data arrives in, and the
 * functions that fill the table from the groups. Both structs hold plain pointers and free
 * nothing.
 */
#pragma once

#include "midifx/MidiFxRackEngine.h"
#include "modulation/ModHandler.h"

#include <juce_data_structures/juce_data_structures.h>

// Pointers and references need only these declarations; code that reaches into a group must
// include its full definition.
class SeqCtrlSnapshotData;
class SnapshotChainerData;
class MidiTrigData;
class AcidSeqData;
class DarkSeqData;
class M5816SeqData;
class Step16SeqData;
class HexaSeqData;
class EuclidSeqData;
class MidiRecData;
struct SequencerBlocks;
struct ModulationSettings;
struct MidiFxModels;
struct ModUnitLevels;

// Everything the processor owns that the main engine reads, named.
struct MainEngineLinks
{
    SeqCtrlSnapshotData* seqCtrl = nullptr;
    SnapshotChainerData* chainer = nullptr;
    AcidSeqData* acid = nullptr;
    DarkSeqData* dark = nullptr;
    M5816SeqData* m5816 = nullptr;
    Step16SeqData* step16 = nullptr;
    HexaSeqData* hexa = nullptr;
    EuclidSeqData* euclid = nullptr;
    ModHandlerSettings modulation;
    // Neither link function sets these two or chainer and midiTrig, so they stay null until other
    // code assigns them.
    juce::Value* stepPositionValue = nullptr;
    juce::Value* chainerPositionValue = nullptr;
    MidiTrigData* midiTrig = nullptr;
    MidiFxRackModels midiFx;
    MidiRecData* recorder = nullptr;
};

// The processor's groups of the same data.
struct MainEngineData
{
    // linkSequencerBlocks takes a reference, so this needs a null check before it is dereferenced
    // for that call.
    SequencerBlocks* sequencers = nullptr;
    SnapshotChainerData* chainer = nullptr;
    MidiTrigData* midiTrig = nullptr;
    ModulationSettings* modulation = nullptr;
    ModUnitLevels* unitLevels = nullptr;
    MidiFxModels* midiFx = nullptr;
};

// Fills the links from the processor's groups.
void linkSequencerBlocks (MainEngineLinks& links, SequencerBlocks& blocks);
void linkModels (MainEngineLinks& links, ModulationSettings* modulation, ModUnitLevels* levels,
                 MidiFxModels* midiFx);
