#pragma once

#include "gui/midifx/MidiFxPanelBase.h"

#include <memory>

struct MidiFxModels;

// What the rack's units are built from: the processor's parameters, undo
// history, effect models and the state trees some units edit.
struct RackUnitSources
{
    juce::AudioProcessorValueTreeState& state;
    juce::UndoManager& undoManager;
    MidiFxModels& models;
    juce::ValueTree scaleTree, veloCurveTree, scale2Tree, midiMapTree;
};

// The unit panel of a type 0 ... 9 (null otherwise), not yet bound.
std::unique_ptr<ZelMidiFxPanelBase> createRackUnit (int unitType, const RackUnitSources& sources);

// Binds a unit made by createRackUnit to the parameters and shows its Power state.
void attachRackUnit (ZelMidiFxPanelBase& unit, const RackUnitSources& sources);
