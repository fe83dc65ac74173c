#include "gui/midifx/TargetKeyPicker.h"

#include "gui/midifx/UnitStateReading.h"

namespace
{
constexpr juce::uint32 litArgb = 0xffe4dd43;
// The white keys that carry a black key on their right edge: C, D, F, G, A.
constexpr std::array<int, myMidiKeyComp::numBlack> whiteBelowBlack { 0, 1, 3, 4, 5 };

juce::String keyParameterId (int semitone)
{
    return "fx_chance_tarkey" + juce::String (semitone + 1);
}
} // namespace

myMidiKeyComp::myMidiKeyComp()
{
    auto make = [this] (bool white, int semitone)
    {
        auto key = std::make_unique<keyButton> (juce::Colour (0xff202020), juce::Colour (0xffdddddd), false);
        key->isWhite = white;
        key->semitone = semitone;
        addAndMakeVisible (*key);
        return key;
    };

    for (int i = 0; i < numWhite; ++i)
        whiteKeys[(size_t) i] = make (true, whiteSemitones[(size_t) i]);

    for (int i = 0; i < numBlack; ++i)
        blackKeys[(size_t) i] = make (false, blackSemitones[(size_t) i]);

    updateKeyColours (0);
}

myMidiKeyComp::~myMidiKeyComp()
{
    keyAttachments.clear();
}

myMidiKeyComp::keyButton& myMidiKeyComp::keyOf (int semitone)
{
    keyButton* found = whiteKeys[0].get();
    forEachKey ([&] (keyButton& key) { if (key.semitone == semitone) found = &key; });
    return *found;
}

void myMidiKeyComp::attachKeys (juce::AudioProcessorValueTreeState& state)
{
    keyAttachments.clear();
    forEachKey ([&] (keyButton& key)
    {
        keyAttachments.add (new juce::AudioProcessorValueTreeState::ButtonAttachment (state, keyParameterId (key.semitone),
                                                                                     key));
    });
}

void myMidiKeyComp::restoreKeys (const juce::ValueTree& tree)
{
    forEachKey ([&tree] (keyButton& key)
    {
        float v = 0.0f;

        if (UnitStateReading::readNumber (tree, keyParameterId (key.semitone), v))
            key.setToggleState (v > 0.5f, juce::sendNotificationSync);
    });
}

void myMidiKeyComp::resized()
{
    const int kw = getWidth() >= 3 ? getWidth() - 2 : 0;
    const int kh = getHeight() >= 3 ? getHeight() - 2 : 0;
    const int c = (int) ((float) kw * 0.14f);

    int x = (int) ((double) (kw - 7 * c - 6) * 0.5) + 1;
    for (auto& key : whiteKeys)
    {
        key->setBounds (x, 1, juce::jmax (0, c), kh);
        x += c + 1;
    }

    const int bw = juce::jmax (0, c - 2 * (int) ((float) c * 0.15f));
    const int bh = juce::jmax (0, kh - juce::jmin (kh, (int) ((float) kh * 0.39f)));

    for (int i = 0; i < numBlack; ++i)
    {
        const auto& white = *whiteKeys[(size_t) whiteBelowBlack[(size_t) i]];
        blackKeys[(size_t) i]->setBounds (white.getRight() - bw / 2, 1, bw, bh);
    }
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
        key.setKeyColour (keyButton::onKind, juce::Colour (litArgb));
        key.setKeyColour (keyButton::backgroundKind, body.darker (1.0f));
    });
}
