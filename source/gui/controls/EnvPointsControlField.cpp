/*
 * Edits a curve through draggable points and mirrors them in the children of a value tree, where a
 * point and its child share one index. Mouse edits change the points and the tree and ask for a
 * repaint; paint rebuilds the path and arms a timer, whose callback samples the path into a table
 * for a parent receiver or, without one, the curve model. Positions are stored as fractions of the
 * editor's size with y running downwards, so 0 is the top edge.
 */
#include "gui/controls/EnvPointsControlField.h"
#include "core/NumberText.h"
#include "gui/controls/CurveSampling.h"

#include "gui/controls/ColourChannels.h"
#include "midifx/MidiFxVeloData.h"

namespace
{
const juce::Identifier xKey ("xfactor"), yKey ("yfactor"), breakKey ("breakflag");

// A stored factor as the editor uses it: finite and inside 0..1.
float sanitisedFactor (const juce::var& v, float fallback)
{
    // Text that is no number reads as 0.
    return (float) NumberText::withinRange (NumberText::leadingDouble (v.toString()), 0.0, 1.0).value_or (fallback);
}

juce::ValueTree makeChild (const char* type, double x, double y, bool isBreak)
{
    juce::ValueTree child (type);
    // No undo manager here: the node is still outside the tree, and its insertion is the step that
    // can be undone.
    child.setProperty (xKey, x, nullptr);
    child.setProperty (yKey, y, nullptr);
    child.setProperty (breakKey, isBreak, nullptr);
    return child;
}
} // namespace

//==============================================================================
ControlPoint::ControlPoint (int pointKind, bool isBreak, float x, float y, juce::Colour c)
    : kind (pointKind), xFactor (x), yFactor (y), colour (c), breakFlag (isBreak)
{
}

// Changes only the point and its tooltip; writing the flag to the tree and repainting are left to
// the caller.
void ControlPoint::setBreakFlag (bool isBreak)
{
    breakFlag = isBreak;
    setTooltip (isBreak ? "Break point, right-click > becomes a curve point" : "Curve point, right-click > delete");
}

void ControlPoint::mouseExit (const juce::MouseEvent&)
{
    // A point being dragged keeps its hover look when the pointer leaves it, so there is nothing
    // to redraw yet.
    if (! isMouseOverOrDragging())
        repaint();
}

// A press on a point is a press on the editor at that spot.
template <typename Handler>
static void forwardToParent (juce::Component& c, const juce::MouseEvent& e, Handler handler)
{
    // The event is converted because the editor tests positions in its own coordinates. The
    // handler may delete c, as a right-click on a curve point does, so c must not be touched after
    // this call.
    if (auto* p = c.getParentComponent())
        (p->*handler) (e.getEventRelativeTo (p));
}

void ControlPoint::mouseDown (const juce::MouseEvent& e) { forwardToParent (*this, e, &juce::Component::mouseDown); }
void ControlPoint::mouseDrag (const juce::MouseEvent& e) { forwardToParent (*this, e, &juce::Component::mouseDrag); }
void ControlPoint::mouseUp (const juce::MouseEvent& e) { forwardToParent (*this, e, &juce::Component::mouseUp); }
void ControlPoint::mouseDoubleClick (const juce::MouseEvent& e)
{
    forwardToParent (*this, e, &juce::Component::mouseDoubleClick);
}

void ControlPoint::resized()
{
    // One pixel stays free on each side, so a point 12 wide gets an ellipse 10 wide; the lower
    // limit of 0 covers points smaller than that margin.
    ellipseArea = { 1.0f, 1.0f, (float) juce::jmax (getWidth() - 2, 0), (float) juce::jmax (getHeight() - 2, 0) };
    const auto c = ellipseArea.getCentre();
    cross.clear();
    cross.startNewSubPath (ellipseArea.getX(), c.y);
    cross.lineTo (ellipseArea.getRight(), c.y);
    cross.startNewSubPath (c.x, ellipseArea.getY());
    cross.lineTo (c.x, ellipseArea.getBottom());
}

void ControlPoint::paint (juce::Graphics& g)
{
    const float w = ellipseArea.getWidth();
    const bool hovering = isMouseOverOrDragging();
    const auto lighter = colour.brighter (0.7f).withAlpha ((juce::uint8) 0xcc);
    const auto cross4 = colour.brighter (4.0f).withAlpha ((juce::uint8) 0xcc);
    // Stroke widths below follow the point's size but are held to at least 1, so that small points
    // stay visible.
    auto crossStroke = [] (float t) { return juce::PathStrokeType (t, juce::PathStrokeType::mitered, juce::PathStrokeType::butt); };

    if (breakFlag && ! hovering)
    {
        g.setColour (colour);
        g.fillEllipse (ellipseArea);
        g.setColour (ColourChannels::scaled (colour, 0.5f));
        g.drawEllipse (ellipseArea, juce::jmax (w * 0.11f, 1.0f));
    }
    else if (breakFlag)
    {
        // A quarter taken off each side leaves a centre half as wide: 10 becomes 5.
        const float inset = w * 0.25f;
        g.setColour (juce::Colours::white);
        g.fillEllipse (ellipseArea.getX() + inset, ellipseArea.getY() + inset, juce::jmax (w - 2.0f * inset, 0.0f),
                       juce::jmax (ellipseArea.getHeight() - 2.0f * inset, 0.0f));
        g.setColour (lighter);
        g.drawEllipse (ellipseArea, juce::jmax (w * 0.12f, 1.0f));
    }
    else
    {
        g.setColour (cross4);
        g.strokePath (cross, crossStroke (juce::jmax (w * (hovering ? 0.1f : 0.2f), 1.0f)));
        if (hovering)
        {
            g.setColour (lighter);
            g.drawEllipse (ellipseArea, juce::jmax (w * 0.1f, 1.0f));
        }
    }
}

//==============================================================================
ZelEnvPointsControlField::ZelEnvPointsControlField (juce::ValueTree pointsTree, juce::UndoManager* undoManager)
    : tree (pointsTree), undo (undoManager)
{
    curvePath.preallocateSpace (2000);
    // The table needs its full length from the start, because sampling writes through its raw
    // pointer and does not grow it.
    table.insertMultiple (0, 0.00001f, tableSize);

    // An empty but valid tree first receives the two default children, which are then read back
    // below. With an invalid tree the default points exist on screen only.
    if (! tree.isValid() || tree.getNumChildren() == 0)
        createDefaultPoints();
    if (tree.isValid())
        rebuildPointsFromTree();

    setTooltip ("Right-click a blank space, adding a control point.  Right-click a control point, break > curve > delete");
}

ZelEnvPointsControlField::~ZelEnvPointsControlField()
{
    // Timers stop first, so that no callback samples the curve while the points are being taken
    // apart.
    for (int id = 0; id < 3; ++id)
        stopTimer (id);
    for (auto* p : points)
        p->removeComponentListener (this);
    points.clear();
}

// Index -1 appends. The points array owns the new object; the tree is not touched, so the caller
// has to add or match the child at the same index.
ControlPoint* ZelEnvPointsControlField::addPointObject (int index, int kind, bool isBreak, float x, float y)
{
    auto* p = points.insert (index, new ControlPoint (kind, isBreak, x, y, mainColour));
    addAndMakeVisible (p);
    p->setMouseCursor (juce::MouseCursor::NoCursor);
    p->addComponentListener (this);
    return p;
}

void ZelEnvPointsControlField::createDefaultPoints()
{
    // Cleared first, since the points it may refer to are deleted on the next line.
    draggedPoint = nullptr;
    points.clear();
    addPointObject (-1, ControlPoint::startPoint, true, 0.0f, 1.0f);
    addPointObject (-1, ControlPoint::endPoint, true, 1.0f, 0.0f);

    if (! tree.isValid())
        return;

    // Only the children are the editor's; the tree's own properties stay the owner's.
    if (undo != nullptr)
        undo->beginNewTransaction();
    // The removal and both insertions fall into one transaction, so a single undo brings the
    // former children back.
    tree.removeAllChildren (undo);
    tree.appendChild (makeChild ("point1", 0.0, 1.0, true), undo);
    tree.appendChild (makeChild ("point2", 1.0, 0.0, true), undo);
}

void ZelEnvPointsControlField::resetPoints()
{
    // createDefaultPoints takes no lock of its own, so it is held here while the point objects are
    // replaced.
    const juce::ScopedLock sl (lock);
    createDefaultPoints();
    resized();
    repaint();
}

void ZelEnvPointsControlField::rebuildPointsFromTree()
{
    const juce::ScopedLock sl (lock);
    draggedPoint = nullptr;
    points.clear();

    // The deep copy fixes the count and the values for the whole read, whatever happens to the
    // tree meanwhile.
    const auto copy = tree.createCopy();
    const int n = copy.getNumChildren();

    // A curve needs its two ends: anything less falls back to the default line.
    if (! tree.isValid() || n < 2)
    {
        createDefaultPoints();
        resized();
        repaint();
        return;
    }

    for (int i = 0; i < n; ++i)
    {
        const auto child = copy.getChild (i);
        // The kind follows from the position in the tree, not from x: three children become start,
        // ordinary and end.
        const int kind = i == 0 ? ControlPoint::startPoint : i == n - 1 ? ControlPoint::endPoint : ControlPoint::ordinaryPoint;
        // The break flag passed here is provisional; setBreakFlag below settles it and sets the
        // tooltip that goes with it.
        auto* p = addPointObject (-1, kind, true, sanitisedFactor (child[xKey], 0.0f), sanitisedFactor (child[yKey], 1.0f));
        // The two ends are break points whatever the tree says.
        p->setBreakFlag (kind != ControlPoint::ordinaryPoint || NumberText::leadingInt (child[breakKey].toString()) != 0);
    }

    writeChildrenInScreenOrder();
    resized();
    repaint();
}

// Points and children must stay in one order, so that a point's index is its
// child's: a tree whose middle children are out of order is sorted as it is read.
void ZelEnvPointsControlField::writeChildrenInScreenOrder()
{
    // A stable selection: the leftmost remaining middle point moves into place.
    for (int target = 1; target < points.size() - 1; ++target)
    {
        int m = target;
        // The strict comparison leaves points with equal x in their stored order. The first and
        // last points stay out of both loops.
        for (int i = target + 1; i < points.size() - 1; ++i)
            if (points[i]->xFactor < points[m]->xFactor)
                m = i;
        if (m == target)
            continue;
        // Both lists make the same move, which keeps the indices paired: middle points at 0.6 and
        // 0.2 in slots 1 and 2 swap places. Without an undo manager, sorting on reading does not
        // become an undo step.
        tree.moveChild (m, target, nullptr);
        points.move (m, target);
    }
}

void ZelEnvPointsControlField::updateColours()
{
    // Points copy mainColour when they are created, so a later change has to be handed to each of
    // them.
    for (auto* p : points)
    {
        p->colour = mainColour;
        p->repaint();
    }
}

void ZelEnvPointsControlField::placePoint (ControlPoint& p) const
{
    const int W = getWidth(), H = getHeight();
    // The factor gives the centre, so half the point size is taken off: width 200, factor 0.25 and
    // size 10 give a left edge of 45. At factor 0 half of the point hangs over the edge.
    p.setBounds ((int) ((float) W * p.xFactor) - pointSize / 2, (int) ((float) H * p.yFactor) - pointSize / 2, pointSize,
                 pointSize);
}

void ZelEnvPointsControlField::layoutChildren()
{
    setLayoutAreaFromBounds();
    const int H = getHeight();
    area = { 0.0, 0.0, (double) getWidth(), (double) H };
    lineThickness = juce::jmax ((float) H * 0.017f, 1.0f);
    // A height of 100 gives points of 10 pixels, truncated from 10.5. This has to be set before
    // placePoint, which reads it.
    pointSize = (int) ((float) H * 0.105f);
    for (auto* p : points)
        placePoint (*p);
}

// Sorts by the centres on screen rather than by the factors, because a point being dragged keeps
// its old factors until commitDrag. The start and end points are then forced to the two ends,
// wherever they lie.
void ZelEnvPointsControlField::orderPoints()
{
    struct ByCentre
    {
        int compareElements (const ControlPoint* a, const ControlPoint* b) const
        {
            const int ax = a->centre().x, bx = b->centre().x;
            if (ax != bx)
                return ax < bx ? -1 : 1;
            // Centres are whole pixels, so points sharing a column are told apart by their exact
            // factors.
            return a->xFactor < b->xFactor ? -1 : (b->xFactor < a->xFactor ? 1 : 0);
        }
    } byCentre;
    points.sort (byCentre, true);

    for (int i = 0; i < points.size(); ++i)
    {
        // Moving the start to the front shifts only points already visited. Moving the end away
        // slides the next point into slot i, so i steps back to visit that slot again.
        if (points[i]->kind == ControlPoint::startPoint && i != 0)
            points.move (i, 0);
        else if (points[i]->kind == ControlPoint::endPoint && i != points.size() - 1)
            points.move (i--, points.size() - 1);
    }
}

// Break points are joined by straight lines, while a curve point only pulls the line towards
// itself as the control point of a quadratic. With a start at (0, 100), curve points at (50, 0)
// and (100, 100) and an end at (150, 0), the first quadratic stops at (75, 50) and the second runs
// from there to the end.
juce::Path ZelEnvPointsControlField::buildCurve() const
{
    juce::Path path;
    if (points.isEmpty())
        return path;

    auto centreOf = [] (const ControlPoint* p) { return p->centre().toFloat(); };
    path.startNewSubPath (centreOf (points[0]));
    for (int i = 1; i < points.size(); ++i)
    {
        const auto c = centreOf (points[i]);
        // The last point is always a line target, which also keeps the i + 1 below inside the
        // array.
        if (points[i]->isBreak() || i == points.size() - 1)
        {
            path.lineTo (c);
            continue;
        }
        const auto next = centreOf (points[i + 1]);
        // Between two curve points the pieces meet halfway. Both have the line through the two
        // points as their tangent there, so the join has no corner.
        path.quadraticTo (c, points[i + 1]->isBreak() ? next : (c + next) * 0.5f);
    }
    return path;
}

void ZelEnvPointsControlField::updateCurvePath()
{
    // buildCurve connects neighbours in array order, so the sort has to come first.
    orderPoints();
    curvePath = buildCurve().createPathWithRoundedCorners (4.0f);
}

void ZelEnvPointsControlField::sampleCurveNow()
{
    // Without an area there is nothing to sample, and its height is the divisor in sampleCurve.
    if (area.isEmpty() || points.isEmpty())
        return;

    // Cancels the delayed sampling that an earlier paint may have armed, since the same work is
    // done right here.
    stopTimer (sampleTimer);
    updateCurvePath();
    drawnPath = curvePath;
    sampleCurve();
}

void ZelEnvPointsControlField::paint (juce::Graphics& g)
{
    // Rebuilding on each paint lets the curve follow a point while it is dragged past its
    // neighbours, before anything is written to the tree.
    updateCurvePath();
    if (points.isEmpty())
        return;

    g.setColour (ColourChannels::towardWhite (themeColour (530), 0.5555556f));
    g.strokePath (curvePath, juce::PathStrokeType (lineThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    drawnPath = curvePath;
    // Each paint restarts the wait, so sampling runs once, 300 ms after the last repaint, and not
    // for each frame of a drag.
    startTimer (sampleTimer, 300);
}

void ZelEnvPointsControlField::timerCallback (int timerId)
{
    if (timerId != sampleTimer)
        return;
    // The timer would repeat by itself; one sampling per pause is enough.
    stopTimer (sampleTimer);
    sampleCurve();
}

void ZelEnvPointsControlField::sampleCurve()
{
    const float height = (float) area.getHeight();
    // The width is cut into tableSize + 5 parts and sampleColumns reads at parts 2 to tableSize +
    // 1, so the outermost columns keep clear of both edges. Passing the height as divisor makes
    // the top edge 1 and the bottom edge 0.
    const float d = (float) (area.getX() + area.getWidth()) / (float) (tableSize + 5);
    CurveSampling::sampleColumns (drawnPath, d, height, height, table.getRawDataPointer(), tableSize);

    // A receiver among the parents takes precedence; the model is only set when there is none.
    if (auto* receiver = findParentComponentOfClass<CurveTableReceiver>())
    {
        receiver->setCurveTable (table);
    }
    else if (curveModel != nullptr)
    {
        CurveText::Curve curve;
        // The copy checks no bounds, so CurveText::Curve must hold at least tableSize entries.
        std::copy (table.begin(), table.end(), curve.begin());
        curveModel->setCurve (curve);
    }
}

void ZelEnvPointsControlField::componentMovedOrResized (juce::Component&, bool wasMoved, bool)
{
    // This is what keeps the curve up to date during a drag: the dragger moves the point, the move
    // repaints the editor, and paint rebuilds the path and arms the sampling. A change of size
    // alone is ignored.
    if (wasMoved)
        repaint();
}

//==============================================================================
int ZelEnvPointsControlField::pointIndexAt (juce::Point<int> position) const
{
    // The test uses the point's whole rectangle, not its ellipse. Where points overlap, the one
    // with the lowest index wins.
    for (int i = 0; i < points.size(); ++i)
        if (points[i]->getBounds().contains (position))
            return i;
    return -1;
}

// Presses arrive here directly or forwarded from a point, in the editor's coordinates both ways.
// The right button adds or changes points and the other buttons start a drag.
void ZelEnvPointsControlField::mouseDown (const juce::MouseEvent& e)
{
    const auto at = e.getPosition();

    if (juce::ModifierKeys::currentModifiers.isRightButtonDown())
    {
        const int i = pointIndexAt (at);
        if (i < 0)
            addPointAt (e.position);
        else if (points.size() >= 2)
            rightClickPoint (i);
        return;
    }

    const int i = pointIndexAt (at);
    draggedPoint = i >= 0 ? points[i] : nullptr;
    if (draggedPoint == nullptr)
        return;

    // This index is kept for the child in the tree. Painting may reorder the points during the
    // drag, but the children stay where they are until commitDrag.
    dragIndex = i;
    constrainer.dragKind = draggedPoint->kind;
    // The dragger expects events relative to the component it moves, hence the conversion here and
    // in mouseDrag.
    dragger.startDraggingComponent (draggedPoint, e.getEventRelativeTo (draggedPoint));
}

void ZelEnvPointsControlField::mouseDrag (const juce::MouseEvent& e)
{
    if (draggedPoint != nullptr)
        dragger.dragComponent (draggedPoint, e.getEventRelativeTo (draggedPoint), &constrainer);
}

void ZelEnvPointsControlField::mouseUp (const juce::MouseEvent&)
{
    // Until now the drag has moved only the component; the factors and the tree are written once,
    // on release.
    if (draggedPoint != nullptr)
        commitDrag();
    draggedPoint = nullptr;
}

void ZelEnvPointsControlField::MyConstrainer::checkBounds (juce::Rectangle<int>& b, const juce::Rectangle<int>&,
                                                          const juce::Rectangle<int>& limits, bool, bool, bool, bool)
{
    if (b.getWidth() <= 0 || b.getHeight() <= 0)
        return;

    // Limits apply to the centre, so positions are shifted by half a point. In an area 200 wide a
    // point of size 10 gets x -5 as the start, 195 as the end, and -5 to 195 in between.
    const int half = (int) ((float) b.getHeight() * 0.5f);
    int x = b.getX();
    if (dragKind == ControlPoint::startPoint)
        x = limits.getX() - half;
    else if (dragKind == ControlPoint::endPoint)
        x = juce::jmax (limits.getRight() - half, limits.getX());
    else
        x = juce::jlimit (limits.getX() - half, limits.getX() - half + limits.getWidth(), x);

    // Vertically all kinds move freely over the full height, the start and end points included.
    const int y = juce::jlimit (limits.getY() - half, limits.getY() - half + limits.getHeight(), b.getY());
    b.setPosition (x, y);
}

void ZelEnvPointsControlField::commitDrag()
{
    auto& p = *draggedPoint;
    const auto c = p.centre();
    // A centre at 50 in a width of 200 gives 0.25. A curve point is held at 0.005 or more, off the
    // left edge, while break points may reach 0. The lower limit of 1 on the size avoids a
    // division by zero.
    p.xFactor = juce::jlimit (p.isBreak() ? 0.0f : 0.005f, 1.0f, (float) c.x / (float) juce::jmax (1, getWidth()));
    p.yFactor = juce::jlimit (0.0f, 1.0f, (float) c.y / (float) juce::jmax (1, getHeight()));

    // Without a matching child the drag still changes the point on screen but leaves the tree
    // alone.
    const bool hasChild = juce::isPositiveAndBelow (dragIndex, tree.getNumChildren());
    if (hasChild)
    {
        // The new values and the change of place below belong to one transaction, so one undo
        // takes back the whole drag.
        if (undo != nullptr)
            undo->beginNewTransaction();
        auto child = tree.getChild (dragIndex);
        child.setProperty (xKey, (double) p.xFactor, undo);
        child.setProperty (yKey, (double) p.yFactor, undo);
        child.setProperty (breakKey, p.isBreak(), undo);
    }

    // The point's place among the others now, which its child takes too.
    orderPoints();
    // A point dragged from slot 1 past its neighbour in slot 2 now has t = 2, and its child moves
    // from 1 to 2 to match.
    const int t = points.indexOf (&p);
    if (hasChild && t >= 0 && t != dragIndex)
        tree.moveChild (dragIndex, juce::jmin (t, tree.getNumChildren() - 1), undo);
    repaint();
}

void ZelEnvPointsControlField::addPointAt (juce::Point<float> position)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    const float x = juce::jlimit (0.0f, 1.0f, position.x / juce::jmax (1.0f, W));
    const float y = juce::jlimit (0.0f, 1.0f, position.y / juce::jmax (1.0f, H));

    // Before the first point to its right, never before the start point; right
    // of every point (an end point left of the edge), just before the end point.
    int u = points.size() - 1;
    // With points at 0, 0.3, 0.8 and 1, a click at 0.5 stops at 0.8 and gives u = 2.
    for (int i = 0; i < points.size(); ++i)
        if (points[i]->xFactor > x)
        {
            u = juce::jmax (1, i);
            break;
        }
    // With no points at all, u starts at -1 and becomes 0 here.
    u = juce::jlimit (0, juce::jmax (0, points.size() - 1), u);

    auto* p = addPointObject (u, ControlPoint::ordinaryPoint, true, x, y);
    // The point was created as a break point already; this call gives it the tooltip.
    p->setBreakFlag (true);

    // An index equal to the child count is allowed, since it appends. Using the same u for the
    // point and its child keeps their indices paired.
    if (juce::isPositiveAndNotGreaterThan (u, tree.getNumChildren()) && tree.isValid())
    {
        // Each right-click is one step to undo.
        if (undo != nullptr)
            undo->beginNewTransaction();
        tree.addChild (makeChild ("point1", x, y, true), u, undo);
    }

    // The new point has no bounds yet and gets them here, centred on the clicked spot, without a
    // layout of the other points.
    p->setBounds (juce::roundToInt (W * x) - pointSize / 2, juce::roundToInt (H * y) - pointSize / 2, pointSize, pointSize);
    repaint();
}

void ZelEnvPointsControlField::rightClickPoint (int i)
{
    auto* p = points[i];
    // The start and end points can be neither bent nor deleted, so a curve keeps both its ends.
    if (p->kind != ControlPoint::ordinaryPoint)
    {
        repaint();
        return;
    }

    // Worked out before the point is removed, while i still names both the point and its child.
    const bool hasChild = juce::isPositiveAndBelow (i, tree.getNumChildren());
    if (hasChild && undo != nullptr)
        undo->beginNewTransaction();

    // The first right-click turns a break point into a curve point; the next one removes it. Each
    // is an undo step of its own when the point has a child.
    if (p->isBreak())
    {
        p->setBreakFlag (false);
        if (hasChild)
            tree.getChild (i).setProperty (breakKey, false, undo);
    }
    else
    {
        p->removeComponentListener (this);
        // This deletes the object, so p is invalid from here on and only the index i may be used.
        points.remove (i);
        if (hasChild)
            tree.removeChild (i, undo);
    }
    repaint();
}
