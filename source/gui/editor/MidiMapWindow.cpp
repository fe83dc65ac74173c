/*
 * Edits the three global key settings in a shared ValueTree and draws them as brackets under a
 * keyboard. A pick in a choice box goes through mapChoiceChanged into the tree and on to the
 * processor by way of the parent editor; paint reads the tree back through storedKey, not the
 * boxes. resized fixes the keyboard and strip geometry that paint measures from, so it has to run
 * first. The trigger key can instead come from the local-note box, which attachTrigNoteMode binds
 * to a plugin parameter; the mode button's toggle decides which of the two counts.
 */
#include "gui/editor/MidiMapWindow.h"

#include "core/NumberText.h"
#include "core/PluginProcessor.h"
#include "gui/editor/HostNoteNames.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/StyleProperties.h"

namespace
{
// Indexed by Function, so the order must stay transpose, snapshot, trigger. An entry applies when
// the tree lacks that setting.
constexpr int defaultKeys[] = { 60, 36, 48 };
const char* const noteText = "*Please don't assign multiple functions to the keys.  It won't work.";

// Draws one centred line, squeezing the glyphs horizontally down to minimumScale when the text is
// wider than the area.
void drawFitted (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float fontHeight,
                 juce::Colour colour, float minimumScale)
{
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (LafDrawing::keywordFont ("Medium", fontHeight), text, area.getX(), area.getY(),
                          area.getWidth(), area.getHeight(), juce::Justification::centred, 1, minimumScale);
    g.setColour (colour);
    glyphs.draw (g);
}
} // namespace

MyDocumentWindowForMap::MyDocumentWindowForMap()
    : FloatingToolWindow ("Midi Input Map", juce::Colour (0xff000000))
{
}

void MyDocumentWindowForMap::closeButtonPressed()
{
    // Only asks the editor to hide the window; nothing is deleted here, and without a parent
    // editor the click has no effect.
    if (auto* editor = findParentEditor (this))
        editor->hideMidiMapWindow();
}

//==============================================================================
ZelVesk2_MidiMapPanel::ZelVesk2_MidiMapPanel (juce::ValueTree settings, juce::PluginHostType::HostType host)
    : midiMap (settings), hostType (host)
{
    setName ("midimappanel");

    // With no scroll buttons and a range that starts at note 0, key positions count from the
    // keyboard's left edge, which keyLeft and the marker widths in paint rely on.
    keyboard.setScrollButtonsVisible (false);
    keyboard.setAvailableRange (0, 127);
    keyboard.setBlackNoteLengthProportion (1.0f);
    // The keyboard is only a picture: clicks pass through it and play no notes.
    keyboard.setInterceptsMouseClicks (false, false);
    using K = juce::MidiKeyboardComponent;
    keyboard.setColour (K::whiteNoteColourId, juce::Colour (0xffdddddd));
    keyboard.setColour (K::blackNoteColourId, juce::Colour (0xff040404));
    keyboard.setColour (K::keySeparatorLineColourId, juce::Colour (0xff040404));
    keyboard.setColour (K::keyDownOverlayColourId, juce::Colour (0xffe4dd43));
    // Zero alpha hides the hover, scroll-button and shadow colours.
    for (int id : { (int) K::mouseOverKeyOverlayColourId, (int) K::upDownButtonBackgroundColourId, (int) K::upDownButtonArrowColourId, (int) K::shadowColourId })
        keyboard.setColour (id, juce::Colour (0x00dddddd));
    // The component's own note labels are made transparent because paint writes the names in the
    // strip above the keys.
    keyboard.setColour (K::textLabelColourId, juce::Colour (0x00000000));
    addAndMakeVisible (keyboard);

    const juce::StringArray headingTexts { "Midi Transpose (Uses 25 keys)", "Snapshot Change (Uses 12 keys)",
                                           "Midi Trigger(Uses 1 key)" };
    for (int i = 0; i < numFunctions; ++i)
    {
        auto& h = headings[(size_t) i];
        addAndMakeVisible (h);
        h.setText (headingTexts[i], juce::dontSendNotification);
        h.setEditable (false, false, false);
        h.setJustificationType (juce::Justification::centred);
        h.setColour (juce::Label::backgroundColourId, juce::Colour (0xff232e38));
        h.setColour (juce::Label::textColourId, juce::Colour (0xffeeeeee));
    }

    const juce::StringArray boxNames { "Midi Transp", "Midi Snapshot", "Midi Trig" };
    auto setUpBox = [] (ZelComboBox& box, const juce::String& name)
    {
        box.setName (name);
        box.setEditableText (false);
        box.setJustificationType (juce::Justification::centred);
        box.setScrollWheelEnabled (true);
        box.setTextWhenNothingSelected ("----");
        box.setColour (juce::ComboBox::textColourId, juce::Colour (0xffeeeeee));
        box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff5e6973));
        box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff232e38));
    };

    for (int i = 0; i < numFunctions; ++i)
    {
        auto& box = choiceBoxes[(size_t) i];
        addAndMakeVisible (box);
        setUpBox (box, boxNames[i]);
        box.getProperties().set ("index", i);
        // Capturing the box by reference is sound because choiceBoxes is a fixed array member, so
        // its elements never move.
        box.onChange = [this, &box] { mapChoiceChanged (box); };

        // Transpose ranges start on a C and end at most on note 120.
        const int last = i == transpose ? 96 : i == snapshot ? 120 : 127;
        // Transpose offers 0, 12, ... 96: a range from 96 covers 25 keys and ends on 96 + 24 =
        // 120.
        const int step = i == transpose ? 12 : 1;
        auto& notes = noteLists[(size_t) i];
        for (int note = 0; note <= last; note += step)
        {
            // Item ids are note + 1 because a ComboBox reserves id 0 for "nothing selected"; note
            // 60 has id 61.
            box.addItem (midiNoteNameForHost (note, hostType), note + 1);
            notes.push_back (note);
        }
        // The "no key" entry follows the same rule: id 129 is stored as 128, one above the highest
        // MIDI note.
        box.addItem ("----", noKeyId);
        notes.push_back (128);

        const int stored = NumberText::intOf (midiMap.getProperty (settingNames[(size_t) i], defaultKeys[i]));
        // The async notification reaches mapChoiceChanged after construction, which writes the
        // value back, so a default also ends up in the tree. A stored value that is not in the
        // list, such as 61 for transpose, leaves the box unselected and the tree untouched.
        if (box.indexOfItemId (stored + 1) >= 0)
            box.setSelectedId (stored + 1, juce::sendNotificationAsync);
        else
            box.setSelectedId (0, juce::dontSendNotification);
    }

    // Added hidden; showTriggerBox decides when it replaces the global trigger box.
    addChildComponent (localNoteBox);
    setUpBox (localNoteBox, "Local Note");
    localNoteBox.onChange = [this] { repaint(); };
    for (int note = 0; note < 128; ++note)
        localNoteBox.addItem (midiNoteNameForHost (note, hostType), note + 1);

    addAndMakeVisible (trigModeButton);
    trigModeButton.setButtonText ("TrigNoteMode");
    trigModeButton.setTooltip ("Sets the midi trig note mode");
    trigModeButton.setLookAndFeel (&*choiceLook);
    trigModeButton.setClickingTogglesState (true);
    StyleProperties::setText (trigModeButton, StyleProperties::bgColour, "ff232e38");
    StyleProperties::setNumber (trigModeButton, StyleProperties::fontSize, 0.65);
    StyleProperties::setText (trigModeButton, StyleProperties::choice1, "Global");
    StyleProperties::setText (trigModeButton, StyleProperties::choice2, "Local");
    trigModeButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff232e38));
    trigModeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    trigModeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffc0c0c0));
    trigModeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff1c262e));
    trigModeButton.onClick = [this]
    {
        showTriggerBox();
        repaint();
    };
}

ZelVesk2_MidiMapPanel::~ZelVesk2_MidiMapPanel()
{
    // The attachments go first, while the button and box they are bound to still exist.
    trigModeAttachment.reset();
    localNoteAttachment.reset();
    // choiceLook is declared after the button and so is destroyed before it; the button must let
    // go of the look first.
    trigModeButton.setLookAndFeel (nullptr);
}

void ZelVesk2_MidiMapPanel::attachTrigNoteMode (juce::AudioProcessorValueTreeState& state)
{
    localNoteAttachment = std::make_unique<PolledComboBoxAttachment> (
        state, "miditrig_localnote", localNoteBox);
    trigModeAttachment = std::make_unique<PolledButtonAttachment> (state, "miditrig_glblcl",
                                                                                                 trigModeButton);
    // Runs after both bindings are made, so the visible box matches the toggle as it stands then.
    showTriggerBox();
}

// Shows one of two boxes that share the same bounds: the local one when the toggle is on, the
// global one when it is off.
void ZelVesk2_MidiMapPanel::showTriggerBox()
{
    const bool local = trigModeButton.getToggleState();
    choiceBoxes[trigger].setVisible (! local);
    localNoteBox.setVisible (local);
}

// Stores the picked key under the box's setting name and has the processor apply it. The tree is
// written first so that applyMidiMapSetting finds the new value there.
void ZelVesk2_MidiMapPanel::mapChoiceChanged (ZelComboBox& box)
{
    const int id = box.getSelectedId();

    // No selection is not the same as "----": it writes nothing, while "----" has id 129 and
    // stores 128.
    if (id <= 0)
        return;

    const int k = juce::jlimit (0, (int) numFunctions - 1, (int) box.getProperties()["index"]);
    midiMap.setProperty (settingNames[(size_t) k], id - 1, nullptr);
    repaint();

    // Outside an editor the setting is still stored, but the processor is not told.
    if (auto* editor = findParentEditor (this))
        editor->getProcessor().applyMidiMapSetting();
}

int ZelVesk2_MidiMapPanel::storedKey (Function f) const
{
    // 128 and anything else outside 0 to 127 count as no key, so callers need only test for n >=
    // 0.
    const int key = NumberText::intOf (midiMap.getProperty (settingNames[(size_t) f], defaultKeys[f]));
    return juce::isPositiveAndBelow (key, 128) ? key : -1;
}

int ZelVesk2_MidiMapPanel::shownTriggerKey() const
{
    if (! trigModeButton.getToggleState())
        return storedKey (trigger);

    // An empty selection has id 0 and gives -1, which leaves the trigger marker out.
    const int id = localNoteBox.getSelectedId();
    return id > 0 ? id - 1 : -1;
}

//==============================================================================
void ZelVesk2_MidiMapPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int d = juce::jmin ((int) (0.65f * (float) H), H);
    upperArea = { 0, 0, W, d };
    lowerArea = { 0, d, W, H - d };

    // 128 notes contain 75 white keys (ten octaves of 7, plus 5), and 75 * 0.013 keeps them just
    // inside the margins. For W = 1000 a key is 0.013 * 980 = 12.74 wide and the keyboard about
    // 956.
    keyWidth = juce::jmax (1.0f, 0.013f * juce::jmax ((float) W - 2.0f * 0.01f * (float) W, 0.0f));
    keyboard.setKeyWidth (keyWidth);
    const float kbWidth = 75.0f * keyWidth + 1.0f, kbHeight = 0.315f * (float) d;
    const juce::Rectangle<float> kb (((float) W - kbWidth) / 2.0f, 0.15f * (float) d, kbWidth, kbHeight);
    keyboard.setBounds (kb.toNearestInt());

    // Reads back the rounded bounds so that the strip lines up with the keyboard as placed.
    const auto kbf = keyboard.getBounds().toFloat();
    const float stripBottom = kbf.getY() - 0.07f * kbf.getHeight();
    // Capped at the strip's bottom so that its height cannot go negative in a small window.
    const float stripTop = juce::jmin ((float) (int) (0.02f * (float) H), stripBottom);
    noteLabelStrip = { kbf.getX(), stripTop, kbWidth, stripBottom - stripTop };

    // Three columns of 30% and two gaps of 4% are centred between the margins. For W = 1000: r =
    // 980, t = 294, u = 39, and the columns start at 20, 353 and 686.
    const int margin = (int) (0.01f * (float) W);
    const int r = juce::jmax (W - 2 * margin, 0);
    const int t = (int) (0.3f * (float) r), u = (int) (0.04f * (float) r);
    const int L = H - d;
    const int shrink = (int) (0.2f * (float) L);
    const int A = juce::jmax (0, L - 2 * shrink);
    const int c = juce::jmin (A, (int) (0.4f * (float) A));
    const int top = d + shrink;
    // About a third of the column width: t = 294 gives 294 - 2 * 97 = 100.
    const int b = juce::jmax (t - 2 * (int) (0.33f * (float) t), 0);
    const int e = juce::jmax (juce::jmin ((int) (0.65f * (float) (A - c)), A - c), 0);

    for (int i = 0; i < numFunctions; ++i)
    {
        const int x = margin + (r - 3 * t - 2 * u) / 2 + i * (t + u);
        headings[(size_t) i].setBounds (x, top, t, c);
        choiceBoxes[(size_t) i].setBounds (x + t / 2 - b / 2, top + A - e, b, e);
    }

    // The mode button uses the free space right of the trigger box. With W = 1000 the box ends at
    // 883 and the button spans 898 to 978, inside the column that ends at 980.
    const auto trigBox = choiceBoxes[trigger].getBounds();
    const int bh = (int) (0.9f * (float) e);
    trigModeButton.setBounds (trigBox.getRight() + (int) (0.15f * (float) b), trigBox.getCentreY() - bh / 2,
                              (int) (0.8f * (float) b), bh);
    localNoteBox.setBounds (trigBox);
}

// Key positions are relative to the keyboard, so its own x is added to get panel coordinates.
float ZelVesk2_MidiMapPanel::keyLeft (int note) const
{
    return (float) keyboard.getX() + keyboard.getKeyStartPosition (note);
}

void ZelVesk2_MidiMapPanel::paint (juce::Graphics& g)
{
    const auto B = background;
    g.fillAll (B);

    g.setColour (B.darker (0.8f));
    g.drawLine (0.0f, (float) lowerArea.getY(), (float) getWidth(), (float) lowerArea.getY(), 1.0f);

    // Turns brighter once a marker is drawn, and the warning line at the bottom takes whichever
    // shade was set last.
    juce::Colour lastText = B.brighter (0.6f);
    for (int note = 0; note <= 120; note += 12)
        drawFitted (g, midiNoteNameForHost (note, hostType),
                    { keyLeft (note), noteLabelStrip.getY(), keyWidth, noteLabelStrip.getHeight() },
                    0.5f * noteLabelStrip.getHeight(), lastText, 0.5f);

    const auto kb = keyboard.getBounds().toFloat();
    const float below = kb.getBottom() + 1.0f;
    // Strokes left side, bottom and right side, leaving the top open towards the keys.
    const auto bracket = [&] (juce::Rectangle<float> inner)
    {
        juce::Path p;
        p.startNewSubPath (inner.getTopLeft());
        p.lineTo (inner.getBottomLeft());
        p.lineTo (inner.getBottomRight());
        p.lineTo (inner.getTopRight());
        g.setColour (B.brighter (0.5f));
        g.strokePath (p, juce::PathStrokeType (1.2f));
    };

    // Each marker is emptied before its test, so a function set to no key does not keep the box of
    // an earlier paint.
    transposeMarker = {};
    if (const int n = storedKey (transpose); n >= 0)
    {
        // The start of key 25, counted from key 0, serves as the width of a 25-key range; the
        // snapshot marker takes key 12 the same way, which is one octave.
        transposeMarker = { keyLeft (n), below, keyboard.getKeyStartPosition (25), 0.45f * kb.getHeight() };
        const auto inner = transposeMarker.reduced (2.0f);
        bracket (inner);
        lastText = B.brighter (0.9f);
        drawFitted (g, "Midi Transpose", inner.withHeight (0.85f * inner.getHeight()), 0.55f * inner.getHeight(), lastText, 0.3f);
    }

    snapshotMarker = {};
    if (const int n = storedKey (snapshot); n >= 0)
    {
        snapshotMarker = { keyLeft (n), below, keyboard.getKeyStartPosition (12), 0.45f * kb.getHeight() };
        const auto inner = snapshotMarker.reduced (1.0f, 2.0f);
        bracket (inner);
        lastText = B.brighter (0.9f);
        drawFitted (g, "Snapshot", inner.withHeight (0.85f * inner.getHeight()), 0.55f * inner.getHeight(), lastText, 0.3f);
    }

    // Long enough to pass below the 0.45-high brackets, so the trigger text clears them even when
    // the keys overlap.
    const float h = 1.21f * kb.getHeight(), hLine = h - 4.0f;
    triggerMarker = {};
    if (const int n = shownTriggerKey(); n >= 0)
    {
        const float x = keyLeft (n) + keyWidth / 2.0f, top = below + 2.0f;
        // The foot runs right for notes below 64 and left from 64 up, which keeps it and its text
        // within the keyboard's width.
        const float length = keyboard.getKeyStartPosition (18) * (n < 64 ? 1.0f : -1.0f);
        g.setColour (B.brighter (0.5f));
        juce::Path p;
        p.startNewSubPath (x, top);
        p.lineTo (x, top + hLine);
        p.lineTo (x + length, top + hLine);
        g.strokePath (p, juce::PathStrokeType (1.2f));

        // Built from two opposite corners, so a negative length still gives a rectangle of
        // positive width.
        triggerMarker = juce::Rectangle<float> (juce::Point<float> (x, top), juce::Point<float> (x + length, top + hLine));
        lastText = B.brighter (0.9f);
        drawFitted (g, "Midi Trigger", triggerMarker.withTrimmedTop (0.6f * hLine), 0.19f * hLine, lastText, 0.3f);
    }

    const float bandBottom = (float) lowerArea.getY() - 1.0f;
    // The warning fills what is left above the dividing line; the cap keeps the band's height from
    // going negative.
    const float bandTop = juce::jmin (below + h + 0.5f * noteLabelStrip.getHeight(), bandBottom);
    const juce::Rectangle<float> band (0.0f, bandTop, (float) getWidth(), bandBottom - bandTop);
    drawFitted (g, noteText, band, 0.59f * band.getHeight(), lastText, 0.3f);
}
