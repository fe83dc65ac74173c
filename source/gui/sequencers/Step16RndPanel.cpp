/*
 * Provides the buttons that randomise rows, shift the page and lock rows. It changes no step
 * values itself: each click looks up the enclosing page and calls it with a row and mode, or a
 * direction. The row locks are bound to parameters, and each lock's state decides whether the
 * button beside it is visible. Button index and row number are the same throughout, with index 6
 * standing for all rows and having no lock.
 */
#include "gui/sequencers/Step16RndPanel.h"

#include "gui/sequencers/Step16Panel.h"

Step16Seq_RndPanel::Step16Seq_RndPanel()
{
    // Indexed by row, with the "All" button last. Row 5 jumps to "rndtrig9", just as its lock uses
    // number 9.
    const char* learnIds[] = { "rndtrig1", "rndtrig2", "rndtrig3", "rndtrig4", "rndtrig5", "rndtrig9", "rndtrigall" };

    for (int row = 0; row <= allRow; ++row)
    {
        auto& button = rowButtons[(size_t) row];
        addAndMakeVisible (button);
        button.setLookAndFeel (&randomiseLook.get());
        button.row = row;
        button.setLearnId (learnIds[row]);
        button.onRequest = [this, row] (int mode)
        {
            // The page is looked up at each click because this strip has no parent yet while its
            // constructor runs. Without a page the click does nothing.
            if (auto* page = findParentComponentOfClass<ZelQuin2_Step16Panel>())
                page->requestRandomise (row, mode);
        };
    }

    // The tuples hold pointers, so the loop sets up the member buttons themselves rather than
    // copies.
    for (auto [arrow, text, tip, id] : { std::tuple { &shiftLeft, "<", "Shifts the step values left", "steparrow1" },
                                         std::tuple { &shiftRight, ">", "Shifts the step values right", "steparrow2" } })
    {
        addAndMakeVisible (arrow);
        arrow->setButtonText (text);
        arrow->setTooltip (tip);
        arrow->setParameterId (id);
        arrow->setLookAndFeel (&arrowLook.get());
    }
    shiftLeft.onClick = [this] { onShiftLeft(); };
    shiftRight.onClick = [this] { onShiftRight(); };

    for (int row = 0; row < numValueRows; ++row)
    {
        auto& lock = rowLocks[(size_t) row];
        addAndMakeVisible (lock);
        lock.setButtonText ("Lock");
        lock.setClickingTogglesState (true);
        lock.setTooltip ("If active, this parameter row will ignore randomize action");
        lock.setLookAndFeel (&lockLook.get());
        lock.onClick = [this, row] { onRowLockClicked (row); };
    }

    addAndMakeVisible (allLabel);
    allLabel.setText ("All", juce::dontSendNotification);
    allLabel.setJustificationType (juce::Justification::centred);
    allLabel.getProperties().set ("fontsize", 0.9);
    allLabel.getProperties().set ("fontface", "Medium");
    allLabel.setColour (juce::Label::textColourId, juce::Colour (0xff606060));
    allLabel.setLookAndFeel (&labelLook.get());
}

Step16Seq_RndPanel::~Step16Seq_RndPanel()
{
    // The attachments refer to the lock buttons, so they go before the buttons are taken apart.
    lockAttachments.clear();

    for (auto& b : rowButtons)
        b.setLookAndFeel (nullptr);
    for (auto& l : rowLocks)
        l.setLookAndFeel (nullptr);
    shiftLeft.setLookAndFeel (nullptr);
    shiftRight.setLookAndFeel (nullptr);
    allLabel.setLookAndFeel (nullptr);
}

void Step16Seq_RndPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // Dropping the old attachments first keeps a second call from leaving two on one button.
    lockAttachments.clear();

    for (int row = 0; row < numValueRows; ++row)
    {
        lockAttachments.add (new PolledButtonAttachment (
            state, "paramhorilock" + juce::String (lockNumbers[row]), rowLocks[(size_t) row]));
        // Applies the lock state found after attaching, without waiting for a click.
        updateRowButton (row);
    }
}

void Step16Seq_RndPanel::updateRowButton (int row)
{
    // The range check lets only rows with a lock through; "All" (6) would otherwise read past the
    // end of rowLocks.
    if (juce::isPositiveAndBelow (row, numValueRows))
        rowButtons[(size_t) row].setVisible (! rowLocks[(size_t) row].getToggleState());
}

void Step16Seq_RndPanel::shift (int direction)
{
    if (auto* page = findParentComponentOfClass<ZelQuin2_Step16Panel>())
        page->shiftSteps (direction);
}

void Step16Seq_RndPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

// With W = 64 and H = 520, c is 62, a and wb are 27 and rh is 31: the "R" buttons start at x 1,
// the locks at 36 and end at 63, one pixel from the edge.
void Step16Seq_RndPanel::resized()
{
    layoutArea = getLocalBounds();
    const int W = getWidth(), H = getHeight();
    const int c = W - 2;
    const int a = juce::jmin ((int) (0.45f * (float) c), c);
    const int wb = juce::jmax (0, juce::jmin (a, c - a));
    const int rh = juce::jmax (0, (int) (0.06f * (float) H));
    // These fractions are set by hand and not taken from the page's computeLayout, so a change to
    // the row proportions there needs a matching change here to keep the buttons beside their
    // rows.
    const float rowTops[numValueRows] = { 0.24f, 0.418f, 0.495f, 0.575f, 0.74f, 0.915f };

    for (int row = 0; row < numValueRows; ++row)
    {
        const int y = (int) (rowTops[row] * (float) H);
        rowButtons[(size_t) row].setBounds (1, y, wb, rh);
        rowLocks[(size_t) row].setBounds (1 + c - a, y, juce::jmax (0, a), rh);
    }

    const int inset = (int) (0.08f * (float) c);
    const int lx = 1 + inset;
    const int lw = juce::jmax (0, c - 2 * inset);
    const int lh = (int) (0.8f * (float) (int) (0.8f * (float) rh));
    allLabel.setBounds (lx, 3, lw, lh);
    rowButtons[(size_t) allRow].setBounds (lx + 1, lh + 6, juce::jmax (0, lw - 2), juce::jmax (0, rh - 2));

    // In the same example lh is 19, so the "All" button spans y 25 to 54 and the arrows 73 to 100,
    // clear of the first row at 124.
    const int ay = lh + 5 + rh + (int) (0.6f * (float) rh);
    const int ah = (int) (0.88f * (float) rh);
    const int leftWidth = juce::jmin (lw, (int) (0.5f * (float) lw));
    shiftLeft.setBounds (lx, ay, leftWidth, ah);
    // The right arrow takes the remainder, so an odd width loses no pixel: 55 splits into 27 and
    // 28.
    shiftRight.setBounds (lx + leftWidth, ay, lw - leftWidth, ah);
}

void Step16Seq_RndPanel::updateColourMode()
{
    backgroundColour = themeColour (25);

    auto colour = [this] (juce::Button& b, int onEntry)
    { RowRandomiseButton::setStripColours (b, themeColour (onEntry), backgroundColour, themeColour (253)); };

    for (auto& b : rowButtons)
        colour (b, 73);
    colour (shiftLeft, 73);
    colour (shiftRight, 73);
    for (auto& l : rowLocks)
        colour (l, 37);

    allLabel.setColour (juce::Label::backgroundColourId, backgroundColour);
    // The cast selects the 0 to 255 form of withAlpha; 0xb2 is 178, about 70% opaque.
    allLabel.setColour (juce::Label::textColourId, themeColour (253).withAlpha ((juce::uint8) 0xb2));
    repaint();
}
