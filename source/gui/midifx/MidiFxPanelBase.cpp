/*
 * Gives the effect units their shared frame: it lays out the title strip, draws the outline, saves
 * and restores the two button states, and turns mouse gestures into requests to the rack. A resize
 * runs from layoutTitleBar, which computes bodyArea and the outlines, through the unit's
 * layoutBody to rebuildFrame, and that order matters. Reset and restore set the toggle buttons
 * with synchronous notification, so a changed button runs the same onClick handler as a click. A
 * dragged unit is named by a text holding its type number, which the receiving panel turns back
 * into a type for the rack.
 */
#include "gui/midifx/MidiFxPanelBase.h"

#include "core/NumberText.h"
#include "gui/controls/ControlMenus.h"
#include "gui/editor/PluginEditor.h"
#include "gui/midifx/MidiFxUnitRack.h"
#include "gui/midifx/UnitColours.h"
#include "gui/theme/ScaledPicture.h"
#include "midifx/MidiFxDataModelBase.h"

using UnitColours::darken;
using UnitColours::lighten;

namespace
{
constexpr float cornerSize = 4.0f;
constexpr juce::uint32 dropBarArgb = 0xe6e6e054;

// The two flags round the left pair and the right pair of corners. This lets the title strip and
// the body meet along a straight edge while their outer corners stay round.
juce::Path roundedRectangle (juce::Rectangle<float> r, bool left, bool right)
{
    juce::Path p;
    p.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), cornerSize, cornerSize, left, right, left,
                           right);
    return p;
}
} // namespace

ZelMidiFxPanelBase::ZelMidiFxPanelBase()
{
    // Entry t must describe type t, because itemDropped uses the position in this list as the
    // dragged unit's type.
    for (int t = 0; t < numUnitTypes; ++t)
        acceptedDragDescriptions.add ("midifx" + juce::String (t));

    addAndMakeVisible (frameComposite);
    frameComposite.toBack();
    addAndMakeVisible (frameShape);
    // Added without being made visible; setDropHighlight shows it while an accepted unit hovers
    // over this panel.
    addChildComponent (dropIndicator);
    dropIndicator.setAlwaysOnTop (true);
    dropIndicator.setFill (juce::Colour (dropBarArgb));
    // The drawn shapes cover the strip, so they must let clicks through; otherwise the panel's own
    // mouseDown would not start a drag or open the delete menu there. The title label does the
    // same.
    for (auto* d : { static_cast<juce::Component*> (&frameComposite), static_cast<juce::Component*> (&frameShape),
                     static_cast<juce::Component*> (&dropIndicator) })
        d->setInterceptsMouseClicks (false, false);

    titleLabel.setName ("fxunittitle");
    titleLabel.setLookAndFeel (&*titleLook);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    powerButton.setButtonText ("Power");
    powerButton.setName ("Power");
    powerButton.setLookAndFeel (&*powerLook);
    powerButton.setTooltip ("Toggles the fx unit on/off");
    powerButton.setClickingTogglesState (true);
    // The handler calls the virtual showPowerState, whose base version is empty, so enabling and
    // dimming controls is up to the unit.
    powerButton.onClick = [this] { showPowerState (powerButton.getToggleState()); };
    addAndMakeVisible (powerButton);

    minimiseButton.setName ("Minimise");
    minimiseButton.setLookAndFeel (&*minimiseLook);
    minimiseButton.setTooltip ("Minimizes the unit panel");
    minimiseButton.setClickingTogglesState (true);
    // The button has already toggled when this runs, so isMinimised gives the new state to the
    // rack's layout and to the unit's hook. Outside a rack only the hook is called.
    minimiseButton.onClick = [this]
    {
        if (auto* rack = findRack())
            rack->relayoutAndWriteOrder();

        minimiseToggled();
    };
    addAndMakeVisible (minimiseButton);

    menuButton.setName ("Menu");
    menuButton.setLookAndFeel (&*menuLook);
    menuButton.setTooltip ("Menu");
    menuButton.onClick = [this] { showUnitMenu (menuButton); };
    addAndMakeVisible (menuButton);

    // Provisional colours until the first colour-mode update.
    const auto on = (*theme)[13];
    const auto ground = themeColour (554);
    const auto body = themeColour (530);

    for (juce::TextButton* b : { static_cast<juce::TextButton*> (&powerButton), &minimiseButton })
    {
        b->setColour (juce::TextButton::buttonOnColourId, on);
        b->setColour (juce::TextButton::buttonColourId, ground);
        b->setColour (juce::TextButton::textColourOffId, darken (on, 0.71428573f));
    }

    powerButton.setColour (juce::TextButton::textColourOnId, lighten (on, 0.22222222f));
    minimiseButton.setColour (juce::TextButton::textColourOnId, lighten (on, 0.34482756f));
    menuButton.setColour (juce::TextButton::buttonOnColourId, darken (body, 0.5f));
    menuButton.setColour (juce::TextButton::buttonColourId, ground);
    menuButton.setColour (juce::TextButton::textColourOffId, lighten (body, 0.33333334f));
    menuButton.setColour (juce::TextButton::textColourOnId, darken (body, 0.5f));
    titleLabel.setColour (juce::Label::backgroundColourId, ground);
    titleLabel.setColour (juce::Label::textColourId, lighten (body, 0.43478262f));
}

ZelMidiFxPanelBase::~ZelMidiFxPanelBase()
{
    // A DrawableComposite deletes the children it still holds when it is destroyed. These fills
    // are members of the panel, so they are taken out first.
    for (auto& fill : frameFills)
        frameComposite.removeChildComponent (&fill);

    fileChooser.reset();
    // The attachment works on powerButton, so it is released while the button still exists.
    powerAttachment.reset();

    // The look-and-feel objects are shared and are deleted with their last holder, so the controls
    // drop their pointers before the panel gives up its share.
    for (auto* c : { static_cast<juce::Component*> (&powerButton), static_cast<juce::Component*> (&minimiseButton),
                     static_cast<juce::Component*> (&menuButton), static_cast<juce::Component*> (&titleLabel) })
        c->setLookAndFeel (nullptr);
}

//==============================================================================
void ZelMidiFxPanelBase::resetTitleState()
{
    // A button that already has the wanted state sends nothing, so its handler runs just for a
    // real change. Minimise goes first, so the unit is already expanded when the power handler
    // runs.
    minimiseButton.setToggleState (false, juce::sendNotificationSync);
    powerButton.setToggleState (true, juce::sendNotificationSync);
}

void ZelMidiFxPanelBase::resetToDefaults()
{
    resetTitleState();
}

void ZelMidiFxPanelBase::showPowerState (bool) {}

// The model first writes its current values into its own tree, and the two button states are then
// added to a deep copy. The live tree therefore never receives those two keys here. Without a
// model the parent stays unchanged.
void ZelMidiFxPanelBase::appendStateTo (juce::ValueTree& parent)
{
    if (dataModel == nullptr)
        return;

    dataModel->writeToValueTree();
    auto copy = dataModel->state.createCopy();
    copy.setProperty (powerStateKey, powerButton.getToggleState(), nullptr);
    copy.setProperty (minimisedKey, minimiseButton.getToggleState(), nullptr);
    parent.appendChild (copy, nullptr);
}

std::unique_ptr<juce::XmlElement> ZelMidiFxPanelBase::createPresetXml (const juce::String& presetName)
{
    // A unit without a model has nothing to save.
    if (dataModel == nullptr)
        return nullptr;

    // appendStateTo needs a parent to append to, so a temporary tree serves as one. The call is
    // virtual, so what a unit adds in its override also reaches the preset. If nothing was
    // appended, getChild gives an invalid tree and createXml returns null, which the check below
    // catches.
    juce::ValueTree holder ("holder");
    appendStateTo (holder);
    auto xml = holder.getChild (0).createXml();

    if (xml != nullptr)
        xml->setAttribute ("presetname", presetName);

    return xml;
}

void ZelMidiFxPanelBase::restoreState (const juce::ValueTree& tree)
{
    restoreCommonState (tree);
}

void ZelMidiFxPanelBase::restoreCommonState (const juce::ValueTree& tree)
{
    // A missing key leaves its button as it is. Values are read as text because a tree loaded from
    // XML holds strings, while appendStateTo stores booleans; a boolean true turns into "1", so
    // both forms read alike.
    auto apply = [&tree] (const juce::String& key, juce::Button& button)
    {
        if (tree.hasProperty (key))
            button.setToggleState (NumberText::leadingInt (tree[key].toString()) != 0, juce::sendNotificationSync);
    };

    apply (powerStateKey, powerButton);
    apply (minimisedKey, minimiseButton);
}

void ZelMidiFxPanelBase::attachPowerButton (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    // Released before the new one is built; a plain assignment would construct the second
    // attachment while the first was still bound to the same button.
    powerAttachment.reset();
    powerAttachment = std::make_unique<PolledButtonAttachment> (state, id, powerButton);
    powerButton.setParameterId (id);
}

void ZelMidiFxPanelBase::updateFramePath()
{
    frameShape.setPath (framePath);
}

//==============================================================================
void ZelMidiFxPanelBase::resized()
{
    // The order matters: layoutBody works inside the bodyArea set here, and rebuildFrame draws the
    // titlePath and bodyPath set here.
    layoutTitleBar();
    layoutBody();
    // A minimised unit's emptied outline is shown too.
    updateFramePath();
    rebuildFrame();
}

// Splits the panel into strip and body and places the strip's controls in proportion to the
// height. For a panel 600 wide and 250 high, the strip is 32 wide (32.5 cut), the inset 1 and the
// buttons 30 square. With a gap of 5, Power starts at y 5, minimise at 5 + 30 + 8 = 43 and Menu at
// 250 - 30 - 5 = 215.
void ZelMidiFxPanelBase::layoutTitleBar()
{
    const int W = getWidth(), H = getHeight();
    titlePath.clear();
    bodyPath.clear();

    juce::Path bar;
    bar.addRectangle (0.0f, 0.0f, (float) W, 2.0f);
    dropIndicator.setPath (bar);

    int S = W;

    // Minimised, the strip takes up the whole panel and titlePath stays empty. bodyArea is not
    // updated here and keeps its last expanded value, so a unit must check isMinimised before
    // using it.
    if (isMinimised())
    {
        titleArea = { 0.0, 0.0, (double) W, (double) H };
        bodyPath = roundedRectangle ({ 0.0f, 0.0f, (float) W, (float) H }, true, true);
    }
    else
    {
        // The strip follows the height but can't be wider than the panel, which keeps the body's
        // width from going negative.
        S = juce::jmin (W, (int) ((float) H * 0.13f));
        titleArea = { 0.0, 0.0, (double) S, (double) H };
        titlePath = roundedRectangle ({ 0.0f, 0.0f, (float) S, (float) H }, true, false);
        bodyPath = roundedRectangle ({ (float) S, 0.0f, (float) (W - S), (float) H }, false, true);
        bodyArea = { S, 0, W - S, H };
    }

    // The inset is 0 or 1: a strip narrower than 10 pixels gets none. The lower limit on B keeps
    // the button size from going negative.
    const int inset = juce::jmin (1, (int) ((float) S * 0.1f));
    const int B = juce::jmax (0, S - 2 * inset);
    const int gap = (int) ((float) H * 0.023f);
    powerButton.setBounds (inset, gap, B, B);
    minimiseButton.setBounds (inset, gap + B + juce::jmax (2, (int) ((float) H * 0.035f)), B, B);
    menuButton.setBounds (inset, H - B - gap, B, B);

    // The name reads upward along the strip.
    titleLabel.setTurnedBounds ({ -(int) ((float) H * 0.49f), (int) ((float) H * 0.433f), juce::jmax (0, H), B },
                                juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, 0.075f * (float) H,
                                                                 0.5f * (float) H));
}

// Detaches all three fills and adds back just those for the current state, so the shapes of the
// other state disappear. The third fill serves the minimised panel, the first two the expanded
// one. The paths come from the last layoutTitleBar call.
void ZelMidiFxPanelBase::rebuildFrame()
{
    for (auto& fill : frameFills)
        frameComposite.removeChildComponent (&fill);

    // Each fill joins the composite before it gets its path, so its bounds
    // follow the composite's origin.
    auto show = [this] (juce::DrawablePath& fill, int firstEntry, const juce::Path& path)
    {
        frameComposite.addAndMakeVisible (fill);
        fill.setFill (themeColour (firstEntry));
        fill.setPath (path);
    };

    if (isMinimised())
    {
        // Minimised, the whole panel takes the strip's colour entry, 554, instead of the body's
        // 530.
        show (frameFills[2], 554, roundedRectangle (getLocalBounds().toFloat(), true, true));
    }
    else
    {
        show (frameFills[0], 554, titlePath);
        show (frameFills[1], 530, bodyPath);
    }

    // Keeps the fills behind the controls, including those a unit has added.
    frameComposite.toBack();
}

void ZelMidiFxPanelBase::applyTitleColours()
{
    const int m = colourMode;
    const auto body = themeColour (530);
    const auto ground = themeColour (554);
    const auto on = themeColour (13);

    menuButton.setColour (juce::TextButton::buttonOnColourId, darken (body, 0.5f));
    menuButton.setColour (juce::TextButton::buttonColourId, ground);
    menuButton.setColour (juce::TextButton::textColourOffId, lighten (body, 0.33333334f));
    menuButton.setColour (juce::TextButton::textColourOnId, darken (body, 0.5f));

    minimiseButton.setColour (juce::TextButton::buttonOnColourId, on);
    minimiseButton.setColour (juce::TextButton::buttonColourId, ground);
    minimiseButton.setColour (juce::TextButton::textColourOnId, lighten (on, 0.34482756f));
    // Mode 0 shades the theme entry itself by a stronger factor; the other modes shade the mode's
    // own ground colour.
    minimiseButton.setColour (juce::TextButton::textColourOffId,
                              m != 0 ? darken (ground, 0.5263158f) : darken ((*theme)[554], 0.6666667f));

    powerButton.setColour (juce::TextButton::buttonOnColourId, on);
    powerButton.setColour (juce::TextButton::buttonColourId, ground);
    powerButton.setColour (juce::TextButton::textColourOffId, darken (on, 0.71428573f));
    powerButton.setColour (juce::TextButton::textColourOnId, juce::Colour (m != 0 ? 0xffc3c3c3 : 0xffd5d5d5));

    titleLabel.setColour (juce::Label::textColourId, lighten (ground, m != 0 ? 0.4761905f : 0.43478262f));
    titleLabel.setColour (juce::Label::backgroundColourId, ground);
}

// Units call this at the end of their colour update. The fills get their colour only inside
// rebuildFrame, so a theme change needs that call even though the geometry is the same.
void ZelMidiFxPanelBase::finishColourUpdate()
{
    applyTitleColours();
    frameShape.setFill (themeColour (542));
    repaint();
    rebuildFrame();
    updateFramePath();
}

void ZelMidiFxPanelBase::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (530));
    g.fillAll (themeColour (13));
}

//==============================================================================
MidiFxUnitRack* ZelMidiFxPanelBase::findRack() const
{
    return findParentComponentOfClass<MidiFxUnitRack>();
}

// The right and bottom limits are exclusive, and the bottom is cut by the Menu button's height:
// with a height of 250 and a button of 30, y may run from 0 to 219. Minimised, titleArea spans the
// full width, so the whole panel above that limit can be dragged.
bool ZelMidiFxPanelBase::isInDragZone (juce::Point<int> p) const
{
    const double S = titleArea.getWidth(), H = titleArea.getHeight();
    const double B = menuButton.getHeight();
    return p.x >= 0 && p.x < S && p.y >= 0 && p.y < juce::jmax (0.0, H - B);
}

void ZelMidiFxPanelBase::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        auto* editor = findParentEditor (this);

        if (editor == nullptr)
            return;

        // Menu sizes scale with E but have lower limits: 1010 gives a width of 80 and an item
        // height of 27, while 150 would give 12 and 4 and is raised to 20 and 5.
        const float E = ControlMenus::editorWidthFor (*editor, minimiseButton);
        const auto options = juce::PopupMenu::Options()
                                 .withMinimumWidth (juce::jmax (20, (int) (E * 0.08f)))
                                 .withStandardItemHeight (juce::jmax (5, (int) (E * 0.027f)))
                                 .withMaximumNumColumns (16)
                                 .withTargetComponent (&minimiseButton);
        // The menu answers later, when this panel may already be gone. The safe pointer then reads
        // as null and the result is dropped.
        juce::Component::SafePointer<ZelMidiFxPanelBase> self (this);
        ControlMenus::show (buildDeleteMenu(), options, [self] (int result)
                            {
                                if (self != nullptr)
                                    self->handleDeleteMenuResult (result);
                            });
        return;
    }

    if (e.mods.isLeftButtonDown())
        startDragFromTitle (e.getMouseDownPosition());
}

void ZelMidiFxPanelBase::mouseDrag (const juce::MouseEvent& e)
{
    // Passes the position of the press, not the current one, so a drag that began on the body does
    // not start a move when the pointer crosses the strip.
    if (! e.mods.isRightButtonDown())
        startDragFromTitle (e.getMouseDownPosition());
}

void ZelMidiFxPanelBase::mouseUp (const juce::MouseEvent&)
{
    dragAutoRepeat->end();
}

juce::PopupMenu ZelMidiFxPanelBase::buildDeleteMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (deleteItem, "Delete This FX");
    return menu;
}

// Other results, such as the 0 of a dismissed menu, change nothing.
void ZelMidiFxPanelBase::handleDeleteMenuResult (int result)
{
    // The rack resets the unit before it takes it out.
    if (result == deleteItem)
        if (auto* rack = findRack())
            rack->removeUnit (unitType);
}

// Both the press and each later drag event come here, so an already active drag must not be
// started again. Auto-repeat begins for a press in the zone even when no container was found, and
// mouseUp ends it.
void ZelMidiFxPanelBase::startDragFromTitle (juce::Point<int> pressedAt)
{
    // Where the press was, as the event tells it: a plug-in window inside a
    // host's window may map the desktop's pointer position onto it wrongly.
    if (! isInDragZone (pressedAt))
        return;

    // The search begins at the parent, so it finds an enclosing container although this panel is
    // one itself. The drag can then reach the other units.
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    if (container != nullptr && ! container->isDragAndDropActive())
    {
        const int W = getWidth(), H = getHeight();
        const auto picture = ScaledPicture::snapshot (*this, 0.68f);
        auto image = picture.getImage();

        if (image.isValid())
        {
            // Shrinks the picture to 80 percent but keeps its scale factor, so it also looks
            // smaller on screen. The limit of 1 avoids an empty image for a tiny panel.
            image = image.rescaled (juce::jmax (1, (int) ((float) image.getWidth() * 0.8f)),
                                    juce::jmax (1, (int) ((float) image.getHeight() * 0.8f)));
            // The negative offset puts the picture's top left corner above and left of the
            // pointer: for 600 by 250 it is (-120, -125).
            const juce::Point<int> offset (-(int) ((float) W * 0.2f), -(int) ((float) H * 0.5f));
            container->startDragging (dragDescription(), this, juce::ScaledImage (image, picture.getScale()), true, &offset);
        }
    }

    dragAutoRepeat->begin (2);
}

bool ZelMidiFxPanelBase::isInterestedInDragSource (const SourceDetails& details)
{
    const auto description = details.description.toString();
    // A unit does not accept its own type, so dropping it on itself does nothing.
    return acceptedDragDescriptions.contains (description) && description != dragDescription();
}

void ZelMidiFxPanelBase::setDropHighlight (bool on)
{
    dropHighlight = on;
    dropIndicator.setVisible (on);
    repaint();
}

void ZelMidiFxPanelBase::itemDragEnter (const SourceDetails&)
{
    setDropHighlight (true);
}

void ZelMidiFxPanelBase::itemDragExit (const SourceDetails&)
{
    setDropHighlight (false);
}

void ZelMidiFxPanelBase::itemDropped (const SourceDetails& details)
{
    setDropHighlight (false);
    // The list position is the type: "midifx3" gives 3. An unknown text gives -1, which the range
    // check rejects.
    const int dragged = acceptedDragDescriptions.indexOf (details.description.toString());

    if (juce::isPositiveAndBelow (dragged, numUnitTypes))
        if (auto* rack = findRack())
            rack->moveUnit (dragged, unitType);
}
