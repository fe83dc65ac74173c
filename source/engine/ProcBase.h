#pragma once

#include "engine/CurveTables.h"

#include <juce_dsp/juce_dsp.h>

// Base of every audio-side processor that the main engine owns (sequencer
// engines, the modulation handler and its units): keeps the last spec and one
// hold on the shared curve tables.
class ZelProcBase : public juce::dsp::ProcessorBase
{
public:
    ZelProcBase() = default;
    ~ZelProcBase() override = default;

    void prepare (const juce::dsp::ProcessSpec&) override {}
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override {}

    juce::dsp::ProcessSpec processSpec { 1000.0, 0, 2 };

protected:
    juce::SharedResourcePointer<EngineCurveTables> curveTables;
};
