/*
 * Keeps a pair of radio buttons, a page parameter and the visible tab on the same page, in both
 * directions. A click sets the slider, which carries the value to the parameter, and then selects
 * the tab. A change from the parameter arrives through the slider as an asynchronous update, which
 * lights the button and selects the tab. currentPage is the shared state that stops a click from
 * being answered a second time.
 */
#include "gui/midifx/CcPageButton.h"

#include "gui/midifx/MidiCcUnitPanel.h"
#include "gui/midifx/UnitColours.h"

CcPageButton::CcPageButton()
{
    for (size_t i = 0; i < pageButtons.size(); ++i)
    {
        auto& button = pageButtons[i];
        addAndMakeVisible (button);
        button.setRadioGroupId (1000);
        button.setLookAndFeel (&*pageLook);
        button.setClickingTogglesState (true);
        button.setTooltip ("Page Button: Changes window panel page");
        button.setButtonText (pageNames[(int) i]);
        button.onClick = [this, &button] { buttonClicked (&button); };
    }

    pageButtons[0].setConnectedEdges (juce::Button::ConnectedOnRight);
    pageButtons[1].setConnectedEdges (juce::Button::ConnectedOnLeft);
    applyColours();

    pageSlider.setName ("CC Page");
    pageSlider.addListener (this);
    pageSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    pageSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
}

CcPageButton::~CcPageButton()
{
    // No update may stay pending once this object goes, and the attachment must release the slider
    // before the slider is destroyed.
    cancelPendingUpdate();
    attachment.reset();
    pageSlider.removeListener (this);

    for (auto& button : pageButtons)
        button.setLookAndFeel (nullptr);
}

void CcPageButton::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    attachment.reset();
    attachment = std::make_unique<PolledSliderAttachment> (state, parameterId, pageSlider);
    // The attachment's own update is answered here at once, not later.
    cancelPendingUpdate();
    showSliderPage();
}

// Shows the page even if it equals currentPage, unlike handleAsyncUpdate. That matters on the
// first attach: currentPage starts at 0 while no button is lit yet. The clamp keeps the index
// within the two buttons.
void CcPageButton::showSliderPage()
{
    showPage (juce::jlimit (0, 1, (int) pageSlider.getValue()));
}

void CcPageButton::showPage (int p)
{
    currentPage = p;
    // Without notification, so lighting the button does not run buttonClicked and write the
    // parameter back.
    pageButtons[(size_t) p].setToggleState (true, juce::dontSendNotification);

    // The lit button and the knobs shown always name the same page, however
    // the parameter changed: a knob turned edits the page it is shown on.
    if (auto* unit = findParentComponentOfClass<ZelMidiFX_CC>())
        if (p < unit->pageTabs.getNumTabs() && unit->pageTabs.getCurrentTabIndex() != p)
            unit->pageTabs.setCurrentTabIndex (p);
}

void CcPageButton::sliderValueChanged (juce::Slider*)
{
    // Several changes in a row merge into one update, which reads the latest value.
    triggerAsyncUpdate();
}

void CcPageButton::handleAsyncUpdate()
{
    const int p = (int) pageSlider.getValue();

    if (p >= 0 && p != currentPage && p < (int) pageButtons.size())
        showPage (p);
}

void CcPageButton::buttonClicked (juce::Button* button)
{
    // Only a button that is now lit counts; one that the radio group has just switched off may be
    // reported here too.
    if (button == nullptr || ! button->getToggleState())
        return;

    const int p = pageNames.indexOf (button->getButtonText());

    if (p >= 0 && p != currentPage)
    {
        // Set before the slider, so that the update triggered by setValue finds the page already
        // current and does nothing. A click on the lit button skips this step but still selects
        // the tab.
        currentPage = p;
        pageSlider.setValue (p, juce::sendNotificationSync);
    }

    if (auto* unit = findParentComponentOfClass<ZelMidiFX_CC>())
    {
        const int tab = juce::jlimit (0, 3, p);
        if (tab < unit->pageTabs.getNumTabs())
            unit->pageTabs.setCurrentTabIndex (tab);
    }
}

void CcPageButton::layoutChildren()
{
    const int W = getWidth(), H = getHeight();
    const int w = W >= 3 ? W - 2 : 0, h = H >= 3 ? H - 2 : 0;
    // At width 202 each button is 98 wide; they start at 3 and 101, so they touch and look joined.
    const int b = (int) ((float) w * 0.49f);
    const int x = (int) ((double) (w - 2 * b) * 0.5) + 1;
    pageButtons[0].setBounds (x, 1, juce::jmax (0, b), h);
    pageButtons[1].setBounds (x + b, 1, b, h);
}

void CcPageButton::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (530));
}

void CcPageButton::applyColours()
{
    const bool greyModes = colourMode == 5 || colourMode == 8 || colourMode == 9 || colourMode == 10;

    for (auto& button : pageButtons)
    {
        button.setColour (juce::TextButton::buttonOnColourId, greyModes ? juce::Colour (0xffcccccc) : themeColour (578));
        button.setColour (juce::TextButton::buttonColourId, themeColour (530));
        button.setColour (juce::TextButton::textColourOffId, UnitColours::darken (themeColour (578), 0.8333333f));
        button.setColour (juce::TextButton::textColourOnId, themeColour (566));
    }
}

void CcPageButton::updateColourMode()
{
    applyColours();
    repaint();
}
