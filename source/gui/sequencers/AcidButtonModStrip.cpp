/*
 * Shows a row of step columns, each stacking four labelled controls bound to that step's
 * parameters. The panel hands each unit its step number, bounds and colour mode, and the unit
 * passes these on to its labels and pairs. Layout is recomputed from the current size on every
 * resize.
 */
#include "gui/sequencers/AcidButtonModStrip.h"

#include "gui/controls/ColourChannels.h"

const char* const AcidSeq_ButtonModUnit::rowLabels[numRows] = { "Oct", "Acc", "Sld", "Prob" };
const char* const AcidSeq_ButtonModUnit::rowPrefixes[numRows] = { "seq_oct", "seq_acc", "seq_sld", "seq_on" };

AcidSeq_ButtonModUnit::AcidSeq_ButtonModUnit()
{
    for (int r = 0; r < numRows; ++r)
    {
        auto& label = labels[(size_t) r];
        addAndMakeVisible (label);
        label.setText (rowLabels[r], juce::dontSendNotification);
        label.setEditable (false, false, false);
        label.setLookAndFeel (&labelLook.get());
        label.setJustificationType (juce::Justification::centred);
    }

    for (auto& pair : pairs)
    {
        addAndMakeVisible (pair);
        // Starting colours only; updateColourMode replaces both.
        pair.setKnobColour (themeColour (25));
        pair.setModDepthOutlineColour (ColourChannels::scaled (themeColour (25), 0.7692308f));
    }
}

AcidSeq_ButtonModUnit::~AcidSeq_ButtonModUnit()
{
    // JUCE expects no component to still use a look-and-feel when that is destroyed, so the labels
    // let go of it first.
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
}

void AcidSeq_ButtonModUnit::attachParameters (juce::AudioProcessorValueTreeState& state, int step)
{
    // The id is prefix plus step number: row 0 of step 1 binds to "seq_oct1".
    for (int r = 0; r < numRows; ++r)
        pairs[(size_t) r].attachToParameter (state, rowPrefixes[r] + juce::String (step));
}

void AcidSeq_ButtonModUnit::resized()
{
    layoutArea = getLocalBounds();
    // Without clearing, the new rectangles would be appended and the loop below would go on
    // reading the first layout.
    labelRects.clear();
    slotRects.clear();

    const int w = juce::jmax (0, getWidth() - 4);
    const int h = juce::jmax (0, getHeight() - 2);
    const int r = (int) (0.215f * (float) h);
    const int g = juce::jmax (1, (int) (0.038f * (float) h));
    const int lw = juce::jmin ((int) (0.39f * (float) w), w);
    // The gap shrinks to 0 when the label takes the whole width, so the slot width can't go
    // negative.
    const int s = juce::jmin (1, w - lw);
    // Centres the rows in what is left over. A height of 102 gives h 100, r 21 and g 3; the rows
    // fill 93, so top is 1 + 7 / 2 = 4 and the rows start at 4, 28, 52 and 76.
    int top = 1 + (h - 4 * r - 3 * g) / 2;

    for (int row = 0; row < numRows; ++row)
    {
        labelRects.add ({ 2, top, lw, r });
        slotRects.add ({ 2 + lw + s, top, w - lw - s, r });
        top += r + g;
    }

    for (int row = 0; row < numRows; ++row)
    {
        pairs[(size_t) row].setBounds (slotRects.getReference (row));
        labels[(size_t) row].setBounds (labelRects.getReference (row));
    }
}

void AcidSeq_ButtonModUnit::updateColourMode()
{
    backgroundColour = themeColour (25);

    for (int r = 0; r < numRows; ++r)
    {
        labels[(size_t) r].setColour (juce::Label::backgroundColourId, backgroundColour);
        labels[(size_t) r].setColour (juce::Label::textColourId, themeColour (229));
        pairs[(size_t) r].setKnobColour (backgroundColour);
        pairs[(size_t) r].setModDepthOutlineColour (themeColour (145));
    }

    repaint();
}

AcidSeq_ButtonModx16Panel::AcidSeq_ButtonModx16Panel()
{
    for (auto& unit : units)
        addAndMakeVisible (unit);
}

void AcidSeq_ButtonModx16Panel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // Steps count from 1 in the parameter ids but from 0 in the array.
    for (int n = 1; n <= StepColumns::numSteps; ++n)
        units[(size_t) n - 1].attachParameters (state, n);
}

void AcidSeq_ButtonModx16Panel::resized()
{
    layoutArea = getLocalBounds();
    unitRects.clear();

    for (int k = 0; k < StepColumns::numSteps; ++k)
    {
        const auto column = StepColumns::column (columnRects, k);
        // Only the column's x and width are used; each unit spans the panel's full height.
        unitRects.add ({ column.getX(), 0, column.getWidth(), getHeight() });
        units[(size_t) k].setBounds (unitRects.getReference (k));
    }
}

void AcidSeq_ButtonModx16Panel::updateColourMode()
{
    backgroundColour = themeColour (25);

    for (auto& unit : units)
    {
        // The mode is copied first so that the unit recolours itself with the panel's mode already
        // set.
        unit.colourMode = colourMode;
        unit.updateColourMode();
    }

    repaint();
}
