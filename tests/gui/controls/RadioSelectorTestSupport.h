#pragma once

#include "gui/controls/RadioSelector.h"

namespace zqtest
{
// The one button of a selector that is on, or -1 (none, or more than one).
inline int litButton (const ZelRadioSelector& s)
{
    int on = -1, count = 0;
    for (int i = 0; i < s.getNumButtons(); ++i)
        if (s.getButton (i).getToggleState())
            on = i, ++count;
    return count == 1 ? on : -1;
}
} // namespace zqtest
