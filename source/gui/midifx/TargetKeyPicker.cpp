/*
 * Lays out one octave of toggle keys and ties each to its own parameter. Binding and restoring
 * both find a key's id through keyParameterId(), so they agree on which key a number means.
 */
#include "gui/midifx/TargetKeyPicker.h"

#include "gui/midifx/UnitStateReading.h"

namespace
{
constexpr juce::uint32 pickerLitArgb = 0xffe4dd43;

juce::String keyParameterId (int semitone)
{
    // Ids count from 1 and semitones from 0: semitone 11 gives "fx_chance_tarkey12".
    return "fx_chance_tarkey" + juce::String (semitone + 1);
}
} // namespace

myMidiKeyComp::myMidiKeyComp()
    : MidiKeySet ({ 0, 2, 4, 5, 7, 9, 11 }, { 1, 3, 6, 8, 10 }, juce::Colour (0xff202020), juce::Colour (0xffdddddd),
                  false)
{
    updateKeyColours (0);
}

myMidiKeyComp::~myMidiKeyComp()
{
    keyAttachments.clear();
}

void myMidiKeyComp::attachKeys (juce::AudioProcessorValueTreeState& state)
{
    // Clearing first keeps a repeated call from leaving two attachments on one key.
    keyAttachments.clear();
    forEachKey ([&] (keyButton& key)
    {
        keyAttachments.add (new PolledButtonAttachment (state, keyParameterId (key.semitone),
                                                                                     key));
    });
}

void myMidiKeyComp::restoreKeys (const juce::ValueTree& tree)
{
    forEachKey ([&tree] (keyButton& key)
    {
        float v = 0.0f;

        // When no number can be read, the key keeps its state.
        if (UnitStateReading::readNumber (tree, keyParameterId (key.semitone), v))
            key.setToggleState (v > 0.5f, juce::sendNotificationSync);
    });
}

void myMidiKeyComp::resized()
{
    const int kw = getWidth() >= 3 ? getWidth() - 2 : 0;
    const int kh = getHeight() >= 3 ? getHeight() - 2 : 0;
    const int c = (int) ((float) kw * 0.14f);
    placeWhiteKeys ((int) ((double) (kw - 7 * c - 6) * 0.5) + 1, juce::jmax (0, c), kh);
    // The indices are the white keys followed by a black one; 2 and 6 (E and B) have none. A white
    // key 28 wide gives a black key of 28 - 2 * 4 = 20.
    placeBlackKeys ({ 0, 1, 3, 4, 5 }, juce::jmax (0, c - 2 * (int) ((float) c * 0.15f)),
                    juce::jmax (0, kh - juce::jmin (kh, (int) ((float) kh * 0.39f))));
}

void myMidiKeyComp::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void myMidiKeyComp::updateKeyColours (int m)
{
    const auto body = theme->forMode (530, m);

    forEachKey ([body] (keyButton& key)
    {
        key.setKeyColour (keyButton::normalKind, key.isWhite ? body.brighter (3.0f) : body.darker (0.7f));
        key.setKeyColour (keyButton::onKind, juce::Colour (pickerLitArgb));
        key.setKeyColour (keyButton::backgroundKind, body.darker (1.0f));
    });
}
