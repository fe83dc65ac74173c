/*
 * Draws each step's sub-step pattern as a small picture and opens a larger editing window when a
 * cell is pressed. A change in a cell's controls starts a short timer, whose callback lays the
 * picture out again. Layout computes text and block shapes, renderSubSteps() paints the blocks
 * into an image, and rebuildPicture() stacks image, text and press highlight. The strip owns one
 * cell per step and passes on attachment, shifting and colours. Drawing depends on displayScale,
 * which is updated whenever the cell is laid out.
 */
#include "gui/sequencers/M5816StepActStrip.h"

#include "core/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"
#include "gui/sequencers/StepActPopupWndw.h"
#include "gui/theme/EmbeddedFonts.h"
#include "gui/theme/ScaledPicture.h"

namespace
{
enum { redrawTimer = 0 };
constexpr int redrawDelayMs = 100;
} // namespace

M5816Seq_StepActUnit::M5816Seq_StepActUnit (int step) : stepIndex (step)
{
    controls.stepCount.setName ("StepCount");
    // Starting a running timer restarts its delay, so a burst of changes leads to one redraw 100
    // ms after the last of them instead of one for each.
    controls.stepCount.onChange = [this] { startTimer (redrawTimer, redrawDelayMs); };
    for (auto& b : controls.onButtons)
        b.onStateChange = [this] { startTimer (redrawTimer, redrawDelayMs); };
    for (auto& b : controls.joinButtons)
        b.onStateChange = [this] { startTimer (redrawTimer, redrawDelayMs); };

    addAndMakeVisible (picture);
    picture.toBack();
    // The picture covers the cell, and without this it would take the presses meant for the cell's
    // own mouseDown().
    picture.setInterceptsMouseClicks (false, false);
}

M5816Seq_StepActUnit::~M5816Seq_StepActUnit()
{
    // The timer stops first so that no redraw starts during teardown. The drawables are members,
    // not owned by the picture, so they are taken out rather than deleted.
    stopTimer (redrawTimer);
    picture.removeAllChildren();
    controls.detach();
}

void M5816Seq_StepActUnit::attachParameters (juce::AudioProcessorValueTreeState& state, int step)
{
    // The step given here should equal stepIndex, because the popup window attaches with stepIndex
    // and must edit the same step. The strip passes the same number to both.
    controls.attach (state, step);
    layoutPicture();
}

void M5816Seq_StepActUnit::timerCallback (int timerId)
{
    if (timerId != redrawTimer)
        return;

    // JUCE timers repeat until stopped, so this makes it a single shot.
    stopTimer (redrawTimer);
    layoutPicture();
}

void M5816Seq_StepActUnit::resized()
{
    layoutPicture();
}

void M5816Seq_StepActUnit::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    // Shown at another density than laid out for: the picture follows.
    if (ScaledPicture::differs (displayScale, ScaledPicture::scaleOf (g)))
        layoutPictureAt (ScaledPicture::scaleOf (g));
}

void M5816Seq_StepActUnit::layoutPicture()
{
    layoutPictureAt (ScaledPicture::scaleFor (*this));
}

void M5816Seq_StepActUnit::layoutPictureAt (float scale)
{
    const int w = getWidth(), h = getHeight();
    displayScale = scale;

    outlinePath.clear();
    outlinePath.addRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (0, w - 2), (float) juce::jmax (0, h - 2), 4.0f);

    // One pixel is kept free on each side. With h 52, t is 50 and a is 21: the text covers y 1 to
    // 22 and the blocks the 29 pixels below it.
    const int t = h < 3 ? 0 : h - 2;
    const int a = juce::jmin (t, (int) (0.43f * (float) t));
    textArea = { 1.0f, 1.0f, (float) juce::jmax (0, w - 2), (float) a };
    blockArea = { 1.0f, (float) (1 + a), (float) juce::jmax (0, w - 2), (float) (t - a) };
    windowSize = windowSizeFor (getLocalBounds());

    const int n = controls.subStepCount();
    const double bw = blockArea.getWidth();
    // Blocks together take 70% of the width, with gaps of a third of a block but at least 2
    // pixels, and the group is centred. With bw 60 and four sub-steps, b is 10.5, gap about 3.5
    // and left about 4.75. With eight, b is 5.25 and the gap is raised to 2.
    const double b = (1.0 / n) * 0.7 * bw;
    const double gap = juce::jmax (0.3333 * b, 2.0);
    const double left = blockArea.getX() + (bw - n * b - (n - 1) * gap) * 0.5;

    blockRects.clearQuick();
    // Block rectangles are stored in image pixels, already multiplied by the scale, while the text
    // and outline stay in component units. Scaling them again in renderSubSteps() would misplace
    // them.
    for (int j = 0; j < n; ++j)
        blockRects.add (juce::Rectangle<double> (left + j * (b + gap), blockArea.getY(), b, blockArea.getHeight()) * (double) displayScale);

    textPath.clear();
    if (a > 0)
    {
        const auto font = juce::Font (EmbeddedFonts::typefaceForName ("SemiBold")).withHeight (0.9f * (float) a).boldened();
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font, countText(), textArea.getX(), textArea.getY(), textArea.getWidth(), textArea.getHeight(),
                              juce::Justification::centredBottom, 1, 0.5f);
        glyphs.createPath (textPath);
    }

    renderSubSteps();
}

juce::Rectangle<int> M5816Seq_StepActUnit::windowSizeFor (juce::Rectangle<int> shownCell)
{
    // A cell shown at 40 by 52 gives a window of 120 by 145.
    return { (int) (3.0f * (float) shownCell.getWidth()), (int) (2.8f * (float) shownCell.getHeight()) };
}

juce::Colour M5816Seq_StepActUnit::barColour() const
{
    switch (colourMode)
    {
        case 0: return themeColour (37);
        case 1: return backgroundColour.brighter (1.1f);
        case 2: return backgroundColour.brighter (1.55f);
        case 3: case 6: return themeColour (1);
        case 7: return backgroundColour.brighter (1.8f);
        default: return themeColour (61);
    }
}

void M5816Seq_StepActUnit::renderSubSteps()
{
    // The image has as many pixels as the cell covers on screen, so it stays sharp: 60 by 50 at
    // scale 2 gives 120 by 100. A cell without size still gets a valid 1 by 1 image.
    const int iw = juce::jmax (1, (int) ((float) getWidth() * displayScale));
    const int ih = juce::jmax (1, (int) ((float) getHeight() * displayScale));
    juce::Image rendered (juce::Image::ARGB, iw, ih, true);

    {
        juce::Graphics g (rendered);
        g.fillAll (backgroundColour);

        // Each block is drawn as its lower half.
        juce::Array<juce::Rectangle<float>> halves;
        for (auto& r : blockRects)
            halves.add (r.toFloat().withTrimmedTop ((float) r.getHeight() * 0.5f));

        StepActionRuns::paint (g, controls.runs(), halves, barColour(), displayScale);
    }

    image = rendered;
    rebuildPicture();
}

void M5816Seq_StepActUnit::rebuildPicture()
{
    // The same member drawables are used each time, so the old set is removed before adding it
    // again. Adding order is stacking order: image, then text, then the highlight, which is left
    // out unless the cell is pressed.
    picture.removeAllChildren();

    const juce::Rectangle<float> area (0.0f, 0.0f, (float) getWidth(), (float) getHeight());
    ScaledPicture::show (pictureImage, image, area * displayScale, displayScale);
    picture.addAndMakeVisible (pictureImage);

    textDrawable.setPath (textPath);
    textDrawable.setFill (themeColour (289));
    picture.addAndMakeVisible (textDrawable);

    if (pressed)
    {
        highlight.setPath (outlinePath);
        highlight.setFill (backgroundColour.brighter (1.8f).withAlpha ((juce::uint8) 0x4c));
        picture.addAndMakeVisible (highlight);
    }

    // Content area and bounding box are equal, so the picture is shown unscaled in the cell's own
    // units.
    picture.setContentArea (area);
    picture.setBoundingBox (area);
    repaint();
}

void M5816Seq_StepActUnit::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    auto window = std::make_unique<StepActPopupWndw> (colourMode, this);

    // If no editor is found, the window is destroyed at the end of the function and only the
    // highlight shows.
    if (auto* editor = findParentEditor (this))
    {
        window->attachParameters (editor->getProcessor().getValueTreeState(), stepIndex);
        // The box opens in the editor, above the scale the cell is shown at:
        // sized from the cell as shown, the window grows with the editor.
        const auto target = editor->getLocalArea (this, getLocalBounds());
        const auto size = windowSizeFor (target);
        window->setSize (size.getWidth(), size.getHeight());
        window->colourMode = colourMode;

        // Ownership of the window passes to the box here, so everything set on it has to come
        // before this call.
        auto& box = juce::CallOutBox::launchAsynchronously (std::move (window), target, editor);
        box.setColour (juce::BubbleComponent::backgroundColourId, theme->forMode (0, 0));
    }

    rebuildPicture();
}

void M5816Seq_StepActUnit::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    rebuildPicture();
}

void M5816Seq_StepActUnit::updateColourMode()
{
    backgroundColour = themeColour (25);
    // Colours do not alter the geometry, so only the image and the picture are made again.
    renderSubSteps();
}

//==============================================================================
M5816Seq_StepAct16Panel::M5816Seq_StepAct16Panel()
{
    for (int i = 0; i < StepColumns::numSteps; ++i)
    {
        cells[(size_t) i] = std::make_unique<M5816Seq_StepActUnit> (i);
        addAndMakeVisible (*cells[(size_t) i]);
    }
}

M5816Seq_StepAct16Panel::~M5816Seq_StepAct16Panel() = default;

void M5816Seq_StepAct16Panel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    for (int i = 0; i < StepColumns::numSteps; ++i)
        cells[(size_t) i]->attachParameters (state, i);
}

void M5816Seq_StepAct16Panel::shiftSteps (int direction)
{
    const juce::ScopedLock sl (stripLock);

    // All records are read before any is written, since writing a cell first would lose the
    // pattern its neighbour needs.
    for (size_t i = 0; i < cells.size(); ++i)
        shiftBuffer[i] = cells[i]->controls.record();

    StepColumns::rotate (shiftBuffer, direction);

    for (size_t i = 0; i < cells.size(); ++i)
    {
        cells[i]->controls.write (shiftBuffer[i]);
        // Redrawn at once, so the shifted pattern does not wait for the timer.
        cells[i]->layoutPicture();
    }
}

void M5816Seq_StepAct16Panel::resized()
{
    const auto column0 = StepColumns::column (columnRects, 0);
    // All cells take the first column's width less one pixel on each side, so their pictures have
    // the same size. Columns narrower than 3 give width 0.
    const int width = column0.getWidth() < 3 ? 0 : column0.getWidth() - 2;

    for (int i = 0; i < StepColumns::numSteps; ++i)
        cells[(size_t) i]->setBounds (StepColumns::column (columnRects, i).getX() + 1, 0, width, getHeight());
}

void M5816Seq_StepAct16Panel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void M5816Seq_StepAct16Panel::updateColourMode()
{
    backgroundColour = themeColour (25);

    for (auto& cell : cells)
    {
        // The mode must be set first, because the cell's update picks its bar colour from it while
        // rendering.
        cell->colourMode = colourMode;
        cell->updateColourMode();
    }

    repaint();
}
