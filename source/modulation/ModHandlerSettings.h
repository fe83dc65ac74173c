#pragma once

#include <atomic>

class ModUnitData;
class ModLfoData;
class ModProbLfoData;
class ModStepLfoData;
class ModMpeData;
class ModSahData;
class ModMacroData;
struct ModUnitLevels;

// The modulator settings objects the handler is built with, each kind in unit order.
struct ModHandlerSettings
{
    ModUnitData* units = nullptr;
    ModLfoData* lfo[4] {};
    ModProbLfoData* probLfo[4] {};
    ModStepLfoData* stepLfo[4] {};
    ModMpeData* mpe[4] {};
    ModSahData* sah[4] {};
    ModMacroData* macros = nullptr;
    ModUnitLevels* unitLevels = nullptr; // the four levels the editor reads, and how many read them
};
