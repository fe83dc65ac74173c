#pragma once

#include "modulation/ParameterIdList.h"

#include <array>
#include <atomic>

// The eight macro values: 0 to 3 the knobs, 4 to 7 the buttons.
class ModMacroData : public ParameterReceiver
{
public:
    static constexpr int numMacros = 8;

    ModMacroData() = default;

    // "mod_macro1" to "mod_macro8".
    void initParameterIds();

    std::array<std::atomic<float>, numMacros> values {};

protected:
    void setParameterAt (int index, float value) override;
};
