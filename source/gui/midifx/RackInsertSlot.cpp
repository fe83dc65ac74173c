/*
 * Draws the plus sign as a path scaled to the component and opens a popup menu on a mouse press.
 * Hovering changes only a flag and the colours, so the path is rebuilt on resize alone. Opening
 * the menu reads the parent rack's active units into presentTypes, which addTypeItems then uses to
 * disable entries. The choice comes back later through a callback that calls the rack's insertUnit
 * with the type and this slot's index.
 */
#include "gui/midifx/RackInsertSlot.h"

#include "gui/controls/ControlMenus.h"
#include "gui/midifx/RackContentPanel.h"
#include "gui/midifx/UnitColours.h"

namespace
{
// A corner at c reached along dirIn and left along dirOut, rounded over 50
// units by two quadratic segments.
void roundCorner (juce::Path& p, juce::Point<float> c, juce::Point<float> in, juce::Point<float> out)
{
    // For the corner (700, 0), entered rightwards and left downwards, the line stops at (650, 0).
    // The first curve ends at (685.5, 14.5) and the second at (700, 50). The joint is the midpoint
    // of the two control points (671, 0) and (700, 29), so the curves meet without a kink.
    p.lineTo (c - in * 50.0f);
    p.quadraticTo (c - in * 29.0f, c + (out - in) * 14.5f);
    p.quadraticTo (c + out * 29.0f, c + out * 50.0f);
}
} // namespace

AddComp::AddComp (int index) : slotIndex (index)
{
    setTooltip ("Click to insert Midi FX unit here");
}

juce::Path AddComp::plusIcon()
{
    using P = juce::Point<float>;
    const P right (1, 0), down (0, 1), left (-1, 0), up (0, -1);

    juce::Path p;
    // The start is where the last corner ends: (400, 0) plus 50 units to the right. The four inner
    // corners are plain lineTo points and stay sharp.
    p.startNewSubPath (450.0f, 0.0f);
    roundCorner (p, { 700, 0 }, right, down);
    p.lineTo (700, 400);
    roundCorner (p, { 1100, 400 }, right, down);
    roundCorner (p, { 1100, 700 }, down, left);
    p.lineTo (700, 700);
    roundCorner (p, { 700, 1100 }, down, left);
    roundCorner (p, { 400, 1100 }, left, up);
    p.lineTo (400, 700);
    roundCorner (p, { 0, 700 }, left, up);
    roundCorner (p, { 0, 400 }, up, right);
    p.lineTo (400, 400);
    roundCorner (p, { 400, 0 }, up, right);
    p.closeSubPath();
    p.setUsingNonZeroWinding (true);
    return p;
}

void AddComp::resized()
{
    // Each resize starts from the full-size icon, so an already scaled path is not scaled again.
    iconPath = plusIcon();
    iconPath.applyTransform (iconPath.getTransformToScaleToFit (getLocalBounds().toFloat(), true));
}

void AddComp::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    g.fillAll (themeColour (13));

    if (isHovered)
    {
        g.setColour (juce::Colour (0xffffffff).withAlpha ((juce::uint8) 0x1a));
        g.fillRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (W - 2, 0), (float) juce::jmax (H - 2, 0), 2.0f);
    }

    // Entry 13 whatever the colour mode.
    g.setColour (UnitColours::lighten ((*theme)[13], isHovered ? 0.2857143f : 0.6756757f));
    g.fillPath (iconPath);
}

void AddComp::mouseEnter (const juce::MouseEvent&)
{
    isHovered = true;
    repaint();
}

void AddComp::mouseExit (const juce::MouseEvent&)
{
    isHovered = false;
    repaint();
}

void AddComp::mouseDown (const juce::MouseEvent&)
{
    showInsertMenu();
}

void AddComp::showInsertMenu()
{
    auto* rack = dynamic_cast<ZelMidiFX_RackContentPanel*> (getParentComponent());
    const int W = getWidth(), H = getHeight();

    // Without a rack as direct parent there is nowhere to insert, and the menu does not open.
    if (rack == nullptr || W <= 0 || H <= 0)
        return;

    // Collected afresh at each opening, since units may have come or gone. The range check keeps a
    // type outside 0 ... 9 from indexing past the array.
    presentTypes.fill (false);
    for (auto* unit : rack->activeUnits)
        if (juce::isPositiveAndBelow (unit->unitType, (int) presentTypes.size()))
            presentTypes[(size_t) unit->unitType] = true;

    juce::PopupMenu menu;
    addTypeItems (menu);

    const auto options = ControlMenus::atPoint (juce::PopupMenu::Options()
                                                    .withMinimumWidth ((int) ((float) W * 0.075f))
                                                    .withStandardItemHeight ((int) ((float) H * 0.13f))
                                                    .withMaximumNumColumns (16)
                                                    .withTargetComponent (this),
                                                ControlMenus::pointerPosition());

    // A rebuild deletes the slots, maybe while this menu is open: the answer
    // goes to the rack with this slot's place, never to the slot.
    juce::Component::SafePointer<ZelMidiFX_RackContentPanel> safeRack (rack);
    const int index = slotIndex;
    // Item 1009 inserts type 9. A menu closed without a choice returns 0, which the offset keeps
    // apart from type 0.
    ControlMenus::show (menu, options, [safeRack, index] (int result)
                        {
                            if (safeRack != nullptr && result >= firstTypeItem)
                                safeRack->insertUnit (result - firstTypeItem, index);
                        });
}

void AddComp::addTypeItems (juce::PopupMenu& menu) const
{
    // Each text carries its type because the menu order is not the numeric one: type 9 follows
    // type 3.
    static const std::pair<int, const char*> items[] = { { 0, "Octave" },     { 1, "Transposer" }, { 2, "Harmonizer" },
                                                          { 3, "Scaler" },     { 9, "Scaler2" },    { 4, "Velocity" },
                                                          { 5, "Note Chance" }, { 6, "Note Echo" }, { 7, "Midi Ctrl" },
                                                          { 8, "Midi CC" } };

    for (const auto& [type, text] : items)
        menu.addItem (firstTypeItem + type, text, ! presentTypes[(size_t) type], false);
}
