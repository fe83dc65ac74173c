/*
 * Shows which keys the MIDI map listens to, as a picture drawn in advance, beside a button that
 * opens the map editor and a controller table. A change in the settings tree schedules an
 * asynchronous update, which draws the picture again from the current values and repaints.
 * Resizing and a change of colour mode redraw it directly, since sizes and colours are baked into
 * it. paint normally just copies the picture and redraws it only when the display scale has
 * changed.
 */
#include "gui/editor/MidiMapMainPanel.h"

#include "core/NumberText.h"
#include "gui/editor/HostNoteNames.h"
#include "gui/editor/MidiTrigNoteSetting.h"
#include "gui/editor/PluginEditor.h"
#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/ScaledPicture.h"

namespace
{
// In this colour mode the picture takes its tint from the background colour instead of the fixed
// light blue.
constexpr int blueMode = 2;

juce::String noteName (int v)
{
    // Only 0 to 127 are keys. The 129 that columnValues uses for a missing setting therefore shows
    // as dashes.
    return juce::isPositiveAndBelow (v, 128) ? midiNoteNameForHost (v) : juce::String ("--------");
}

// The first key and the name of the key `span` above it; the upper end is
// named as it comes.
juce::String rangeText (int first, int span)
{
    if (! juce::isPositiveAndBelow (first, 128))
        return "--------";

    return midiNoteNameForHost (first) + " to " + midiNoteNameForHost (first + span);
}
} // namespace

ZelQuin2_MidiMapMainPanel::ZelQuin2_MidiMapMainPanel (juce::ValueTree midiMapSettings) : midiMap (midiMapSettings)
{
    setName ("Midi Map");

    addAndMakeVisible (explanation);
    explanation.setText ("Control the MidiFX Transpose,\nMidi Trigger, and Snapshot\nselection with midi note inputs.",
                         juce::dontSendNotification);
    explanation.setLookAndFeel (&*labelLook);
    explanation.setJustificationType (juce::Justification::centredLeft);
    explanation.setColour (juce::Label::backgroundColourId, themeColour (13));
    explanation.setColour (juce::Label::textColourId, juce::Colour (0xffc0c0c0));
    explanation.getProperties().set ("fontsize", 0.24);
    explanation.getProperties().set ("fontface", "Regular");

    addAndMakeVisible (mapEditorButton);
    mapEditorButton.setLookAndFeel (&*buttonLook);
    mapEditorButton.setTooltip ("Opens the midi input mapping panel");
    mapEditorButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    mapEditorButton.setColour (juce::TextButton::buttonColourId, themeColour (13));
    mapEditorButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff202020));
    mapEditorButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffa9a9a9));
    mapEditorButton.getProperties().set ("fontsize", 0.43);
    mapEditorButton.getProperties().set ("fontface", "Medium");
    mapEditorButton.onClick = [this] { openMapEditor(); };

    addAndMakeVisible (ccTable);
    // The member tree shares its data with the settings passed in, so changes made elsewhere
    // arrive here too.
    midiMap.addListener (this);
}

ZelQuin2_MidiMapMainPanel::~ZelQuin2_MidiMapMainPanel()
{
    // An update still waiting must not reach handleAsyncUpdate once the panel is being destroyed.
    cancelPendingUpdate();
    midiMap.removeListener (this);
    explanation.setLookAndFeel (nullptr);
    mapEditorButton.setLookAndFeel (nullptr);
}

void ZelQuin2_MidiMapMainPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    // Several changes made before the message loop runs again end in one redraw, which reads the
    // values as they are by then.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void ZelQuin2_MidiMapMainPanel::handleAsyncUpdate()
{
    renderNoteMapImage();
    repaint();
}

void ZelQuin2_MidiMapMainPanel::openMapEditor()
{
    if (auto* editor = findParentEditor (this))
        editor->showMidiMapWindow();
}

std::array<juce::String, 3> ZelQuin2_MidiMapMainPanel::columnValues() const
{
    // Read through text, so a number stored as a string works as well as an int.
    auto key = [this] (const char* name) { return NumberText::leadingInt (midiMap.getProperty (name, 129).toString()); };

    int trigger = key ("midimap_trig");

    // A trigger note kept locally by the editor takes precedence over the one in the tree. Without
    // a parent editor the tree's value is shown.
    if (auto* editor = findParentEditor (this); editor != nullptr && isMidiTrigNoteLocal (*editor))
        trigger = getMidiTrigLocalNote (*editor);

    // The spans count from the first key: transpose at 48 is named by keys 48 and 72, and
    // snapshots at 36 by keys 36 and 47, twelve keys in all.
    return { rangeText (key ("midimap_tp"), 24), rangeText (key ("midimap_snap"), 11), noteName (trigger) };
}

void ZelQuin2_MidiMapMainPanel::resized()
{
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    const int m = juce::jmax (1, (int) (0.03f * (float) H));
    juce::Rectangle<int> inner (1, m, juce::jmax (0, W - 2), juce::jmax (0, H - 2 * m));

    // Each share is taken from the width still left, so the order of these cuts decides the sizes.
    // With W = 800 the table takes 187 of 798, the explanation 174 of 611, the gap 13 of 437, the
    // button column 80 of 424 and the next gap 17 of 344; the picture keeps 327.
    ccTable.setBounds (inner.removeFromRight ((int) (0.235f * (float) inner.getWidth())));
    explanation.setBounds (inner.removeFromLeft ((int) (0.285f * (float) inner.getWidth())));
    inner.removeFromLeft (juce::jmax (2, (int) (0.03f * (float) inner.getWidth())));
    auto column = inner.removeFromLeft ((int) (0.19f * (float) inner.getWidth()));
    mapEditorButton.setBounds (column.reduced ((int) (0.1f * (float) column.getWidth()),
                                               (int) (0.27f * (float) column.getHeight())));
    inner.removeFromLeft ((int) (0.05f * (float) inner.getWidth()));
    pictureArea = inner;

    const int pw = pictureArea.getWidth(), ph = pictureArea.getHeight();
    const int c = (int) (0.05f * (float) ph);
    const int ch = juce::jmax (0, ph - 2 * c);
    const int w0 = (int) (0.33333334f * (float) pw);
    const int w1 = (int) (0.5f * (float) (pw - w0));
    // Measured from the picture's own corner, not the panel's. The last column takes the rounding
    // remainder: a width of 100 splits into 33, 33 and 34.
    columns = { juce::Rectangle<int> (0, c, w0, ch), { w0, c, w1, ch }, { w0 + w1, c, pw - w0 - w1, ch } };

    pictureScale = ScaledPicture::scaleFor (*this);
    renderNoteMapImage();
}

void ZelQuin2_MidiMapMainPanel::renderNoteMapImage()
{
    // At least one pixel each way, because an image cannot have an empty size. An area of 327 by
    // 104 at scale 2 gives 654 by 208 pixels.
    const int pw = juce::jmax (1, juce::roundToInt ((float) pictureArea.getWidth() * pictureScale));
    const int ph = juce::jmax (1, juce::roundToInt ((float) pictureArea.getHeight() * pictureScale));
    juce::Image image (juce::Image::RGB, pw, ph, true);
    juce::Graphics g (image);
    // The image has no alpha channel, so it is filled with the panel's own ground colour; the
    // corners outside the rounded rectangle then blend in.
    g.fillAll (themeColour (13));
    // From here on drawing uses the panel's units, and the scale only adds detail.
    g.addTransform (juce::AffineTransform::scale (pictureScale));

    auto base = juce::Colour (0xffcae3f5);
    auto text = base;

    if (colourMode == blueMode)
    {
        base = backgroundColour.brighter (1.3f);
        text = base.brighter (1.0f);
    }

    // The cast picks the overload that takes 0 to 255, making this about 11 % opaque; the other
    // overload expects 0 to 1.
    g.setColour (base.withAlpha ((juce::uint8) 29));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) pictureArea.getWidth(), (float) pictureArea.getHeight(), 4.0f);

    const auto values = columnValues();

    for (size_t i = 0; i < columns.size(); ++i)
    {
        auto area = columns[i];
        // Sized from the full column, before the heading is cut off, so heading and value share
        // one font.
        const auto font = LafDrawing::keywordFontByPoints ("Regular", 0.24f * (float) area.getHeight()).boldened();
        const auto heading = area.removeFromTop ((int) (0.5f * (float) area.getHeight()));
        LafDrawing::drawText (g, headings[i], heading, font, text.withAlpha ((juce::uint8) 150), 0.5f);
        LafDrawing::drawText (g, values[i], area, font, text.withAlpha ((juce::uint8) 150), 0.5f);
    }

    picture = image;
}

void ZelQuin2_MidiMapMainPanel::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));

    if (g.getClipBounds().isEmpty())
        return;

    // Shown at another density than drawn for: the picture follows.
    if (ScaledPicture::differs (pictureScale, ScaledPicture::scaleOf (g)))
    {
        pictureScale = ScaledPicture::scaleOf (g);
        renderNoteMapImage();
    }

    if (picture.isValid())
        g.drawImageTransformed (picture, juce::AffineTransform::scale (1.0f / pictureScale)
                                             .translated ((float) pictureArea.getX(), (float) pictureArea.getY()));
}

void ZelQuin2_MidiMapMainPanel::updateColourMode()
{
    explanation.setColour (juce::Label::backgroundColourId, themeColour (13));
    mapEditorButton.setColour (juce::TextButton::buttonColourId, themeColour (13));
    // The table reads its own mode, so it is set before the call.
    ccTable.colourMode = colourMode;
    ccTable.updateColourMode();
    renderNoteMapImage();
    repaint();
}
