#include "gui/editor/OverwritePresetWindow.h"

#include "gui/theme/LookAndFeelDrawing.h"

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
    overwriteButton.setCommandToTrigger (nullptr, 0, false);
    saveAsNewButton.setCommandToTrigger (nullptr, 1, false);

    for (auto* b : { &overwriteButton, &saveAsNewButton })
    {
        b->setLookAndFeel (&*buttonLook);
        b->setColour (juce::TextButton::buttonColourId, juce::Colour (buttonArgb));
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (buttonOnArgb));
        b->setColour (juce::TextButton::textColourOffId, juce::Colour (textArgb));
        b->setColour (juce::TextButton::textColourOnId, juce::Colour (textArgb));
        addAndMakeVisible (*b);
    }

    overwriteButton.onClick = [this] { choose (0); };
    saveAsNewButton.onClick = [this] { choose (1); };
}

ZelOverWritePresetWndw::~ZelOverWritePresetWndw()
{
    overwriteButton.setLookAndFeel (nullptr);
    saveAsNewButton.setLookAndFeel (nullptr);
}

void ZelOverWritePresetWndw::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (boxArgb));
    LafDrawing::drawText (g, message, textArea,
                          LafDrawing::keywordFontByPoints ("SemiBold", 0.91f * (float) textArea.getHeight()),
                          juce::Colour (textArgb), 0.1f);
}

void ZelOverWritePresetWndw::resized()
{
    const int W = getWidth(), H = getHeight();
    const int c = (int) ((float) H * 0.15f);
    textArea = { c, (int) ((float) H * 0.21f), juce::jmax (0, W - 2 * c), juce::jmax (0, (int) ((float) H * 0.155f)) };

    const int T = textArea.getBottom() + 1;
    const int m = juce::jmax (0, H - 1 - T);
    auto row = juce::Rectangle<int> (0, juce::jmin (H - 1, T), W, m)
                   .reduced ((int) ((float) W * 0.1f), (int) ((float) m * 0.26f));
    row.removeFromTop (juce::jmin (row.getHeight(), (int) ((float) row.getHeight() * 0.1f)));

    // The buttons are lower and wider than the row so that their text, which
    // the look sizes from their height, has room on either side; they stay
    // centred on the row, one gap from the edges and from each other.
    const int gap = (int) ((float) W * 0.06f);
    const int buttonWidth = juce::jmax (0, (W - 3 * gap) / 2);
    const int buttonHeight = juce::jmin (row.getHeight(), (int) ((float) H * 0.2f));
    const int y = row.getCentreY() - buttonHeight / 2;
    overwriteButton.setBounds (gap, y, buttonWidth, buttonHeight);
    saveAsNewButton.setBounds (W - gap - buttonWidth, y, buttonWidth, buttonHeight);
}

void ZelOverWritePresetWndw::choose (int choice)
{
    // The answer may start a new question or close the editor's chooser; the
    // box goes first.
    auto callback = onChoice;

    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();

    if (callback)
        callback (choice);
}

void ZelOverWritePresetWndw::show (juce::Component& editor, juce::Rectangle<int> anchorArea,
                                   std::function<void (int)> onChoice)
{
    auto window = std::make_unique<ZelOverWritePresetWndw> (question, std::move (onChoice));
    window->setSize ((int) (0.19f * (float) editor.getWidth()), (int) (0.1f * (float) editor.getWidth()));

    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window), anchorArea, &editor);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (boxArgb));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (textArgb));
}
