/*
 * Draws and edits the eight echo steps as three stacked rows: velocity bars, on/off buttons and
 * shift knobs. The panel at the end owns the rows and hands each of them the columns, active step
 * count, parameters, saved values and colour mode. A shared base row places the controls and binds
 * them to numbered parameters. In the bar and button rows the controls ignore the mouse, so the
 * row itself receives the events, finds the step by position and drives that control. Columns take
 * effect only when a row is laid out, so they have to be set before its bounds.
 */
#include "gui/midifx/NoteEchoStepControls.h"

#include "gui/midifx/NoteEchoTexts.h"
#include "gui/midifx/UnitColours.h"
#include "gui/midifx/UnitStateReading.h"
#include "gui/midifx/UnitNumberBoxes.h"

namespace
{
const char* const velocityId = "fx_necho_stepvel";
const char* const onOffId = "fx_necho_steponoff";
const char* const shiftId = "fx_necho_stepshift";

// These modes use a fixed light grey where the others derive a colour from the theme.
// ZelMidiFX_NoteEcho::applyControlColours() tests the same four numbers, so both lists have to
// change together.
bool isDarkMode (int m)
{
    return m == 5 || m == 8 || m == 9 || m == 10;
}

// Lets the base row hold sliders and buttons alike as plain components. The pointers lead into the
// array passed in, so they are valid only as long as the derived row that owns it.
template <class Control, size_t N>
std::array<juce::Component*, N> pointersTo (std::array<Control, N>& controls)
{
    std::array<juce::Component*, N> result {};
    for (size_t i = 0; i < N; ++i)
        result[i] = &controls[i];
    return result;
}
} // namespace

//==============================================================================
void NoteEchoStepRow::addControls (std::array<juce::Component*, numSteps> rowControls)
{
    controls = rowControls;
    for (int i = 0; i < numSteps; ++i)
    {
        // Names count from 1 while indices count from 0, in step with the parameter suffixes used
        // below.
        controls[(size_t) i]->setName (juce::String (i + 1));
        addAndMakeVisible (controls[(size_t) i]);
    }
}

void NoteEchoStepRow::releaseControls()
{
    // Derived destructors have to call this. The derived arrays of controls are destroyed before
    // the base class members, so attachments left in these lists would outlive the controls they
    // refer to.
    sliderAttachments.clear();
    buttonAttachments.clear();
    for (auto* c : controls)
        c->setLookAndFeel (nullptr);
}

void NoteEchoStepRow::setActiveStepCount (int n)
{
    // With n = 3, indices 0 to 2 are enabled and 3 to 7 disabled. A count of 0 or less disables
    // the whole row, and one above 8 simply enables all of it.
    for (int i = 0; i < numSteps; ++i)
        controls[(size_t) i]->setEnabled (i < n);
}

void NoteEchoStepRow::attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    // Dropping the old attachments first keeps a second call from leaving two on one control.
    sliderAttachments.clear();
    buttonAttachments.clear();

    for (int i = 0; i < numSteps; ++i)
    {
        // Index 0 with "fx_necho_stepvel" gives "fx_necho_stepvel1". A step whose parameter does
        // not exist is skipped and stays unattached.
        const auto id = parameterId + juce::String (i + 1);
        if (state.getParameter (id) == nullptr)
            continue;

        // The control's real type picks the attachment, so one loop serves both the slider rows
        // and the button row.
        if (auto* slider = dynamic_cast<juce::Slider*> (controls[(size_t) i]))
            sliderAttachments.add (new PolledSliderAttachment (state, id, *slider));
        else if (auto* button = dynamic_cast<juce::Button*> (controls[(size_t) i]))
            buttonAttachments.add (new PolledButtonAttachment (state, id, *button));
    }
}

void NoteEchoStepRow::restoreSteps (const juce::ValueTree& tree, const juce::String& parameterId)
{
    for (int i = 0; i < numSteps; ++i)
    {
        float v = 0.0f;
        // A step that cannot be read keeps its present value, so a partial tree changes only the
        // steps it holds.
        if (UnitStateReading::readNumber (tree, parameterId + juce::String (i + 1), v))
            setStepValue (i, v);
    }
}

int NoteEchoStepRow::stepAt (juce::Point<int> point) const
{
    // The unit leaves one pixel between columns, and a point in such a gap hits no control.
    // Callers must therefore test for -1 before using the result as an index.
    for (int i = 0; i < numSteps; ++i)
        if (controls[(size_t) i]->getBounds().contains (point))
            return i;
    return -1;
}

void NoteEchoStepRow::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (602));
}

void NoteEchoStepRow::resized()
{
    // Every control takes the first column's width, its own column's x and the full row height;
    // the y and height of the columns are not used. Without columns the width is 0, so nothing
    // shows.
    const int width = columns.isEmpty() ? 0 : columns.getReference (0).getWidth();
    for (int i = 0; i < numSteps; ++i)
        controls[(size_t) i]->setBounds (i < columns.size() ? columns.getReference (i).getX() : 0, 0, width, getHeight());
}

//==============================================================================
NoteEcho_MsliderPanel::NoteEcho_MsliderPanel()
{
    addControls (pointersTo (bars));
    for (auto& bar : bars)
    {
        bar.setLookAndFeel (&*look);
        bar.setSliderStyle (juce::Slider::LinearBarVertical);
        bar.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        // JUCE keeps sending a drag to the component where it began. The bars must let the mouse
        // through to the row, or a drag could not pass from one bar to the next.
        bar.setInterceptsMouseClicks (false, false);
    }
}

NoteEcho_MsliderPanel::~NoteEcho_MsliderPanel()
{
    releaseControls();
}

void NoteEcho_MsliderPanel::setStepValue (int step, float value)
{
    bars[(size_t) step].setValue (value, juce::sendNotificationSync);
}

void NoteEcho_MsliderPanel::resized()
{
    NoteEchoStepRow::resized();
    if (! columns.isEmpty())
    {
        // The limits lie one pixel inside the outer columns, so a drag beyond either end still
        // finds the first or last bar. A rectangle does not contain its right edge: if the last
        // column ends at 337, the limit is 336.
        dragMinX = columns.getReference (0).getX() + 1;
        dragMaxX = columns.getLast().getRight() - 1;
    }
}

void NoteEcho_MsliderPanel::endTargetGesture (const juce::MouseEvent& e)
{
    // The event is converted because a slider reads positions in its own coordinates. The target
    // stays set here; mouseUp() and mouseExit() clear it afterwards.
    if (mouseTarget != nullptr)
        mouseTarget->mouseUp (e.getEventRelativeTo (mouseTarget));
}

void NoteEcho_MsliderPanel::startGestureOn (int step, const juce::MouseEvent& e)
{
    // A step of -1 clears the target, so nothing is forwarded until a bar is hit again.
    mouseTarget = step < 0 ? nullptr : &bars[(size_t) step];
    if (mouseTarget != nullptr)
        mouseTarget->mouseDown (e.getEventRelativeTo (mouseTarget));
}

void NoteEcho_MsliderPanel::mouseDown (const juce::MouseEvent& e)
{
    endTargetGesture (e);
    startGestureOn (stepAt (e.getPosition()), e);
}

void NoteEcho_MsliderPanel::mouseDrag (const juce::MouseEvent& e)
{
    // Each drag event becomes a release of the old bar and a fresh press on the one found, even
    // when they are the same. The lookup uses the bars' middle height, so the pointer may leave
    // the row above or below, while the forwarded event still carries its real height.
    endTargetGesture (e);
    const int x = e.x < dragMinX ? dragMinX : juce::jmin (e.x, dragMaxX);
    const auto& first = bars[0];
    startGestureOn (stepAt ({ x, first.getY() + first.getHeight() / 2 }), e);
}

void NoteEcho_MsliderPanel::mouseUp (const juce::MouseEvent& e)
{
    endTargetGesture (e);
    mouseTarget = nullptr;
}

void NoteEcho_MsliderPanel::mouseExit (const juce::MouseEvent& e)
{
    endTargetGesture (e);
    mouseTarget = nullptr;
    // mouseEnter() does not record which bar it told, so the exit goes to all eight and none keeps
    // its hover state.
    for (auto& bar : bars)
    {
        const auto relative = e.getEventRelativeTo (&bar);
        bar.mouseUp (relative);
        bar.mouseExit (relative);
    }
}

void NoteEcho_MsliderPanel::mouseEnter (const juce::MouseEvent& e)
{
    const int step = stepAt (e.getPosition());
    if (step >= 0)
        bars[(size_t) step].mouseEnter (e.getEventRelativeTo (&bars[(size_t) step]));
}

void NoteEcho_MsliderPanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    const int step = stepAt (e.getPosition());
    if (step >= 0)
    {
        // Making this bar the target first lets the closing endTargetGesture() release the same
        // bar that took the double click.
        mouseTarget = &bars[(size_t) step];
        mouseTarget->mouseDoubleClick (e.getEventRelativeTo (mouseTarget));
    }
    endTargetGesture (e);
}

// Unlike endTargetGesture(), this sends the bar no mouseUp; it only drops the pointer.
void NoteEcho_MsliderPanel::releaseMouseTarget()
{
    const juce::ScopedLock lock (mouseTargetLock);
    mouseTarget = nullptr;
}

void NoteEcho_MsliderPanel::updateColourMode()
{
    const auto track = isDarkMode (colourMode) ? juce::Colour (0xffcccccc)
                                               : UnitColours::lighten (themeColour (530), 0.5263158f);
    for (auto& bar : bars)
    {
        bar.setColour (juce::Slider::backgroundColourId, themeColour (602));
        bar.setColour (juce::Slider::trackColourId, track);
    }
    repaint();
}

//==============================================================================
NoteEcho_Buttonx16::NoteEcho_Buttonx16()
{
    addControls (pointersTo (buttons));
    for (int i = 0; i < numSteps; ++i)
    {
        auto& button = buttons[(size_t) i];
        button.setButtonText (juce::String (i + 1));
        button.setLookAndFeel (&*look);
        button.setClickingTogglesState (true);
        // As with the bars, the row takes the mouse so that one drag can cross several buttons.
        button.setInterceptsMouseClicks (false, false);
        button.setTooltip ("Step On/Off: ");
    }
}

NoteEcho_Buttonx16::~NoteEcho_Buttonx16()
{
    releaseControls();
}

void NoteEcho_Buttonx16::setStepValue (int step, float value)
{
    // Values arrive as floats, and exactly 0.5 counts as off.
    buttons[(size_t) step].setToggleState (value > 0.5f, juce::sendNotificationSync);
}

// Moves the hover look from the previous button to the given one, or just removes it for null. The
// buttons let the mouse through, so they would not enter the hover state by themselves.
void NoteEcho_Buttonx16::hoverOn (juce::TextButton* button)
{
    if (mouseTarget != nullptr)
        mouseTarget->setState (juce::Button::buttonNormal);
    mouseTarget = button;
    if (mouseTarget != nullptr)
    {
        mouseTarget->setState (juce::Button::buttonOver);
        mouseTarget->repaint();
    }
}

void NoteEcho_Buttonx16::mouseMove (const juce::MouseEvent& e)
{
    const int step = stepAt (e.getPosition());
    hoverOn (step < 0 ? nullptr : &buttons[(size_t) step]);
}

void NoteEcho_Buttonx16::mouseEnter (const juce::MouseEvent& e)
{
    mouseMove (e);
}

void NoteEcho_Buttonx16::mouseExit (const juce::MouseEvent&)
{
    hoverOn (nullptr);
}

void NoteEcho_Buttonx16::mouseDown (const juce::MouseEvent& e)
{
    const int step = stepAt (e.getPosition());
    mouseTarget = step < 0 ? nullptr : &buttons[(size_t) step];
    if (mouseTarget != nullptr)
    {
        mouseTarget->setToggleState (! mouseTarget->getToggleState(), juce::sendNotificationSync);
        // Pressing a step that was on leaves this false, so the drag that follows switches further
        // steps off.
        paintState = mouseTarget->getToggleState();
    }
}

// The lookup at y 0 works because resized() puts every button at the top of the row.
void NoteEcho_Buttonx16::mouseDrag (const juce::MouseEvent& e)
{
    // Only the column counts, not the pointer's height.
    const int step = stepAt ({ e.x, 0 });
    auto* found = step < 0 ? nullptr : &buttons[(size_t) step];

    if (mouseTarget != nullptr)
        mouseTarget->setState (juce::Button::buttonNormal);
    // The button just pressed or last crossed already has this state. Coming back to an earlier
    // step sets the same state again instead of flipping it.
    if (found != nullptr && found != mouseTarget)
        found->setToggleState (paintState, juce::sendNotificationSync);
    mouseTarget = found;
}

void NoteEcho_Buttonx16::mouseUp (const juce::MouseEvent&)
{
    mouseTarget = nullptr;
}

void NoteEcho_Buttonx16::updateColourMode()
{
    const auto text = themeColour (578);
    for (auto& button : buttons)
    {
        button.setColour (juce::TextButton::buttonColourId, themeColour (566));
        button.setColour (juce::TextButton::textColourOffId, UnitColours::darken (text, 0.7692308f));
        button.setColour (juce::TextButton::textColourOnId, text);
    }
    repaint();
}

//==============================================================================
NoteEcho_StepShiftPanel::NoteEcho_StepShiftPanel()
{
    addControls (pointersTo (knobs));
    // These knobs keep their own mouse handling; unlike the other two rows, this one forwards no
    // events.
    for (auto& knob : knobs)
    {
        knob.setLookAndFeel (&*look);
        setUpUnitNumberBox (knob);
        // Zero means no shift, the same value that resetSteps() restores.
        knob.setDoubleClickReturnValue (true, 0.0);
    }
}

NoteEcho_StepShiftPanel::~NoteEcho_StepShiftPanel()
{
    releaseControls();
}

void NoteEcho_StepShiftPanel::setStepValue (int step, float value)
{
    knobs[(size_t) step].setValue (value, juce::sendNotificationSync);
}

void NoteEcho_StepShiftPanel::updateColourMode()
{
    for (auto& knob : knobs)
    {
        knob.setColour (juce::Slider::backgroundColourId, themeColour (602));
        knob.setColour (juce::Slider::rotarySliderOutlineColourId, themeColour (578));
        knob.setColour (juce::Slider::textBoxTextColourId,
                        isDarkMode (colourMode) ? juce::Colour (0xffcccccc) : themeColour (578));
    }
    repaint();
}

//==============================================================================
NoteEcho_StepCtrlPanel::NoteEcho_StepCtrlPanel()
{
    for (auto* row : rows)
        addAndMakeVisible (row);
}

void NoteEcho_StepCtrlPanel::setColumns (const juce::Array<juce::Rectangle<int>>& columns)
{
    // The rows only store the columns; nothing moves until their next resized().
    for (auto* row : rows)
        row->setColumns (columns);
}

void NoteEcho_StepCtrlPanel::setActiveStepCount (int n)
{
    for (auto* row : rows)
        row->setActiveStepCount (n);
}

void NoteEcho_StepCtrlPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    velocityRow.attachParameters (state, velocityId);
    onOffRow.attachParameters (state, onOffId);
    shiftRow.attachParameters (state, shiftId);

    // After the attachments, which install texts of their own.
    for (auto& knob : shiftRow.knobs)
    {
        // Setting the function does not change a text already on display, so updateText() has to
        // follow.
        knob.textFromValueFunction = NoteEchoTexts::offsetText;
        knob.updateText();
    }
}

void NoteEcho_StepCtrlPanel::restoreSteps (const juce::ValueTree& tree)
{
    velocityRow.restoreSteps (tree, velocityId);
    onOffRow.restoreSteps (tree, onOffId);
    shiftRow.restoreSteps (tree, shiftId);
}

void NoteEcho_StepCtrlPanel::resetSteps()
{
    // Steps beyond the active count are reset too, so they hold defaults when more repeats are
    // chosen later.
    for (auto& bar : velocityRow.bars)
        bar.setValue (1.0, juce::sendNotificationSync);
    for (auto& button : onOffRow.buttons)
        button.setToggleState (true, juce::sendNotificationSync);
    for (auto& knob : shiftRow.knobs)
        knob.setValue (0.0, juce::sendNotificationSync);
}

void NoteEcho_StepCtrlPanel::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (530));
    // The rows fill themselves with this same colour and so merge with the rounded plate behind
    // them.
    g.setColour (themeColour (602));
    g.fillRoundedRectangle (background.toFloat(), 1.0f);
}

void NoteEcho_StepCtrlPanel::resized()
{
    // Heights are shared out from the top, each cut to whole pixels and capped by what is left.
    // For H = 210, bgH is 207 and hb 203. The velocity row gets 119 pixels from y 2. B is 33, of
    // which 10 are a gap, so the buttons get 23 from y 131. R is 51, less 9 above and 4 below, so
    // the knobs get 38 from y 163.
    const int W = getWidth(), H = getHeight();
    const int bgH = juce::jmin (H, (int) (0.99f * (float) H));
    background = { 0.0, 0.0, (double) W, (double) bgH };

    const int w = juce::jmax (0, W - 4);
    const int hb = juce::jmax (0, bgH - 4);
    const int A = juce::jmin (hb, (int) (0.59f * (float) hb));
    velocityRow.setBounds (2, 2, w, A);

    const int B = juce::jmin (hb - A, (int) (0.4f * (float) (hb - A)));
    const int C = juce::jmin (B, (int) (0.33f * (float) B));
    onOffRow.setBounds (2, 2 + A + C, w, B - C);

    const int R = hb - A - B;
    const int D = juce::jmin (R, (int) (0.19f * (float) R));
    const int E = juce::jmin (R - D, (int) (0.1f * (float) (R - D)));
    shiftRow.setBounds (2, 2 + A + B + D, w, R - D - E);
}

void NoteEcho_StepCtrlPanel::updateColourMode()
{
    for (auto* row : rows)
    {
        // The mode has to be copied before the call, since the rows choose their colours from
        // their own copy.
        row->colourMode = colourMode;
        row->updateColourMode();
    }
    repaint();
}
