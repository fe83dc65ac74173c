/*
 * Checks the base class of the GUI panels through two small subclasses, one that overrides nothing
 * and one that counts colour updates and lays itself out. Colours enter through setMainColour and
 * sizes through JUCE's resized callback, and the tests then read the public fields. Panels also
 * hold a reference-counted colour table, so the sharing test depends on how many panels are alive
 * at each step.
 */
#include <gtest/gtest.h>

#include "gui/theme/ZelQuintara2_GuiBase.h"

namespace
{
struct PlainPanel : ZelQuintara2_GuiBase
{
};

// The count shows that setMainColour calls updateColours once. resized passes on to
// layoutChildren, so setBounds alone is enough to fill both layout areas.
struct CountingPanel : ZelQuintara2_GuiBase
{
    int colourUpdates = 0;
    void updateColours() override { ++colourUpdates; }

    void layoutChildren() override { setLayoutAreaFromBounds(); }
    void resized() override { layoutChildren(); }
};
} // namespace

TEST (GuiBase, PlainPanelStartsWithItsDefaults)
{
    PlainPanel p;
    EXPECT_EQ (p.mainColour.getARGB(), 0xffffffffu);
    EXPECT_EQ (p.backgroundColour.getARGB(), 0xff202020u);
    EXPECT_EQ (p.accentColour.getARGB(), 0xff0068b7u);
    EXPECT_EQ (p.colourMode, 0);
    EXPECT_EQ (p.unitIndex, 0);
    EXPECT_DOUBLE_EQ (p.knobVelocityOffset, 0.033);
    EXPECT_TRUE (p.layoutArea.isEmpty());
    EXPECT_TRUE (p.layoutAreaDouble.isEmpty());

    p.setMainColour (juce::Colour (0xff123456));
    EXPECT_EQ (p.mainColour.getARGB(), 0xff123456u);

    // The hooks do nothing to plain children.
    juce::Label child;
    child.setColour (juce::Label::textColourId, juce::Colours::red);
    p.addAndMakeVisible (child);
    p.updateColourMode();
    p.updateColours();
    p.layoutChildren();
    EXPECT_EQ (child.findColour (juce::Label::textColourId), juce::Colours::red);
}

TEST (GuiBase, MainColourThenUpdateColoursAndLayoutArea)
{
    CountingPanel p;
    p.setMainColour (juce::Colour (0xff00885a));
    EXPECT_EQ (p.colourUpdates, 1);
    EXPECT_EQ (p.mainColour.getARGB(), 0xff00885au);

    p.setBounds (30, 40, 200, 100);
    // The area starts at 0, 0 because children are placed in the panel's own coordinates; the
    // position 30, 40 plays no part.
    EXPECT_EQ (p.layoutArea, juce::Rectangle<int> (0, 0, 200, 100));
    EXPECT_EQ (p.layoutAreaDouble, juce::Rectangle<double> (0.0, 0.0, 200.0, 100.0));
}

TEST (GuiBase, PanelsShareOneThemeWhileAnyLives)
{
    std::vector<std::unique_ptr<PlainPanel>> panels;
    for (int i = 0; i < 5; ++i)
        panels.push_back (std::make_unique<PlainPanel>());

    const ColourTheme* shared = &panels.front()->theme.get();
    for (auto& p : panels)
        EXPECT_EQ (&p->theme.get(), shared);
    EXPECT_EQ (panels.front()->theme.getReferenceCount(), 5);

    // Destroy out of order; the table lives while one panel does.
    panels.erase (panels.begin() + 2);
    panels.erase (panels.begin());
    EXPECT_EQ (panels.back()->theme.getReferenceCount(), 3);
    EXPECT_EQ (panels.back()->theme->forMode (13, 1).getARGB(), 0xff1f2228u);

    panels.clear();
    // With the panels gone this pointer is the sole holder, so the count starts again at 1.
    juce::SharedResourcePointer<ColourTheme> fresh;
    EXPECT_EQ (fresh.getReferenceCount(), 1);
}

TEST (GuiBase, SetupKnobAddsAStandardKnob)
{
    PlainPanel p;
    juce::Slider knob;
    juce::LookAndFeel_V4 laf;
    p.setupKnob (knob, &laf, "TP", "Transpose");
    EXPECT_EQ (knob.getParentComponent(), &p);
    EXPECT_EQ (knob.getName(), "TP");
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    // laf is declared after knob and so is destroyed first; the knob has to let go of it before
    // that.
    knob.setLookAndFeel (nullptr);
}
