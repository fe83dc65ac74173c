/*
 * Edits an envelope whose points are child components and hands the resulting curve to the data
 * object as a table. A point's x and y are fractions of the field and its bounds are derived from
 * them; during a drag the bounds lead, and mouseUp writes x and y back. Each paint sorts the
 * points, builds the curve and restarts a timer that first delivers the table and then has the
 * panel store its state. The points tree is shared with the data object, so it is touched under
 * that object's lock.
 */
#include "gui/modulation/MpeEnvPointsControlField.h"

#include "gui/controls/ColourChannels.h"
#include "gui/modulation/MpePanel.h"
#include "gui/theme/ScaledPicture.h"
#include "modulation/ModMpeData.h"

namespace
{
// The points a tree holds, as text, for telling whether someone else replaced them.
juce::String pointsText (const juce::ValueTree& tree)
{
    // Only the children are written out, so a change to the tree's own properties does not count
    // as a replacement. Callers hold the data lock while this reads the shared tree.
    juce::String text;
    for (const auto& child : tree)
        text << child.toXmlString();
    return text;
}
} // namespace

//==============================================================================
void EnvControlPoint::forwardToEditor (const juce::MouseEvent& e,
                                       void (juce::Component::*handler) (const juce::MouseEvent&))
{
    // The position is converted to the editor's coordinates, so its handlers work alike for clicks
    // on a point and on the bare field.
    if (auto* editor = getParentComponent())
        (editor->*handler) (e.getEventRelativeTo (editor));
}

void EnvControlPoint::mouseExit (const juce::MouseEvent&)
{
    // With a button held the point still counts as dragged and keeps its highlight, so there is
    // nothing to redraw yet.
    if (! isMouseButtonDown())
        repaint();
}

void EnvControlPoint::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        // The editor may delete this point: nothing of it is touched afterwards.
        forwardToEditor (e, &juce::Component::mouseDown);
        return;
    }

    if (e.mods.isLeftButtonDown())
        dragger.startDraggingComponent (this, e);
}

void EnvControlPoint::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isLeftButtonDown())
        dragger.dragComponent (this, e, &constrainer);
}

void EnvControlPoint::mouseUp (const juce::MouseEvent& e)
{
    // A drag moves only the bounds; the editor turns the final place into x and y here.
    forwardToEditor (e, &juce::Component::mouseUp);
}

void EnvControlPoint::mouseDoubleClick (const juce::MouseEvent& e)
{
    forwardToEditor (e, &juce::Component::mouseDoubleClick);
}

void EnvControlPoint::resized()
{
    drawArea = getLocalBounds().toFloat().reduced (1.0f);
    const auto c = drawArea.getCentre();
    cross.clear();
    cross.startNewSubPath (1.0f, c.y);
    cross.lineTo (drawArea.getRight(), c.y);
    cross.startNewSubPath (c.x, drawArea.getY());
    cross.lineTo (c.x, drawArea.getBottom());

    // At most 40 % of a point may leave the editor.
    const int v = juce::roundToInt (0.6 * getHeight()), h = juce::roundToInt (0.6 * getWidth());
    // The 60 % that must stay inside is more than half, so the centre, from which the value is
    // taken, cannot leave the editor: a side of 20 keeps 12 pixels.
    constrainer.setMinimumOnscreenAmounts (v, h, v, h);
}

void EnvControlPoint::paint (juce::Graphics& g)
{
    const float w = drawArea.getWidth();
    const float thickness = juce::jmax (0.12f * w, 1.0f);

    if (isMouseOverOrDragging())
    {
        // Break points are drawn as filled squares and curve points as crosses. Under the mouse
        // both get an outline, and the square shrinks to half its width to leave room for it.
        if (breakFlag)
        {
            g.setColour (colour);
            g.fillRect (drawArea.reduced (0.25f * w));
            g.setColour (ColourChannels::towardWhite (colour, 0.58823526f).withAlpha ((juce::uint8) 0xcc));
        }
        else
        {
            g.setColour (colour);
            g.strokePath (cross, juce::PathStrokeType (thickness));
            g.setColour (ColourChannels::towardWhite (colour, 0.7692308f).withAlpha ((juce::uint8) 0xcc));
        }

        g.drawRect (drawArea, thickness);
        return;
    }

    g.setColour (colour);

    if (breakFlag)
    {
        g.fillRect (drawArea);
        g.setColour ((*theme)[13]);
        g.drawRect (drawArea, juce::jmax (0.15f * w, 1.0f));
    }
    else
    {
        g.strokePath (cross, juce::PathStrokeType (thickness));
    }
}

//==============================================================================
ZelMPE_EnvPointsControlField::ZelMPE_EnvPointsControlField (ModMpeData& data, int unitIndex)
    : unit (unitIndex), mpeData (&data)
{
    this->unitIndex = unitIndex;
    backgroundColour = (*theme)[457];

    {
        const juce::ScopedLock dataLock (mpeData->lock);
        // Assigning a ValueTree shares its contents, so what is written to pointsTree later also
        // changes the data object's tree.
        pointsTree = mpeData->mpePointsTree;
    }

    std::unique_ptr<juce::XmlElement> saved;
    {
        // The XML is copied under the data lock but read after its release, because readPointsTree
        // takes pointLock first and the data lock second.
        const juce::ScopedLock dataLock (mpeData->lock);
        if (pointsTree.getNumChildren() > 0)
            saved = pointsTree.createXml();
    }

    if (saved != nullptr)
        readPointsTree (saved.get());
    else
    {
        setPoints ({ MpeEnvelopePoints::defaultPoint() });
        const juce::ScopedLock dataLock (mpeData->lock);
        // writePointsTree refuses to write unless this text matches the tree, so it has to be
        // recorded first. The lock can be taken again inside that call because a CriticalSection
        // is re-entrant.
        lastTreePoints = pointsText (pointsTree);
        writePointsTree();
    }
}

ZelMPE_EnvPointsControlField::~ZelMPE_EnvPointsControlField()
{
    // The timers stop before the points go, so no callback can meet a half-dismantled editor. The
    // points are deleted here because each of them has this editor as its listener.
    stopTimer (tableTimer);
    stopTimer (treeTimer);
    gridImage = {};
    points.clear();
}

MpeEnvelopePoints::PointList ZelMPE_EnvPointsControlField::getPointList() const
{
    MpeEnvelopePoints::PointList list;
    for (auto* p : points)
        list.push_back (p->asPoint());
    return list;
}

std::vector<MpeEnvelopePoints::PlacedPoint> ZelMPE_EnvPointsControlField::placedPoints() const
{
    std::vector<MpeEnvelopePoints::PlacedPoint> placed;
    // The places come from the bounds, not from x and y, so the curve follows a point while it is
    // still being dragged.
    for (auto* p : points)
        placed.push_back ({ p->centre().toFloat(), (float) p->getX(), p->breakFlag });
    return placed;
}

void ZelMPE_EnvPointsControlField::writePointsTree()
{
    // The new tree is built before the lock is taken, which keeps the data object locked only for
    // the comparison and the copy.
    const auto fresh = MpeEnvelopePoints::writeTree (getPointList(), unit);
    const juce::ScopedLock dataLock (mpeData->lock);

    // A state loaded since this editor last read or wrote the tree wins: the
    // window's refresh is about to show it, and a late write (or closing the
    // editor) must not put the old points back.
    if (pointsText (pointsTree) != lastTreePoints)
        return;

    pointsTree.copyPropertiesAndChildrenFrom (fresh, nullptr);
    lastTreePoints = pointsText (pointsTree);
}

void ZelMPE_EnvPointsControlField::readPointsTree (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    const juce::ScopedLock lock (pointLock);
    {
        const juce::ScopedLock dataLock (mpeData->lock);
        pointsTree.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*element), nullptr);
        // The text is read back from the tree, not from the element, so that a later comparison
        // sees exactly what was stored.
        lastTreePoints = pointsText (pointsTree);
    }

    setPoints (MpeEnvelopePoints::readPoints (*element));
}

void ZelMPE_EnvPointsControlField::initPoints()
{
    {
        const juce::ScopedLock lock (pointLock);
        setPoints ({ MpeEnvelopePoints::defaultPoint() });
    }

    presetNameValue = "init*";
}

void ZelMPE_EnvPointsControlField::randomizePoints()
{
    const juce::ScopedLock lock (pointLock);
    random.setSeedRandomly();
    const int a = random.nextInt (12);
    const int b = random.nextInt (12);
    // There are 2 to 11 break points and at least one curve point, but never more curve points
    // than break points. Draws of 7 and 9 give 7 of each; two zeros give 2 and 1.
    const int breaks = juce::jmax (a, 2);
    const int curves = b == 0 ? 1 : juce::jmin (breaks, b);

    MpeEnvelopePoints::PointList list;
    for (int i = 0; i < breaks + curves; ++i)
    {
        const float x = random.nextFloat();
        const float y = random.nextFloat();
        // The break points come first in the list, but their x values are random; paint sorts them
        // by place later.
        list.push_back ({ x, y, i < breaks });
    }

    setPoints (list);
}

void ZelMPE_EnvPointsControlField::shiftPoints (bool right)
{
    {
        const juce::ScopedLock lock (pointLock);
        for (auto* p : points)
        {
            const auto moved = MpeEnvelopePoints::shifted (p->asPoint(), right);
            p->x = moved.x;
            p->y = moved.y;
        }
    }

    // The curve is drawn from the points' bounds, so the new x and y show only once the points
    // have been placed again.
    resized();
}

EnvControlPoint* ZelMPE_EnvPointsControlField::addPoint (MpeEnvelopePoints::Point p)
{
    // The array owns the point, so the returned pointer is good only until the point is removed or
    // the list is cleared. The point has no bounds yet: the caller has to see to its placing.
    auto* point = points.add (new EnvControlPoint());
    point->x = p.x;
    point->y = p.y;
    point->breakFlag = p.isBreak;
    point->colour = mainColour;
    point->setMouseCursor (juce::MouseCursor::NoCursor);
    point->addComponentListener (this);
    addAndMakeVisible (point);
    return point;
}

void ZelMPE_EnvPointsControlField::setPoints (const MpeEnvelopePoints::PointList& list)
{
    // This deletes the old points, so pointers to them must not be kept across a call.
    points.clear();

    for (const auto& p : list)
        addPoint (p);

    // Every path that fills the list gives it a point; this keeps it so.
    if (points.isEmpty())
        addPoint (MpeEnvelopePoints::defaultPoint());

    resized();
}

void ZelMPE_EnvPointsControlField::placePoint (EnvControlPoint& p) const
{
    // The centre goes to the fraction of the field given by x and y. In a 400 by 200 field with a
    // side of 20, x = 0.25 and y = 0.5 give a top left corner at (90, 90).
    const int half = pointSide / 2;
    p.setBounds ((int) ((float) getWidth() * p.x) - half, (int) ((float) getHeight() * p.y) - half, pointSide,
                 pointSide);
}

void ZelMPE_EnvPointsControlField::setFromPosition (EnvControlPoint& p, juce::Point<float> position) const
{
    // The reverse of placePoint. Sizes count as at least 1, so an empty field causes no division
    // by zero.
    const float w = (float) juce::jmax (1, getWidth()), h = (float) juce::jmax (1, getHeight());
    // Only a break point may sit at the very left. A curve point stops at 0.005, which is 2 pixels
    // in a field 400 wide, so breakFlag has to be set before this call.
    p.x = juce::jlimit (p.breakFlag ? 0.0f : 0.005f, 1.0f, position.x / w);
    p.y = juce::jlimit (0.0f, 1.0f, position.y / h);
}

void ZelMPE_EnvPointsControlField::layoutChildren()
{
    setLayoutAreaFromBounds();
    const float w = (float) getWidth(), h = (float) getHeight();
    curveThickness = juce::jlimit (1.0f, 2.0f, 0.012f * h);
    // The point size is needed by placePoint further down. A height of 180 gives a side of 20 and
    // the full curve thickness of 2; a height of 120 gives 13 and 1.44.
    pointSide = (int) (0.115f * h);

    gridPath.clear();
    gridPath.addRectangle (1.1f, 1.1f, juce::jmax (0.0f, w - 2.2f), juce::jmax (0.0f, h - 2.2f));
    fineGridPath.clear();

    // Every fourth of the 15 lines each way (4, 8 and 12) joins the stronger grid and the other 12
    // the fine one. In a field 400 wide the lines are 25 apart.
    for (int k = 1; k < 16; ++k)
    {
        auto& path = k % 4 == 0 ? gridPath : fineGridPath;
        const float fx = w * (float) k / 16.0f, fy = h * (float) k / 16.0f;
        path.addLineSegment ({ fx, 0.0f, fx, h }, 0.5f);
        path.addLineSegment ({ 0.0f, fy, w, fy }, 0.5f);
    }

    // Placing from x and y keeps each point at the same fraction of the field when the size
    // changes.
    for (auto* p : points)
        placePoint (*p);

    gridScale = ScaledPicture::scaleFor (*this);
    // Drawn at the next paint: most fields sit on pages nobody has opened.
    gridImage = {};
}

void ZelMPE_EnvPointsControlField::rebuildGridImage()
{
    gridImage = juce::Image (juce::Image::RGB, juce::jmax (1, juce::roundToInt ((float) getWidth() * gridScale)),
                             juce::jmax (1, juce::roundToInt ((float) getHeight() * gridScale)), true);
    juce::Graphics g (gridImage);
    g.fillAll (backgroundColour);
    // The paths are in component units and the transform turns them into image pixels: 400 by 200
    // at scale 1.5 fills an image of 600 by 300.
    g.addTransform (juce::AffineTransform::scale (gridScale));
    const juce::PathStrokeType stroke (0.5f, juce::PathStrokeType::beveled);
    g.setColour (mainColour.withAlpha ((juce::uint8) 26));
    g.strokePath (fineGridPath, stroke);
    g.setColour (mainColour.withAlpha ((juce::uint8) 76));
    g.strokePath (gridPath, stroke);
}

void ZelMPE_EnvPointsControlField::updateColours()
{
    for (auto* p : points)
    {
        p->colour = mainColour;
        p->repaint();
    }

    backgroundColour = (*theme)[457];
    // The grid image holds the old colours, so it is dropped and drawn again at the next paint.
    gridImage = {};
    repaint();
}

void ZelMPE_EnvPointsControlField::sortPoints()
{
    struct ByCentre
    {
        static int compareElements (const EnvControlPoint* a, const EnvControlPoint* b)
        {
            return a->centre().x < b->centre().x ? -1 : (b->centre().x < a->centre().x ? 1 : 0);
        }
    } comparator;

    // The true keeps points with equal centres in their present order, so they do not swap from
    // one paint to the next.
    points.sort (comparator, true);
}

void ZelMPE_EnvPointsControlField::paint (juce::Graphics& g)
{
    // Shown at another density than drawn for: the grid follows.
    if (ScaledPicture::differs (gridScale, ScaledPicture::scaleOf (g)))
    {
        gridScale = ScaledPicture::scaleOf (g);
        gridImage = {};
    }

    g.fillAll ((*theme)[457]);
    g.fillAll (backgroundColour);

    if (gridImage.isNull())
        rebuildGridImage();

    g.drawImage (gridImage, getLocalBounds().toFloat());

    // The curve is built from left to right, and a dragged point may have passed a neighbour since
    // the last paint.
    sortPoints();
    const float w = (float) getWidth(), h = (float) getHeight();
    const auto curve = MpeEnvelopePoints::buildCurve (placedPoints(), w, h);
    const auto colour = ColourChannels::towardWhite (mainColour, 0.9090909f);

    g.setColour (colour.withAlpha ((juce::uint8) 0x33));
    g.fillPath (curve);
    g.setColour (colour.withAlpha ((juce::uint8) 0xf2));
    g.strokePath (curve, juce::PathStrokeType (curveThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // The outline above is stroked on the open curve, so no closing line is drawn; the table is
    // sampled from this closed copy.
    closedCurve = curve;
    closedCurve.closeSubPath();
    // Each paint starts the 100 ms again, so during a steady drag the table waits until the
    // painting pauses.
    startTimer (tableTimer, 100);
}

void ZelMPE_EnvPointsControlField::sampleAndHandOver()
{
    table = MpeEnvelopePoints::sampleTable (closedCurve, (float) getWidth(), (float) getHeight());
    // The data object swaps it in under its busy flag; the audio thread never
    // reads a table while it is written.
    mpeData->writeCurve (table);
}

void ZelMPE_EnvPointsControlField::timerCallback (int timerId)
{
    // Stopping it first makes each timer fire once. The table goes out first and the state is
    // written 200 ms later, so about 300 ms after the last paint.
    stopTimer (timerId);

    if (timerId == tableTimer)
    {
        sampleAndHandOver();
        startTimer (treeTimer, 200);
    }
    else if (timerId == treeTimer)
    {
        // The panel is looked up when the timer fires; without one no state is written.
        if (auto* panel = findParentComponentOfClass<ZelMod2_MpePanel>())
            panel->writePanelState();
    }
}

void ZelMPE_EnvPointsControlField::componentMovedOrResized (juce::Component&, bool wasMoved, bool)
{
    // A moved point changes the curve, and the repaint also sets off the hand-over of the new
    // table.
    if (wasMoved)
        repaint();
}

void ZelMPE_EnvPointsControlField::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;

    const auto at = e.getPosition();
    EnvControlPoint* hit = nullptr;

    // Where points overlap, the first one in the list is taken.
    for (auto* p : points)
        if (p->getBounds().contains (at))
        {
            hit = p;
            break;
        }

    // A right click on bare ground adds a point. On a point it turns a break point into a curve
    // point and removes a curve point, so two clicks delete a break point.
    if (hit == nullptr)
    {
        auto* p = addPoint ({});
        setFromPosition (*p, e.position);
        const int half = pointSide / 2;
        p->setBounds (juce::roundToInt ((float) getWidth() * p->x) - half,
                      juce::roundToInt ((float) getHeight() * p->y) - half, pointSide, pointSide);
    }
    else if (points.size() >= 2)
    {
        // The last point can be neither changed nor deleted.
        if (hit->breakFlag)
            hit->breakFlag = false;
        else
            points.removeObject (hit);
    }
    else
    {
        return;
    }

    // Changing breakFlag moves nothing, so no listener would ask for the new curve.
    repaint();
}

void ZelMPE_EnvPointsControlField::mouseUp (const juce::MouseEvent& e)
{
    // The mouse may be released outside the field, so its position is pulled back to the edge,
    // where the dragged point has stopped.
    const auto at = getLocalBounds().getConstrainedPoint (e.getPosition());

    for (auto* p : points)
        if (p->getBounds().contains (at))
        {
            // The point's centre is used, not the mouse position, so a point gripped near its edge
            // does not jump.
            setFromPosition (*p, p->centre().toFloat());
            return;
        }
}
