/*
 * Builds a group of radio buttons with a pair of modulation slots to their right, both bound to
 * the same parameter. The base constructor creates the buttons from the given texts and joins
 * their edges; layoutChildren works out the rectangles and resized applies them. The subclasses
 * choose the texts, the slots' share of the width and the number of rows. Switching the Dark
 * selector's mode only relabels its existing buttons.
 */
#include "gui/sequencers/SeqDirButtons.h"
#include "gui/sequencers/SeqPanelLayout.h"
#include "parameters/ParameterText.h"

namespace
{
using DirButton = juce::Button;

const juce::StringArray& directionTexts = ParameterText::namesOf (ParameterText::Format::rowDirection);
const juce::StringArray octaveTexts { "-1", "0", "+1" };
constexpr const char* directionTip = "Changes the running direction";
constexpr const char* octaveTip = "Sets the row octave +/- 1octave";

using SeqPanelLayout::part;
} // namespace

SeqDirSelectorBase::SeqDirSelectorBase (const juce::StringArray& texts, const juce::String& tooltip, float share,
                                        bool rows, bool slotsSideBySide)
    : ZelRadioSelector ("Seq Dir"), slots (slotsSideBySide), slotShare (share), twoRows (rows)
{
    const int n = texts.size();
    for (int i = 0; i < n; ++i)
    {
        auto& b = addTextButton (texts[i], tooltip);
        // One row: outer edges free. Two rows of three: joined to the row's
        // neighbours and to the other row.
        const int column = twoRows ? i % 3 : i, columns = twoRows ? 3 : n;
        // Example with two rows: button 4 is the middle of the lower row, so it is joined on the
        // left, on the right and at the top.
        int edges = 0;
        if (column > 0)
            edges |= DirButton::ConnectedOnLeft;
        if (column < columns - 1)
            edges |= DirButton::ConnectedOnRight;
        if (twoRows)
            edges |= i < 3 ? DirButton::ConnectedOnBottom : DirButton::ConnectedOnTop;
        b.setConnectedEdges (edges);
    }

    addAndMakeVisible (slots);
    slots.setKnobColour (themeColour (13));
    slots.setModDepthOutlineColour (themeColour (518));
}

void SeqDirSelectorBase::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    ZelRadioSelector::attachParameter (state, parameterId);
    slots.attachToParameter (state, parameterId);
}

void SeqDirSelectorBase::updateColourMode()
{
    // The constructor read these colours once, so they are fetched again here to follow a theme
    // change.
    slots.setKnobColour (themeColour (13));
    slots.setModDepthOutlineColour (themeColour (518));
    ZelRadioSelector::updateColourMode();
}

void SeqDirSelectorBase::layoutChildren()
{
    setLayoutAreaFromBounds();
    buttonRects.clear();

    const int w = juce::jmax (0, getWidth() - 2), h = juce::jmax (0, getHeight() - 2);
    const int d = juce::jmin (w, part (slotShare, w));
    slotRect = { w - d + 1, 1, d, h };
    // Example for w 200, h 40 and a share of 0.18: the slots get 36, each button is 53 wide, and
    // the 5 spare pixels put ox at 2. In two rows the buttons are 19 high and button 4 lands at x
    // 56, y 21.
    const int bw = part (0.328f, w - d);
    const int ox = (w - d - 3 * bw) / 2;

    if (twoRows)
    {
        const int bh = part (0.48f, h);
        const int oy = (h - 2 * bh) / 2;
        for (int i = 0; i < getNumButtons(); ++i)
            buttonRects.add ({ ox + 1 + (i % 3) * bw, oy + 1 + (i / 3) * bh, bw, bh });
    }
    else
    {
        for (int i = 0; i < getNumButtons(); ++i)
            buttonRects.add ({ ox + 1 + i * bw, 1, bw, h });
    }

    // Insets the slots within their share, more on the left to keep them off the buttons. In the
    // same example left is 4 and right is 1, which leaves a width of 31.
    const int left = juce::jmin (d, part (0.1f, d)) + part (0.03f, h);
    const int right = part (0.03f, h);
    slotRect = { slotRect.getX() + left, slotRect.getY() + 1, juce::jmax (0, d - left - right), juce::jmax (0, h - 2) };
}

void SeqDirSelectorBase::resized()
{
    layoutChildren();
    for (int i = 0; i < getNumButtons(); ++i)
        getButton (i).setBounds (buttonRects[i]);
    slots.setBounds (slotRect);
}

//==============================================================================
SeqDirButton::SeqDirButton()
    : SeqDirSelectorBase (ParameterText::namesOf (ParameterText::Format::seqDirection),
                          "Direction: Sets the running direction", 0.18f, true, false)
{
}

DarkSeqDirTpButton::DarkSeqDirTpButton() : SeqDirSelectorBase (directionTexts, directionTip, 0.28f, false, true)
{
}

void DarkSeqDirTpButton::setDirectionMode (bool isDirection)
{
    directionMode = isDirection;
    const auto& texts = isDirection ? directionTexts : octaveTexts;

    for (int i = 0; i < getNumButtons(); ++i)
    {
        // The cast is needed to reach the button as a MappableButton; being a reference cast, it
        // throws std::bad_cast for another type.
        auto& b = dynamic_cast<MappableButton&> (getButton (i));
        b.setButtonText (texts[i]);
        b.setTooltip (isDirection ? directionTip : octaveTip);
    }
}
