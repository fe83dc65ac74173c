/*
 * Runs a row of sixteen toggles in which the panel, not the buttons, handles the mouse. Each mouse
 * event finds the button under the pointer with buttonAt and keeps it in currentButton, which also
 * marks who carries the hover look. A press flips a button and stores the result in paintState,
 * which mouseDrag then copies to other buttons. Toggle changes are sent synchronously, so a
 * button's onClick, used by lock rows to update their page, runs within the same call.
 */
#include "gui/sequencers/Buttonx16Panel.h"

#include "gui/controls/ColourChannels.h"
#include "gui/sequencers/StepLockPage.h"

Buttonx16Panel::Buttonx16Panel (int kindToUse, const juce::String& text, const juce::String& tooltip)
    : kind (kindToUse), rowText (text)
{
    // The click handler is installed just for lock rows of kind 0, 2 or 3; other rows leave
    // onClick empty.
    const bool copiesLocks = isLockRow() && (kind == 0 || kind == 2 || kind == 3);

    for (int i = 0; i < StepColumns::numSteps; ++i)
    {
        auto& button = buttons[(size_t) i];
        addAndMakeVisible (button);
        button.setButtonText (rowText);
        button.setLookAndFeel (&look.get());
        // Mouse events fall through to the panel. If a button took the press itself, it would also
        // receive the whole drag, and the panel could not paint across its neighbours.
        button.setInterceptsMouseClicks (false, false);
        button.setClickingTogglesState (true);
        button.setTooltip (tooltip);

        if (copiesLocks)
            button.onClick = [this, i] { copyLock (i); };
    }

    // The panel needs the text too, because the pointer is over the panel as far as JUCE is
    // concerned.
    setTooltip (tooltip);
}

Buttonx16Panel::~Buttonx16Panel()
{
    attachments.clear();

    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void Buttonx16Panel::copyLock (int step)
{
    // Without a matching page above this row, the call does nothing.
    if (auto* page = StepLockPage::findAbove (*this, kind))
        page->setStepLock (step, buttons[(size_t) step].getToggleState());
}

void Buttonx16Panel::attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& idPrefix)
{
    attachments.clear();

    for (int n = 1; n <= StepColumns::numSteps; ++n)
    {
        auto& button = buttons[(size_t) n - 1];
        const auto id = idPrefix + juce::String (n);
        attachments.add (new PolledButtonAttachment (state, id, button));
        button.setParameterId (id);
    }

    // A toggle that does not change sends no click, so the current states are copied once for all
    // steps.
    if (isLockRow())
        for (int i = 0; i < StepColumns::numSteps; ++i)
            copyLock (i);
}

void Buttonx16Panel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void Buttonx16Panel::resized()
{
    layoutArea = getLocalBounds();
    buttonRects = StepColumns::controlRects (columnRects, getHeight());
    rowCentre = layoutArea.getY() + getHeight() / 2;

    for (int i = 0; i < StepColumns::numSteps; ++i)
        buttons[(size_t) i].setBounds (buttonRects.getReference (i));
}

void Buttonx16Panel::updateColourMode()
{
    backgroundColour = themeColour (25);
    // Entry of the theme colour for a lit button; any kind other than 0, 1 and 2 uses 73.
    const int onEntry = kind == 0 ? 37 : kind == 1 ? 49 : kind == 2 ? 61 : 73;

    for (auto& button : buttons)
    {
        button.setColour (juce::TextButton::buttonOnColourId, themeColour (onEntry));
        button.setColour (juce::TextButton::buttonColourId, themeColour (169));
        button.setColour (juce::TextButton::textColourOffId, themeColour (193));
        button.setColour (juce::TextButton::textColourOnId, themeColour (181));
        button.getProperties().set ("bgcolor", ColourChannels::hexText (themeColour (25)));

        // Has to follow the general text colour above, which it replaces for lock rows in mode 11.
        if (isLockRow() && colourMode == 11)
            button.setColour (juce::TextButton::textColourOffId, ColourChannels::scaled (themeColour (25), 0.5f));
    }

    repaint();
}

void Buttonx16Panel::shiftSteps (int direction)
{
    std::array<double, StepColumns::numSteps> values;

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = buttons[i].getToggleState() ? 1.0 : 0.0;

    StepColumns::rotate (values, direction);

    // setToggleState sends a click only where the state differs, so steps with equal neighbours
    // stay silent. In a lock row with a click handler, each changed step also reaches the page
    // through copyLock.
    for (size_t i = 0; i < values.size(); ++i)
        buttons[i].setToggleState (values[i] != 0.0, juce::sendNotificationSync);
}

// The pointer refers into the buttons array and stays valid as long as the panel lives. Points
// between or outside the buttons give null.
MappableButton* Buttonx16Panel::buttonAt (juce::Point<int> point)
{
    for (auto& button : buttons)
        if (button.getBounds().contains (point))
            return &button;

    return nullptr;
}

void Buttonx16Panel::setHover (MappableButton* button, bool over)
{
    // Null is accepted so that the mouse handlers can pass currentButton without testing it.
    if (button == nullptr)
        return;

    button->setState (over ? juce::Button::buttonOver : juce::Button::buttonNormal);
    button->repaint();
}

void Buttonx16Panel::mouseEnter (const juce::MouseEvent& e)
{
    currentButton = buttonAt (e.getPosition());
    setHover (currentButton, true);
}

void Buttonx16Panel::mouseMove (const juce::MouseEvent& e)
{
    // The old button loses its hover look before currentButton is replaced; afterwards nothing
    // would remember which one to reset.
    setHover (currentButton, false);
    currentButton = buttonAt (e.getPosition());
    setHover (currentButton, true);
}

void Buttonx16Panel::mouseExit (const juce::MouseEvent&)
{
    setHover (currentButton, false);
    currentButton = nullptr;
}

void Buttonx16Panel::mouseDown (const juce::MouseEvent& e)
{
    setHover (currentButton, false);
    currentButton = buttonAt (e.getPosition());
    setHover (currentButton, true);

    if (currentButton == nullptr)
        return;

    // Right presses open the pressed button's learn menu and change nothing.
    if (juce::ModifierKeys::currentModifiers.isRightButtonDown())
    {
        currentButton->mouseDown (e.getEventRelativeTo (currentButton));
        return;
    }

    currentButton->setToggleState (! currentButton->getToggleState(), juce::sendNotificationSync);
    // Taken after the flip: pressing a step that was off stores true, so the drag switches steps
    // on.
    paintState = currentButton->getToggleState();
}

void Buttonx16Panel::mouseDrag (const juce::MouseEvent& e)
{
    // Only the pointer's x counts: dragging above or below the row still paints.
    auto* target = buttonAt ({ e.x, rowCentre });
    setHover (currentButton, false);

    // With paintState true, dragging from step 3 over step 4 (off) and step 5 (on) changes step 4
    // alone. The test against currentButton skips repeated events on the same button.
    if (target != nullptr && target != currentButton && target->getToggleState() != paintState)
        target->setToggleState (paintState, juce::sendNotificationSync);

    currentButton = target;
}

void Buttonx16Panel::mouseUp (const juce::MouseEvent& e)
{
    // The button under the pointer keeps the hover look, and is the one a
    // later exit or move takes it from.
    setHover (currentButton, false);
    currentButton = contains (e.getPosition()) ? buttonAt (e.getPosition()) : nullptr;
    setHover (currentButton, true);
}
