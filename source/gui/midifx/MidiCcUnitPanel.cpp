/*
 * Shows the CC effect as two pages of controller strips inside a tabbed component whose own tab
 * bar is kept at depth 0. Attaching, resetting and restoring deal with the title bar and power
 * state first and then loop over the strips of both pages, while power and colour changes go to
 * the pages as wholes. On a resize the title bar is laid out first, then the body, and the frame
 * is rebuilt last.
 */
#include "gui/midifx/MidiCcUnitPanel.h"

#include "midifx/MidiFxCcData.h"

ZelMidiFX_CC::ZelMidiFX_CC (MidiFxCcData& model) : ccData (model)
{
    pages[0] = std::make_unique<CcPageUnit> (0);
    pages[1] = std::make_unique<CcPageUnit> (1);

    dataModel = &ccData;
    unitType = 8;
    presetExtension = ".midifxcc";
    titleLabel.setText ("CC", juce::dontSendNotification);
    widthFactor = (double) 1.460396f;

    pageTabs.addTab ("Page 1", themeColour (530), pages[0].get(), false);
    pageTabs.addTab ("Page 2", themeColour (530), pages[1].get(), false);
    pageTabs.setOutline (0);
    pageTabs.setTabBarDepth (0);
    pageTabs.setLookAndFeel (&*tabLook);
    addAndMakeVisible (pageTabs);
    addAndMakeVisible (pageButton);
}

ZelMidiFX_CC::~ZelMidiFX_CC()
{
    // The tabs were added without ownership, so clearing them deletes no page; the pages array
    // still holds both.
    pageTabs.clearTabs();
    pageTabs.setLookAndFeel (nullptr);
}

void ZelMidiFX_CC::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    attachPowerButton (state, "fx_ccctrl_onoff");
    pageButton.attachParameter (state, "fx_ccctrl_page");

    for (auto& page : pages)
        for (auto& strip : page->ctrlUnits)
            strip->attachParameters (state);

    // Runs last so that the page buttons and pages start out enabled or disabled as the power
    // state says.
    showPowerState (isPowerOn());
}

//==============================================================================
void ZelMidiFX_CC::resetToDefaults()
{
    resetTitleState();
    pageButton.pageButtons[0].setToggleState (true, juce::sendNotificationSync);

    for (auto& page : pages)
        for (auto& strip : page->ctrlUnits)
            strip->resetToDefaults();
}

void ZelMidiFX_CC::restoreState (const juce::ValueTree& tree)
{
    restoreCommonState (tree);

    for (auto& page : pages)
        for (auto& strip : page->ctrlUnits)
            strip->restoreState (tree);
}

void ZelMidiFX_CC::showPowerState (bool on)
{
    pageButton.setEnabled (on);

    for (auto& page : pages)
        page->setEnabled (on);
}

//==============================================================================
void ZelMidiFX_CC::resized()
{
    layoutTitleBar();

    if (pageTabs.getTabBarDepth() != 0)
        pageTabs.setTabBarDepth (0);

    layoutBody();
    updateFramePath();
    rebuildFrame();
}

void ZelMidiFX_CC::layoutBody()
{
    // Minimised, the pages keep their place, hidden.
    pageButton.setVisible (! isMinimised());
    pageTabs.setVisible (! isMinimised());

    if (isMinimised())
        return;

    const int bx = bodyArea.getX(), by = bodyArea.getY(), bw = bodyArea.getWidth(), bh = bodyArea.getHeight();
    // The button row takes about 12% of the body and the pages the rest less 5%. With bh = 210, e
    // is 26, the buttons are 22 high, c is 182 and the pages get 173.
    const int e = juce::jmin (bh, 1 + (int) ((float) bh * 0.12f));
    const int inset = (int) ((float) bw * 0.1f);
    pageButton.setBounds (bx + inset, by + 2, juce::jmax (0, bw - 2 * inset), juce::jmax (0, e - 4));

    const int c = juce::jmax (0, bh - e - 2);
    pageTabs.setBounds (bx + 2, by + e + 1, juce::jmax (0, bw - 4), c - juce::jmin (c, (int) ((float) c * 0.05f)));
}

void ZelMidiFX_CC::updateColourMode()
{
    for (auto& page : pages)
    {
        // The mode is set before the call, which takes no argument and so has to find it in the
        // page.
        page->colourMode = colourMode;
        page->updateColourMode();
    }

    pageButton.colourMode = colourMode;
    pageButton.updateColourMode();
    finishColourUpdate();
}
