/*
 * Sets up the section buttons as one radio group in a grid two wide and passes the user's choice
 * to the enclosing ZelQuin2_SeqModeMainPanel. A button's index is at once its icon index, its
 * place in the grid and the section it chooses, so these orders must change together.
 */
#include "gui/editor/BottomModSelPanel.h"

#include "gui/editor/SeqModeMainPanel.h"
#include "gui/theme/StyleProperties.h"

BottomModSelPanel::BottomModSelPanel()
{
    setName ("sectionselector");
    const juce::StringArray tooltips { "Modulation control panel", "Snapshot panel", "Midi trigger panel",
                                       "Midi map panel" };

    for (int i = 0; i < numSections; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        b.setRadioGroupId (1000);
        b.setLookAndFeel (&*look);
        b.setClickingTogglesState (true);
        b.getProperties().set (StyleProperties::iconIndex, i);
        b.setTooltip (tooltips[i]);
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xd9ffffff));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (0x2effffff));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffc5c5c5));
        // The radio group also sends a click to the button it turns off.
        b.onClick = [this, i]
        {
            if (buttons[(size_t) i].getToggleState())
                if (auto* seq = findParentComponentOfClass<ZelQuin2_SeqModeMainPanel>())
                    seq->chooseSection (i);
        };
    }

    updateColourMode();
}

BottomModSelPanel::~BottomModSelPanel()
{
    // The look is declared after the buttons and so is released before them; they must let go of
    // it first.
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void BottomModSelPanel::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));
}

void BottomModSelPanel::resized()
{
    // A width of 112 gives w1 = 110, buttons 49 wide and a gap of 7; x0 = 1 + 5 / 2 = 3, so the
    // columns start at 3 and 59. A gap below 2 becomes 1, which keeps the buttons apart.
    const int w1 = juce::jmax (getWidth() - 2, 0), h1 = juce::jmax (getHeight() - 2, 0);
    const int bw = (int) (0.45f * (float) w1), bh = (int) (0.45f * (float) h1);
    int gx = (int) (0.07f * (float) w1), gy = (int) (0.07f * (float) h1);
    gx = gx < 2 ? 1 : gx;
    gy = gy < 2 ? 1 : gy;
    const int x0 = 1 + (w1 - 2 * bw - gx) / 2, y0 = 1 + (h1 - 2 * bh - gy) / 2;

    for (int i = 0; i < numSections; ++i)
        buttons[(size_t) i].setBounds (x0 + (i % 2) * (bw + gx), y0 + (i / 2) * (bh + gy), bw, bh);
}

void BottomModSelPanel::updateColourMode()
{
    for (auto& b : buttons)
        b.setColour (juce::TextButton::buttonColourId, themeColour (13));
    repaint();
}
