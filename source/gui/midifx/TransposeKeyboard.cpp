#include "gui/midifx/TransposeKeyboard.h"

#include "gui/midifx/TransposeUnitPanel.h"
#include "gui/midifx/UnitColours.h"

namespace
{
constexpr int radioGroup = 1000;
constexpr juce::uint32 litArgb = 0xffe4dd43;
} // namespace

myMidiKeyComp2::myMidiKeyComp2()
    : MidiKeySet ({ 0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24 }, { 1, 3, 6, 8, 10, 13, 15, 18, 20, 22 },
                  juce::Colour (0xff151515), juce::Colour (0xffcccccc), true)
{
    forEachKey ([this] (keyButton& key)
    {
        key.setRadioGroupId (radioGroup);
        key.onClick = [this, &key] { keyClicked (key); };
    });

    updateKeyColours (0);
}

int myMidiKeyComp2::litSemitone() const
{
    int lit = -1;
    forEachKey ([&lit] (const keyButton& key) { if (key.getToggleState()) lit = key.semitone; });
    return lit;
}

void myMidiKeyComp2::keyClicked (const keyButton& key)
{
    // The group switching the last key off sends it a click too: no value.
    if (! key.getToggleState())
        return;

    auto* unit = findParentComponentOfClass<ZelMidiFX_Transp>();
    const auto bit = 1u << key.semitone;

    if ((followingClicks & bit) != 0)
    {
        followingClicks &= ~bit;

        // The value moved while the click was on its way: light its key instead.
        if (unit != nullptr && (int) unit->transposeKnob.knob.getValue() + 12 != key.semitone)
            unit->triggerAsyncUpdate();

        return;
    }

    if (unit != nullptr)
        unit->transposeKnob.knob.setValue (juce::jlimit (-12, 12, key.semitone - 12), juce::sendNotificationSync);
}

void myMidiKeyComp2::clickKeyForSemitone (int semitone)
{
    if (! juce::isPositiveAndBelow (semitone, numKeys))
        return;

    auto& key = keyOf (semitone);

    const auto bit = 1u << semitone;

    // One following click on its way per key is enough.
    if (key.getToggleState() || (followingClicks & bit) != 0)
        return;

    followingClicks |= bit;

    // Posted to the keyboard rather than as the key's own click: a button's
    // click flashes it pressed until its next paint, and a key the rack's
    // viewport scrolls away or a hidden unit never paints, so it would stay
    // pressed with its timer waking the editor. A disabled key is lit at once.
    if (key.isShowing() && key.isEnabled())
        postCommandMessage (semitone);
    else
        key.setToggleState (true, juce::sendNotificationSync);
}

void myMidiKeyComp2::handleCommandMessage (int semitone)
{
    if (! juce::isPositiveAndBelow (semitone, numKeys))
        return;

    auto& key = keyOf (semitone);

    // Dropped while on its way (the keys were disabled), or the key is
    // disabled now.
    if ((followingClicks & (1u << semitone)) == 0 || ! key.isEnabled())
        return;

    // What the key's own click does: light it, or deliver the click to a key
    // that is on already.
    if (key.getToggleState())
        keyClicked (key);
    else
        key.setToggleState (true, juce::sendNotificationSync);
}

void myMidiKeyComp2::enablementChanged()
{
    // Disabled keys drop the clicks on their way.
    followingClicks = 0;
}

void myMidiKeyComp2::resized()
{
    const int a = juce::jmax (0, getWidth() - 2);
    const int c = (int) (0.06f * (float) a);
    const int d = (int) ((float) (a - 15 * c - 14) * 0.5f);
    const int h = juce::jmax (0, getHeight() - 2);
    placeWhiteKeys (d + 1, c, h);
    placeBlackKeys ({ 0, 1, 3, 4, 5, 7, 8, 10, 11, 12 }, juce::jmax (0, c - 2 * (int) (0.15f * (float) c)),
                    juce::jmax (0, h - (int) (0.33f * (float) h)));
}

void myMidiKeyComp2::paint (juce::Graphics& g)
{
    g.fillAll (keyboardBackground);
}

void myMidiKeyComp2::setBackgroundColour (juce::Colour colour)
{
    keyboardBackground = colour;
    repaint();
}

void myMidiKeyComp2::updateKeyColours (int m)
{
    const auto body = theme->forMode (530, m);

    forEachKey ([body] (keyButton& key)
    {
        key.setKeyColour (keyButton::normalKind, key.isWhite ? UnitColours::lighten (body, 0.25f)
                                                             : UnitColours::darken (body, 0.58823526f));
        key.setKeyColour (keyButton::onKind, juce::Colour (litArgb));
        key.setKeyColour (keyButton::backgroundKind, UnitColours::darken (body, 0.5f));
    });
}
