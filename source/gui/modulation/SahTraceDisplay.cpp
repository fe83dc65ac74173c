/*
 * Collects pairs of published samples on each tick of the trace timer and turns them into a path
 * that paint strokes directly. The queue is filled on the message thread and emptied by a worker,
 * which the tick waits for before it repaints.
 */
#include "gui/modulation/SahTraceDisplay.h"

#include "gui/controls/ShownInWindow.h"
#include "modulation/ModSahData.h"

#include <future>

ZelSah_WaveDispPanel::ZelSah_WaveDispPanel (ModSahData& d) : data (&d)
{
}

ZelSah_WaveDispPanel::~ZelSah_WaveDispPanel()
{
    stopTimer (traceTimer);
}

void ZelSah_WaveDispPanel::resized()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    plotArea = getLocalBounds().toFloat().reduced (0.03f * W, 0.041f * H);
    stroke.setStrokeThickness (juce::jmax (0.019f * H, 1.0f));
    // Points already in the path were placed for the old plot area, so the sweep begins again.
    sweep.restart();
    repaintArea = getLocalBounds().reduced (2);
}

void ZelSah_WaveDispPanel::timerCallback (int timerId)
{
    if (timerId == traceTimer && isShownInWindow (*this))
        sampleAndExtend();
}

void ZelSah_WaveDispPanel::sampleAndExtend()
{
    heldValues.push_back (data->displayValueA.load());
    heldValues.push_back (data->displayValueB.load());
    std::async (std::launch::async, [this] { extendTrace(); }).wait();
    repaint (repaintArea);
}

void ZelSah_WaveDispPanel::extendTrace()
{
    // The exchange leaves the queue empty, so no sample enters the trace twice.
    const auto values = std::exchange (heldValues, {});
    for (const float v : values)
        sweep.add (v, plotArea);

    sweep.path = sweep.path.createPathWithRoundedCorners (16.0f);
}

void ZelSah_WaveDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (mainColour);
    g.setColour (backgroundColour);
    g.strokePath (sweep.path, stroke);
    g.setColour (mainColour.darker (0.3f));
    g.drawRect (getLocalBounds().toFloat(), 1.0f);
}
