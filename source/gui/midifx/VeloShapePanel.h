#pragma once

#include "gui/controls/EnvPointsControlField.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>

// The Velocity unit's curve box: a quarter grid, drawn once per layout or
// colour change into an image at the display's resolution, with the curve
// editor on top. With the box disabled only the grid shows.
class VeloShapePanel : public ZelQuintara2_GuiBase
{
public:
    VeloShapePanel (juce::ValueTree curveTree, juce::UndoManager* undoManager);
    ~VeloShapePanel() override;

    void resized() override;
    void paint (juce::Graphics&) override;
    void enablementChanged() override;
    void layoutChildren() override;
    void updateColourMode() override;

    void renderGridImage();

    ZelEnvPointsControlField pointField;
    juce::Path coarseGrid, fineGrid;
    float gridThickness = 1.0f;
    float displayScale = 1.0f;
    juce::Rectangle<int> fieldBounds;
    std::array<float, 5> gridX {}, gridY {};
    juce::Image gridImage;

private:
    // The layout of the grid picture at a density (device pixels per unit).
    void layoutGrid (float scale);

    juce::Rectangle<float> plotArea;
    juce::CriticalSection imageLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeloShapePanel)
};
