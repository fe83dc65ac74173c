/*
 * Builds the randomise column and passes its clicks on to the sequencer page that contains it. The
 * constructor makes the controls, attachParameters ties the locks to their parameters, and resized
 * places everything, asking the subclass only for the rows' tops and heights. One index links a
 * row's entry in rows, its button, its lock and its rectangles, so these lists must keep the same
 * order. The all-rows button sits one past the last row in rowButtons and rowRects and has no
 * lock.
 */
#include "gui/sequencers/RowRandomisePanels.h"

#include "core/PluginProcessor.h"
#include "gui/controls/ControlMenus.h"
#include "gui/controls/MidiLearn.h"
#include "gui/editor/PluginEditor.h"
#include "gui/sequencers/AcidPanel.h"
#include "gui/sequencers/M5816Panel.h"

namespace
{
// The page class is a template parameter because each column serves another page type. The search
// starts at the pressed button, so that button must sit inside the page.
template <typename Page>
void requestOnPage (juce::Component& from, int row, int mode)
{
    if (auto* page = from.findParentComponentOfClass<Page>())
        page->requestRandomise (row, mode);
}

template <typename Page>
void shiftPage (juce::Component& panel, int direction)
{
    if (auto* page = panel.findParentComponentOfClass<Page>())
        page->shiftSteps (direction);
}
} // namespace

//==============================================================================
RowRandomisePanel::RowRandomisePanel (std::vector<Row> rowsToUse, int accentThemeEntry)
    : rows (std::move (rowsToUse)), accentEntry (accentThemeEntry)
{
    // One button per row, then the all-rows button.
    for (size_t k = 0; k <= rows.size(); ++k)
    {
        // The loop runs one past the last row: with the six Acid rows, buttons 0 to 5 are rows and
        // button 6 asks for all rows, so the page receives row 6.
        auto button = std::make_unique<ZelRndRstButton>();
        addAndMakeVisible (*button);
        button->setLookAndFeel (&rowLook.get());
        button->rowIndex = (int) k;
        button->setLearnId (k < rows.size() ? rows[k].learnId : "rndtrigall");
        // The raw pointer is taken before the unique_ptr moves into the list. It stays valid
        // because the move transfers ownership and leaves the button where it is on the heap.
        button->onRequest = [this, b = button.get()] (int mode) { requestRandomise (*b, b->rowIndex, mode); };
        rowButtons.push_back (std::move (button));
    }

    const std::pair<MappableButton*, int> arrows[] = { { &shiftLeft, 0 }, { &shiftRight, 1 } };
    for (auto [arrow, direction] : arrows)
    {
        arrow->setButtonText (direction == 0 ? "<" : ">");
        addAndMakeVisible (arrow);
        arrow->setLookAndFeel (&arrowLook.get());
        arrow->setTooltip (direction == 0 ? "Shifts the step values left" : "Shifts the step values right");
        arrow->setParameterId (direction == 0 ? "steparrow1" : "steparrow2");
        // The direction is copied into d because a structured binding cannot be captured by its
        // own name before C++20.
        arrow->onClick = [this, d = direction] { shiftSteps (d); };
    }

    addAndMakeVisible (allLabel);
    allLabel.setText ("All", juce::dontSendNotification);
    allLabel.setLookAndFeel (&labelLook.get());
    allLabel.setJustificationType (juce::Justification::centred);
    allLabel.setColour (juce::Label::textColourId, juce::Colour (0xff606060));
    allLabel.getProperties().set ("fontsize", 0.9);
    allLabel.getProperties().set ("fontface", "Medium");

    for (size_t k = 0; k < rows.size(); ++k)
    {
        auto lock = std::make_unique<juce::TextButton> ("Lock");
        addAndMakeVisible (*lock);
        lock->setLookAndFeel (&lockLook.get());
        lock->setClickingTogglesState (true);
        lock->setTooltip ("If active, this parameter row will ignore randomize action");
        // The toggle has already flipped when onClick runs, so this reads the new state: locking
        // hides the row's button, unlocking brings it back.
        lock->onClick = [this, k] { rowButtons[k]->setVisible (! lockButtons[k]->getToggleState()); };
        lockButtons.push_back (std::move (lock));
    }
}

RowRandomisePanel::~RowRandomisePanel()
{
    // The attachments were made with references to the lock buttons, so they go while those
    // buttons still exist.
    lockAttachments.clear();

    // The shared look-and-feels are declared after the controls and are therefore released before
    // them. Without these resets a control could still point to a look that was deleted with its
    // last user.
    allLabel.setLookAndFeel (nullptr);
    for (auto& lock : lockButtons)
        lock->setLookAndFeel (nullptr);
    shiftLeft.setLookAndFeel (nullptr);
    shiftRight.setLookAndFeel (nullptr);
    for (auto& button : rowButtons)
        button->setLookAndFeel (nullptr);
}

void RowRandomisePanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // Dropping the old attachments first lets this be called again without binding a lock twice.
    lockAttachments.clear();

    for (size_t k = 0; k < rows.size(); ++k)
    {
        if (state.getParameter (rows[k].lockId) != nullptr)
            lockAttachments.add (
                new PolledButtonAttachment (state, rows[k].lockId, *lockButtons[k]));

        // Brings the row button in line with the lock at once, as a toggle state set without a
        // notification does not run onClick.
        rowButtons[k]->setVisible (! lockButtons[k]->getToggleState());
    }
}

void RowRandomisePanel::resized()
{
    const auto trunc = [] (float v) { return (int) v; };
    const int W = getWidth(), H = getHeight();
    layoutArea = getLocalBounds();
    rowRects.clearQuick();
    lockRects.clearQuick();
    arrowRects.clearQuick();

    // Example for a 64 by 520 panel: w is 62, b is 31, and row buttons and locks are each 27 wide,
    // with the locks starting at x 36.
    const int w = juce::jmax (0, W - 2);
    const int b = juce::jmax (0, trunc (0.06f * (float) H));
    const int lw = juce::jmin (trunc (0.45f * (float) w), w);
    const int rw = juce::jmin (lw, w - lw);
    const int lockX = 1 + w - lw;

    // The subclass adds one rectangle per row with only top and height set; x and width follow
    // here. The locks are copied from these before the all-rows rectangle is appended, so that
    // none is made for it.
    layoutRows (H, b);
    for (auto& r : rowRects)
        r = r.withX (1).withWidth (rw);
    for (auto& r : rowRects)
        lockRects.add (r.withX (lockX).withWidth (lw));

    // In the same example m is 4, v is 54 and a is 19: the label is 19 high at y 3, the all-rows
    // button starts at y 25 and the arrows at y 73.
    const int m = trunc (0.08f * (float) w);
    const int v = juce::jmax (0, w - 2 * m);
    const int a = trunc (0.8f * (float) trunc (0.8f * (float) b));
    allLabelRect = { 1 + m, 3, v, a };
    rowRects.add ({ 2 + m, a + 6, juce::jmax (0, v - 2), juce::jmax (0, b - 2) });

    const int arrowTop = a + 5 + b + trunc (0.6f * (float) b);
    // An odd pixel goes to the right arrow: a width of 55 splits into 27 and 28.
    const int half = juce::jmin (trunc (0.5f * (float) v), v);
    arrowRects.add ({ 1 + m, arrowTop, half, arrowHeight (b) });
    arrowRects.add ({ 1 + m + half, arrowTop, v - half, arrowHeight (b) });

    for (size_t k = 0; k < rowButtons.size(); ++k)
        rowButtons[k]->setBounds (rowRects[(int) k]);
    for (size_t k = 0; k < lockButtons.size(); ++k)
        lockButtons[k]->setBounds (lockRects[(int) k]);
    shiftLeft.setBounds (arrowRects[0]);
    shiftRight.setBounds (arrowRects[1]);
    allLabel.setBounds (allLabelRect);
}

void RowRandomisePanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void RowRandomisePanel::updateColourMode()
{
    backgroundColour = themeColour (25);
    const auto accent = themeColour (accentEntry);
    const auto text = themeColour (253);

    auto colourButton = [&] (juce::Button& b, juce::Colour on)
    {
        b.setColour (juce::TextButton::buttonOnColourId, on);
        b.setColour (juce::TextButton::buttonColourId, backgroundColour);
        b.setColour (juce::TextButton::textColourOffId, text);
        b.setColour (juce::TextButton::textColourOnId, on);
    };

    for (auto& button : rowButtons)
        colourButton (*button, accent);
    colourButton (shiftLeft, accent);
    colourButton (shiftRight, accent);
    // The locks use entry 37 whatever the column's accent is, so on the M5816 column they take
    // another entry than the row buttons, which use 61.
    for (auto& lock : lockButtons)
        colourButton (*lock, themeColour (37));

    allLabel.setColour (juce::Label::backgroundColourId, backgroundColour);
    // The cast picks the 8-bit overload of withAlpha instead of the float one; 0xb2 is 178 of 255,
    // about 70% opaque.
    allLabel.setColour (juce::Label::textColourId, text.withAlpha ((juce::uint8) 0xb2));
    repaint();
}

//==============================================================================
AcidSeq_RndPanel::AcidSeq_RndPanel()
    : RowRandomisePanel ({ { "rndtrig1", "paramhorilock1" },
                           { "rndtrig2", "paramhorilock2" },
                           { "rndtrig5", "paramhorilock5" },
                           { "rndtrig6", "paramhorilock6" },
                           { "rndtrig8", "paramhorilock8" },
                           { "rndtrig9", "paramhorilock9" } },
                         37)
{
}

// The row is the position in the constructor's list and not the number in the ID: row 2 here is
// "rndtrig5".
void AcidSeq_RndPanel::requestRandomise (juce::Component& from, int row, int mode)
{
    requestOnPage<ZelQuin2_AcidPanel> (from, row, mode);
}

void AcidSeq_RndPanel::shiftSteps (int direction)
{
    shiftPage<ZelQuin2_AcidPanel> (*this, direction);
}

// The tops must follow the order of the constructor's list, one for each row.
void AcidSeq_RndPanel::layoutRows (int H, int b)
{
    for (float top : { 0.23f, 0.38f, 0.455f, 0.53f, 0.605f, 0.68f })
        rowRects.add ({ 0, (int) (top * (float) H), 0, b });
}

//==============================================================================
M5816Seq_RndPanel::M5816Seq_RndPanel()
    : RowRandomisePanel ({ { "rndtrig1", "paramhorilock1" },
                           { "rndtrig2", "paramhorilock2" },
                           { "rndtrig3", "paramhorilock3" },
                           { "rndtrig4", "paramhorilock4" },
                           { "rndtrig5", "paramhorilock5" },
                           { "rndtrig6", "paramhorilock6" },
                           { "rndtrig7", "paramhorilock7" },
                           { "rndtrig8", "paramhorilock8" },
                           { "rndtrig9", "paramhorilock9" } },
                         61)
{
}

void M5816Seq_RndPanel::requestRandomise (juce::Component& from, int row, int mode)
{
    requestOnPage<ZelQuin2_M5816Panel> (from, row, mode);
}

void M5816Seq_RndPanel::shiftSteps (int direction)
{
    shiftPage<ZelQuin2_M5816Panel> (*this, direction);
}

void M5816Seq_RndPanel::layoutRows (int H, int b)
{
    for (float top : { 0.22f, 0.365f, 0.44f, 0.513f, 0.615f })
        rowRects.add ({ 0, (int) (top * (float) H), 0, b });

    // The last four rows are lower and stacked from 0.7 of the height. With b at 31, c is 24 and g
    // is 10, so each top lies 34 pixels below the one before.
    const int c = (int) (0.8f * (float) b);
    const int g = juce::jmax (1, (int) (0.45f * (float) c));
    rowRects.add ({ 0, (int) (0.7f * (float) H), 0, c });
    for (int k = 6; k <= 8; ++k)
        rowRects.add ({ 0, rowRects.getLast().getBottom() + g, 0, c });
}
