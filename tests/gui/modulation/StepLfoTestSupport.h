#pragma once

// A unit's step-LFO page bound to a processor's parameters, with the on/off
// generator seeded the same way on every randomise.

#include "../controls/ControlsTestSupport.h"

#include "core/EffectAndModulationModels.h"
#include "core/PluginProcessor.h"
#include "gui/modulation/StepLfoPanel.h"

namespace zqtest
{
struct SeededStepLfoPanel : ZelMod_StepLfoPanel
{
    using ZelMod_StepLfoPanel::ZelMod_StepLfoPanel;
    void seedOnOffGenerator() override { onOffRandom.setSeed (onOffSeed); }

    juce::int64 onOffSeed = 7;
};

struct BoundStepLfoPage
{
    explicit BoundStepLfoPage (int unit = 0, int width = 1000, int height = 400)
        : unitNumber (unit + 1), panel (processor.getModulation().stepLfo[(size_t) unit], unit)
    {
        panel.attachParameters (processor.getValueTreeState(), unit);
        panel.setBounds (0, 0, width, height);
        panel.valueRandom.setSeed (11);
    }

    // "mod" N followed by the suffix, with the step number when given.
    juce::String id (const juce::String& suffix, int step = 0) const
    {
        return "mod" + juce::String (unitNumber) + suffix + (step > 0 ? juce::String (step) : juce::String());
    }

    float param (const juce::String& suffix, int step = 0)
    {
        return processor.getValueTreeState().getRawParameterValue (id (suffix, step))->load();
    }

    void set (const juce::String& suffix, int step, float plain)
    {
        auto* p = processor.getValueTreeState().getParameter (id (suffix, step));
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    void setWindow (int start, int size)
    {
        set ("_slfo_start", 0, (float) start);
        set ("_slfo_size", 0, (float) size);
    }

    // Every per-step parameter of step k (1 to 16), in one row.
    std::vector<float> stepValues (int k)
    {
        return { param ("_slfo_vl", k), param ("_slfo_w", k), param ("_slfo_on", k), param ("_slfo_m1_r", k),
                 param ("_slfo_m2_r", k), param ("_slfo_lk", k) };
    }

    // Gives every step its own values in every row.
    void fillDistinctSteps()
    {
        for (int k = 1; k <= 16; ++k)
        {
            set ("_slfo_vl", k, (float) k / 20.0f);
            set ("_slfo_w", k, (float) (k % 13));
            set ("_slfo_on", k, (float) (k % 2));
            set ("_slfo_m1_r", k, (float) (k + 3));
            set ("_slfo_m2_r", k, (float) k / 17.0f);
            set ("_slfo_lk", k, k % 3 == 0 ? 1.0f : 0.0f);
        }
    }

    juce::ScopedJuceInitialiser_GUI gui;
    ZelQuintara2AudioProcessor processor;
    const int unitNumber;
    SeededStepLfoPanel panel;
};
} // namespace zqtest
