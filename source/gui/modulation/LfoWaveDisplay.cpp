/*
 * Turns an LFO's settings into a 128-point curve and draws it with a vertical phase line on top.
 * The display copies the settings from its owner's controls, builds the path in a task, waits for
 * it and then repaints; the overlay rebuilds its line in the same way when the phase changes. Both
 * paths are stored in pixels, so a new layout has to rebuild them. A lock in each component keeps
 * painting and path replacement apart.
 */
#include "gui/modulation/LfoWaveDisplay.h"

#include "gui/controls/ColourChannels.h"
#include "gui/modulation/LfoUnitPanel.h"

#include <future>

LfoShapeTables::LfoShapeTables()
{
    waveforms->buildTables (tables, ModWaveformSet::lfoShapes);
}

float LfoShapeTables::lookUp (int waveIndex, float phase) const
{
    // An index outside 0 to 7 picks the first or last table; the phase is not wrapped here, so the
    // caller has to do it.
    return tables[(size_t) juce::jlimit (0, 7, waveIndex)]->processSample (phase);
}

juce::Path buildLfoShapePath (const LfoShapeTables& tables, const LfoShapeSettings& s, juce::Rectangle<float> area)
{
    juce::Path path;
    // Written as a negated test so that a NaN width is turned away along with zero and negative
    // ones.
    if (! (area.getWidth() > 0.0f))
        return path;

    for (int i = 0; i < 128; ++i)
    {
        // The step is just under 1/127, so point 127 lands at 0.999998, practically the right
        // edge, without wrapping to the start of the wave when the phase is 0.
        const float x = juce::jmin (1.0f, (float) i * 0.007874f);
        const float p = std::fmod (s.phase + x, 1.0f);
        float v = tables.lookUp (s.wave, p);

        // The order of the three shapers matters: 0.25 inverted and then squared gives 0.5625,
        // while squaring first would give 0.9375.
        if (s.invert)
            v = 1.0f - v;
        if (s.square)
            v = v * v;
        if (s.saturate)
            v = juce::dsp::FastMathApproximations::tanh (v) * 1.28f;

        // Width scales around the middle and offset shifts by twice its distance from 0.5. With
        // width 0.5 and offset 0.5 the wave spans 0.25 to 0.75; offset 0.75 lifts that to 0.75 to
        // 1.25, and the clamp flattens the part above 1.
        const float m = juce::jlimit (0.0f, 1.0f, s.width * v + (s.offset - 0.5f) * 2.0f + (1.0f - s.width) * 0.5f);
        const juce::Point<float> point (area.getX() + area.getWidth() * x, area.getY() + (1.0f - m) * area.getHeight());

        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    return path;
}

//==============================================================================
LfoWavePhasePosOverlay::LfoWavePhasePosOverlay()
{
    setInterceptsMouseClicks (false, false);
}

bool LfoWavePhasePosOverlay::setPhase (float newPhase)
{
    if (newPhase == phase)
        return false;

    phase = newPhase;
    // The wait keeps the captured pointer valid and has the line ready before the repaint. Don't
    // hold the lock when calling this: the task takes it on another thread, and the wait would
    // never end.
    std::async (std::launch::async, [this] { rebuildLine(); }).wait();
    repaint();
    return true;
}

void LfoWavePhasePosOverlay::rebuildLine()
{
    const juce::ScopedLock sl (lock);
    const auto a = layoutAreaDouble.toFloat();
    const float x = a.getX() + a.getWidth() * phase;
    juce::Path segment;
    segment.startNewSubPath (x, a.getY());
    segment.lineTo (x, a.getBottom());
    line.clear();
    juce::PathStrokeType (1.0f).createStrokedPath (line, segment);
}

void LfoWavePhasePosOverlay::layoutChildren()
{
    setLayoutAreaFromBounds();
    rebuildLine();
}

void LfoWavePhasePosOverlay::paint (juce::Graphics& g)
{
    const juce::ScopedLock sl (lock);
    g.setColour (lineColour);
    g.fillPath (line);
}

//==============================================================================
LfoWaveDispPanel::LfoWaveDispPanel (LfoUnitPanel& o, juce::Colour unitColour) : owner (o)
{
    mainColour = unitColour;
    overlay.lineColour = ColourChannels::towardWhite (unitColour, 0.58823526f);
    addAndMakeVisible (overlay);
    setInterceptsMouseClicks (false, false);
}

void LfoWaveDispPanel::renderPath()
{
    const auto settings = owner.shapeSettings();
    const auto drawingArea = area;
    const auto& shapeTables = *tables;

    // Settings and area go in as copies, so the task never touches the controls. The path is built
    // before the lock is taken, which leaves only the swap to hold up painting.
    std::async (std::launch::async, [this, settings, drawingArea, &shapeTables]
                {
                    auto built = buildLfoShapePath (shapeTables, settings, drawingArea);
                    const juce::ScopedLock sl (lock);
                    shape.swapWithPath (built);
                })
        .wait();
    repaint();
}

juce::Path LfoWaveDispPanel::getShapePath() const
{
    const juce::ScopedLock sl (lock);
    return shape;
}

void LfoWaveDispPanel::layoutChildren()
{
    setLayoutAreaFromBounds();
    const float w = (float) getWidth(), h = (float) getHeight();
    const float dx = juce::jmax (0.02f * w, 1.0f), dy = juce::jmax (0.08f * h, 1.0f);
    area = getLocalBounds().toFloat().reduced (dx, dy);
    // The overlay shares the shape's side inset but keeps the full height, so phases 0 and 1 meet
    // the ends of the curve to within a pixel's rounding.
    overlay.setBounds (getLocalBounds().toFloat().reduced (dx, 0.0f).toNearestInt());
    renderPath();
}

void LfoWaveDispPanel::paint (juce::Graphics& g)
{
    const juce::ScopedLock sl (lock);
    g.fillAll (mainColour);

    if (! shape.isEmpty())
    {
        g.setColour (owner.backgroundColour);
        g.strokePath (shape, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    g.setColour (ColourChannels::scaled (mainColour, 0.7692308f));
    g.drawRect (layoutAreaDouble.toFloat(), 1.0f);
}
