#pragma once

#include <atomic>

class ModUnitData;
class ModLfoData;
class ModProbLfoData;
class ModStepLfoData;
class ModMpeData;
class ModSahData;
class ModMacroData;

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
    std::atomic<float>* unitLevels = nullptr; // four levels the editor reads
};
