/*
 * Checks how the editor's main panel divides its height between the menu bar, the sequencer, a
 * slot below it and the bottom bar, and which panel holds that slot. The rack panel sits there
 * until step recording puts its own panel in the same area, and the "bottompanel" property of the
 * processor's UI state decides whether the slot shows at all. The tests act on the live panels of
 * a HeadlessEditor and use pumpUntil where a click or a change needs messages to run first.
 * ZelMessageWindow is tested here as well, without an editor, by its computed areas and by the
 * pixels it paints.
 */
#include "EditorTestSupport.h"

#include "gui/editor/ZelMessageWindow.h"

using zqtest::HeadlessEditor;

namespace
{
// Makes a setup function that prepares the UI state for an editor about to open. A void value
// removes the property, which is a different case from storing 0. The value is captured by copy
// because the function runs after this call has returned.
HeadlessEditor::ProcessorSetup withBottom (juce::var value)
{
    return [value] (ZelQuintara2AudioProcessor& p)
    {
        if (value.isVoid())
            p.getUiStateTree().removeProperty ("bottompanel", nullptr);
        else
            p.getUiStateTree().setProperty ("bottompanel", value, nullptr);
    };
}

class MainPanel : public ::testing::Test
{
protected:
    void SetUp() override { zqtest::clearSettingsFile(); }
};
} // namespace

TEST_F (MainPanel, LayoutAtTheDesignSize)
{
    HeadlessEditor h;
    auto& m = h.mainPanel();
    // The areas stack without gaps: the bar ends at 1 + 23 = 24, the sequencer at 24 + 417 = 441,
    // the slot at 441 + 188 = 629 and the bottom bar at 629 + 20 = 649, one pixel short of the
    // editor's 650.
    EXPECT_EQ (m.getMenuBar().getBounds(), juce::Rectangle<int> (0, 1, 1140, 23));
    EXPECT_EQ (m.getSeqModePanel()->getBounds(), juce::Rectangle<int> (0, 24, 1140, 417));
    EXPECT_EQ (m.slotArea, juce::Rectangle<int> (0, 441, 1140, 188));
    EXPECT_EQ (m.getRackPanel().getBounds(), m.slotArea);
    EXPECT_EQ (m.getBottomBar().getBounds(), juce::Rectangle<int> (0, 629, 1140, 20));
    EXPECT_TRUE (m.getRackPanel().isVisible());
    EXPECT_TRUE (m.getBottomBar().isVisible());

    // Tiny heights give empty areas, never negative ones.
    m.setBounds (0, 0, 1140, 3);
    // A height of 3 does not even hold the menu bar, so the areas below it have nothing left and
    // must stop at zero.
    for (auto* c : m.getChildren())
        EXPECT_GE (c->getHeight(), 0) << c->getName();
    m.setBounds (0, 0, 1140, 0);
    EXPECT_EQ (m.getBottomBar().getHeight(), 0);
}

TEST_F (MainPanel, BottomAreaPropertyDecidesTheSlot)
{
    struct Case
    {
        juce::var property;
        bool shown;
    };

    // A missing property counts as shown, as the editor's sizes count it.
    for (const auto& c : { Case { 1, true }, Case { juce::var(), true }, Case { 0, false }, Case { 2, false } })
    {
        HeadlessEditor h (withBottom (c.property));
        EXPECT_EQ (h.mainPanel().getRackPanel().isVisible(), c.shown) << c.property.toString();
        EXPECT_EQ (h.mainPanel().getBottomBar().isVisible(), c.shown);
        // The editor itself shrinks instead of leaving the slot blank: 650 - 451 = 199 pixels go.
        // A property of 2 hides the area just as 0 does.
        EXPECT_EQ (h.editor().getHeight(), c.shown ? 650 : 451);
    }
}

TEST_F (MainPanel, StepRecordingTakesTheSlot)
{
    HeadlessEditor h;
    auto& m = h.mainPanel();
    auto& stepRec = m.getStepRecPanel();
    // The step recording panel exists from the start but has no parent; switching the mode on is
    // what adds it to the main panel.
    EXPECT_EQ (stepRec.getParentComponent(), nullptr);

    // The toggle is set silently, so nothing reacts to it yet. The call to setStepRecOn then does
    // the switching, and the button and the mode agree.
    h.menuBar().stepRecButton.setToggleState (true, juce::dontSendNotification);
    h.menuBar().setStepRecOn (true);
    EXPECT_EQ (stepRec.getParentComponent(), &m);
    EXPECT_EQ (stepRec.getBounds(), m.slotArea);
    EXPECT_TRUE (h.processor().stepRecordActive.load());

    // Its close button switches step recording off again.
    stepRec.closeButton.triggerClick();
    // triggerClick posts the click as a message, so the result shows only after the message loop
    // has run.
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return stepRec.getParentComponent() == nullptr; }));
    EXPECT_FALSE (h.menuBar().stepRecButton.getToggleState());
    EXPECT_FALSE (h.processor().stepRecordActive.load());
    EXPECT_EQ (m.getRackPanel().getBounds(), m.slotArea);
}

TEST_F (MainPanel, StepRecordPanelShowsOnlyWithTheBottomArea)
{
    HeadlessEditor h;
    auto& m = h.mainPanel();
    auto& stepRec = m.getStepRecPanel();
    // The visible flag alone does not settle it: a panel can be flagged visible and still lie
    // outside its parent. It counts as shown only if it also overlaps the main panel's area.
    const auto showsInside = [&] { return stepRec.isVisible() && m.getLocalBounds().intersects (stepRec.getBounds()); };

    h.menuBar().stepRecButton.setToggleState (true, juce::dontSendNotification);
    h.menuBar().setStepRecOn (true);
    ASSERT_TRUE (showsInside());

    // Bottom off: nothing of the panel shows under the sequencer area.
    h.editor().setBottomPanelShown (false);
    EXPECT_FALSE (showsInside()) << stepRec.getBounds().toString() << " in " << m.getLocalBounds().toString();
    EXPECT_EQ (m.getSeqModePanel()->getBounds(), m.sequencerArea);

    // Bottom on again: it has the slot.
    h.editor().setBottomPanelShown (true);
    EXPECT_TRUE (stepRec.isVisible());
    EXPECT_EQ (stepRec.getBounds(), m.slotArea);

    // Switched on while the bottom area is hidden, it waits for it.
    h.menuBar().setStepRecOn (false);
    h.editor().setBottomPanelShown (false);
    h.menuBar().stepRecButton.setToggleState (true, juce::dontSendNotification);
    h.menuBar().setStepRecOn (true);
    // Step recording is on at this point, but the panel must stay out of sight until the slot
    // comes back.
    EXPECT_FALSE (showsInside());
    h.editor().setBottomPanelShown (true);
    EXPECT_EQ (stepRec.getBounds(), m.slotArea);
    EXPECT_TRUE (stepRec.isVisible());
}

TEST_F (MainPanel, BarsKeepTheirSharedLooks)
{
    HeadlessEditor h;
    // getLookAndFeel falls back to a parent's look or the default one, so the concrete type is
    // what tells whether the intended look is in force.
    EXPECT_NE (dynamic_cast<ZelCLAF_PresetButton2*> (&h.menuBar().menuButton.getLookAndFeel()), nullptr);
    EXPECT_NE (dynamic_cast<ZelCLAF_TickButton2*> (&h.mainPanel().getBottomBar().syncButton.getLookAndFeel()), nullptr);
    EXPECT_NE (dynamic_cast<ZelCLAF_StepRecButton*> (&h.mainPanel().getStepRecPanel().stepButtons[0].getLookAndFeel()), nullptr);
}

TEST_F (MainPanel, SyncToggleFollowsItsParameter)
{
    HeadlessEditor h;
    auto& toggle = h.mainPanel().getBottomBar().syncButton;
    // Both directions are tested: the parameter moves the button here, and the click below moves
    // the parameter, where a value under 0.5 means off.
    h.setParameter ("seq_clkstrthostsync", 1.0f);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return toggle.getToggleState(); }));

    toggle.triggerClick();
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.parameter ("seq_clkstrthostsync") < 0.5f; }));
}

TEST_F (MainPanel, ColourModeReachesEveryArea)
{
    HeadlessEditor h;
    auto& m = h.mainPanel();
    const auto& theme = *m.theme;

    for (const int mode : { 0, 4, 11 })
    {
        // colourMode is a plain field, and assigning it repaints nothing. updateColourMode has to
        // follow, and it passes the mode on to the areas.
        m.colourMode = mode;
        m.updateColourMode();
        EXPECT_EQ (m.getBackground().getColour(), theme.forMode (1, mode));

        for (ZelQuintara2_GuiBase* area : { static_cast<ZelQuintara2_GuiBase*> (&m.getMenuBar()),
                                            static_cast<ZelQuintara2_GuiBase*> (&m.getRackPanel()),
                                            static_cast<ZelQuintara2_GuiBase*> (&m.getBottomBar()),
                                            static_cast<ZelQuintara2_GuiBase*> (m.getSeqModePanel()) })
            EXPECT_EQ (area->colourMode, mode) << area->getName();

        // The button receives its ground as a property holding the ARGB value in hexadecimal, so
        // the expected value is built as the same kind of text.
        EXPECT_EQ (m.getMenuBar().menuButton.getProperties()["bgcolor"].toString(),
                   juce::String::toHexString ((int) theme.forMode (1, mode).getARGB()));
    }
}

TEST_F (MainPanel, PresetNameShowsOnThePresetButton)
{
    // The name is set before the editor opens, so the button must show it at once; the later
    // change may take a message to arrive.
    HeadlessEditor h ([] (ZelQuintara2AudioProcessor& p) { p.setPresetName ("Warm Bass"); });
    EXPECT_EQ (h.menuBar().presetButton.getButtonText(), "Warm Bass");
    h.processor().setPresetName ("Lead");
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.menuBar().presetButton.getButtonText() == "Lead"; }));
}

TEST (MessageWindow, BoxAndTextAreas)
{
    ZelMessageWindow w ("Hello", juce::Colour (0xff202020), juce::Colour (0xffdddddd), {}, {}, {}, {});
    w.setSize (600, 100);
    // The box is 35 in from each side: 600 - 70 = 530 and 100 - 70 = 30. For the text, 15 % of 30
    // is 4.5, used as 4, giving 39, 39 and 522 by 22; a tenth of 22, used as 2, then comes off the
    // bottom and leaves 20.
    EXPECT_EQ (w.getBoxArea(), juce::Rectangle<int> (35, 35, 530, 30));
    // 15 % of the box's height in from each side, then the bottom tenth off.
    EXPECT_EQ (w.getTextArea(), juce::Rectangle<int> (39, 39, 522, 20));

    // Smaller than two margins of 35, so the subtraction would go below zero if the areas were not
    // limited.
    w.setSize (10, 4);
    EXPECT_GE (w.getBoxArea().getWidth(), 0);
    EXPECT_GE (w.getBoxArea().getHeight(), 0);

    // Over something, the ground is opaque black and hides it; the box is
    // solid, with the text in it.
    struct WhiteGround : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }
    } under;
    // The parent is painted white, so any transparency in the window's ground would lift the
    // sampled pixels above pure black.
    under.setSize (600, 300);
    under.addAndMakeVisible (w);
    w.setBounds (under.getLocalBounds());
    const auto img = under.createComponentSnapshot (under.getLocalBounds());
    const auto ground = img.getPixelAt (2, 2);
    EXPECT_EQ (ground, juce::Colour (0xff000000)) << "the ground lets what is under it show";
    // No shadow shades the black next to the box.
    EXPECT_EQ (img.getPixelAt (w.getBoxArea().getRight() + 2, w.getBoxArea().getBottom() + 2), juce::Colour (0xff000000));
    const auto centre = w.getBoxArea().getCentre();
    EXPECT_EQ (img.getPixelAt (w.getBoxArea().getX() + 12, centre.y), juce::Colour (0xff202020));
    // Counts each pixel that differs from the box colour, softened glyph edges included. Asking
    // for more than 50 keeps a stray pixel from passing as text.
    int textPixels = 0;
    for (int y = w.getTextArea().getY(); y < w.getTextArea().getBottom(); ++y)
        for (int x = w.getTextArea().getX(); x < w.getTextArea().getRight(); ++x)
            textPixels += img.getPixelAt (x, y) != juce::Colour (0xff202020) ? 1 : 0;
    EXPECT_GT (textPixels, 50);
}

// The About text is one text of several lines, fitted into the text area and
// centred there: nothing of it lies outside, and it reaches both halves.
TEST (MessageWindow, LinesAreOneFittedCentredText)
{
    ZelMessageWindow w ("Title\nDetail line\n\nSmall print line", juce::Colour (0xff202020),
                        juce::Colour (0xffdddddd), {}, {}, {}, {});
    w.setSize (1140, 650);
    const auto img = w.createComponentSnapshot (w.getLocalBounds());
    const auto text = w.getTextArea();

    // Each bright pixel is counted twice, once as inside or outside the text area and once as
    // above or below its centre. The black ground and the box, at a brightness of about 0.13, stay
    // under the 0.4 limit, so only text is counted.
    int inside = 0, outside = 0, above = 0, below = 0;
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
            if (img.getPixelAt (x, y).getBrightness() > 0.4f)
            {
                (text.contains (x, y) ? inside : outside) += 1;
                (y < text.getCentreY() ? above : below) += 1;
            }
    EXPECT_GT (inside, 100);
    EXPECT_EQ (outside, 0);
    EXPECT_GT (above, 0);
    EXPECT_GT (below, 0);
}

TEST_F (MainPanel, ModulationWindowCloseButtonTakesItOutOfTheEditor)
{
    HeadlessEditor h;
    auto& window = h.mainPanel().getSeqModePanel()->getModulationWindow();
    EXPECT_EQ (window.getComponentID(), "floatmodwndw");
    EXPECT_FALSE (window.isOnDesktop());

    h.editor().addAndMakeVisible (window);
    window.setBounds (100, 100, 400, 212);
    // The handler is called directly in place of a click. It detaches the window without deleting
    // it, so the reference stays usable for the second call.
    window.closeButtonPressed();
    EXPECT_EQ (window.getParentComponent(), nullptr);

    // Not in the editor: nothing happens.
    window.closeButtonPressed();
    EXPECT_EQ (window.getParentComponent(), nullptr);
}
