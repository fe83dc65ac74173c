#include "gui/midifx/TransposeKeyboard.h"

#include "gui/midifx/TransposeUnitPanel.h"
#include "gui/midifx/UnitColours.h"

namespace
{
constexpr int radioGroup = 1000;
constexpr juce::uint32 litArgb = 0xffe4dd43;
// The white keys that carry a black key on their right edge.
constexpr std::array<int, myMidiKeyComp2::numBlack> whiteBelowBlack { 0, 1, 3, 4, 5, 7, 8, 10, 11, 12 };
} // namespace

myMidiKeyComp2::myMidiKeyComp2()
{
    auto make = [this] (bool white, int semitone)
    {
        auto key = std::make_unique<keyButton> (juce::Colour (0xff151515), juce::Colour (0xffcccccc), true);
        key->isWhite = white;
        key->semitone = semitone;
        key->setRadioGroupId (radioGroup);
        key->onClick = [this, k = key.get()] { keyClicked (*k); };
        addAndMakeVisible (*key);
        return key;
    };

    for (int i = 0; i < numWhite; ++i)
        whiteKeys[(size_t) i] = make (true, whiteSemitones[(size_t) i]);

    for (int i = 0; i < numBlack; ++i)
        blackKeys[(size_t) i] = make (false, blackSemitones[(size_t) i]);

    updateKeyColours (0);
}

myMidiKeyComp2::keyButton& myMidiKeyComp2::keyOf (int semitone)
{
    keyButton* found = whiteKeys[0].get();
    forEachKey ([&] (keyButton& key) { if (key.semitone == semitone) found = &key; });
    return *found;
}

int myMidiKeyComp2::litSemitone() const
{
    int lit = -1;
    forEachKey ([&lit] (const keyButton& key) { if (key.getToggleState()) lit = key.semitone; });
    return lit;
}

void myMidiKeyComp2::keyClicked (const keyButton& key)
{
    if (auto* unit = findParentComponentOfClass<ZelMidiFX_Transp>())
        unit->transposeKnob.knob.setValue (juce::jlimit (-12, 12, key.semitone - 12), juce::sendNotificationSync);
}

void myMidiKeyComp2::clickKeyForSemitone (int semitone)
{
    if (! juce::isPositiveAndBelow (semitone, numKeys))
        return;

    auto& key = keyOf (semitone);

    if (! key.getToggleState())
        key.triggerClick();
}

void myMidiKeyComp2::resized()
{
    const int a = juce::jmax (0, getWidth() - 2);
    const int c = (int) (0.06f * (float) a);
    const int d = (int) ((float) (a - 15 * c - 14) * 0.5f);
    const int h = juce::jmax (0, getHeight() - 2);

    int x = d + 1;
    for (auto& key : whiteKeys)
    {
        key->setBounds (x, 1, c, h);
        x += c + 1;
    }

    const int bw = juce::jmax (0, c - 2 * (int) (0.15f * (float) c));
    const int bh = juce::jmax (0, h - (int) (0.33f * (float) h));

    for (int i = 0; i < numBlack; ++i)
    {
        const auto& white = *whiteKeys[(size_t) whiteBelowBlack[(size_t) i]];
        blackKeys[(size_t) i]->setBounds (white.getRight() - bw / 2, white.getY(), bw, bh);
    }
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

    for (auto& key : whiteKeys)
        key->setKeyColour (keyButton::normalKind, UnitColours::lighten (body, 0.25f));

    for (auto& key : blackKeys)
        key->setKeyColour (keyButton::normalKind, UnitColours::darken (body, 0.58823526f));

    forEachKey ([body] (keyButton& key)
    {
        key.setKeyColour (keyButton::onKind, juce::Colour (litArgb));
        key.setKeyColour (keyButton::backgroundKind, UnitColours::darken (body, 0.5f));
    });
}
