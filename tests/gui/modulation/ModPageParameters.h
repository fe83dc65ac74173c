#pragma once

#include "core/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zqtest
{
// A processor, with JUCE's GUI up, whose one modulation page's parameters
// are set and read by the suffix after the page's prefix ("mod3_sah_" ...).
// A page fixture derives from it, so both exist before its page is built.
struct ModPageParameters
{
    explicit ModPageParameters (juce::String idPrefix) : prefix (std::move (idPrefix)) {}

    // As the host sets it, in the parameter's own units.
    void set (const juce::String& suffix, float plain)
    {
        auto* p = processor.getValueTreeState().getParameter (prefix + suffix);
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    float get (const juce::String& suffix)
    {
        return processor.getValueTreeState().getRawParameterValue (prefix + suffix)->load();
    }

    // What a host's automation lane shows for the current value.
    juce::String hostText (const juce::String& suffix)
    {
        return processor.getValueTreeState().getParameter (prefix + suffix)->getCurrentValueAsText();
    }

    juce::ScopedJuceInitialiser_GUI gui;
    ZelQuintara2AudioProcessor processor;
    const juce::String prefix;
};
} // namespace zqtest
