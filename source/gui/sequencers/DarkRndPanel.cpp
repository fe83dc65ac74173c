/*
 * Builds the strip of randomise buttons, locks and arrows beside one half of the Dark page. A
 * click on an "R" button goes to the page with the row, the mode and the half; an arrow goes
 * straight to the processor, as it moves all steps. Locks are tied to parameters and decide
 * through updateRowButton which "R" buttons can be seen. Both halves create the same controls, and
 * resized gives empty bounds to those that a half does not use.
 */
#include "gui/sequencers/DarkRndPanel.h"

#include "core/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"
#include "gui/sequencers/DarkPanel.h"

DarkSeq_RndPanel::DarkSeq_RndPanel (bool upper) : isUpper (upper)
{
    const char* texts[numRows] = { "Pitch", "Button1", "Button2", "All" };
    // Keeps the learn IDs of the halves apart: the upper rows get rndtrig1 to rndtrig4, the lower
    // ones rndtrig5 to rndtrig8.
    const int s = isUpper ? 0 : 4;

    for (int r = 0; r < numRows; ++r)
    {
        auto& button = rowButtons[(size_t) r];
        addAndMakeVisible (button);
        button.setLookAndFeel (&randomiseLook.get());
        button.row = r;
        button.setLearnId ("rndtrig" + juce::String (r + 1 + s));
        button.onRequest = [this, r] (int mode)
        {
            // The page is looked up at the time of the request, so a strip outside a Dark page
            // does nothing.
            if (auto* page = findParentComponentOfClass<ZelQuin2_DarkPanel>())
                page->requestRandomise (r, mode, isUpper);
        };

        auto& label = rowLabels[(size_t) r];
        addAndMakeVisible (label);
        label.setText (texts[r], juce::dontSendNotification);
        label.setLookAndFeel (&labelLook.get());
        label.setJustificationType (juce::Justification::centred);
        label.getProperties().set ("fontsize", r == 0 || r == 3 ? 0.88 : 0.68);
    }

    const char* arrowTexts[2] = { "<", ">" };
    const char* arrowTips[2] = { "Shifts the step values left", "Shifts the step values right" };
    for (int d = 0; d < 2; ++d)
    {
        auto& arrow = shiftButtons[(size_t) d];
        arrow.setButtonText (arrowTexts[d]);
        arrow.setTooltip (arrowTips[d]);
        arrow.setParameterId ("steparrow" + juce::String (d + 1));
        addAndMakeVisible (arrow);
        arrow.setLookAndFeel (&arrowLook.get());
        // Direction 0 is left and 1 is right, passed on unchanged to the processor.
        arrow.onClick = [this, d] { rotate (d); };
    }

    for (int r = 0; r < numLockedRows; ++r)
    {
        auto& lock = rowLockButtons[(size_t) r];
        lock.setButtonText ("Lock");
        addAndMakeVisible (lock);
        lock.setLookAndFeel (&lockLook.get());
        lock.setClickingTogglesState (true);
        lock.setTooltip ("If active, this parameter row will ignore randomize action");
        // Also called when the parameter changes, from the other half or the host.
        lock.onClick = [this, r] { updateRowButton (r); };
    }
}

DarkSeq_RndPanel::~DarkSeq_RndPanel()
{
    // The attachments refer to the lock buttons, so they go first.
    rowLockAttachments.clear();

    for (auto& b : rowButtons)
        b.setLookAndFeel (nullptr);
    for (auto& l : rowLabels)
        l.setLookAndFeel (nullptr);
    for (auto& a : shiftButtons)
        a.setLookAndFeel (nullptr);
    for (auto& l : rowLockButtons)
        l.setLookAndFeel (nullptr);
}

void DarkSeq_RndPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // Attaching again must drop the old set, or two attachments would drive each lock.
    rowLockAttachments.clear();

    for (int r = 0; r < numLockedRows; ++r)
    {
        // The halves use the same three parameters, paramhorilock1, 5 and 6, so a lock set in one
        // half also holds in the other.
        rowLockAttachments.add (new PolledButtonAttachment (
            state, "paramhorilock" + juce::String (lockNumbers[r]), rowLockButtons[(size_t) r]));
        // Sets the first visibility here, since attaching to a lock already in the right state may
        // not call onClick.
        updateRowButton (r);
    }
}

void DarkSeq_RndPanel::updateRowButton (int r)
{
    // The range check also covers row 3, "All", which has no lock and would index past
    // rowLockButtons.
    if (juce::isPositiveAndBelow (r, numLockedRows))
        rowButtons[(size_t) r].setVisible (! rowLockButtons[(size_t) r].getToggleState());
}

void DarkSeq_RndPanel::rotate (int direction)
{
    if (auto* editor = findParentEditor (this))
        editor->getProcessor().darkRotateSteps (direction);
}

void DarkSeq_RndPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void DarkSeq_RndPanel::resized()
{
    layoutArea = getLocalBounds();
    const auto trunc = [] (float v) { return (int) v; };
    const int W = getWidth(), H = getHeight();

    const int g = trunc (0.01f * (float) W);
    const int Wi = juce::jmax (0, W - 2 * g);
    const int t0 = trunc (0.083f * (float) H);
    const int c0 = H - 2 * trunc (0.03f * (float) H);
    const int c = juce::jmax (0, juce::jmin (c0, trunc (0.12f * (float) c0)));
    int v = trunc (0.045f * (float) H);
    // Keeps at least one pixel between rows when the strip is very low.
    if (v < 2)
        v = 1;

    const int m = juce::jmin (Wi, trunc (0.55f * (float) Wi));
    const int k = juce::jmin (m, trunc (0.45f * (float) m));
    const int e = juce::jmin (1, m - k);

    // Row 1 stands further from row 0 than the later rows do from each other. With H 180, t0 is
    // 14, c 20 and v 8, so the rows start at 14, 78, 114 and 150.
    const int y1 = t0 + 2 * c + 3 * v;
    const int y2 = y1 + c + 2 * v;
    const int y3 = y2 + c + 2 * v;
    const int rowTops[numRows] = { t0, y1, y2, y3 };

    for (int r = 0; r < numRows; ++r)
    {
        // False only for "All" in the lower half, whose place at y3 the arrows take.
        const bool placed = r < numLockedRows || isUpper;
        const int y = rowTops[r];
        rowLabels[(size_t) r].setBounds (placed ? juce::Rectangle<int> (g, y, Wi - m, c) : juce::Rectangle<int>());
        // The label has the left part of the row, then come one pixel, the "R" button and the
        // lock. With W 60, g is 0, m 33 and k 14: the label is 27 wide, the button runs from 28 to
        // 46 and the lock from 46 to 60.
        rowButtons[(size_t) r].setBounds (placed ? juce::Rectangle<int> (g + (Wi - m) + e, y, juce::jmax (0, m - k - e), c)
                                                 : juce::Rectangle<int>());
        if (r < numLockedRows)
            rowLockButtons[(size_t) r].setBounds (g + Wi - k, y, juce::jmax (0, k), c);
    }

    if (isUpper)
    {
        for (auto& arrow : shiftButtons)
            arrow.setBounds ({});
        return;
    }

    const int inset = trunc (0.1f * (float) Wi);
    const int x0 = g + inset;
    const int a = juce::jmax (0, Wi - 2 * inset);
    const int q = juce::jmin (a, trunc (0.5f * (float) a));
    const int limit = trunc (0.985f * (float) H);
    const int h = trunc (0.145f * (float) H);
    // The arrows keep their full height if they end above the limit, and are cut off there
    // otherwise. With y3 150 and h 26, a limit of 177 leaves 26, while a limit of 170 leaves 20.
    const int top = y3 + h <= limit ? y3 : juce::jmin (y3, limit);
    const int height = y3 + h <= limit ? h : juce::jmax (0, limit - top);
    shiftButtons[0].setBounds (x0, top, q, height);
    // The second arrow takes the remainder, so an odd width loses no pixel: 49 splits into 24 and
    // 25.
    shiftButtons[1].setBounds (x0 + q, top, a - q, height);
}

void DarkSeq_RndPanel::updateColourMode()
{
    backgroundColour = themeColour (25);

    auto colour = [this] (juce::Button& b, int onEntry)
    { RowRandomiseButton::setStripColours (b, themeColour (onEntry), backgroundColour, themeColour (253)); };

    for (auto& b : rowButtons)
        colour (b, 49);
    for (auto& a : shiftButtons)
        colour (a, 49);
    for (auto& l : rowLockButtons)
        colour (l, 37);

    for (auto& label : rowLabels)
    {
        label.setColour (juce::Label::backgroundColourId, backgroundColour);
        label.setColour (juce::Label::textColourId, themeColour (253));
    }

    repaint();
}
