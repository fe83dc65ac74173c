/*
 * Groups the data models by value into two plain aggregates, so whoever owns an aggregate owns
 * every model in it, and neither struct adds locking or logic of its own.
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
#include "modulation/ModLfoData.h"
#include "modulation/ModMacroData.h"
#include "modulation/ModMpeData.h"
#include "modulation/ModProbLfoData.h"
#include "modulation/ModSahData.h"
#include "modulation/ModStepLfoData.h"
#include "modulation/ModUnitData.h"

#include <array>

// The modulator settings of the four units, the unit switches and the macros.
struct ModulationSettings
{
    // Sizes the five arrays below together. ModRouting numbers the units as sources 1 to 4 and the
    // macros from 5, so a fifth unit would collide with the first macro.
    static constexpr int numUnits = 4;

    // Valid indices are 0 to 3, and operator[] need not check them.
    std::array<ModLfoData, numUnits> lfo;
    std::array<ModProbLfoData, numUnits> probLfo;
    std::array<ModStepLfoData, numUnits> stepLfo;
    std::array<ModMpeData, numUnits> mpe;
    std::array<ModSahData, numUnits> sah;
    ModUnitData unit;
    ModMacroData macro;
};

// The MIDI effects' data models and the recorder's settings.
struct MidiFxModels
{
    // Members are constructed in declaration order and destroyed in reverse.
    MidiFxOctData oct;
    MidiFxHarmonizerData harmonizer;
    MidiFxCcData cc;
    MidiFxMidiCtrlData midiCtrl;
    MidiFxNoteChanceData noteChance;
    MidiFxNoteEchoData noteEcho;
    MidiFxScaleData scale;
    MidiFxTranspData transp;
    MidiFxVeloData velo;
    MidiFxScale2Data scale2;
    MidiRecData rec;
};
