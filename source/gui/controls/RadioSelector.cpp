/*
 * Buttons and parameter meet in the hidden slider. A click writes the button's index there, and a
 * change from the host arrives there through the attachment; both start the timer, whose tick
 * lights the matching button. The selected index is shared by both paths: a click stores it before
 * writing, so the tick that follows finds nothing left to do. Buttons should be added before the
 * parameter is attached, because attaching gives out the learn IDs and lights the stored choice.
 */
#include "gui/controls/RadioSelector.h"

ZelRadioSelector::ZelRadioSelector (const juce::String& hiddenSliderName)
{
    hiddenSlider.setName (hiddenSliderName);
    hiddenSlider.addListener (this);
    hiddenSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    hiddenSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
}

ZelRadioSelector::~ZelRadioSelector()
{
    stopTimer (tickTimerId);
    attachment.reset();

    for (auto* b : ownedButtons)
        b->setLookAndFeel (nullptr);
}

void ZelRadioSelector::addSelectorButton (juce::Button& button)
{
    // Read before the add, so the first button gets index 0.
    const int index = buttons.size();
    buttons.add (&button);
    addAndMakeVisible (button);
    button.setRadioGroupId (radioGroupId);
    button.setClickingTogglesState (true);
    button.getProperties().set ("index", index);
    button.onClick = [this, &button] { buttonClicked (&button); };
}

MappableButton& ZelRadioSelector::addTextButton (const juce::String& text, const juce::String& tooltip)
{
    auto& b = *ownedButtons.add (new MappableButton());
    b.setLookAndFeel (&*selectorLook);
    b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffbbbbbb));
    b.setColour (juce::TextButton::buttonColourId, themeColour (13));
    b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    b.setButtonText (text);
    b.setTooltip (tooltip);
    addSelectorButton (b);
    return b;
}

void ZelRadioSelector::setButtonLearnId (juce::Button& button, const juce::String& parameterId)
{
    if (auto* mappable = dynamic_cast<MappableButton*> (&button))
        mappable->setParameterId (parameterId);
}

void ZelRadioSelector::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    // Dropped before the new one is built; a plain assignment would have both attachments on the
    // slider for a moment.
    attachment.reset();

    if (state.getParameter (parameterId) != nullptr)
        attachment = std::make_unique<PolledSliderAttachment> (state, parameterId,
                                                                                             hiddenSlider);
    for (auto* b : buttons)
        setButtonLearnId (*b, parameterId);

    if (buttons.isEmpty())
        return;

    // A stored value past the end picks the last button: with 4 buttons, 7 becomes 3. The limit
    // needs at least one button, hence the return above.
    selectedIndex = juce::jlimit (0, buttons.size() - 1, (int) hiddenSlider.getValue());
    light (selectedIndex);
}

void ZelRadioSelector::buttonClicked (juce::Button* b)
{
    if (b == nullptr || ! b->getToggleState())
        return;

    const int index = b->getProperties()["index"];

    if (index != selectedIndex && index >= 0)
    {
        selectedIndex = index;
        hiddenSlider.setValue (index, juce::sendNotificationSync);
    }
}

void ZelRadioSelector::sliderValueChanged (juce::Slider*)
{
    startTimer (tickTimerId, tickMilliseconds);
}

void ZelRadioSelector::timerCallback (int)
{
    // Every change of the slider starts the timer again.
    stopTimer (tickTimerId);
    const int index = (int) hiddenSlider.getValue();

    // An index without a button leaves the current one lit, since light() does not check its
    // range.
    if (index != selectedIndex && index >= 0 && index < buttons.size())
    {
        selectedIndex = index;
        light (index);
    }
}

void ZelRadioSelector::light (int index)
{
    // The radio group turns the others off, and without a notification buttonClicked is not run.
    buttons.getUnchecked (index)->setToggleState (true, juce::dontSendNotification);
}

void ZelRadioSelector::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));
}

void ZelRadioSelector::updateColourMode()
{
    for (auto* b : buttons)
        b->setColour (juce::TextButton::buttonColourId, themeColour (13));
    repaint();
}
