/*
 * Edits a map from twelve columns to thirteen rows by mouse and draws it as three stacked layers:
 * grid, key shade and marks. Text from the tree is parsed into map; rebuildLayers turns map, root
 * and cells into paths, and refreshLayers hands the paths to the drawables, so it has to run after
 * the rebuild. A click changes one entry of map and passes through the same two steps.
 * publishScaleMap reports the map to the main panel, or withdraws it when the Scaler is not in
 * force.
 */
#include "gui/midifx/MapEditor.h"

#include "gui/controls/ColourChannels.h"
#include "gui/editor/MainPanel.h"
#include "gui/midifx/MidiFxUnitRack.h"
#include "gui/midifx/ScalerUnitPanel.h"
#include "midifx/MidiFxScaleData.h"

#include <future>

namespace
{
// Twelve columns of thirteen rows. The cell of a column and row is at column * 13 + row, and row 0
// is the bottom one.
constexpr int numCells = 156;
// Semitones counted from C, true for the black keys.
constexpr bool blackKey[12] = { false, true, false, true, false, false, true, false, true, false, true, false };
const juce::Identifier scaleMapId ("scale_map");
} // namespace

MapEditor::MapEditor (juce::ValueTree tree, MidiFxScaleData* dataModel) : scaleTree (std::move (tree)), model (dataModel)
{
    setName ("MapEditor");
    layers.setInterceptsMouseClicks (false, false);
    for (auto* d : { &gridDrawable, &shadeDrawable, &marksDrawable })
        d->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (layers);

    // The editor has no size and no parent yet, so this fills the map, but the paths stay empty
    // and publishing finds no main panel. The delayed call below publishes again once the editor
    // can be in place; the SafePointer covers an editor deleted within that second.
    parseScaleMap (scaleTree.getProperty (scaleMapId, MidiFxScaleData::identityMapText).toString());
    setMouseCursor (juce::MouseCursor::PointingHandCursor);

    juce::Component::SafePointer<MapEditor> safe (this);
    juce::Timer::callAfterDelay (1000, [safe]
    {
        if (auto* editor = safe.getComponent())
            editor->publishScaleMap();
    });
}

MapEditor::~MapEditor()
{
    // The text only: the Scaler and the rack around are already going, so
    // nobody is told about the map any more.
    storeMapText();
}

//==============================================================================
juce::Path MapEditor::buildGridLines (const Cells& c, juce::Rectangle<int> bounds)
{
    // Reads only its arguments, so it can run on another thread. Inner lines are thin rectangles
    // centred on the cell borders: the tops of rows 0 to 11 and the right edges of columns 0 to
    // 10. An incomplete cell list gives an empty path.
    juce::Path p;
    if (c.size() != numCells)
        return p;

    p.addRectangle (bounds.toFloat().reduced (1.0f));
    const auto left = (float) c[0].getX(), right = (float) c[11 * 13].getRight();
    const auto bottom = (float) c[0].getBottom(), top = (float) c[12].getY();

    for (int r = 0; r < 12; ++r)
    {
        const auto y = (float) c[(size_t) r].getY();
        p.addRectangle (left, y - 0.25f, right - left, 0.5f);
    }
    for (int col = 0; col < 11; ++col)
    {
        const auto x = (float) c[(size_t) (col * 13)].getRight();
        p.addRectangle (x - 0.25f, top, 0.5f, bottom - top);
    }
    return p;
}

juce::Path MapEditor::buildKeyShade (const Cells& c, int rootKey)
{
    // Shades a cell when its column and its row both fall on black keys, counted from the root.
    // With root 0, column 1 and row 3 are both black, so that cell is shaded; row 12 wraps round
    // to the root. rootKey must not be negative.
    juce::Path p;
    if (c.size() != numCells)
        return p;

    for (int col = 0; col < 12; ++col)
        for (int r = 0; r < 13; ++r)
            if (blackKey[(rootKey + col) % 12] && blackKey[(rootKey + r) % 12])
                p.addRectangle (c[(size_t) (col * 13 + r)].toFloat());
    return p;
}

juce::Path MapEditor::buildMapMarks (const Cells& c, const Map& m)
{
    // A negative entry leaves its column unmarked, and one above 12 is drawn in the top row. Entry
    // 7 in column 2 marks cell 2 * 13 + 7 = 33.
    juce::Path p;
    if (c.size() != numCells)
        return p;

    for (int col = 0; col < 12; ++col)
        if (m[(size_t) col] >= 0)
            p.addRectangle (c[(size_t) (col * 13 + juce::jmin (m[(size_t) col], 12))].toFloat().reduced (1.0f));
    return p;
}

void MapEditor::rebuildLayers (int which)
{
    // Each task reads its own copies and writes only its own path.
    std::vector<std::future<void>> tasks;
    const auto bounds = getLocalBounds();

    // The bits choose which paths are rebuilt, so callers name only the layers whose input has
    // changed.
    if (which & gridLayer)
        tasks.push_back (std::async (std::launch::async, [this, c = cells, bounds] { gridLines = buildGridLines (c, bounds); }));
    if (which & shadeLayer)
        tasks.push_back (std::async (std::launch::async, [this, c = cells, r = root] { keyShade = buildKeyShade (c, r); }));
    if (which & marksLayer)
        tasks.push_back (std::async (std::launch::async, [this, c = cells, m = map] { mapMarks = buildMapMarks (c, m); }));

    // The paths are complete only after this wait; callers go on to read them on their own thread.
    for (auto& t : tasks)
        t.wait();
}

//==============================================================================
void MapEditor::buildGridGeometry()
{
    const int W = getWidth(), H = getHeight();
    const double cw = juce::jmax (W - 2, 0) / 12.0, ch = juce::jmax (H - 2, 0) / 13.0;
    cells.clear();

    // Below 3 pixels either way cells stays empty, which makes the builders return empty paths and
    // mouseDown ignore clicks. At 158 by 132 a cell is 13 by 10; row 0 of column 0 starts at (1,
    // 121) and row 12 at (1, 1).
    if (cw > 0.0 && ch > 0.0)
    {
        cells.reserve (numCells);
        for (int c = 0; c < 12; ++c)
            for (int r = 0; r < 13; ++r)
                cells.emplace_back (1.0 + c * cw, 1.0 + (12 - r) * ch, cw, ch);

        for (int c = 0; c < 12; ++c)
            columnRight[(size_t) c] = cells[(size_t) (c * 13)].getRight();
    }

    if (W > 0 && H > 0)
        rebuildLayers (gridLayer | shadeLayer | marksLayer);
}

juce::Colour MapEditor::marksColour() const
{
    const auto base = themeColour (530);
    auto colour = ColourChannels::towardWhite (base, colourMode == 0 ? 0.22222222f : 0.2857143f);
    return isEnabled() ? colour : ColourChannels::scaled (colour, 1.0f / 1.43f);
}

void MapEditor::refreshLayers()
{
    // Removed and added again in a fixed order, so the marks lie over the shade and the shade over
    // the grid. Drawables with an empty path stay hidden.
    layers.removeAllChildren();
    const auto base = themeColour (530);

    juce::Path stroked;
    juce::PathStrokeType (0.7f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (stroked, gridLines);
    gridDrawable.setPath (stroked);
    gridDrawable.setFill (colourMode == 0 ? ColourChannels::scaled (base, 0.7692308f) : ColourChannels::towardWhite (base, 0.7692308f));
    shadeDrawable.setPath (keyShade);
    shadeDrawable.setFill (ColourChannels::scaled (base, 0.5555556f));
    marksDrawable.setPath (mapMarks);
    marksDrawable.setFill (marksColour());

    for (auto* d : { &gridDrawable, &shadeDrawable, &marksDrawable })
        layers.addChildComponent (d);
    for (auto* d : { &gridDrawable, &shadeDrawable, &marksDrawable })
        d->setVisible (! d->getPath().isEmpty());
    layers.repaint();
}

//==============================================================================
void MapEditor::parseScaleMap (const juce::String& text)
{
    // Empty text keeps the present map. Otherwise the editor and the model read the same text, so
    // both hold the same map. The grid is left out of the rebuild since it depends on the bounds
    // alone.
    if (text.isNotEmpty())
    {
        ScaleMapText::read (text, map);
        if (model != nullptr)
            model->parseScaleMap (text);
        rebuildLayers (shadeLayer | marksLayer);
        scaleTree.setProperty (scaleMapId, text, nullptr);
    }

    refreshLayers();
    publishScaleMap();
}

void MapEditor::storeMapText()
{
    // Writes the property without an undo step and tells neither the model nor the main panel.
    if (scaleTree.isValid())
        scaleTree.setProperty (scaleMapId, ScaleMapText::write (map), nullptr);
}

void MapEditor::setRoot (int newRoot)
{
    // Keeps the index into blackKey valid. Only the shade is rebuilt, because marks are drawn by
    // column and row whatever the root.
    root = juce::jlimit (0, 11, newRoot);
    rebuildLayers (shadeLayer);
    refreshLayers();
}

void MapEditor::resetMap()
{
    map = ScaleMapText::identity();
    rebuildLayers (marksLayer);
    writeScaleMap();
    refreshLayers();
}

void MapEditor::publishScaleMap()
{
    ZelQuintara2_MainPanel* mainPanel = findParentComponentOfClass<ZelQuintara2_MainPanel>();
    if (mainPanel == nullptr)
        return;

    auto* scaler = findParentComponentOfClass<ZelMidiFX_Scaler>();
    const auto* rack = findParentComponentOfClass<MidiFxUnitRack>();
    // Both parents must be found before the Scaler is asked for its state. If any condition fails,
    // the scale is withdrawn rather than left standing from an earlier call.
    const bool inForce = rack != nullptr && scaler != nullptr && rack->isUnitActive (*scaler) && scaler->isPowerOn();

    if (inForce)
        mainPanel->scaleChanged (ZelQuintara2_MainPanel::ScaleUnit::scaler, map, scaler->rootKey(),
                                 scaler->shiftButton.getToggleState());
    else
        mainPanel->scaleWithdrawn (ZelQuintara2_MainPanel::ScaleUnit::scaler);
}

//==============================================================================
void MapEditor::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (530));
}

void MapEditor::resized()
{
    // The order matters: the geometry gives the cells and paths for the new size, and the refresh
    // then shows them.
    layers.setBounds (getLocalBounds());
    buildGridGeometry();
    refreshLayers();
}

void MapEditor::mouseDown (const juce::MouseEvent& e)
{
    if (cells.size() != (size_t) numCells)
        return;

    const auto pos = e.getPosition();
    const auto x = (double) pos.x, y = (double) pos.y;

    for (int c = 0; c < 12; ++c)
    {
        if (columnRight[(size_t) c] < x)
            continue;

        for (int r = 12; r >= 0; --r)
        {
            const auto& cell = cells[(size_t) (c * 13 + r)];
            if (x >= cell.getX() && x < cell.getRight() && y >= cell.getY() && y < cell.getBottom())
            {
                auto& entry = map[(size_t) c];
                // Clicking the marked cell clears the column to -1, and any other row replaces the
                // entry: with 7 set, row 7 gives -1 and row 5 gives 5.
                entry = entry == r ? -1 : r;
                rebuildLayers (marksLayer);
                refreshLayers();
                break;
            }
        }
        break;
    }

    writeScaleMap();
}
