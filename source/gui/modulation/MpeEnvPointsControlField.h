#pragma once

#include "gui/modulation/MpeEnvelopePoints.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

class ModMpeData;

// A point of the MPE envelope: a break point (a corner of the curve) or a
// curve point (the curve bends towards it). A left drag moves it; right
// clicks, releases and double clicks go to the editor.
class EnvControlPoint : public juce::Component
{
public:
    EnvControlPoint() = default;

    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Point<int> centre() const noexcept { return { getX() + getWidth() / 2, getY() + getHeight() / 2 }; }
    MpeEnvelopePoints::Point asPoint() const noexcept { return { x, y, breakFlag }; }

    juce::SharedResourcePointer<ColourTheme> theme;
    bool breakFlag = true;
    juce::ComponentBoundsConstrainer constrainer;
    juce::ComponentDragger dragger;
    float x = 0.0f, y = 1.0f;
    juce::Rectangle<float> drawArea;
    juce::Path cross;
    juce::Colour colour { 0xffb3e7ff };

private:
    // The event passed on to the editor, in its coordinates.
    void forwardToEditor (const juce::MouseEvent&, void (juce::Component::*handler) (const juce::MouseEvent&));
};

// The MPE envelope's point editor. Right clicks add break points, turn break
// points into curve points and delete curve points; a left drag moves a
// point. 100 ms after the curve was last drawn it samples it into 1,024
// values and hands them to the unit's ModMpeData, from which the audio thread
// takes them; 200 ms later the MPE panel writes the points tree.
class ZelMPE_EnvPointsControlField : public ZelQuintara2_GuiBase,
                                     public juce::ComponentListener
{
public:
    static constexpr int tableTimer = 0, treeTimer = 1;

    ZelMPE_EnvPointsControlField (ModMpeData& data, int unitIndex);
    ~ZelMPE_EnvPointsControlField() override;

    // Rewrites the unit's points tree from the points in list order, unless
    // the tree was replaced (by a state load) since the editor last saw it.
    void writePointsTree();
    // Replaces the points with the element's children (null: nothing changes).
    void readPointsTree (const juce::XmlElement* element);
    // One break point at the bottom-left corner; the preset name "init*".
    void initPoints();
    // 2 to 11 break points and 1 to 11 curve points, never more curve points.
    void randomizePoints();
    // Every point one step left or right (see MpeEnvelopePoints::shifted).
    void shiftPoints (bool right);

    MpeEnvelopePoints::PointList getPointList() const;
    // The geometry of the points as they are placed now, in list order.
    std::vector<MpeEnvelopePoints::PlacedPoint> placedPoints() const;
    const CurveText::Curve& getTable() const noexcept { return table; }
    const juce::Image& getGridImage() const noexcept { return gridImage; }
    int getPointSide() const noexcept { return pointSide; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override { layoutChildren(); }
    void layoutChildren() override;
    void updateColours() override;
    void timerCallback (int timerId) override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    juce::OwnedArray<EnvControlPoint> points;
    juce::Value presetNameValue;
    juce::CriticalSection pointLock;

private:
    EnvControlPoint* addPoint (MpeEnvelopePoints::Point p);
    void setPoints (const MpeEnvelopePoints::PointList& list);
    void placePoint (EnvControlPoint& p) const;
    void setFromPosition (EnvControlPoint& p, juce::Point<float> position) const;
    void sortPoints();
    // The grid into a new image at gridScale (device pixels per unit).
    void rebuildGridImage();
    void sampleAndHandOver();

    int pointSide = 0;
    juce::Path gridPath, fineGridPath;
    float curveThickness = 1.0f;
    const int unit;
    juce::Random random;
    juce::ValueTree pointsTree;
    CurveText::Curve table {};
    juce::Path closedCurve;
    ModMpeData* mpeData;
    juce::Image gridImage;
    float gridScale = 1.0f;
    // The tree's points as this editor last read or wrote them.
    juce::String lastTreePoints;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMPE_EnvPointsControlField)
};
