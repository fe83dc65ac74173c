/*
 * Draws the Euclid rings into an image and shows it through a drawable child. Patterns come in
 * from setTrackPattern or from a 40 ms timer that takes what the sequencer data has published, and
 * each change renders the full picture into baseImage. A listener on the shared step value then
 * draws the play marks on a copy, so a step change does not redraw the rings. Geometry is derived
 * from drawArea, which renderAtScale has to set before a picture gets its real size.
 */
#include "gui/sequencers/EuclidRhythmDisplay.h"

#include "core/NumberText.h"
#include "gui/controls/ShownInWindow.h"
#include "gui/theme/ScaledPicture.h"
#include "sequencers/EuclidSeqData.h"

namespace
{
juce::Rectangle<float> squareAround (juce::Point<float> centre, float size)
{
    return { centre.x - size / 2.0f, centre.y - size / 2.0f, size, size };
}

// The play mark's radius as a fraction of the drawing height: at 400 pixels it is 8.4, so the mark
// is 16.8 wide.
constexpr float playDotFactor = 0.021f;
} // namespace

EuclidSeq_RhythmDispPanel::EuclidSeq_RhythmDispPanel (EuclidSeqData* data, juce::Value& currentStep)
    : seqData (data)
{
    addAndMakeVisible (imageView);
    imageView.setInterceptsMouseClicks (false, false);
    stepValue.referTo (currentStep);
    stepValue.addListener (this);
    // Sixteen pulses per track, so that there are dots to draw before the first pattern arrives.
    patterns.fill (std::vector<int> (16, 1));
    updateTimer();
}

EuclidSeq_RhythmDispPanel::~EuclidSeq_RhythmDispPanel()
{
    stopTimer (collectTimer);
    stepValue.removeListener (this);
}

//==============================================================================
juce::Rectangle<float> EuclidSeq_RhythmDispPanel::trackArea (juce::Rectangle<float> area, int track)
{
    // The inset follows the height in both directions. In a 400 pixel square, track 2 starts at 80
    // and is 240 wide.
    const float d = 0.1f * area.getHeight() * (float) track;
    return { area.getX() + d, area.getY() + d, juce::jmax (0.0f, area.getWidth() - 2.0f * d),
             juce::jmax (0.0f, area.getHeight() - 2.0f * d) };
}

juce::Rectangle<float> EuclidSeq_RhythmDispPanel::ringBounds (juce::Rectangle<float> area, int track)
{
    const auto a = trackArea (area, track);
    // For track 0 at 400 pixels the inset is 20.8, close to the 20 at which stepCentre puts the
    // dots, so they sit on the ring line.
    return a.reduced (0.052f * a.getHeight());
}

juce::Point<float> EuclidSeq_RhythmDispPanel::stepCentre (juce::Rectangle<float> area, int track, int step, int steps)
{
    // Rotates the track's top point about the centre of the whole area: step 4 of 16 turns by
    // about 1.571, a quarter circle, and lands at three o'clock. Zero steps count as one, which
    // avoids a division by zero.
    const auto a = trackArea (area, track);
    const juce::Point<float> top (a.getX() + 0.5f * a.getWidth(), a.getY() + 0.05f * a.getHeight());
    const float angle = (1.0f / (float) juce::jmax (1, steps)) * 6.2831855f * (float) step;
    // Positive angles turn clockwise on the screen, whose y runs downward.
    return top.transformedBy (juce::AffineTransform::rotation (angle, area.getCentreX(), area.getCentreY()));
}

float EuclidSeq_RhythmDispPanel::patternDotSize() const noexcept
{
    // The factor gives a radius; its floor of 1 pixel keeps the dots at least 2 pixels wide on a
    // tiny display.
    return 2.0f * juce::jmax (1.0f, drawArea.getHeight() * dotSizeFactor);
}

float EuclidSeq_RhythmDispPanel::playDotSize() const noexcept
{
    return 2.0f * juce::jmax (1.0f, drawArea.getHeight() * playDotFactor);
}

juce::Colour EuclidSeq_RhythmDispPanel::trackColour (int track) const
{
    return theme->euclidTrack (colourMode, track);
}

//==============================================================================
void EuclidSeq_RhythmDispPanel::renderRhythm (bool withPlayPosition, int step)
{
    if (withPlayPosition)
    {
        // Nothing to mark before the first full picture.
        if (baseImage.isNull())
            return;

        // A JUCE image shares its pixels when assigned, so a real copy is needed to keep the marks
        // out of baseImage; otherwise they would pile up from step to step.
        auto marked = baseImage.createCopy();
        juce::Graphics g (marked);
        const float G = playDotSize();
        const bool opaqueMarks = colourMode == 0 || colourMode == 2 || colourMode == 3;
        // The cast selects the withAlpha overload that takes 0 to 255 rather than 0 to 1.
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (opaqueMarks ? 255 : 128)));

        for (int t = 0; t < trackCount; ++t)
        {
            const auto& pattern = patterns[(size_t) t];
            if (! trackEnabled[(size_t) t] || pattern.empty())
                continue;

            const int n = (int) pattern.size();
            // Each track wraps the step at its own length: step 18 marks index 2 of a 16-step
            // track and index 3 of a 5-step one.
            const int i = juce::jmax (0, step) % n;
            auto dot = squareAround (stepCentre (drawArea, t, i, n), G);
            // On a rest the mark loses a fifth of its size on each side and keeps 60 percent of
            // the diameter.
            if (pattern[(size_t) i] == 0)
                dot = dot.reduced (0.2f * G);
            g.fillEllipse (dot);
        }

        show (marked);
        return;
    }

    // At least one pixel each way, so that a display without a size yet still gets a valid image.
    juce::Image image (juce::Image::RGB, juce::jmax (1, (int) drawArea.getWidth()), juce::jmax (1, (int) drawArea.getHeight()),
                       true);
    juce::Graphics g (image);
    g.fillAll (backgroundColour);
    const float D = patternDotSize();
    const float restDarkening = colourMode == 2 ? 0.8f : colourMode == 3 ? 0.9f : 0.5f;
    // Limited to 0 to 255 before it becomes a byte: a ringAlpha of 0.15 gives 38.
    const auto alpha = (juce::uint8) (ringAlpha <= 0.0f ? 0 : ringAlpha >= 1.0f ? 255 : juce::roundToInt (ringAlpha * 255.0f));

    for (int t = 0; t < trackCount; ++t)
    {
        if (! trackEnabled[(size_t) t])
            continue;

        const auto colour = trackColour (t);
        g.setColour (colour.withAlpha (alpha));
        g.drawEllipse (ringBounds (drawArea, t), D);

        const auto& pattern = patterns[(size_t) t];
        const int n = (int) pattern.size();
        for (int j = 0; j < n; ++j)
        {
            const auto dot = squareAround (stepCentre (drawArea, t, j, n), D);
            if (pattern[(size_t) j] != 0)
            {
                // The background fill comes first, so that the ring does not show through the
                // hollow dot.
                g.setColour (backgroundColour);
                g.fillEllipse (dot);
                g.setColour (colour);
                g.drawEllipse (dot, 1.0f);
            }
            else
            {
                g.setColour (colour.darker (restDarkening));
                g.fillEllipse (dot.reduced (D / 4.0f));
            }
        }
    }

    // The base has to be replaced before the marks are drawn from it. The marking pass returns
    // early in renderRhythm, so the two methods do not call each other endlessly.
    baseImage = image;
    markPlayingStep();
}

void EuclidSeq_RhythmDispPanel::markPlayingStep()
{
    // Before the first publication the value is empty: no step plays.
    const auto& value = stepValue.getValue();
    const int step = value.isVoid() ? -1 : NumberText::leadingInt (value.toString());

    if (step >= 0)
        renderRhythm (true, step);
    else if (baseImage.isValid())
        show (baseImage);
}

void EuclidSeq_RhythmDispPanel::show (const juce::Image& image)
{
    shownImage = image;
    ScaledPicture::show (imageView, image, drawArea, displayScale);
}

void EuclidSeq_RhythmDispPanel::setTrackPattern (int track, const std::vector<int>& pattern)
{
    // An empty pattern is ignored and the track keeps the one it has.
    if (! juce::isPositiveAndBelow (track, trackCount) || pattern.empty())
        return;
    patterns[(size_t) track] = pattern;
    renderRhythm (false, 0);
}

void EuclidSeq_RhythmDispPanel::setTrackEnabled (int track, bool on)
{
    if (! juce::isPositiveAndBelow (track, trackCount))
        return;
    trackEnabled[(size_t) track] = on;
    renderRhythm (false, 0);
}

bool EuclidSeq_RhythmDispPanel::collectPublishedPatterns()
{
    if (seqData == nullptr || ! seqData->publishedChanged())
        return false;

    EuclidPatterns published;
    // The take can fail even after the check above; the patterns then stay as they are and nothing
    // is redrawn.
    if (! seqData->takePublishedPatterns (published))
        return false;

    for (size_t t = 0; t < (size_t) trackCount; ++t)
    {
        // A length of 0 becomes 1, so a published pattern is not left empty.
        const int n = juce::jlimit (1, EuclidPatterns::maxSteps, published.lengths[t]);
        auto& list = patterns[t];
        list.resize ((size_t) n);
        for (int j = 0; j < n; ++j)
            list[(size_t) j] = published.hits[t][(size_t) j];
    }

    renderRhythm (false, 0);
    return true;
}

//==============================================================================
void EuclidSeq_RhythmDispPanel::valueChanged (juce::Value&)
{
    markPlayingStep();
}

void EuclidSeq_RhythmDispPanel::timerCallback (int timerId)
{
    if (timerId == collectTimer && isShownInWindow (*this))
        collectPublishedPatterns();
}

void EuclidSeq_RhythmDispPanel::updateTimer()
{
    if (isShownInWindow (*this))
    {
        // Starting a running timer again would restart its interval, so repeated visibility
        // changes leave it alone.
        if (! isTimerRunning (collectTimer))
            startTimer (collectTimer, 40);
    }
    else
    {
        stopTimer (collectTimer);
    }
}

void EuclidSeq_RhythmDispPanel::resized()
{
    setLayoutAreaFromBounds();
    imageView.setBounds (getLocalBounds());
    renderAtScale (ScaledPicture::scaleFor (*this));
}

void EuclidSeq_RhythmDispPanel::renderAtScale (float scale)
{
    displayScale = scale;
    // Has to be set before rendering: at a scale of 2, a 300 by 200 component draws on 600 by 400
    // pixels.
    drawArea = { 0.0f, 0.0f, (float) getWidth() * displayScale, (float) getHeight() * displayScale };
    renderRhythm (false, 0);
}

void EuclidSeq_RhythmDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    // Shown at another density than laid out for: the picture follows (the
    // playing steps are marked again at the next step).
    if (ScaledPicture::differs (displayScale, ScaledPicture::scaleOf (g)))
        renderAtScale (ScaledPicture::scaleOf (g));
}

void EuclidSeq_RhythmDispPanel::updateColourMode()
{
    // Mode 0 alone replaces this default background, with a darker shade of the same theme entry.
    backgroundColour = themeColour (25);

    switch (colourMode)
    {
        case 0:
            ringAlpha = 1.0f;
            dotSizeFactor = 0.0238f;
            backgroundColour = (*theme)[25].darker (1.1f);
            break;
        case 2: ringAlpha = 1.0f; dotSizeFactor = 0.02f; break;
        case 3: ringAlpha = 0.9f; dotSizeFactor = 0.021f; break;
        case 5: case 8: case 9: case 10: ringAlpha = 0.15f; dotSizeFactor = 0.021f; break;
        case 6: ringAlpha = 1.0f; dotSizeFactor = 0.0225f; break;
        case 7: ringAlpha = 0.89f; dotSizeFactor = 0.021f; break;
        case 11: ringAlpha = 1.0f; dotSizeFactor = 0.022f; break;
        default: ringAlpha = 0.09f; dotSizeFactor = 0.021f; break; // 1 and 4
    }

    // The colours are baked into the picture, so it must be rendered again; the repaint renews the
    // fill behind it.
    renderRhythm (false, 0);
    repaint();
}
