/*
 * Lays out and draws the editing window for one step action. A click or a new step count only
 * starts a timer; its callback runs resized(), which reads the controls, places the toggles that
 * apply and redraws the bars into an image, and then refreshes the owning cell. paint() copies
 * that image, redrawing it first when the display density has changed. Attachments made by
 * attachParameters() link the controls to the parameters and are dropped when the window leaves
 * its editor or is destroyed.
 */
#include "gui/sequencers/StepActPopupWndw.h"

#include "gui/editor/PluginEditor.h"
#include "gui/theme/ScaledPicture.h"

namespace
{
enum { refreshTimer = 0 };
constexpr int refreshDelayMs = 30;
} // namespace

using Window = M5816Seq_StepActUnit::StepActPopupWndw;

Window::StepActPopupWndw (int mode, M5816Seq_StepActUnit* cell) : owner (cell)
{
    colourMode = mode;
    const auto base = themeColour (13);

    addAndMakeVisible (countLabel);
    countLabel.setText ("Step Count", juce::dontSendNotification);
    countLabel.setLookAndFeel (&labelLook.get());
    countLabel.setJustificationType (juce::Justification::centred);
    countLabel.setColour (juce::Label::backgroundColourId, base);
    countLabel.setColour (juce::Label::textColourId, themeColour (530).brighter (1.3f));

    auto& box = controls.stepCount;
    addAndMakeVisible (box);
    box.setLookAndFeel (&menuLook.get());
    box.setColour (juce::ComboBox::backgroundColourId, base);
    box.setColour (juce::ComboBox::textColourId, themeColour (530).brighter (1.3f));
    box.setColour (juce::ComboBox::outlineColourId, themeColour (530).brighter (0.7f));
    // Starting a running timer again restarts its count, so several changes in quick succession
    // end in one layout, 30 ms after the last of them.
    box.onChange = [this] { startTimer (refreshTimer, refreshDelayMs); };

    auto setUpToggle = [this, base] (juce::TextButton& b, const char* tooltip)
    {
        addAndMakeVisible (b);
        b.setLookAndFeel (&buttonLook.get());
        b.setTooltip (tooltip);
        b.setColour (juce::TextButton::buttonOnColourId, base.brighter (1.3f));
        b.setColour (juce::TextButton::buttonColourId, base);
        b.setColour (juce::TextButton::textColourOffId, base.brighter (0.3f));
        b.setColour (juce::TextButton::textColourOnId, base.brighter (1.9f));
        b.onClick = [this] { startTimer (refreshTimer, refreshDelayMs); };
    };

    // There is one join fewer than there are sub-steps, so the size check keeps this shared loop
    // from indexing past the end of joinButtons.
    for (size_t k = 0; k < controls.onButtons.size(); ++k)
    {
        setUpToggle (controls.onButtons[k], "sets the sub step state");
        if (k < controls.joinButtons.size())
            setUpToggle (controls.joinButtons[k], "connects this step to the next");
    }

    addAndMakeVisible (closeButton);
    closeButton.setLookAndFeel (&closeLook.get());
    closeButton.setColour (juce::TextButton::buttonOnColourId, base.brighter (1.0f));
    closeButton.setColour (juce::TextButton::buttonColourId, base);
    closeButton.setColour (juce::TextButton::textColourOffId, base.brighter (1.0f));
    closeButton.setColour (juce::TextButton::textColourOnId, base);
    // The box is looked up when the button is clicked, because the window has no parent yet during
    // construction. Without a box above it the click does nothing.
    closeButton.onClick = [this]
    {
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
    };

    // The controls can only be bound after construction, through attachParameters(), so the first
    // refresh is scheduled here instead of being run at once.
    startTimer (refreshTimer, 10);
}

Window::~StepActPopupWndw()
{
    stopTimer (refreshTimer);

    // The look pointers are declared after the controls and are therefore destroyed before them.
    // Clearing the links here keeps a component from pointing at a look that has already gone with
    // its last user.
    controls.stepCount.setLookAndFeel (nullptr);
    for (auto& b : controls.onButtons)
        b.setLookAndFeel (nullptr);
    for (auto& b : controls.joinButtons)
        b.setLookAndFeel (nullptr);
    countLabel.setLookAndFeel (nullptr);
    closeButton.setLookAndFeel (nullptr);

    // The cell's pressed highlight goes with the window.
    if (auto* cell = owner.getComponent())
    {
        // The flag is cleared for a hidden cell too; only the redraw is left out.
        cell->pressed = false;
        if (cell->isShowing())
            cell->layoutPicture();
    }

    // Does nothing more if parentHierarchyChanged() has already detached the controls, since both
    // the pointer and the array are then empty.
    controls.detach();
}

// Having no editor above is normal until the window has been placed in one, so the controls are
// let go only once shownInEditor is set. Nothing here binds them again: a window put back into an
// editor stays unbound until attachParameters() is called.
void Window::parentHierarchyChanged()
{
    if (findParentEditor (this) != nullptr)
        shownInEditor = true;
    else if (shownInEditor)
        controls.detach();
}

void Window::attachParameters (juce::AudioProcessorValueTreeState& state, int step)
{
    controls.attach (state, step);
}

// Also serves as the refresh after an edit, called by the timer without any change of size,
// because the selected item decides how many blocks and toggles there are. Fractions of pixels are
// cut off, and the jmax calls keep sizes from going negative in a tiny window.
void Window::resized()
{
    const int W = getWidth(), H = getHeight();
    const auto trunc = [] (float v) { return (int) v; };

    const int rowH = juce::jmax (0, trunc (0.19f * (float) H));
    const int cw = juce::jmax (0, trunc (0.82f * (float) W));
    const int left = trunc (0.1f * (float) W);
    const int top = trunc (0.08f * (float) H);

    const int lw = juce::jmin (cw, trunc (0.55f * (float) cw));
    countLabel.setBounds (left, top + 1, lw, juce::jmax (0, rowH - 2));

    // Right of the label come a gap, the count box and room for the close button. At 210 by 150,
    // rowH is 28, cw 172, lw 94, r 78 and g 66, so the box starts at 127 and is 41 wide, ending at
    // 168, while the close button starts at 180.
    const int r = cw - lw;
    const int g = juce::jmin (r, trunc (0.85f * (float) r));
    const int regionX = left + lw + (r - g);
    const int c = juce::jmin (g, rowH);
    closeButton.setBounds (W - trunc (1.08f * (float) c), trunc (0.02f * (float) H), c, rowH);
    controls.stepCount.setBounds (regionX, top, juce::jmax (0, trunc ((float) (g - c) * 1.1f)), rowH);

    barArea = { trunc (0.1f * (float) W), controls.stepCount.getBottom() + trunc (0.1f * (float) H),
                juce::jmax (0, trunc (0.8f * (float) W)), juce::jmax (0, trunc (0.05f * (float) H)) };

    const int bh = juce::jmax (0, trunc (0.185f * (float) H));
    const int onY = barArea.getBottom() + trunc (0.11f * (float) H);
    const int joinH = juce::jmax (0, trunc (0.8f * (float) bh));
    const int joinY = onY + bh + trunc (0.06f * (float) H);

    // All toggles are hidden and the lists emptied first; otherwise going from four sub-steps to
    // two would leave the old third and fourth on show.
    for (auto& b : controls.onButtons)
        b.setVisible (false);
    for (auto& b : controls.joinButtons)
        b.setVisible (false);
    blockRects.clearQuick();
    shownOnFlags.clearQuick();
    shownJoinFlags.clearQuick();

    const int item = controls.itemId();

    // Item 4 is "x1", the only item with a single sub-step. Its bar is filled whatever its flag,
    // so no toggle is shown. The block leaves a tenth free at each side: a bar area 168 wide gives
    // v 16 and a block of 136.
    if (item == 4)
    {
        const int v = trunc (0.1f * (float) barArea.getWidth());
        blockRects.add (barArea.withTrimmedLeft (v).withWidth (juce::jmax (0, barArea.getWidth() - 2 * v)));
        shownOnFlags.add (controls.onButtons[0].getToggleState());
    }
    else
    {
        const int n = StepActionRuns::subStepCount (item);
        const int bw = barArea.getWidth();
        // A block takes nine tenths of an equal share, and x0 centres the row even when it is
        // wider than the area. With bw 168, two blocks are 75 wide with a gap of 8 and start 5 in
        // from the left; four are 37 wide, need 172 with their gaps and start 2 outside it.
        const int b = juce::jmax (0, trunc ((float) bw * (1.0f / (float) n) * 0.9f));
        const int gap = juce::jmax (1, trunc (0.05f * (float) bw));
        const int x0 = barArea.getX() + trunc ((float) (bw - n * b - gap * (n - 1)) * 0.5f);

        for (int j = 0; j < n; ++j)
        {
            const juce::Rectangle<int> block (x0 + j * (b + gap), barArea.getY(), b, barArea.getHeight());
            blockRects.add (block);

            auto& on = controls.onButtons[(size_t) j];
            on.setBounds (block.getX(), onY, block.getWidth(), bh);
            on.setVisible (true);
            shownOnFlags.add (on.getToggleState());

            if (j < n - 1)
            {
                auto& join = controls.joinButtons[(size_t) j];
                // Starting at the block's centre and one block wide, the join toggle reaches
                // across the gap and under the next block.
                join.setBounds (block.getCentreX(), joinY, block.getWidth(), joinH);
                join.setVisible (true);
                shownJoinFlags.add (join.getToggleState());
            }
        }
    }

    // The scale has to be set before rendering, since renderSubSteps() sizes the image and the
    // bars by it.
    pictureScale = ScaledPicture::scaleFor (*this);
    renderSubSteps();
    repaint();
}

// Draws in physical pixels: the image size, the blocks and the line width are all multiplied by
// the scale, so an outline stays one logical pixel thick. An image has at least one pixel each
// way, even for a window with no size.
void Window::renderSubSteps()
{
    const juce::ScopedLock sl (windowLock);
    const float s = pictureScale;
    juce::Image rendered (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) getWidth() * s)),
                          juce::jmax (1, juce::roundToInt ((float) getHeight() * s)), true);
    juce::Graphics g (rendered);
    g.fillAll (backgroundColour);

    juce::Array<juce::Rectangle<float>> blocks;
    for (auto& r : blockRects)
        blocks.add (r.toFloat() * s);

    StepActionRuns::paint (g, controls.runs(), blocks, backgroundColour.brighter (1.1f), s);
    image = rendered;
}

void Window::paint (juce::Graphics& g)
{
    // Shown at another density than drawn for: the bars follow.
    if (ScaledPicture::differs (pictureScale, ScaledPicture::scaleOf (g)))
    {
        pictureScale = ScaledPicture::scaleOf (g);
        renderSubSteps();
    }

    const juce::ScopedLock sl (windowLock);
    g.fillAll (theme->forMode (0, 0));
    // The image is larger or smaller than the window by pictureScale; drawing it into the local
    // bounds brings it back to logical size.
    g.drawImage (image, getLocalBounds().toFloat());
}

void Window::timerCallback (int timerId)
{
    if (timerId != refreshTimer)
        return;

    // The timer repeats until stopped, so without this the layout would run again every 30 ms.
    stopTimer (refreshTimer);
    resized();

    if (auto* cell = owner.getComponent(); cell != nullptr && cell->isShowing())
        cell->layoutPicture();
}
