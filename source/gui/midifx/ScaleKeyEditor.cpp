/*
 * Edits a twelve-note scale on a small keyboard and reports it to the main panel. The buttons
 * stand for absolute notes, while the stored keys and the model's map count semitones from the
 * root, so storeKeyMask and refreshKeyboard convert in opposite directions. A click stores the
 * keys, starts the model's rebuild and publishes after a short timer; the rebuilt map then sets
 * the buttons through onMapRebuilt. A root change goes through refreshTimer, which also moves the
 * root mark.
 */
#include "gui/midifx/ScaleKeyEditor.h"

#include "core/NumberText.h"
#include "gui/editor/MainPanel.h"
#include "gui/midifx/MidiFxUnitRack.h"
#include "gui/midifx/Scale2UnitPanel.h"
#include "gui/theme/StyleProperties.h"
#include "midifx/MidiFxScale2Data.h"

namespace
{
const juce::Identifier presetNameKey ("sc_presetname");
const juce::StringArray noteNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

// The remainder of a negative number is negative in C++, hence the second step: -2 gives -2, then
// 10. A value of 14 gives 2.
int wrapped (int v) noexcept { return ((v % 12) + 12) % 12; }

// The gold of the keys with red, green and blue scaled down.
const juce::Colour keyOutline (0xffa39b34), keyOff (0xff8d862d);
} // namespace

ScaleType1Panel::ScaleType1Panel (MidiFxScale2Data& model, juce::ValueTree keyTree, juce::UndoManager* um)
    : fixedColour ((*theme)[665]), scaleKeyTree (keyTree), scaleModel (model), undoManager (um)
{
    for (auto& drawable : outlineDrawables)
        outlineGroup.addAndMakeVisible (drawable);
    addAndMakeVisible (outlineGroup);
    // Behind the keys, so that the frame does not cover them.
    outlineGroup.toBack();

    // Runs whenever the model reports a new map, so keyboard and main panel follow changes that
    // did not start with a click here. The destructor must clear it because it captures this.
    scaleModel.onMapRebuilt = [this]
    {
        refreshKeyboard();
        publishScale();
    };

    for (int s = 0; s < 12; ++s)
    {
        auto& key = keyButtons[(size_t) s];
        key.setButtonText (noteNames[s]);
        key.setClickingTogglesState (true);
        key.setLookAndFeel (&*keyLook);
        StyleProperties::setNumber (key, StyleProperties::fontSize, 0.7);
        StyleProperties::setNumber (key, StyleProperties::cornerSize, 2.0);
        StyleProperties::setColour (key, StyleProperties::outlineColour, keyOutline);
        key.setColour (juce::TextButton::buttonOnColourId, juce::Colour (keyOnColour));
        key.setColour (juce::TextButton::buttonColourId, keyOff);
        key.setColour (juce::TextButton::textColourOffId, keyOff);
        key.setColour (juce::TextButton::textColourOnId, fixedColour);
        key.onClick = [this]
        {
            // The new keys are in the tree before the rebuild is requested. Each click restarts
            // the 100 ms timer, so quick clicks end in one delayed store and publish.
            storeKeyMask();
            scaleModel.startRebuildTimer();
            startTimer (storeTimer, 100);
        };
        addAndMakeVisible (key);
    }

    auto setUpButton = [this] (juce::TextButton& button, const juce::String& tooltip)
    {
        button.setLookAndFeel (&*dirLook);
        StyleProperties::setNumber (button, StyleProperties::fontSize, 0.7);
        StyleProperties::setNumber (button, StyleProperties::cornerSize, 2.0);
        StyleProperties::setColour (button, StyleProperties::bgColour, fixedColour);
        StyleProperties::setColour (button, StyleProperties::outlineColour, keyOutline);
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (keyOnColour));
        button.setColour (juce::TextButton::buttonColourId, fixedColour);
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (keyOnColour));
        button.setColour (juce::TextButton::textColourOnId, fixedColour);
        button.setTooltip (tooltip);
        addAndMakeVisible (button);
    };

    setUpButton (rootShiftButton, "Root SHift");
    rootShiftButton.setClickingTogglesState (true);
    // The shift changes what is published but not which keys are lit, so no keyboard refresh is
    // needed.
    rootShiftButton.onClick = [this] { publishScale(); };

    presetNameButton.setName ("Preset");
    setUpButton (presetNameButton, {});
    presetNameButton.onClick = [this]
    {
        // The unit is looked up at the click, as the editor has no parent yet while it is being
        // constructed. Outside such a unit the button does nothing.
        if (auto* unit = findParentComponentOfClass<ZelMidiFX_Scaler3>())
            unit->showPresetListMenu (scaleMenuButton);
    };

    for (size_t i = 0; i < presetArrowButtons.size(); ++i)
    {
        setUpButton (presetArrowButtons[i], "Cycle through all saved presets");
        // Button 0 steps back and button 1 forward.
        const bool forward = i == 1;
        presetArrowButtons[i].onClick = [this, forward]
        {
            if (auto* unit = findParentComponentOfClass<ZelMidiFX_Scaler3>())
                unit->stepPreset (forward, presetNameButton.getButtonText());
        };
    }

    setUpButton (scaleMenuButton, {});
    scaleMenuButton.onClick = [this]
    {
        if (auto* unit = findParentComponentOfClass<ZelMidiFX_Scaler3>())
            unit->showCommandMenu (scaleMenuButton);
    };

    rootSelector.setLookAndFeel (&*menuLook);
    StyleProperties::setNumber (rootSelector, StyleProperties::arrowSize, 0.33);
    rootSelector.setColour (juce::ComboBox::backgroundColourId, fixedColour);
    rootSelector.setColour (juce::ComboBox::textColourId, juce::Colour (keyOnColour));
    rootSelector.setColour (juce::ComboBox::outlineColourId, keyOutline);
    rootSelector.setColour (juce::ComboBox::arrowColourId, keyOutline);
    rootSelector.setEditableText (false);
    rootSelector.setJustificationType (juce::Justification::centredLeft);
    rootSelector.setScrollWheelEnabled (true);
    // Item IDs start at 1 because a ComboBox uses 0 for no selection; the item index still runs
    // from 0 for C to 11 for B.
    rootSelector.addItemList (noteNames, 1);
    rootSelector.setTooltip ("Selects the scale key");
    rootSelector.addListener (this);
    addAndMakeVisible (rootSelector);

    showStoredPresetName();

    // The editor may be deleted within the 400 ms, and the safe pointer then turns the call into
    // nothing.
    juce::Component::SafePointer<ScaleType1Panel> self (this);
    juce::Timer::callAfterDelay (400, [self]
    {
        if (self != nullptr)
            self->refreshKeyboard();
    });
}

ScaleType1Panel::~ScaleType1Panel()
{
    // Cleared first, so that a rebuild during or after destruction cannot call into this object.
    scaleModel.onMapRebuilt = nullptr;
    stopTimer (refreshTimer);
    stopTimer (storeTimer);
    // The attachments refer to the button and the selector, so they go while both still exist.
    rootShiftAttachment.reset();
    rootAttachment.reset();
    rootSelector.removeListener (this);

    // JUCE expects no component to use a LookAndFeel that is being destroyed, so the controls let
    // go of theirs here.
    for (auto& key : keyButtons)
        key.setLookAndFeel (nullptr);
    for (auto* button : { &rootShiftButton, &presetNameButton, &presetArrowButtons[0], &presetArrowButtons[1],
                          &scaleMenuButton })
        button->setLookAndFeel (nullptr);
    rootSelector.setLookAndFeel (nullptr);

    // The group deletes the children it still holds; these are members.
    outlineGroup.removeAllChildren();
}

void ScaleType1Panel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // Resetting first destroys the old attachment before the new one is built; a plain assignment
    // would have both on the control for a moment.
    rootAttachment.reset();
    rootAttachment = std::make_unique<PolledComboBoxAttachment> (state, "fx_scale2_root",
                                                                                               rootSelector);
    rootShiftAttachment.reset();
    rootShiftAttachment = std::make_unique<PolledButtonAttachment> (
        state, "fx_scale2_rootshft", rootShiftButton);
    // The timer marks the root key and refreshes the keyboard after 100 ms, while the publish
    // below goes out at once.
    startTimer (refreshTimer, 100);
    publishScale();
}

//==============================================================================
void ScaleType1Panel::refreshKeyboard()
{
    outlineGroup.removeAllChildren();

    juce::Path outline;
    outline.addRoundedRectangle (innerBounds, 3.0f);
    juce::Path stroke;
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (stroke,
                                                                                                            outline);

    // The drawables join the group before they get their paths, so their
    // bounds follow the group's origin.
    for (auto& drawable : outlineDrawables)
        outlineGroup.addAndMakeVisible (drawable);

    // While disabled the frame is blank and the keys keep their last bounds and states, even
    // across a resize. Enabling calls this method again and catches up.
    if (! isEnabled())
    {
        for (auto& drawable : outlineDrawables)
            drawable.setPath (juce::Path());
    }
    else
    {
        const auto map = scaleModel.getMap();
        const int root = rootKey();

        // A degree belongs to the scale when the map leaves it unchanged. With root 2, button 0 is
        // degree wrapped (-2) = 10 and lights only if map[10] is 10.
        auto lit = [&map, root] (int s)
        {
            const int k = wrapped (s - root);
            return map[(size_t) k] == k;
        };

        const float x = keyArea.getX(), y = keyArea.getY(), w = keyArea.getWidth(), h = keyArea.getHeight();
        // Seven keys of 0.142 w take 0.994 w, and the rest is split between both sides: at w = 300
        // a key is 42.6 wide and x0 is 0.9 right of x.
        const float g = w * 0.142f;
        const float x0 = x + (w - 7.0f * g) * 0.5f;

        for (int i = 0; i < 7; ++i)
        {
            const int s = keySemitones[(size_t) i];
            auto& key = keyButtons[(size_t) s];
            // No notification, since a button set from the map must not act like a click and store
            // the keys again.
            key.setToggleState (lit (s), juce::dontSendNotification);
            key.setBounds (juce::roundToInt (x0 + (float) i * g + 2.0f), juce::roundToInt (y + 0.5f * h + 2.0f),
                           juce::roundToInt (juce::jmax (0.0f, g - 4.0f)),
                           juce::roundToInt (juce::jmax (0.0f, 0.5f * h - 4.0f)));
        }

        // Each entry is the lower key to the left of an upper one. The upper key starts half a key
        // further on, so it is centred over a border: entry 0 covers 0.5 g to 1.5 g. With 2
        // missing, the border between the third and fourth lower keys stays free.
        const int blackAfter[] = { 0, 1, 3, 4, 5 };
        // The upper row takes 0.47 h and so ends above the lower row, which starts at 0.5 h.
        const float hb = h - juce::jmin (h, 0.53f * h);

        for (int j = 0; j < 5; ++j)
        {
            const int s = keySemitones[(size_t) (7 + j)];
            auto& key = keyButtons[(size_t) s];
            const float L = x0 + (float) blackAfter[j] * g + 0.5f * g;
            key.setToggleState (lit (s), juce::dontSendNotification);
            key.setBounds (juce::roundToInt (L + 2.0f), juce::roundToInt (y + 2.0f),
                           juce::roundToInt (juce::jmax (0.0f, g - 4.0f)), juce::roundToInt (juce::jmax (0.0f, hb - 4.0f)));
        }

        outlineDrawables[0].setFill (juce::Colour (0x8cd4ca44));
        outlineDrawables[0].setPath (stroke);
        juce::Path fine;
        // Strokes the stroke itself, which draws a thin line along both edges of the frame.
        juce::PathStrokeType (0.5f).createStrokedPath (fine, stroke);
        outlineDrawables[1].setFill (juce::Colour (0xe6d4ca44));
        outlineDrawables[1].setPath (fine);
    }
}

void ScaleType1Panel::storeKeyMask()
{
    const int root = rootKey();

    for (int k = 0; k < 12; ++k)
    {
        // The inverse of the conversion in refreshKeyboard: with root 2, degree 2 is read from
        // button 4. These writes bypass the undo history, unlike those of restoreKeys.
        const bool on = keyButtons[(size_t) wrapped (k + root)].getToggleState();
        scaleKeyTree.setProperty (MidiFxScale2Data::keyPropertyNames[(size_t) k], on ? 1 : 0, nullptr);
    }
}

void ScaleType1Panel::publishScale()
{
    auto* mainPanel = findParentComponentOfClass<ZelQuintara2_MainPanel>();

    // Until the editor sits inside a main panel there is nobody to tell.
    if (mainPanel == nullptr)
        return;

    auto* unit = findParentComponentOfClass<ZelMidiFX_Scaler3>();
    const auto* rack = findParentComponentOfClass<MidiFxUnitRack>();
    // The scale counts only while the unit is active in the rack and switched on; otherwise it is
    // withdrawn, so that the main panel does not keep an old one.
    const bool inForce = rack != nullptr && unit != nullptr && rack->isUnitActive (*unit) && unit->isPowerOn();

    if (! inForce)
    {
        mainPanel->scaleWithdrawn (ZelQuintara2_MainPanel::ScaleUnit::scale2);
        return;
    }

    auto map = scaleModel.getMap();
    // Brings a note just outside the octave back by one octave: -1 becomes 11 and 13 becomes 1.
    // The map stays relative to the root, which is passed beside it.
    for (auto& n : map)
        n = n < 0 ? n + 12 : n > 11 ? n - 12 : n;

    mainPanel->scaleChanged (ZelQuintara2_MainPanel::ScaleUnit::scale2, map, rootKey(),
                             rootShiftButton.getToggleState());
}

void ScaleType1Panel::showStoredPresetName()
{
    // A stored empty name is shown as it is; only a missing property falls back to "Preset".
    presetNameButton.setButtonText (scaleKeyTree.hasProperty (presetNameKey) ? scaleKeyTree[presetNameKey].toString()
                                                                             : juce::String ("Preset"));
}

void ScaleType1Panel::restoreKeys (const juce::ValueTree& tree, const juce::String& presetName)
{
    // A key the preset lacks counts as on, so a tree without keys gives all twelve notes. Keys and
    // name go through the undo manager given at construction.
    for (const auto& key : MidiFxScale2Data::keyPropertyNames)
        scaleKeyTree.setProperty (key, tree.hasProperty (key) ? NumberText::leadingInt (tree[key].toString()) : 1, undoManager);

    scaleKeyTree.setProperty (presetNameKey, presetName, undoManager);
    presetNameButton.setButtonText (presetName);
    scaleModel.startRebuildTimer();
    presetNameButton.setState (juce::Button::buttonNormal);
    startTimer (refreshTimer, 200);
}

void ScaleType1Panel::resetKeys()
{
    // All twelve keys on, written without undo.
    for (const auto& key : MidiFxScale2Data::keyPropertyNames)
        scaleKeyTree.setProperty (key, 1, nullptr);

    presetNameButton.setButtonText ("Preset");
    scaleKeyTree.setProperty (presetNameKey, "Preset", nullptr);
    scaleModel.startRebuildTimer();
    // A changed selection calls comboBoxChanged at once and starts the refresh timer with 100 ms.
    // The call at the end restarts it with 200 ms, and also covers a root that was already the
    // first item.
    rootSelector.setSelectedItemIndex (0, juce::sendNotificationSync);
    rootShiftButton.setToggleState (false, juce::sendNotificationSync);
    startTimer (refreshTimer, 200);
}

//==============================================================================
void ScaleType1Panel::timerCallback (int timerId)
{
    if (timerId == refreshTimer)
    {
        // The timer would repeat, so stopping it makes this a single run.
        stopTimer (refreshTimer);

        // Every key is reset first because the previous root is not remembered.
        for (auto& key : keyButtons)
        {
            key.setEnabled (true);
            key.setColour (juce::TextButton::buttonOnColourId, juce::Colour (keyOnColour));
        }

        auto& rootKeyButton = keyButtons[(size_t) rootKey()];
        // Disabled, the root key cannot be clicked out of the scale.
        rootKeyButton.setEnabled (false);
        rootKeyButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (rootKeyColour));
        refreshKeyboard();
        publishScale();
    }
    else if (timerId == storeTimer)
    {
        stopTimer (storeTimer);
        storeKeyMask();
        publishScale();
    }
}

void ScaleType1Panel::comboBoxChanged (juce::ComboBox* box)
{
    // Restarting the timer joins quick changes, such as scrolling with the wheel, into one
    // refresh. Until it fires, the old root key stays marked.
    if (box == &rootSelector)
        startTimer (refreshTimer, 100);
}

void ScaleType1Panel::enablementChanged()
{
    refreshKeyboard();
    showStoredPresetName();
    // Power follows the enablement: the pages' names follow the power.
    publishScale();
}

//==============================================================================
void ScaleType1Panel::resized()
{
    const float W = (float) getWidth(), H = (float) getHeight();
    // A component of 302 by 202 gives an inner area of 300 by 200. The margins below follow its
    // height, so A is at (11, 9) and measures 280 by 184.
    innerBounds = { 1.0f, 1.0f, juce::jmax (0.0f, W - 2.0f), juce::jmax (0.0f, H - 2.0f) };
    const float w0 = innerBounds.getWidth(), h0 = innerBounds.getHeight();

    const juce::Rectangle<float> A (1.0f + 0.05f * h0, 1.0f + 0.04f * h0, juce::jmax (0.0f, w0 - 0.1f * h0),
                                    juce::jmax (0.0f, 0.92f * h0));
    // The strip of buttons gets 41 % of the height and the keyboard the rest: 75.44 and 108.56 in
    // the example.
    const float m = juce::jmin (A.getHeight(), 0.41f * A.getHeight());
    const float th = A.getHeight() - m;

    keyArea = { A.getX(), A.getY() + 0.03f * th, A.getWidth(), juce::jmax (0.0f, 0.94f * th) };
    const float p = juce::jmin (keyArea.getWidth(), juce::jlimit (1.0f, 10.0f, 0.03f * keyArea.getWidth()));
    // The inset is taken from the left side only; the right edge stays where it was. At a width of
    // 280 it is 8.4.
    keyArea.setX (keyArea.getX() + p);
    keyArea.setWidth (keyArea.getWidth() - p);

    // The button strip, in whole pixels.
    int x = juce::roundToInt (A.getX()), w = juce::roundToInt (A.getWidth());
    int y = juce::roundToInt (A.getY() + A.getHeight() - m), h = juce::roundToInt (m);
    // In the example the strip shrinks from 280 to 260 wide, and after the vertical insets 60 of
    // its 75 pixels of height remain.
    const int r = juce::jlimit (1, 10, (int) ((float) w * 0.05f));
    x += r;
    w = juce::jmax (0, w - 2 * r);
    y += 1;
    h = juce::jmax (0, h - 2);
    const int t = juce::jmin (h, (int) ((float) h * 0.1f));
    y += t;
    h -= t;
    h -= juce::jmin (h, (int) ((float) h * 0.1f));

    const int rh = juce::jmin (h, (int) ((float) h * 0.485f));
    const int rh2 = juce::jmin (h - rh, rh);
    // The second row is placed from the bottom, so rounding losses fall between the rows: 60
    // pixels hold two rows of 29 with a gap of 2.
    const int y2 = y + h - rh2;

    const int c = juce::jmin (w, (int) ((float) w * 0.2f));
    const int s = juce::jmin (w - c, (int) ((float) (w - c) * 0.65f));
    rootSelector.setBounds (x, y, c, rh);
    rootShiftButton.setBounds (x + c, y, s, rh);
    // Takes what the other two leave, so the row is filled exactly: 260 splits into 52, 135 and
    // 73.
    scaleMenuButton.setBounds (x + c + s, y, w - c - s, rh);

    const int n = juce::jmin (w, (int) ((float) w * 0.75f));
    const int R = w - n;
    const int a = juce::jmin (R, (int) ((float) R * 0.5f));
    const int b = juce::jmin (R - a, a);
    presetNameButton.setBounds (x, y2, n, rh2);
    presetArrowButtons[0].setBounds (x + n, y2, a, rh2);
    // Set from the right edge, so an odd pixel falls between the arrows: 65 pixels hold two of 32
    // with a gap of 1.
    presetArrowButtons[1].setBounds (x + w - b, y2, b, rh2);

    // Must come last, as it places the keys from the keyArea and innerBounds computed above.
    refreshKeyboard();
}

void ScaleType1Panel::applyEditorColours()
{
    // Replaces the colours the constructor gave these buttons and the root selector. The twelve
    // note keys are left out and keep theirs.
    for (auto* button : { &rootShiftButton, &scaleMenuButton, &presetNameButton, &presetArrowButtons[0],
                          &presetArrowButtons[1] })
    {
        StyleProperties::setColour (*button, StyleProperties::outlineColour, juce::Colour (0xff555555));
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc));
        button->setColour (juce::TextButton::buttonColourId, fixedColour);
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (0xffbbbbbb));
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff303030));
    }

    StyleProperties::setColour (rootSelector, StyleProperties::bgColour, fixedColour);
    rootSelector.setColour (juce::ComboBox::textColourId, juce::Colour (0xffbbbbbb));
    rootSelector.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff555555));
    rootSelector.setColour (juce::ComboBox::backgroundColourId, fixedColour);
    rootSelector.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff8f8f8f));
    repaint();
}
