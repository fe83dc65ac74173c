#pragma once

#include "gui/theme/ZelQuintara2_GuiBase.h"
#include "midifx/ScaleMapText.h"

#include <array>
#include <vector>

class MidiFxScaleData;

// The scale map as a grid of 12 columns (the entries) by 13 rows (the degree,
// row 0 at the bottom): a click marks the degree of its column, a click on
// the mark clears the column. The map lives in the state tree as "scale_map",
// from where the engine follows it; the editor's main panel is told which map
// is in force so the pages name their pitches in the scale.
class MapEditor : public ZelQuintara2_GuiBase
{
public:
    using Map = ScaleMapText::Map;
    using Cells = std::vector<juce::Rectangle<double>>;

    MapEditor (juce::ValueTree scaleTree, MidiFxScaleData* model);
    ~MapEditor() override;

    void parseScaleMap (const juce::String& text);
    void writeScaleMap() { storeMapText(); publishScaleMap(); }
    void setRoot (int root);
    void resetMap();
    void publishScaleMap();
    void refreshLayers();

    const Map& getMap() const noexcept { return map; }
    int getRoot() const noexcept { return root; }
    const Cells& getCells() const noexcept { return cells; }
    const juce::Path& gridLinesPath() const noexcept { return gridLines; }
    const juce::Path& keyShadePath() const noexcept { return keyShade; }
    const juce::Path& mapMarksPath() const noexcept { return mapMarks; }
    // The fill of the marks layer as it is drawn now.
    juce::Colour marksColour() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void enablementChanged() override { refreshLayers(); }

    // The three layers, from a copy of the 156 cells (nothing otherwise).
    static juce::Path buildGridLines (const Cells& cells, juce::Rectangle<int> bounds);
    static juce::Path buildKeyShade (const Cells& cells, int root);
    static juce::Path buildMapMarks (const Cells& cells, const Map& map);

private:
    enum Layer { gridLayer = 1, shadeLayer = 2, marksLayer = 4 };
    void buildGridGeometry();
    void rebuildLayers (int which);
    void storeMapText();

    Cells cells;
    std::array<double, 12> columnRight {};
    int root = 0;
    Map map = ScaleMapText::identity();
    juce::Path gridLines, keyShade, mapMarks;
    juce::Component layers;
    juce::DrawablePath gridDrawable, shadeDrawable, marksDrawable;
    juce::ValueTree scaleTree;
    MidiFxScaleData* model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MapEditor)
};
