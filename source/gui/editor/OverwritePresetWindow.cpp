/*
 * Draws a question over two buttons and hands the chosen number to a callback. show builds the
 * window, sizes it and gives it to a call-out box, which owns it from then on; a click runs
 * choose, which dismisses that box and then calls back. Message and buttons each take half the
 * height, and the box shares the window's ground colour so the two look like one piece.
 */
#include "gui/editor/OverwritePresetWindow.h"

#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"

namespace
{
constexpr juce::uint32 boxArgb = 0xffd35c37;
constexpr juce::uint32 textArgb = 0xffdddddd;
constexpr juce::uint32 buttonArgb = 0xff8c3d24;
constexpr juce::uint32 buttonOnArgb = 0xffdd8165;
} // namespace

ZelOverWritePresetWndw::ZelOverWritePresetWndw (const juce::String& m, std::function<void (int)> callback)
    : message (m), onChoice (std::move (callback))
{

    for (auto* b : { &overwriteButton, &saveAsNewButton })
    {
        b->setLookAndFeel (&*buttonLook);
        b->setColour (juce::TextButton::buttonColourId, juce::Colour (buttonArgb));
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (buttonOnArgb));
        b->setColour (juce::TextButton::textColourOffId, juce::Colour (textArgb));
        b->setColour (juce::TextButton::textColourOnId, juce::Colour (textArgb));
        // The button's ground travels as a hex string in its properties, so it has to match the
        // colour paint fills with.
        b->getProperties().set ("bgcolor", juce::String::toHexString ((int) boxArgb));
        addAndMakeVisible (*b);
    }

    overwriteButton.onClick = [this] { choose (0); };
    saveAsNewButton.onClick = [this] { choose (1); };
}

ZelOverWritePresetWndw::~ZelOverWritePresetWndw()
{
    // The look is a shared object, so the buttons let go of it before this window gives up its
    // hold.
    overwriteButton.setLookAndFeel (nullptr);
    saveAsNewButton.setLookAndFeel (nullptr);
}

void ZelOverWritePresetWndw::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (boxArgb));
    const auto area = getLocalBounds().removeFromTop (getHeight() / 2).reduced (getWidth() / 20, 0);
    LafDrawing::drawText (g, message, area, LafDrawing::keywordFontByPoints ("SemiBold", 0.22f * (float) getHeight()),
                          juce::Colour (textArgb), 0.5f);
}

void ZelOverWritePresetWndw::resized()
{
    auto row = getLocalBounds().removeFromBottom (getHeight() / 2).reduced (getWidth() / 20, 0);
    row = row.withSizeKeepingCentre (row.getWidth(), (int) (0.24f * (float) getHeight()));
    const int gap = getWidth() / 30;
    // At 190 x 100 the row is 172 wide and the gap 6, so each button gets 83 and they start at 9
    // and 98.
    const int w = (row.getWidth() - gap) / 2;
    overwriteButton.setBounds (row.removeFromLeft (w));
    saveAsNewButton.setBounds (row.removeFromRight (w));
}

void ZelOverWritePresetWndw::choose (int choice)
{
    // The answer may start a new question or close the editor's chooser; the
    // box goes first.
    auto callback = onChoice;

    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();

    // Calls the local copy, which stays valid even if the answer leads to this window and its
    // onChoice being destroyed. An empty function is skipped.
    if (callback)
        callback (choice);
}

void ZelOverWritePresetWndw::show (juce::Component& editor, juce::Rectangle<int> anchorArea,
                                   std::function<void (int)> onChoice)
{
    auto window = std::make_unique<ZelOverWritePresetWndw> (question, std::move (onChoice));
    // The call-out box takes its size from its content, so this must come before the launch.
    window->setSize ((int) (0.19f * (float) editor.getWidth()), (int) (0.1f * (float) editor.getWidth()));

    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window), anchorArea, &editor);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (boxArgb));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (textArgb));
}
