/*
 * Runs the buttons of the snapshot row: a left press acts as an ordinary button press, a right
 * press opens the MIDI learn menu, and a long enough hold and drag carries the snapshot to a
 * sibling button. The drag carries a text ID, which the target turns back into an index through
 * droppedSnapshot. A drop copies nothing by itself; it opens a question in a call-out, whose OK
 * button asks the processor for the copy.
 */
#include "gui/editor/SnapButtonBase.h"

#include "core/PluginProcessor.h"
#include "gui/controls/MidiLearn.h"
#include "gui/editor/PluginEditor.h"
#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/ScaledPicture.h"

// Position i holds "snap" plus i + 1, so an ID's place in the list is the zero-based snapshot
// index: "snap3" is at 2.
juce::StringArray SnapButtonBase::makeSnapshotIds()
{
    juce::StringArray ids;

    for (int i = 1; i <= numSnapshots; ++i)
        ids.add ("snap" + juce::String (i));

    return ids;
}

SnapButtonBase::SnapButtonBase (int i) : index (i), snapshotIds (makeSnapshotIds()) {}

SnapButtonBase::SnapButtonBase (const SnapButtonBase& source) : SnapButtonBase (source.index) {}

SnapButtonBase::ZelConfirmWndw::ZelConfirmWndw (int source, int target, SnapButtonBase* ownerButton,
                                                const juce::String& t, const Colours& c)
    : text (t), colours (c), sourceIndex (source), targetIndex (target), owner (ownerButton)
{
    buttons[0].setButtonText ("OK");
    buttons[1].setButtonText ("Cancel");

    for (auto& b : buttons)
    {
        addAndMakeVisible (b);
        b.setLookAndFeel (&*buttonLook);
        b.setColour (juce::TextButton::buttonOnColourId, colours.buttonOn);
        b.setColour (juce::TextButton::buttonColourId, colours.button);
        b.setColour (juce::TextButton::textColourOffId, colours.buttonTextOff);
        b.setColour (juce::TextButton::textColourOnId, colours.buttonTextOn);
    }

    buttons[0].onClick = [this]
    {
        // The editor is looked up through the owner button at click time; if none is found, the
        // question just closes.
        if (sourceIndex != targetIndex)
            if (auto* editor = findParentEditor (owner))
                editor->getProcessor().copySnapshot (sourceIndex, targetIndex);
        dismiss();
    };

    buttons[1].onClick = [this] { dismiss(); };
}

SnapButtonBase::ZelConfirmWndw::~ZelConfirmWndw()
{
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

// CallOutBox::dismiss only posts a message, so the button callback that called this can finish
// before the box and this window are deleted.
void SnapButtonBase::ZelConfirmWndw::dismiss()
{
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void SnapButtonBase::mouseDown (const juce::MouseEvent& e)
{
    // A right press does not reach the base class, so the button does not go down.
    if (! juce::ModifierKeys::currentModifiers.isRightButtonDown())
    {
        juce::TextButton::mouseDown (e);
        return;
    }

    MidiLearnMenu::show (*this, parameterId, e.getScreenPosition());
}

void SnapButtonBase::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mouseDownTime == juce::Time())
        return;

    // An event stamped earlier than the press would give a negative time; it counts as no hold.
    const auto held = juce::jmax ((juce::int64) 0, (e.eventTime - e.mouseDownTime).inMilliseconds());

    if (held <= dragDelayMs)
        return;

    // The search starts at the parent, so the button does not find itself, although it is a
    // container too. Drag events keep coming while the mouse moves, so a drag under way must block
    // a second start.
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    if (container == nullptr || container->isDragAndDropActive())
        return;

    // The drag stays inside the editor: a drag image of its own on the
    // desktop takes the focus from the plug-in's window under X11, and the
    // question that follows the drop would close as soon as it opens.
    container->startDragging (snapshotIds[index], this, ScaledPicture::snapshot (*this, 0.9f), false);
}

// Gives the index a drag carries, or -1. The text alone is not enough: "snap3" counts only when it
// comes from the button with index 2 under the same parent.
int SnapButtonBase::droppedSnapshot (const SourceDetails& details) const
{
    const int s = snapshotIds.indexOf (details.description.toString());
    auto* source = dynamic_cast<SnapButtonBase*> (details.sourceComponent.get());

    if (s < 0 || source == nullptr || source->getParentComponent() != getParentComponent() || source->index != s)
        return -1;

    return s;
}

bool SnapButtonBase::isInterestedInDragSource (const SourceDetails& details)
{
    const int s = droppedSnapshot (details);
    auto* parent = getParentComponent();
    return s >= 0 && isEnabled() && parent != nullptr && parent->isEnabled() && s != index;
}

void SnapButtonBase::itemDragEnter (const SourceDetails& details)
{
    if (droppedSnapshot (details) >= 0)
        setState (juce::Button::buttonOver);
}

void SnapButtonBase::itemDragExit (const SourceDetails&)
{
    setState (juce::Button::buttonNormal);
}

void SnapButtonBase::itemDropped (const SourceDetails& details)
{
    const int s = droppedSnapshot (details);

    if (s < 0 || s == index)
        return;

    // Indices count from 0, the text from 1: index 2 dropped on index 4 asks to copy from 3 into
    // 5.
    const auto text = "Copy Snapshot from " + juce::String (s + 1) + " into " + juce::String (index + 1) + " ?";
    auto window = std::make_unique<ZelConfirmWndw> (
        s, index, this, text,
        ZelConfirmWndw::Colours { juce::Colour (0xffd35c37), juce::Colour (0xffdddddd), juce::Colour (0xff8c3d24),
                                  juce::Colour (0xffdd8165), juce::Colour (0xffdddddd), juce::Colour (0xffdddddd) });

    if (auto* editor = findParentEditor (this))
    {
        const int w = editor->getWidth();
        window->setSize ((int) (0.23f * (float) w), (int) (0.11f * (float) w));
        // The box takes over the window; without an editor the window is deleted unused.
        auto& box = juce::CallOutBox::launchAsynchronously (std::move (window),
                                                            editor->getLocalArea (this, getLocalBounds()), editor);
        box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xffd35c37));
        box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffedbdaf));
    }

    // JUCE may send no itemDragExit after a drop, so the highlight is cleared here.
    setState (juce::Button::buttonNormal);
}

// At 230 by 110 the text gets (16, 23, 198, 17), the area below it becomes (23, 58, 184, 34), and
// the buttons are 80 wide at x 23 and 127. The limits keep sizes from going negative in a tiny
// window.
void SnapButtonBase::ZelConfirmWndw::resized()
{
    const int W = getWidth(), H = getHeight();
    layoutArea = getLocalBounds();
    const int p = (int) (0.15f * (float) H);
    textArea = { p, (int) (0.21f * (float) H), juce::jmax (0, W - 2 * p), juce::jmax (0, (int) (0.155f * (float) H)) };

    const int e = textArea.getBottom() + 1;
    const int top = juce::jmin (e, H - 1);
    const int rem = juce::jmax (0, H - 1 - e);
    const int dx = (int) (0.1f * (float) W), dy = (int) (0.26f * (float) rem);
    juce::Rectangle<int> area (dx, top + dy, juce::jmax (0, W - 2 * dx), juce::jmax (0, rem - 2 * dy));
    const int t = juce::jmin (area.getHeight(), (int) (0.1f * (float) area.getHeight()));
    const int bw = juce::jmax (0, (int) (0.435f * (float) area.getWidth()));
    const juce::Rectangle<int> ok (area.getX(), area.getY() + t, bw, area.getHeight() - t);

    buttonAreas = { ok, ok.withX (area.getRight() - bw) };
    buttons[0].setBounds (buttonAreas[0]);
    buttons[1].setBounds (buttonAreas[1]);
}

void SnapButtonBase::ZelConfirmWndw::paint (juce::Graphics& g)
{
    g.fillAll (colours.background);
    LafDrawing::drawText (g, text, textArea, LafDrawing::keywordFontByPoints ("SemiBold", 0.91f * (float) textArea.getHeight()),
                          colours.text, 0.1f);
}
