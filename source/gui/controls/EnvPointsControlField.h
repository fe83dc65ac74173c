#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include "gui/theme/ZelQuintara2_GuiBase.h"
#include "midifx/CurveText.h"

class MidiFxVeloData;

// A draggable point of the curve editor: a break point (the curve has a
// corner there) or a curve point (the curve bends towards it). It passes its
// mouse events to the editor.
class ControlPoint : public juce::Component,
                     public juce::SettableTooltipClient
{
public:
    enum Kind
    {
        startPoint = 0,
        endPoint = 1,
        ordinaryPoint = 2
    };

    ControlPoint (int kind, bool isBreak, float x, float y, juce::Colour colour);

    void setBreakFlag (bool isBreak);
    bool isBreak() const noexcept { return breakFlag; }
    juce::Point<int> centre() const { return { getX() + getWidth() / 2, getY() + getHeight() / 2 }; }

    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    int kind = ordinaryPoint;
    float xFactor = 0.0f, yFactor = 1.0f;
    juce::Colour colour { 0xffbcbdbe };

private:
    bool breakFlag = true;
    juce::Rectangle<float> ellipseArea;
    juce::Path cross;
};

// A parent that takes the editor's sampled curve and hands it on itself (the
// Velocity unit). The editor looks for it among its parents first.
class CurveTableReceiver
{
public:
    virtual ~CurveTableReceiver() = default;
    virtual void setCurveTable (const juce::Array<float>& table) = 0;
};

// The break-point curve editor of the Velocity effect. Its points are the
// children of the owner's tree ("xfactor", "yfactor", "breakflag", in
// on-screen order, the first the start point at the left edge, the last the
// end point at the right edge), changed through the owner's undo manager.
// 300 ms after the curve was last drawn, it samples the curve into 1,024
// values and hands them to the effect's model, from which the audio thread
// takes them.
class ZelEnvPointsControlField : public ZelQuintara2_GuiBase,
                                 public juce::ComponentListener,
                                 public juce::SettableTooltipClient
{
public:
    static constexpr int tableSize = CurveText::numPoints;
    static constexpr int sampleTimer = 0;

    ZelEnvPointsControlField (juce::ValueTree pointsTree, juce::UndoManager* undoManager);
    ~ZelEnvPointsControlField() override;

    // The model the sampled curve goes to when no parent receives it; none
    // keeps the table here.
    void setCurveModel (MidiFxVeloData* model) noexcept { curveModel = model; }

    void rebuildPointsFromTree();
    void resetPoints();

    // Samples the curve as last drawn into the table now and hands it on.
    void sampleCurve();
    // Samples the points as they stand, drawn or not (a curve restored while
    // the editor is hidden or switched off still reaches the model); nothing
    // before the editor has a size.
    void sampleCurveNow();

    const juce::Array<float>& getTable() const noexcept { return table; }
    // The tree the points live in (shared with the owner).
    juce::ValueTree getTree() const { return tree; }
    const juce::OwnedArray<ControlPoint>& getPoints() const noexcept { return points; }
    const juce::Path& getDrawnPath() const noexcept { return drawnPath; }

    // The points in drawing order: by centre x, the start point first and the end point last.
    void orderPoints();
    // The curve through the points' centres as drawn, before its corners are rounded.
    juce::Path buildCurve() const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override { layoutChildren(); }
    void updateColourMode() override { repaint(); }
    void updateColours() override;
    void layoutChildren() override;
    void timerCallback (int timerId) override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    int getPointSize() const noexcept { return pointSize; }

private:
    struct MyConstrainer : juce::ComponentBoundsConstrainer
    {
        void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                          const juce::Rectangle<int>& limits, bool, bool, bool, bool) override;
        int dragKind = ControlPoint::ordinaryPoint;
    };

    ControlPoint* addPointObject (int index, int kind, bool isBreak, float x, float y);
    void createDefaultPoints();
    void placePoint (ControlPoint&) const;
    int pointIndexAt (juce::Point<int> position) const;
    void addPointAt (juce::Point<float> position);
    void rightClickPoint (int index);
    void commitDrag();
    void writeChildrenInScreenOrder();
    void updateCurvePath();

    juce::OwnedArray<ControlPoint> points;
    ControlPoint* draggedPoint = nullptr;
    int dragIndex = -1;
    MyConstrainer constrainer;
    juce::ComponentDragger dragger;
    juce::Rectangle<double> area;
    int pointSize = 0;
    float lineThickness = 1.0f;
    juce::Path curvePath, drawnPath;
    juce::Array<float> table;
    juce::ValueTree tree;
    juce::UndoManager* undo;
    juce::CriticalSection lock;
    MidiFxVeloData* curveModel = nullptr;
};
