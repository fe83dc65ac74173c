/*
 * Lets the user arm a MIDI recording, set its length and drag the finished take out, in a panel
 * that folds to a narrow strip. Arming goes from the record button into the recorder's atomic
 * flag, and a timer then polls that flag until it clears, when the button is released and a ready
 * take is offered. The recorder's state value arrives separately, through a listener and an async
 * update, and decides whether the record button shows. The length knob opens a call-out with a
 * text field, whose checked number goes back to the knob. Fold state lives in the editor's UI
 * state, which each layout reads again.
 */
#include "gui/editor/RecorderPanel.h"

#include "core/NumberText.h"
#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/StyleProperties.h"
#include "midifx/MidiRecData.h"
#include "parameters/ParameterText.h"

namespace
{
// Each of red, green and blue moved towards white: 255 - (255 - c) x factor.
juce::Colour towardsWhite (juce::Colour c, float factor)
{
    // A factor of 1 keeps the colour and 0 gives white. The cast truncates: 32 with 0.9090909 is
    // 255 - 202.7 = 52.3, so 52. Alpha is left alone.
    auto channel = [factor] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) * factor); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

constexpr float brighter01 = 0.9090909f;
constexpr float brighter015 = 0.86956525f;
constexpr int blackColourMode = 4;
} // namespace

//==============================================================================
RecLengKnob::RecLengKnob()
{
    setTooltip ("Sets the recording length. 0~128");
}

juce::String RecLengKnob::lengthText (double value)
{
    return ParameterText::toText (ParameterText::Format::bars, value);
}

void RecLengKnob::mouseDown (const juce::MouseEvent& e)
{
    // The base class's mouseDown is not called, so a press opens the number window instead of
    // starting a drag.
    if (e.mods.isRightButtonDown())
        return;

    openCountWindow();
    // Polls for the mouse leaving the knob; timerCallback ends it.
    startTimer (300);
}

void RecLengKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Sideways movement wins over vertical and counts with its sign turned, so a deltaX of 0.2
    // acts as -0.2.
    const float delta = wheel.deltaX != 0.0f ? -wheel.deltaX : wheel.deltaY;

    // Events that must not step the value, such as those of a disabled knob or the run-on of a
    // trackpad swipe, are left to the base class.
    if (! isEnabled() || ! isScrollWheelEnabled() || delta == 0.0f || wheel.isInertial)
    {
        juce::Slider::mouseWheelMove (e, wheel);
        return;
    }

    // One event moves the value by one interval, however far the wheel turned: 16 goes to 17 with
    // an interval of 1. A continuous range has interval 0 and also steps by 1.
    const double step = getInterval() > 0.0 ? getInterval() : 1.0;
    const double direction = (delta > 0.0f) != wheel.isReversed ? 1.0 : -1.0;
    // Tells listeners that a drag starts and, on leaving the scope, that it ended. The value is
    // sent synchronously so that it arrives between the two.
    const ScopedDragNotification gesture (*this);
    setValue (juce::jlimit (getMinimum(), getMaximum(), getValue() + direction * step), juce::sendNotificationSync);
}

void RecLengKnob::timerCallback()
{
    // Keeps ticking while the pointer is over the knob, then repaints once after it has left.
    if (isMouseOver (false))
        return;

    stopTimer();
    repaint();
}

void RecLengKnob::openCountWindow()
{
    auto* editor = findParentEditor (this);

    if (editor == nullptr)
        return;

    const auto ground = (*theme)[13];
    auto window = std::make_unique<ZelRecLengCountWndw> ("Enter the record length (0~128)", ground,
                                                         juce::Colour (0xffdddddd), this);
    // The call-out box takes its size from its content, so this comes before the launch. An editor
    // 650 high gives 162 by 84.
    window->setSize ((int) ((float) editor->getHeight() * 0.25f), (int) ((float) editor->getHeight() * 0.13f));

    // The box takes ownership of the window and deletes itself when dismissed. The area it points
    // at is in the editor's coordinates because the editor is its parent.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window), editor->getLocalArea (this, getLocalBounds()), editor);
    box.setAlwaysOnTop (true);
    box.setColour (juce::BubbleComponent::backgroundColourId, ground);
}

//==============================================================================
ZelRecLengCountWndw::ZelRecLengCountWndw (const juce::String& m, juce::Colour background, juce::Colour text,
                                          RecLengKnob* k)
    : message (m), backgroundColour (background), textColour (text), knob (k)
{
    addAndMakeVisible (editor);
    editor.setColour (juce::TextEditor::textColourId, textColour);
    editor.setColour (juce::TextEditor::backgroundColourId, towardsWhite (backgroundColour, brighter01));
    editor.setColour (juce::TextEditor::outlineColourId, towardsWhite (backgroundColour, brighter015));
    editor.onReturnKey = [this] { applyTypedLength(); };
    // The field takes every key, Escape too: the box would never see it.
    editor.onEscapeKey = [this] { close(); };
}

void ZelRecLengCountWndw::parentHierarchyChanged()
{
    // The field cannot take the focus until it is on screen, which it may not be yet while parents
    // are changing, so the request waits for the message loop. The box may have closed by then,
    // hence the safe pointer.
    juce::Component::SafePointer<juce::TextEditor> field (&editor);
    juce::MessageManager::callAsync ([field]
    {
        if (field != nullptr && field->isShowing())
            field->grabKeyboardFocus();
    });
}

void ZelRecLengCountWndw::resized()
{
    // At 162 by 84 the margins of 4 and 9 leave 154 by 66. The message gets 20 of the top 25
    // pixels, and the field ends up 94 by 29 in what remains.
    const int W = getWidth(), H = getHeight();
    auto inner = getLocalBounds().reduced ((int) ((float) W * 0.03f), (int) ((float) H * 0.11f));

    const int mh = (int) ((float) inner.getHeight() * 0.38f);
    auto band = inner.removeFromTop (mh);
    messageArea = band.withTrimmedBottom ((int) ((float) mh * 0.2f));

    auto rest = inner.removeFromBottom ((int) ((float) inner.getHeight() * 0.95f));
    rest.removeFromTop ((int) (0.15f * (float) rest.getHeight()));
    editorArea = rest.reduced ((int) (0.2f * (float) rest.getWidth()), (int) (0.09f * (float) rest.getHeight()));
    editor.setBounds (editorArea);
}

void ZelRecLengCountWndw::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    LafDrawing::drawText (g, message, messageArea,
                          LafDrawing::keywordFont ("SemiBold", 0.85f * (float) messageArea.getHeight()),
                          textColour.withAlpha ((juce::uint8) 0xcc), 0.5f);
}

// An empty result makes applyTypedLength leave the knob as it was.
std::optional<double> ZelRecLengCountWndw::lengthFromText (const juce::String& text)
{
    // In single precision, as the parameter holds it.
    if (const auto length = NumberText::readWithin (text, 0.0, RecLengKnob::longestLength))
        return (double) (float) *length;
    return std::nullopt;
}

void ZelRecLengCountWndw::applyTypedLength()
{
    // A NaN handed to the knob would never settle: each set posts another
    // change, and the message loop never empties.
    if (const auto length = lengthFromText (editor.getText()); length.has_value() && knob != nullptr)
        knob->setValue (*length, juce::sendNotificationSync);

    // Runs for refused text too, so Return closes the window whatever was typed.
    close();
}

void ZelRecLengCountWndw::close()
{
    // The dismissal is posted rather than done at once, so the field whose key callback led here
    // still exists when that callback returns. Outside a call-out box nothing happens.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

//==============================================================================
ZelQuin2_RecorderPanel::ZelQuin2_RecorderPanel (MidiRecData* rec) : recorder (rec)
{
    setName ("recorderpanel");

    auto setUpLabel = [this] (juce::Label& label, const juce::String& text, juce::Colour colour, double size,
                              const char* face, juce::Justification justification)
    {
        addAndMakeVisible (label);
        label.setText (text, juce::dontSendNotification);
        label.setLookAndFeel (&*labelLook);
        label.setColour (juce::Label::backgroundColourId, themeColour (13));
        label.setJustificationType (justification);
        label.setColour (juce::Label::textColourId, colour);
        StyleProperties::setNumber (label, StyleProperties::fontSize, size);
        StyleProperties::setText (label, StyleProperties::fontFace, face);
    };

    const auto dimText = juce::Colour (0xfffdede4).withAlpha ((juce::uint8) 0x80);
    setUpLabel (titleLabel, "Midi Recorder", juce::Colour (0xffa3a3a3), 0.9, "Medium", juce::Justification::centredLeft);
    setUpLabel (lengthCaption, "Record Length", dimText, 0.7, "Regular", juce::Justification::centred);
    setUpLabel (hintLabel, "Drag and drop this icon to\nyour host's midi/inst track", dimText, 0.26, "Regular",
                juce::Justification::centredLeft);
    // The helper has just made the label visible; showTake brings it back together with the drag
    // icon.
    hintLabel.setVisible (false);
    setUpLabel (verticalLabel, "Midi Recorder", juce::Colour (0xffa3a3a3), 0.78, "Medium", juce::Justification::centred);
    // Has to follow the helper, which gives each label the ordinary label look.
    verticalLabel.setLookAndFeel (&*verticalLook);

    addAndMakeVisible (recordButton);
    recordButton.setLookAndFeel (&*recButtonLook);
    // The button flips its state before onClick runs, so recButtonClicked reads the new state.
    recordButton.setClickingTogglesState (true);
    recordButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffe95464));
    recordButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xfffdede4).withAlpha ((juce::uint8) 0x4c));
    recordButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffe95464));
    recordButton.setTooltip ("1: Press host sequencer stop button, 2: Sets the recording length, 3: Turn on this button, "
                             "4: Press the host play button");
    recordButton.onClick = [this] { recButtonClicked(); };

    addAndMakeVisible (lengthKnob);
    lengthKnob.setLookAndFeel (&*lengthLook);
    lengthKnob.setName ("RecLeng");
    lengthKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    lengthKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    lengthKnob.setRange (0.0, 127.0, 1.0);
    // The sweep is 1.4 pi, or 252 degrees, centred on the top at 2 pi; the last argument stops a
    // drag at the ends instead of letting it wrap round.
    lengthKnob.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
    lengthKnob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc0c0c0));

    addChildComponent (dragIcon);

    addAndMakeVisible (foldButton);
    foldButton.setLookAndFeel (&*foldLook);
    foldButton.setClickingTogglesState (true);
    foldButton.setTooltip ("(Un)Minimizes the recorder panel");
    foldButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    foldButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff707070));
    foldButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff909090));
    foldButton.onClick = [this] { toggleMinimised(); };

    updateColourMode();
    // Comes after updateColourMode because that sets the same colour id; this tint lasts until the
    // colour mode is next updated.
    lengthKnob.setColour (juce::Slider::textBoxOutlineColourId, towardsWhite (themeColour (530), brighter01));

    // Makes the panel's value share the recorder's, so changes to the recorder's state reach
    // valueChanged. Without a recorder the panel listens to a value of its own.
    if (recorder != nullptr)
        recorderState.referTo (recorder->recordingState);
    recorderState.addListener (this);

    // The panel may be deleted within the second's delay, so the callback checks a safe pointer
    // first.
    juce::Component::SafePointer<ZelQuin2_RecorderPanel> safe (this);
    juce::Timer::callAfterDelay (1000, [safe]
    {
        if (safe != nullptr)
            safe->runStartupStep();
    });
}

ZelQuin2_RecorderPanel::~ZelQuin2_RecorderPanel()
{
    // Timer, pending update, attachments and listener go first, so none of them can call into a
    // panel that is half destroyed.
    stopTimer (takeTimer);
    cancelPendingUpdate();
    armAttachment.reset();
    lengthAttachment.reset();
    recorderState.removeListener (this);

    // No control may still point at a look when that look is destroyed.
    for (auto* label : { &titleLabel, &verticalLabel, &lengthCaption, &hintLabel })
        label->setLookAndFeel (nullptr);
    for (auto* button : std::initializer_list<juce::Button*> { &recordButton, &foldButton })
        button->setLookAndFeel (nullptr);
    lengthKnob.setLookAndFeel (nullptr);
}

void ZelQuin2_RecorderPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // Old attachments go before new ones are made, so a control is never tied to two parameters at
    // once. A parameter the state does not have leaves its control unattached.
    lengthAttachment.reset();
    armAttachment.reset();

    if (auto* length = state.getParameter ("record_leng"))
        lengthAttachment = std::make_unique<PolledSliderParameterAttachment> (*length, lengthKnob, state.undoManager);
    if (auto* arm = state.getParameter ("rec_arm"))
        armAttachment = std::make_unique<PolledButtonParameterAttachment> (*arm, recordButton, state.undoManager);
    recordButton.setParameterId ("rec_arm");

    // After the attachment, which installs a text function of its own.
    lengthKnob.textFromValueFunction = [] (double value) { return RecLengKnob::lengthText (value); };
    // Redraws the current value's text with the function just installed.
    lengthKnob.updateText();
}

void ZelQuin2_RecorderPanel::runStartupStep()
{
    // Adding the children again fixes their stacking order, later ones on top. It also shows all
    // of them, so the visibility of the icon, hint, vertical label and record button has to be
    // settled afterwards.
    removeAllChildren();

    for (auto* child : std::initializer_list<juce::Component*> { &foldButton, &dragIcon, &titleLabel, &lengthCaption,
                                                                 &hintLabel, &recordButton, &lengthKnob, &verticalLabel })
        addAndMakeVisible (child);

    // A take recorded while another editor was open is offered here too,
    // and one still being armed for is waited for here.
    showTake();
    if (recorder != nullptr && recorder->armed.load())
        startTimer (takeTimer, takePollMs);
    resized();

    recordButton.setVisible (NumberText::leadingInt (recorderState.toString()) == 0);
    // Sent without notification, since a click here would run toggleMinimised and write the UI
    // state again.
    foldButton.setToggleState (isFull(), juce::dontSendNotification);
    foldButton.repaint();
}

//==============================================================================
void ZelQuin2_RecorderPanel::recButtonClicked()
{
    if (recorder != nullptr)
        recorder->armed.store (recordButton.getToggleState());

    // Also started when the button is switched off: the first tick then finds the flag clear,
    // stops the timer and refreshes the offered take.
    startTimer (takeTimer, takePollMs);
}

void ZelQuin2_RecorderPanel::timerCallback (int timerId)
{
    if (timerId != takeTimer || recorder == nullptr || recorder->armed.load())
        return;

    stopTimer (takeTimer);

    // Releases the button without a click, which would run recButtonClicked and start the timer
    // again.
    if (recordButton.getToggleState())
        recordButton.setToggleState (false, juce::dontSendNotification);

    showTake();
}

void ZelQuin2_RecorderPanel::showTake()
{
    // Icon and hint appear and vanish together, and stay hidden when there is no recorder.
    const bool take = recorder != nullptr && recorder->takeReady.load();
    dragIcon.setVisible (take);
    hintLabel.setVisible (take);
}

void ZelQuin2_RecorderPanel::valueChanged (juce::Value&)
{
    // Several changes in a row end in one update, which reads the value as it stands by then.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void ZelQuin2_RecorderPanel::handleAsyncUpdate()
{
    // A state of 1 with the button on hides the previous take; with the button off it hides the
    // button itself. Any other state shows the button again.
    if (NumberText::leadingInt (recorderState.toString()) == 1)
    {
        // Arming is possible only while the transport is stopped; a new take
        // replaces the offered one.
        if (recordButton.getToggleState())
        {
            dragIcon.setVisible (false);
            hintLabel.setVisible (false);
        }
        else
        {
            recordButton.setVisible (false);
        }
    }
    else
    {
        recordButton.setVisible (true);
    }
}

//==============================================================================
bool ZelQuin2_RecorderPanel::isFull() const
{
    // Without an editor above it the panel counts as minimised.
    auto* editor = findParentEditor (this);
    return editor != nullptr && editor->isRecorderPanelFull();
}

void ZelQuin2_RecorderPanel::toggleMinimised()
{
    // Written before the rack panel is laid out, because isFull reads this property back. The null
    // undo manager keeps folding out of the undo history.
    if (auto* editor = findParentEditor (this))
        editor->getProcessor().getUiStateTree().setProperty ("recpanel_fulmin", foldButton.getToggleState() ? 1 : 0,
                                                             nullptr);

    if (auto* main = findParentComponentOfClass<ZelQuintara2_MainPanel>())
        main->getRackPanel().resized();
}

void ZelQuin2_RecorderPanel::layoutChildren()
{
    setLayoutAreaFromBounds();
    const bool full = isFull();
    // The vertical title belongs to the folded strip only.
    verticalLabel.setVisible (! full);

    if (full)
        layoutFull();
    else
        layoutMinimised();
}

void ZelQuin2_RecorderPanel::layoutMinimised()
{
    // Places just the fold button and the vertical title; the other children keep their last
    // bounds. A strip of 40 by 400 has margins 2 and 20, a button of 34 by 34 at (3, 21) and a
    // title 260 high starting at 88.
    const int W = getWidth(), H = getHeight();
    const int mx = (int) ((float) W * 0.05f), my = (int) ((float) H * 0.05f);
    const int wi = juce::jmax (0, W - 2 * mx), hi = juce::jmax (0, H - 2 * my);
    const int S = juce::jmin (wi, hi), s = (int) ((float) S * 0.05f);
    foldButton.setBounds (mx + s, my + s, juce::jmax (0, wi - 2 * s), juce::jmax (0, S - 2 * s));

    const int R = hi - S, r = (int) ((float) R * 0.1f);
    verticalLabel.setBounds (mx, my + S + r, wi, juce::jmax (0, R - 2 * r));
}

void ZelQuin2_RecorderPanel::layoutFull()
{
    const int W = getWidth(), H = getHeight();
    // Fractions truncate to whole pixels, and sizes are clamped at 0 because the subtractions
    // below can go negative in a very small panel.
    const auto part = [] (int size, float f) { return (int) ((float) size * f); };
    const auto nonNegative = [] (int v) { return juce::jmax (0, v); };

    const int mx = part (W, 0.03f), my = part (H, 0.033f);
    const int W1 = nonNegative (W - 2 * mx), H1 = nonNegative (H - 2 * my);

    // The title row takes 13 % of the inner height. At 210 by 310 the inner area is 198 by 290,
    // the row is 37 high and the fold button sits at (41, 12), 44 by 33.
    const int T = part (H1, 0.13f);
    const int m2 = part (W1, 0.06f), W2 = nonNegative (W1 - 2 * m2);
    const int l = part (W2, 0.13f), x0 = mx + m2 + l;
    const int c = juce::jmin (W2 - l, part (T, 1.3f)), m3 = part (T, 0.06f);
    foldButton.setBounds (x0 + m3, my + m3, nonNegative (c - 2 * m3), nonNegative (T - 2 * m3));

    const int g = juce::jmin (W2 - l - c, part (c, 0.6f));
    titleLabel.setBounds (x0 + c + g, my, nonNegative (W2 - l - c - g), T);

    // Below the row comes a gap, then the control band. In the same example the gap is 43, so the
    // band starts at 90 and is 96 high; it is capped at the space left.
    const int t = H1 - T, I = part (t, 0.17f), y0 = my + T + I;
    const int K = juce::jmin (t - I, part (H, 0.31f));
    // The left column takes the remainder, so an odd width loses no pixel: 199 splits into 100 and
    // 99.
    const int Lr = part (W1, 0.5f), Ll = W1 - Lr;

    const int m5 = part (Ll, 0.2f);
    recordButton.setBounds (mx + m5, y0, nonNegative (Ll - 2 * m5), nonNegative (K));

    // Caption and knob share the right column: 43 of the 96 pixels go to the caption's part and 53
    // to the knob's, each less a gap at its bottom.
    const int Q = part (K, 0.45f);
    lengthCaption.setBounds (mx + Ll, y0, Lr, nonNegative (Q - part (Q, 0.25f)));

    const int m6 = part (Lr, 0.15f), U = K - Q;
    lengthKnob.setBounds (mx + Ll + m6, y0 + Q, nonNegative (Lr - 2 * m6), nonNegative (U - part (U, 0.2f)));

    // The take row is measured from the bottom: of the 114 pixels left it uses the lower 91, from
    // 209 to 300, where the inner area ends.
    const int O = t - I - K, Hr = part (O, 0.8f), yr = y0 + K + O - Hr;
    const int Wd = Ll - 2 * part (Ll, 0.27f), m7 = part (Hr, 0.1f);
    const int iconX = recordButton.getX() - part (Wd, 0.11f);
    dragIcon.setBounds (iconX, yr + m7, nonNegative (Wd), nonNegative (Hr - 2 * m7));

    // The hint starts just right of the icon, at 74 in the example, and runs to the inner edge;
    // the limit keeps its start inside the panel.
    const int hintX = juce::jmin (mx + W1, iconX + Wd + part (Wd, 0.15f));
    hintLabel.setBounds (hintX, yr, nonNegative (mx + W1 - hintX), nonNegative (Hr));
}

void ZelQuin2_RecorderPanel::updateColourMode()
{
    // Only backgrounds and the knob's outline are renewed here; the text and toggle colours set in
    // the constructor stay the same in each mode.
    const auto ground = themeColour (13);

    for (auto* label : { &titleLabel, &verticalLabel, &lengthCaption, &hintLabel })
        label->setColour (juce::Label::backgroundColourId, ground);

    lengthKnob.setColour (juce::Slider::backgroundColourId, ground);
    for (auto* button : std::initializer_list<juce::Button*> { &recordButton, &foldButton })
        button->setColour (juce::TextButton::buttonColourId, ground);
    dragIcon.backgroundColour = ground;

    lengthKnob.setColour (juce::Slider::textBoxOutlineColourId,
                          juce::Colour (colourMode == blackColourMode ? 0xff909090 : 0xff959595));
    repaint();
}
