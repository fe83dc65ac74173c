/*
 * Draws a sweep of levels into an off-screen image and lets paint copy that image to the screen.
 * On a tick the published level is read on the message thread, then a worker adds it to the sweep
 * and renders the picture, and a repaint follows once the worker is done. Sweep, picture and
 * drawing sizes are shared state, which renderImage, paint and resized use under one lock;
 * renderPicture takes no lock and relies on its caller's.
 */
#include "gui/modulation/ProbLfoTraceDisplay.h"

#include "gui/controls/ShownInWindow.h"
#include "gui/theme/ColourTheme.h"
#include "gui/theme/ScaledPicture.h"

#include <future>

ZelProbLFO_WaveDispPanel::ZelProbLFO_WaveDispPanel (const juce::Value& publishedLevel)
{
    level.referTo (publishedLevel);
}

ZelProbLFO_WaveDispPanel::~ZelProbLFO_WaveDispPanel()
{
    stopTimer (traceTimer);
    // Pointing at a fresh Value lets go of the published source.
    level.referTo (juce::Value());
}

void ZelProbLFO_WaveDispPanel::resized()
{
    const juce::ScopedLock sl (lock);
    bounds = getLocalBounds();
    boundsFloat = bounds.toFloat();
    const float W = boundsFloat.getWidth(), H = boundsFloat.getHeight();
    plotArea = boundsFloat.reduced (0.05f * W, 0.11f * H);
    // The width follows the height with a floor of 1: a height of 100 gives 2.3, a height of 40
    // would give 0.92 and gets 1.
    strokeThickness = juce::jmax (0.023f * H, 1.0f);
    pictureScale = ScaledPicture::scaleFor (*this);
}

void ZelProbLFO_WaveDispPanel::timerCallback (int timerId)
{
    if (timerId == traceTimer && isShownInWindow (*this))
        renderPublishedLevel();
}

void ZelProbLFO_WaveDispPanel::renderPublishedLevel()
{
    // Read here: the Value belongs to the message thread.
    const auto v = (float) (double) level.getValue();
    // The wait blocks until the worker has finished, so no caller may hold the lock here: the
    // worker would never get it.
    std::async (std::launch::async, [this, v] { renderImage (v); }).wait();
    repaint();
}

void ZelProbLFO_WaveDispPanel::renderImage (float newLevel)
{
    const juce::ScopedLock sl (lock);
    sweep.add (newLevel, plotArea);
    renderPicture();
}

void ZelProbLFO_WaveDispPanel::renderPicture()
{
    const float W = boundsFloat.getWidth(), H = boundsFloat.getHeight();
    const float s = pictureScale;

    // A 100 by 40 display at scale 2 gets a 200 by 80 image. The floor of one pixel keeps the
    // image valid while the component has no size.
    juce::Image image (juce::Image::RGB, juce::jmax (1, juce::roundToInt (W * s)), juce::jmax (1, juce::roundToInt (H * s)),
                       true);
    juce::Graphics g (image);
    g.fillAll (displayColour);
    g.addTransform (juce::AffineTransform::scale (s));

    const auto panelBackground = (*theme)[ColourTheme::modPanelDark];
    g.setColour (panelBackground);
    g.strokePath (sweep.path.createPathWithRoundedCorners (256.0f),
                  juce::PathStrokeType (strokeThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.setColour (displayColour.darker (0.3f));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, W, H), 1.0f);

    shownImage = image;
}

void ZelProbLFO_WaveDispPanel::paint (juce::Graphics& g)
{
    const juce::ScopedLock sl (lock);
    g.fillAll (displayColour);

    // Shown at another density than drawn for: the sweep is drawn again.
    if (shownImage.isValid() && ScaledPicture::differs (pictureScale, ScaledPicture::scaleOf (g)))
    {
        pictureScale = ScaledPicture::scaleOf (g);
        // Redraws the points already held; renderImage would add another one.
        renderPicture();
    }

    if (shownImage.isValid())
        g.drawImage (shownImage, getLocalBounds().toFloat());
}

juce::Image ZelProbLFO_WaveDispPanel::getShownImage() const
{
    const juce::ScopedLock sl (lock);
    return shownImage;
}

juce::Path ZelProbLFO_WaveDispPanel::getTrace() const
{
    const juce::ScopedLock sl (lock);
    return sweep.path;
}
