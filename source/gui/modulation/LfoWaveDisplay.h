#pragma once

#include "gui/theme/ZelQuintara2_GuiBase.h"
#include "modulation/ModWaveforms.h"

#include <array>

// The eight LFO waves: the engines' own 128-point tables.
struct LfoShapeTables
{
    LfoShapeTables();

    float lookUp (int waveIndex, float phase) const;

    juce::SharedResourcePointer<ModWaveformSet> waveforms;
    std::array<const ModWaveformSet::Table*, 8> tables {};
};

// What the shape of an LFO depends on.
struct LfoShapeSettings
{
    int wave = 0;
    float phase = 0.0f, offset = 0.5f, width = 1.0f;
    bool invert = false, square = false, saturate = false;
};

// The 128-point path of the LFO's shape inside `area`; empty when the area
// has no width.
juce::Path buildLfoShapePath (const LfoShapeTables& tables, const LfoShapeSettings& settings,
                              juce::Rectangle<float> area);

// The line that shows the LFO's present phase over the shape.
class LfoWavePhasePosOverlay : public ZelQuintara2_GuiBase
{
public:
    LfoWavePhasePosOverlay();

    // Rebuilds the line; false when the phase is the one already shown.
    bool setPhase (float newPhase);
    float getPhase() const noexcept { return phase; }

    void paint (juce::Graphics&) override;
    void resized() override { layoutChildren(); }
    void layoutChildren() override;

    juce::Colour lineColour;

private:
    void rebuildLine();

    float phase = 0.0f;
    juce::Path line;
    juce::CriticalSection lock;
};

class LfoUnitPanel;

// The drawing of the LFO's shape, from the owning panel's controls.
class LfoWaveDispPanel : public ZelQuintara2_GuiBase
{
public:
    LfoWaveDispPanel (LfoUnitPanel& owner, juce::Colour unitColour);

    // Rebuilds the shape from the owner's controls.
    void renderPath();
    juce::Path getShapePath() const;
    juce::Rectangle<float> getDrawingArea() const noexcept { return area; }

    void paint (juce::Graphics&) override;
    void resized() override { layoutChildren(); }
    void layoutChildren() override;

    LfoWavePhasePosOverlay overlay;

private:
    juce::SharedResourcePointer<LfoShapeTables> tables;
    LfoUnitPanel& owner;
    juce::Rectangle<float> area;
    juce::Path shape;
    juce::CriticalSection lock;
};
