/*
 * Builds a picture sheet of the editor's controls, row by row, for viewing rather than for
 * checking values. The make functions return a control already coloured from a PageColours, with
 * its value and modulation slots filled in; the callback given to renderGallery adjusts it further
 * and moves it into the panel with a caption and a size. Colours come from the panel and the mode
 * passed to the callback, so nothing is kept from one mode to the next. The look-and-feel objects
 * live in one pool outside the callback and are shared by the controls.
 */
#include "GallerySupport.h"

#include "gui/controls/DraggableItemBase.h"
#include "gui/controls/HexaKnobLookAndFeel.h"
#include "gui/controls/MappableControls.h"
#include "gui/controls/ModulatableKnob.h"
#include "gui/controls/ModulatableNumbBox.h"
#include "gui/controls/ZelComboBox.h"
#include "gui/theme/ComboBoxLookAndFeels.h"
#include "gui/theme/FlatMacroButtonLookAndFeels.h"
#include "gui/theme/SeqControlButtonLookAndFeels.h"

// Every control of the pages in its states, in each colour mode, as a page
// would colour it: build/gallery/editor-controls.png.

using namespace zqtest;

namespace
{

// What one modulation slot shows. Unused slots are given as { 0, 0 }, and a negative depth
// modulates downwards.
struct Slot
{
    int source;
    double depth;
};

// Takes the array by reference to keep its length in the type, so only an array of exactly two
// slots compiles.
void colourSlots (FxModKnob (&slots)[2], const PageColours& c, juce::Colour depthOutline)
{
    for (auto& s : slots)
    {
        s.setKnobColour (c.panel);
        s.setDepthOutlineColour (depthOutline);
    }
}

void assign (FxModKnob& slot, Slot s)
{
    slot.setSource (s.source);
    // Sent synchronously, so whatever listens to the depth has run before the control is drawn.
    // JUCE sends nothing if the slider already holds that value.
    slot.depthKnob.setValue (s.depth, juce::sendNotificationSync);
}

// With look left null the knob keeps the look it was built with. A look passed in stays owned by
// the caller and must outlive the knob.
std::unique_ptr<ZelModulatableKnob> makeKnob (const PageColours& c, juce::Colour depthOutline, const juce::String& name,
                                              double value, Slot s1, Slot s2, juce::LookAndFeel* look = nullptr)
{
    auto k = std::make_unique<ZelModulatableKnob>();
    if (look != nullptr)
        k->knob.setLookAndFeel (look);
    k->knob.setName (name);
    k->setKnobColour (c.panel);
    k->knob.setColour (juce::Slider::textBoxTextColourId, c.text);
    k->knob.setColour (juce::Slider::rotarySliderOutlineColourId, c.outline);
    colourSlots (k->slots, c, depthOutline);
    k->knob.setValue (value, juce::dontSendNotification);
    assign (k->slots[0], s1);
    assign (k->slots[1], s2);
    return k;
}

std::unique_ptr<juce::Slider> makeBoxSlider (const PageColours& c, juce::LookAndFeel& look, const juce::String& name,
                                             double min, double max, double value)
{
    auto s = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    s->setLookAndFeel (&look);
    s->setName (name);
    // Ranges wider than 2 move in whole numbers and narrower ones are continuous: 0 to 127 gets an
    // interval of 1, while 0 to 1 gets none, so that 0.6 is not rounded to 1. The range has to
    // come before the value, since JUCE clips a value to the range in force, and its default of 0
    // to 10 would turn 64 into 10.
    s->setRange (min, max, max - min > 2 ? 1.0 : 0.0);
    s->setValue (value, juce::dontSendNotification);
    s->setColour (juce::Slider::backgroundColourId, c.panel);
    s->setColour (juce::Slider::textBoxTextColourId, c.text);
    s->setColour (juce::Slider::textBoxOutlineColourId, c.box);
    s->setColour (juce::Slider::rotarySliderOutlineColourId, c.outline);
    s->setColour (juce::Slider::trackColourId, c.on);
    return s;
}

// Only the first slot is assigned, so a box with two slots shows its second one as constructed.
std::unique_ptr<ZelModulatableNumbBox> makeNumbBox (const PageColours& c, juce::Colour depthOutline,
                                                    const juce::String& name, int slots, double min, double max,
                                                    double value, Slot s1)
{
    auto b = std::make_unique<ZelModulatableNumbBox> (name, slots);
    b->setKnobColour (c.panel);
    b->valueBox.setColour (juce::Slider::textBoxTextColourId, c.text);
    b->valueBox.setColour (juce::Slider::textBoxOutlineColourId, c.box);
    // Set before the value, which would otherwise be clipped to the previous range; -3 needs the
    // range -12 to 12 in place.
    b->valueBox.setRange (min, max);
    b->valueBox.setValue (value, juce::dontSendNotification);
    for (auto& s : b->slots)
        s.setDepthOutlineColour (depthOutline);
    assign (b->slots[0], s1);
    return b;
}

void colourButton (juce::Button& b, const PageColours& c)
{
    b.setColour (juce::TextButton::buttonColourId, c.box);
    b.setColour (juce::TextButton::buttonOnColourId, c.on);
    b.setColour (juce::TextButton::textColourOffId, c.text);
    // Derived from the lit fill rather than from the page's text colour, so the caption stays
    // readable on it.
    b.setColour (juce::TextButton::textColourOnId, c.on.contrasting (0.9f));
    // Travels as a property because it has no colour ID here. The text is hexadecimal with alpha
    // first, so an opaque colour starts with "ff".
    b.getProperties().set ("bgcolor", juce::String::toHexString (c.panel.getARGB()));
}
} // namespace

TEST (ControlsGallery, EveryControlInItsStatesAndColourModes)
{
    // Declared before the gallery is rendered so that it outlives the controls, which only refer
    // to their looks and do not own them.
    LookPool looks;
    juce::SharedResourcePointer<ColourTheme> theme;

    renderGallery ("editor-controls", 900, [&] (GalleryPanel& p, int mode)
    {
        const auto& c = p.colours;
        const auto depthOutline = theme->forMode (458, mode);
        // Binds the colours of the current mode, so the rows below give only what differs between
        // knobs.
        auto knob = [&] (const juce::String& name, double v, Slot s1, Slot s2, juce::LookAndFeel* look = nullptr)
        {
            auto k = makeKnob (c, depthOutline, name, v, s1, s2, look);
            // As a page gives its value-showing knobs their texts.
            k->knob.textFromValueFunction = [] (double x) { return juce::String (juce::roundToInt (x * 100.0)); };
            return k;
        };

        p.newRow ("Modulatable knobs");
        p.add ("plain", knob ("Gate", 0.3, { 0, 0 }, { 0, 0 }), 44, 100);
        // As the caption tells, source 2 is unit 2 and source 7 is macro 3, so macros follow on
        // from source 5.
        p.add ("unit 2, macro 3", knob ("Gate", 0.45, { 2, 0.6 }, { 7, -0.4 }), 44, 100);
        // Nothing but the name marks this knob as bipolar; it is built by the same calls as the
        // plain one.
        p.add ("bipolar", knob ("Shuffle", 0.7, { 1, 0.3 }, { 0, 0 }), 44, 100);
        p.add ("centre", knob ("Oct", 0.5, { 0, 0 }, { 4, 1.0 }), 44, 100);
        // This state is carried by the name alone; the knob itself stays enabled, unlike the next
        // one.
        p.add ("inactive", knob ("----", 0.5, { 0, 0 }, { 0, 0 }), 44, 100);
        {
            auto k = knob ("Gate", 0.6, { 3, 0.5 }, { 0, 0 });
            // Has to happen before the move into the panel, which leaves k null.
            k->setEnabled (false);
            p.add ("disabled", std::move (k), 44, 100);
        }
        p.add ("sequencer", knob ("Clk Mul", 0.25, { 0, 0 }, { 0, 0 }, &looks.get<ZelCLAF_SeqCtrlKnob>()), 48, 80);
        {
            auto k = knob ("Start", 0.4, { 5, 0.7 }, { 0, 0 }, &looks.get<ZelCLAF_SeqCtrlKnob>());
            // Replaces the percentage text with a number from 1 to 16: 0.4 x 15 is 6, plus 1 shows
            // 7.
            k->knob.textFromValueFunction = [] (double v) { return juce::String (1 + (int) (v * 15.0)); };
            p.add ("value text", std::move (k), 48, 80);
        }
        p.add ("Reset", knob ("Reset", 0.5, { 1, -0.5 }, { 0, 0 }, &looks.get<ZelCLAF_SeqCtrlKnob>()), 48, 80);
        {
            auto k = knob ("Shuffle", 0.5, { 0, 0 }, { 0, 0 }, &looks.get<ZelCLAF_SeqCtrlKnob>());
            k->setEnabled (false);
            p.add ("disabled", std::move (k), 48, 80);
        }

        p.newRow ("Step pitch knobs, side slots, Hexa pitch");
        for (const bool enabled : { true, false })
        {
            auto k = knob ("Pitch", 0.35, { 4, 0.8 }, { 6, -0.3 }, &looks.get<ZelCLAF_NoLabelKnob>());
            k->setThumbBgColour (c.on);
            // Switches to the square layout, with the knob above its slots.
            k->useStepLayout();
            k->setEnabled (enabled);
            p.add (enabled ? "step pitch" : "disabled", std::move (k), 34, 56);
        }
        {
            auto k = knob ("Velo", 0.8, { 3, 0.4 }, { 0, 0 }, &looks.get<ZelCLAF_SeqCtrlKnob>());
            // Set before the panel takes the knob with its size, so the slots are laid out beside
            // the knob; the cell is wider than high to make room for them.
            k->sideSlotLayout = 1;
            p.add ("side slots", std::move (k), 74, 56);
        }
        for (const bool enabled : { true, false })
        {
            auto k = knob ("Pitch", 0.62, { 2, 0.3 }, { 8, -0.2 }, &looks.get<ZelCLAF_HexaKnob>());
            // JUCE measures clockwise from the top and wants angles that are not negative, hence
            // values around 2 pi. The sweep runs from 261 to 459 degrees, which is 99 degrees to
            // either side of the top, and it stops at its ends.
            k->knob.setRotaryParameters (1.45f * juce::MathConstants<float>::pi, 2.55f * juce::MathConstants<float>::pi, true);
            // The note name is handed over as text and is not worked out from the value 0.62.
            k->knob.getProperties().set ("Pitch", "C#");
            k->setEnabled (enabled);
            p.add (enabled ? "hexa" : "disabled", std::move (k), 56, 90);
        }

        p.newRow ("Number boxes and their slots");
        // Boxes with two slots get 76 px, those with one get 64.
        p.add ("Velo", makeNumbBox (c, depthOutline, "Velo", 2, 0, 1, 0.8, { 4, 0.5 }), 76, 22);
        p.add ("Gate", makeNumbBox (c, depthOutline, "Gate", 1, 0, 1, 0.25, { 0, 0 }), 64, 22);
        p.add ("Oct", makeNumbBox (c, depthOutline, "Oct", 1, -2, 2, 1, { 9, -0.6 }), 64, 22);
        p.add ("PitchShift", makeNumbBox (c, depthOutline, "PitchShift", 2, -12, 12, -3, { 0, 0 }), 76, 22);
        {
            auto b = makeNumbBox (c, depthOutline, "Velo", 2, 0, 1, 0.5, { 1, 0.3 });
            b->setEnabled (false);
            p.add ("disabled", std::move (b), 76, 22);
        }
        for (const bool horizontal : { true, false })
        {
            auto pair = std::make_unique<ZelPairOfModKnobs> (horizontal);
            pair->setKnobColour (c.panel);
            pair->setModDepthOutlineColour (depthOutline);
            assign (pair->slots[0], { 3, 0.7 });
            // Either way each slot has a 22 x 22 half. Only the first is assigned, so a used and
            // an unused slot appear together.
            p.add (horizontal ? "pair" : "stacked", std::move (pair), horizontal ? 44 : 22, horizontal ? 22 : 44);
        }
        for (const auto& d : { std::pair<const char*, juce::Colour> { "Mod1", theme->operator[] (482) },
                               { "Mod4", theme->operator[] (485) }, { "Macro1", theme->operator[] (506) } })
            p.add (d.first, std::make_unique<DraggableItemBase> (d.first, d.second), 22, 22);

        p.newRow ("Number-box looks");
        p.add ("min/max", makeBoxSlider (c, looks.get<ZelCLAF_MinMaxNumbBoxSlider>(), "Min", 0, 127, 64), 44, 20);
        p.add ("chainer", makeBoxSlider (c, looks.get<ZelCLAF_ChainerStepNumbBoxSliderl>(), "Step", 0, 11, 3), 44, 20);
        p.add ("echo shift", makeBoxSlider (c, looks.get<ZelCLAF_NoteEchoNumbBox>(), "Shift", -8, 8, 2), 44, 20);
        p.add ("probability", makeBoxSlider (c, looks.get<ZelCLAF_ProbSlider>(), "Prob", 0, 1, 0.6), 60, 12);
        p.add ("smooth", makeBoxSlider (c, looks.get<ZelCLAF_SmthSlider>(), "Smth", 0, 1, 0.35), 60, 34);
        // The casts give the list a single element type; three different look classes would not
        // form one.
        for (auto* look : { (juce::LookAndFeel*) &looks.get<ZelCLAF_MinMaxNumbBoxSlider>(), (juce::LookAndFeel*) &looks.get<ZelCLAF_ChainerStepNumbBoxSliderl>(),
                            (juce::LookAndFeel*) &looks.get<ZelCLAF_NoteEchoNumbBox>() })
        {
            auto s = makeBoxSlider (c, *look, "Min", 0, 11, 5);
            s->setEnabled (false);
            p.add ("disabled", std::move (s), 44, 20);
        }

        p.newRow ("Learnable buttons and choice boxes");
        {
            auto b = std::make_unique<MappableButton>();
            b->setButtonText ("Acid");
            b->setLookAndFeel (&looks.get<ZelCLAF_SeqModeButton3>());
            colourButton (*b, c);
            p.add ("mappable", std::move (b), 52, 22);
        }
        for (const bool on : { false, true })
        {
            auto b = std::make_unique<MomentaryButton> (0);
            b->setLookAndFeel (&looks.get<ZelCLAF_MacroButton>());
            colourButton (*b, c);
            // Shows the lit state without notifying anything, so no click action runs.
            b->setToggleState (on, juce::dontSendNotification);
            p.add (on ? "macro on" : "macro off", std::move (b), 40, 22);
        }
        for (const bool empty : { false, true })
        {
            auto box = std::make_unique<ZelComboBox>();
            box->setLookAndFeel (&looks.get<ZelCLAF_CcMenu>());
            if (! empty)
            {
                // JUCE keeps item ID 0 for "nothing selected", so IDs start at 1. The empty box
                // gets no items and no selection.
                box->addItem ("CC 74", 1);
                box->setSelectedId (1, juce::dontSendNotification);
            }
            box->setColour (juce::ComboBox::backgroundColourId, c.box);
            box->setColour (juce::ComboBox::textColourId, c.text);
            box->setColour (juce::ComboBox::outlineColourId, c.outline);
            box->setColour (juce::ComboBox::arrowColourId, c.text);
            p.add (empty ? "empty box" : "choice box", std::move (box), 90, 20);
        }
    });
}
