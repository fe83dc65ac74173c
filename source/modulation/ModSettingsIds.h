#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>

// IDs of a modulation unit's settings: "mod", the unit number 1 to 4, a suffix.
namespace ModSettingsIds
{
    inline juce::String unitPrefix (int unitIndex) { return "mod" + juce::String (unitIndex + 1); }

    inline juce::StringArray forUnit (int unitIndex, std::initializer_list<const char*> suffixes)
    {
        juce::StringArray ids;
        for (auto* s : suffixes)
            ids.add (unitPrefix (unitIndex) + s);
        return ids;
    }
}
