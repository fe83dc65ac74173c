/*
 * Tests the editor's bottom bar: the pixel layout of its parts at normal and very small sizes, its
 * texts and the colours of each mode, and which controls its hint line describes. The first two
 * tests build a bare panel, while the last opens two whole editors side by side, because it checks
 * that one instance's hint line stays empty for the other's controls.
 */
#include "EditorTestSupport.h"

using zqtest::HeadlessEditor;

TEST (BottomBar, LayoutAtTheDesignWidthAndAtTheEdges)
{
    // Declared before the panel so that it is destroyed after it: JUCE components need the message
    // manager for their whole life.
    const juce::ScopedJuceInitialiser_GUI gui;
    ZelQuintara2_BottomPanel bar;
    bar.setSize (1140, 20);
    EXPECT_EQ (bar.syncButton.getBounds(), juce::Rectangle<int> (2, 2, 100, 16));
    EXPECT_EQ (bar.infoLabel.getBounds(), juce::Rectangle<int> (120, 2, 16, 16));
    EXPECT_EQ (bar.tooltipDisplay.getBounds(), juce::Rectangle<int> (138, 0, 734, 20));
    // 872 is the right edge of the hint line (138 + 734), so the last 268 pixels of the bar stay
    // free of children.
    for (auto* c : bar.getChildren())
        EXPECT_LE (c->getRight(), 872) << c->getName();

    // The button keeps 2 pixels above and below, so a height of 4 leaves it 4 - 2 - 2 = 0.
    bar.setSize (1140, 4);
    EXPECT_EQ (bar.syncButton.getHeight(), 0);

    // The button's left margin of 2 does not fit in a width of 1, so its x stops at 1 and its
    // width at 0 instead of going negative.
    bar.setSize (1, 20);
    EXPECT_EQ (bar.syncButton.getX(), 1);
    EXPECT_EQ (bar.syncButton.getWidth(), 0);
    for (auto* c : bar.getChildren())
        EXPECT_GE (c->getWidth(), 0);
}

TEST (BottomBar, TextsAndColours)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    ZelQuintara2_BottomPanel bar;
    EXPECT_EQ (bar.syncButton.getButtonText(), "Sync to host pos");
    EXPECT_EQ (bar.tooltipDisplay.getName(), "tooltip");
    EXPECT_EQ (bar.tooltipDisplay.getJustificationType(), juce::Justification::centredLeft);
    EXPECT_EQ (bar.infoLabel.getText(), "");
    for (auto* c : bar.getChildren())
    {
        EXPECT_EQ (c->getComponentID(), "");
        if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (c))
        {
            EXPECT_EQ (client->getTooltip(), "");
        }
    }

    struct Case
    {
        int mode;
        juce::Colour info, tip;
    };
    const auto& theme = *bar.theme;
    // Modes 0, 3, 7 and 9 are held to fixed colours. Modes 6 and 11 are held to shades worked out
    // from the theme: in mode 6 the info text is theme colour 85 and the hint text is that colour
    // brightened by 0.9.
    const Case cases[] = {
        { 0, juce::Colour (0xffdddddd), juce::Colour (0xfff5f5f5) },
        { 3, juce::Colour (0xff303030), juce::Colour (0xff101010) },
        { 7, juce::Colour (0xffc0c0c0), juce::Colour (0xffc0c0c0) },
        { 9, juce::Colour (0xffa3a3a3), juce::Colour (0xffcccccc) },
        { 6, theme.forMode (85, 6), theme.forMode (85, 6).brighter (0.9f) },
        { 11, theme.forMode (25, 11).darker (3.0f), theme.forMode (25, 11).darker (4.0f) },
    };

    // One bar goes through all the modes in turn, so each update must also replace the colours
    // left by the mode before it.
    for (const auto& c : cases)
    {
        bar.colourMode = c.mode;
        bar.updateColourMode();
        EXPECT_EQ (bar.infoLabel.findColour (juce::Label::textColourId), c.info) << c.mode;
        EXPECT_EQ (bar.tooltipDisplay.findColour (juce::Label::textColourId), c.tip) << c.mode;
        EXPECT_EQ (bar.tooltipDisplay.findColour (juce::Label::backgroundColourId), theme.forMode (1, c.mode));
        EXPECT_EQ (bar.infoLabel.findColour (juce::Label::backgroundColourId), theme.forMode (1, c.mode));
    }
}

// The mouse is the process's: each instance's hint line describes only its
// own editor's controls, never those of another instance open beside it.
TEST (BottomBar, TheHintLineDescribesOnlyItsOwnEditor)
{
    HeadlessEditor first, second;

    // Every control of each editor that has a tip.
    auto controlsWithTips = [] (juce::Component& root)
    {
        std::vector<juce::Component*> found;
        // A std::function, because the lambda has to call itself. It visits a parent before its
        // children, so two editors built alike give their controls in the same order.
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
        {
            if (auto* client = dynamic_cast<juce::TooltipClient*> (&c); client != nullptr && client->getTooltip().isNotEmpty())
                found.push_back (&c);
            for (auto* child : c.getChildren())
                walk (*child);
        };
        walk (root);
        return found;
    };

    auto& firstLine = first.mainPanel().getBottomBar().tooltipDisplay;
    auto& secondLine = second.mainPanel().getBottomBar().tooltipDisplay;
    const auto firstControls = controlsWithTips (first.editor());
    const auto secondControls = controlsWithTips (second.editor());
    ASSERT_FALSE (firstControls.empty());
    // The loop below uses one index for both lists, so their sizes must match.
    ASSERT_EQ (firstControls.size(), secondControls.size());

    for (size_t i = 0; i < firstControls.size(); ++i)
    {
        // Only controls with a tip were collected, so this is never empty and an empty answer from
        // a hint line cannot match it by chance.
        const auto tip = dynamic_cast<juce::TooltipClient*> (firstControls[i])->getTooltip();
        EXPECT_EQ (firstLine.getTipUnderMouse (firstControls[i]), tip);
        EXPECT_EQ (secondLine.getTipUnderMouse (firstControls[i]), "") << tip;
        EXPECT_EQ (firstLine.getTipUnderMouse (secondControls[i]), "") << tip;
    }

    // A component of no editor (a host's, or a window of the process's own) is
    // described as before.
    juce::TextButton loose ("b");
    loose.setTooltip ("Loose");
    EXPECT_EQ (firstLine.getTipUnderMouse (&loose), "Loose");
}
