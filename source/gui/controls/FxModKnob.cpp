/*
 * Ties a slot's hidden source number to the depth knob the user sees. The source menu, a dropped
 * handle and the attached parameter change the source slider, whose change callback relabels and
 * recolours the depth knob and sets the depth to 0 when an assigned slot loses its source. Depth
 * changes travel separately, to the enclosing modulatable knob if there is one. The functions at
 * the end apply values, parameters and colours to a control's pair of slots through those same
 * paths.
 */
#include "gui/controls/FxModKnob.h"

#include "gui/controls/ColourChannels.h"
#include "gui/controls/ControlMenus.h"
#include "gui/controls/ModulatableKnob.h"
#include "gui/editor/PluginEditor.h"

#include <array>
#include <iterator>

namespace
{
constexpr float fxPi = juce::MathConstants<float>::pi;
// The order is a contract: a description's index plus one is its source number, so "Mod1" at 0 is
// source 1 and "Macro1" at 4 is source 5.
const char* const descriptions[] = { "Mod1",   "Mod2",   "Mod3",   "Mod4",   "Macro1", "Macro2",
                                     "Macro3", "Macro4", "Macro5", "Macro6", "Macro7", "Macro8" };

// The drag descriptions a slot accepts, and each source's short label: the
// same for every slot, so made once rather than in each of the editor's
// three hundred slots.
const juce::StringArray& acceptedSources()
{
    static const juce::StringArray names (descriptions, (int) std::size (descriptions));
    return names;
}

juce::String labelOfSource (int s)
{
    static const auto labels = []
    {
        std::array<juce::String, FxModKnob::numSources> made;
        // Macros count from 1 again: source 7 gets the label "3". Entry 0 stays empty, so a slot
        // without a source shows no label.
        for (int k = 1; k < FxModKnob::numSources; ++k)
            made[(size_t) k] = juce::String (k <= 4 ? k : k - 4);
        return made;
    }();
    return juce::isPositiveAndBelow (s, FxModKnob::numSources) ? labels[(size_t) s] : juce::String();
}

// The position is the index in the accepted descriptions, one less than the source number: 0 to 3
// pick a unit's own arc colour, anything above shares the macro colour.
juce::Colour hoverColourFor (const ColourTheme& theme, int position)
{
    const auto c = position <= 3 ? theme[ColourTheme::modDepthArcFirst + position] : theme[ColourTheme::macroColour];
    return ColourChannels::towardWhite (c, 0.7692308f);
}
} // namespace

void FxModKnob::PopupSlider::mouseDown (const juce::MouseEvent& e)
{
    // A right click never reaches the slider, so it cannot start a drag or change the depth.
    if (! e.mods.isRightButtonDown())
    {
        juce::Slider::mouseDown (e);
        return;
    }
    if (auto* slot = findParentComponentOfClass<FxModKnob>())
        slot->showSourceMenu (e.getScreenPosition());
}

double FxModKnob::PopupSlider::snapValue (double x, juce::Slider::DragMode)
{
    return x > (double) 0.495f && x < (double) 0.505f ? 0.5 : x;
}

FxModKnob::FxModKnob()
{
    for (int u = 0; u < 4; ++u)
        sourceColours[u] = (*theme)[ColourTheme::modDepthArcFirst + u];
    sourceColours[4] = (*theme)[ColourTheme::macroColour];

    addAndMakeVisible (depthKnob);
    depthKnob.setName ("Mod");
    depthKnob.setTooltip ("Mod depth of this parameter, right click/drag&drop to assign a mod source");
    depthKnob.setLookAndFeel (&depthLook.get());
    depthKnob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    depthKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    depthKnob.setRotaryParameters (1.05f * fxPi, 2.95f * fxPi, true);
    depthKnob.setRange (-1.0, 1.0);
    // The track and text-box colours come from updateSourceLook() below.
    setDepthKnobColour (juce::Slider::rotarySliderOutlineColourId, themeColour (458));
    depthKnob.setTextValueSuffix ({});
    sourceSlider.setRange (0.0, 12.0, 1.0);

    depthKnob.onValueChange = [this] { publishDepth(); };
    sourceSlider.onValueChange = [this] { updateSourceLook(); };

    depthKnob.setVelocityModeParameters (1.0, 1, knobVelocityOffset, true,
                                         swapModeKeys);
    // Source and shown source are both 0 here, so this only sets the unassigned colours and writes
    // no depth.
    updateSourceLook();
}

FxModKnob::~FxModKnob()
{
    depthAttachment.reset();
    sourceAttachment.reset();
    // The shared look is declared after the knob and so is released before it; the knob must let
    // go of it first.
    depthKnob.setLookAndFeel (nullptr);
}

void FxModKnob::attachToParameters (juce::AudioProcessorValueTreeState& state, const juce::String& sourceId,
                                    const juce::String& depthId)
{
    // The parameters are shown as they are: a depth is cleared only when its
    // source is, never because an editor opened on it.
    const juce::ScopedValueSetter<bool> reading (readingParameters, true);
    // The old attachment goes before the new one is made, so the slider is never bound to two
    // parameters at once.
    depthAttachment.reset();
    depthAttachment = std::make_unique<PolledSliderAttachment> (state, depthId, depthKnob);
    sourceAttachment.reset();
    sourceAttachment = std::make_unique<PolledSliderAttachment> (state, sourceId,
                                                                                              sourceSlider);
    // Refreshes the look even when the new parameter holds the source already shown, in which case
    // the slider reports no change.
    updateSourceLook();
}

void FxModKnob::setKnobColour (juce::Colour colour)
{
    knobColour = colour;
    setDepthKnobColour (juce::Slider::backgroundColourId, colour);
    depthKnob.repaint();
    repaint();
}

void FxModKnob::setDepthKnobColour (int colourId, juce::Colour colour)
{
    // A listed colour is remembered and skipped when equal; the first set always goes through,
    // since nothing is remembered yet. A colour id outside the list is passed on every time.
    // Setting a listed colour on the knob directly would leave the remembered one stale, and a
    // later call could then be skipped wrongly.
    for (size_t i = 0; i < std::size (depthKnobColourIds); ++i)
        if (depthKnobColourIds[i] == colourId)
        {
            if (depthKnobColours[i] == colour)
                return;
            depthKnobColours[i] = colour;
            break;
        }

    depthKnob.setColour (colourId, colour);
}

void FxModKnob::setDepthOutlineColour (juce::Colour colour)
{
    depthOutlineColour = colour;
    setDepthKnobColour (juce::Slider::rotarySliderOutlineColourId, colour);
}

juce::Colour FxModKnob::colourOfSource (int s) const
{
    if (s >= 1 && s <= 4)
        return sourceColours[s - 1];
    if (s >= 5 && s <= 12)
        return sourceColours[4];
    return {};
}

void FxModKnob::setSource (double source)
{
    sourceSlider.setValue (source, juce::sendNotificationSync);
    // The slider sends nothing when the source is unchanged, so the look is refreshed here as
    // well.
    updateSourceLook();
}

void FxModKnob::updateSourceLook()
{
    const int s = (int) sourceSlider.getValue();

    // Cleared first, so the knob redraws its text even when the label stays.
    depthKnob.setTextValueSuffix ({});
    depthKnob.setTextValueSuffix (labelOfSource (s));
    depthKnob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);

    // Stays transparent without a source, which is what the enclosing knob then receives for this
    // slot.
    juce::Colour a;
    if (s >= 1 && s <= 12)
    {
        a = colourOfSource (s);
        setDepthKnobColour (juce::Slider::trackColourId, a);
        setDepthKnobColour (juce::Slider::textBoxTextColourId, s <= 4 ? ColourChannels::towardWhite (a, 0.7407407f) : a);
        setDepthKnobColour (juce::Slider::textBoxBackgroundColourId, assignedBoxColour);
    }
    else if (s == 0)
    {
        setDepthKnobColour (juce::Slider::trackColourId, {});
        setDepthKnobColour (juce::Slider::textBoxTextColourId, {});
        setDepthKnobColour (juce::Slider::textBoxBackgroundColourId, knobColour);
        depthKnob.setMouseCursor (juce::MouseCursor::NormalCursor);
        // Without a source a depth means nothing: clearing the source clears it too.
        if (shownSource > 0 && ! readingParameters)
            depthKnob.setValue (0.0, juce::sendNotificationSync);
    }

    // Updated only after the branches above, which need the previous source: going from 3 to 0
    // clears the depth, while 0 to 0 leaves it alone.
    shownSource = s;

    // The enclosing knob carries the two slots' colours under two of its own colour ids, the first
    // slot's as text box highlight and the other's as track.
    if (auto* owner = findParentComponentOfClass<ZelModulatableKnob>())
        owner->knob.setColour (slotIndex == 0 ? juce::Slider::textBoxHighlightColourId : juce::Slider::trackColourId, a);

    depthKnob.repaint();
}

void FxModKnob::publishDepth()
{
    // The owner is looked up at each change, so a slot that has no such parent simply publishes
    // nothing.
    if (auto* owner = findParentComponentOfClass<ZelModulatableKnob>())
        owner->setSlotDepthDisplay (slotIndex, depthKnob.getValue());
}

juce::PopupMenu FxModKnob::buildSourceMenu()
{
    juce::PopupMenu menu;
    // Ids start at 1 because JUCE reports 0 for a menu closed without a choice.
    menu.addItem (1, "Clear", true, false);
    for (int u = 1; u <= 4; ++u)
        menu.addItem (1 + u, "Mod Unit " + juce::String (u), true, false);
    for (int m = 1; m <= 8; ++m)
        menu.addItem (5 + m, "Macro " + juce::String (m), true, false);
    return menu;
}

juce::PopupMenu::Options FxModKnob::sourceMenuOptions (juce::Point<int> where)
{
    return ControlMenus::atPoint (juce::PopupMenu::Options()
                                      .withMinimumWidth ((int) (3.0 * getWidth()))
                                      .withStandardItemHeight (getWidth())
                                      .withMaximumNumColumns (8)
                                      .withTargetComponent (&depthKnob),
                                  where);
}

void FxModKnob::showSourceMenu (juce::Point<int> where)
{
    if (! isEnabled() || findParentEditor (this) == nullptr)
        return;

    // The slot may be deleted while the menu is open; the safe pointer is then null and the result
    // is dropped.
    ControlMenus::show (buildSourceMenu(), sourceMenuOptions (where),
                        [safe = juce::Component::SafePointer<FxModKnob> (this)] (int result)
                        {
                            if (auto* slot = safe.getComponent())
                                slot->handleSourceMenuResult (result);
                        });
}

void FxModKnob::handleSourceMenuResult (int result)
{
    // Item 6, "Macro 1", becomes source 5. "Clear" becomes source 0, and the slider's callback
    // then clears the depth too.
    if (result >= 1 && result <= numSources)
        sourceSlider.setValue (result - 1, juce::sendNotificationSync);
}

void FxModKnob::paint (juce::Graphics& g)
{
    g.fillAll (knobColour);
}

void FxModKnob::layoutChildren()
{
    setLayoutAreaFromBounds();
}

void FxModKnob::resized()
{
    layoutChildren();
    depthKnob.setBounds (layoutArea);
}

bool FxModKnob::isInterestedInDragSource (const SourceDetails& details)
{
    return isEnabled() && acceptedSources().contains (details.description.toString());
}

void FxModKnob::itemDragEnter (const SourceDetails& details)
{
    const int i = acceptedSources().indexOf (details.description.toString());
    if (i >= 0)
        setDepthKnobColour (juce::Slider::backgroundColourId, hoverColourFor (*theme, i));
}

void FxModKnob::itemDragExit (const SourceDetails& details)
{
    if (acceptedSources().contains (details.description.toString()))
        setDepthKnobColour (juce::Slider::backgroundColourId, knobColour);
}

void FxModKnob::itemDropped (const SourceDetails& details)
{
    const int i = acceptedSources().indexOf (details.description.toString());
    if (i < 0)
        return;
    setSource (i + 1);
    // JUCE may not call itemDragExit after a drop, so the hover colour is taken back here.
    setDepthKnobColour (juce::Slider::backgroundColourId, knobColour);
}

void ModSlotValues::setByTarget (juce::Slider& main, FxModKnob (&slots)[2], int target, float value,
                                 bool depthNeedsSource)
{
    switch (target)
    {
        case 0: main.setValue (value, juce::sendNotificationSync); break;
        case 1:
        case 2:
        {
            auto& slot = slots[target - 1];
            // With depthNeedsSource, a depth sent before its slot's source is ignored, so callers
            // must send targets 3 and 4 before 1 and 2.
            if (! depthNeedsSource || slot.getSource() > 0)
                slot.depthKnob.setValue (value, juce::sendNotificationSync);
            break;
        }
        case 3:
        // Target 3 is the first slot and 4 the second. A value of 0 on an assigned slot also
        // clears its depth.
        case 4: slots[target - 3].setSource (value); break;
        default: break;
    }
}

void ModSlotValues::setAndClear (juce::Slider& main, FxModKnob (&slots)[2], double value)
{
    main.setValue (value, juce::sendNotificationSync);
    for (auto& slot : slots)
    {
        // Set explicitly because removing the source clears the depth only on a slot that had one.
        slot.depthKnob.setValue (0.0, juce::sendNotificationSync);
        slot.sourceSlider.setValue (0.0, juce::sendNotificationSync);
    }
}

void ModSlotValues::attach (FxModKnob (&slots)[2], juce::AudioProcessorValueTreeState& state,
                            const juce::String& valueId, int count)
{
    // A count above 2 is capped and one of 0 attaches nothing. For a value "x" the first slot
    // takes "x_modsrc1" and "x_moddep1".
    for (int i = 0; i < juce::jmin (count, 2); ++i)
        slots[i].attachToParameters (state, valueId + "_modsrc" + juce::String (i + 1),
                                     valueId + "_moddep" + juce::String (i + 1));
}

void ModSlotValues::setKnobColour (FxModKnob (&slots)[2], juce::Colour colour)
{
    for (auto& s : slots)
        s.setKnobColour (colour);
}
