/*
 * Draws a four-headed arrow and starts a drag that carries the item's name. resized builds and
 * fits the arrow, so paint only fills it, over a tinted background while the mouse is over the
 * item. The drag itself is run by a container further up the component tree.
 */
#include "gui/controls/DraggableItemBase.h"

#include "gui/controls/KnobIconPaths.h"
#include "gui/theme/ScaledPicture.h"

DraggableItemBase::DraggableItemBase (const juce::String& description, juce::Colour itemColour)
    : name (description), colour (itemColour)
{
    setTooltip ("Drag and drop this component to a small circle below parameter knob for creating a modulation "
                "assignment");
}

juce::Path DraggableItemBase::makeMoveIcon()
{
    // Shafts 63.6 wide across the centre, heads 147.6 wide and 114 deep, tips on the box edges.
    const float s0 = 224.2f, s1 = 287.8f, h0 = 182.2f, h1 = 329.8f, d = 114.0f, e = 512.0f - 114.0f, m = 256.0f;
    // The 24 corners run clockwise from the top tip; e mirrors d, so all four heads match.
    return KnobIconPaths::polygon ({ { m, 0 },   { h1, d }, { s1, d },  { s1, s0 }, { e, s0 },  { e, h0 },
                                     { 512, m }, { e, h1 }, { e, s1 },  { s1, s1 }, { s1, e },  { h1, e },
                                     { m, 512 }, { h0, e }, { s0, e },  { s0, s1 }, { d, s1 },  { d, h1 },
                                     { 0, m },   { d, h0 }, { d, s0 },  { s0, s0 }, { s0, d },  { h0, d } });
}

void DraggableItemBase::resized()
{
    iconBounds = getLocalBounds().toFloat();
    icon = makeMoveIcon();
    // The margin is 2.5% of the height on each side, 1 pixel at a height of 40.
    const auto target = iconBounds.reduced (0.025f * iconBounds.getHeight());
    if (! target.isEmpty())
        icon.applyTransform (icon.getTransformToScaleToFit (target, true));
}

void DraggableItemBase::paint (juce::Graphics& g)
{
    if (isMouseOver())
    {
        g.setColour (colour.withAlpha ((juce::uint8) 0x59));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);
    }
    g.setColour (colour.withAlpha ((juce::uint8) 0xe6));
    g.fillPath (icon);
}

void DraggableItemBase::mouseDrag (const juce::MouseEvent&)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    // Drag events keep arriving during one gesture, so an active drag must not be started again.
    // The search begins at the parent, so this item's own container base is not picked.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    container->startDragging (name, this, ScaledPicture::snapshot (*this, 0.75f), true, nullptr, nullptr);
}
