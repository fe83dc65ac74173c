/*
 * Builds one picture of the modulator looks for a person to compare by eye; the code here makes no
 * numeric expectations. Small factory functions each build one JUCE control, colour it from the
 * page's colours, attach a look and fix its state, then hand over ownership. The single test
 * passes a callback to renderGallery, which fills a panel row by row with these controls under
 * captions. States reach a look in several ways: the control's name, its text suffix, component
 * properties, the toggle and mouse state, or the enabled flag. The looks and curve trees are
 * declared outside the callback because the controls refer to them while they are drawn.
 */
#include "CurveTreeSupport.h"
#include "GallerySupport.h"

#include "gui/controls/EnvPointsControlField.h"
#include "gui/controls/LinearSliderLookAndFeels.h"
#include "gui/controls/MacroFlatKnobLookAndFeels.h"
#include "gui/controls/ModFlatButtonLookAndFeels.h"
#include "gui/controls/ModLabelLookAndFeels.h"
#include "gui/controls/ModMenuLookAndFeel.h"
#include "gui/controls/ModNumberBoxLookAndFeels.h"
#include "gui/controls/ModSliderLookAndFeels.h"
#include "gui/controls/ModTypeUnitButtonLookAndFeels.h"
#include "gui/controls/StepLfoControlLookAndFeels.h"

// The modulator panels' looks in their states, in each colour mode, and the
// velocity curve editor with a sample curve: build/gallery/editor-modulator-looks.png.

using namespace zqtest;

namespace
{

// The slider refers to the look without owning it, so the look must outlive the returned slider.
// The caller chooses style, name and range; the same look is shown several times with just one of
// these changed, which makes differences in the picture easy to trace.
std::unique_ptr<juce::Slider> makeSlider (const PageColours& c, juce::LookAndFeel& look, juce::Slider::SliderStyle style,
                                          const juce::String& name, double min, double max, double value,
                                          bool enabled = true)
{
    auto s = std::make_unique<juce::Slider> (style, juce::Slider::NoTextBox);
    s->setLookAndFeel (&look);
    s->setName (name);
    // Angles run clockwise from the top. 1.2 pi is 216 degrees, at the lower left, and 2.8 pi is
    // 504, which is 144 after a full turn, at the lower right. The sweep is 288 degrees, and the
    // middle value lies at 2 pi, pointing straight up. The last argument stops a drag at the ends.
    s->setRotaryParameters (1.2f * juce::MathConstants<float>::pi, 2.8f * juce::MathConstants<float>::pi, true);
    // The range has to come before the value, because a slider clamps a new value to its current
    // range. A fresh slider covers 0 to 10, so the octave slider's -1 would be clamped to 0 if the
    // two lines were swapped.
    s->setRange (min, max);
    s->setValue (value, juce::dontSendNotification);
    s->setEnabled (enabled);
    s->setColour (juce::Slider::backgroundColourId, c.panel);
    s->setColour (juce::Slider::trackColourId, c.on);
    s->setColour (juce::Slider::thumbColourId, c.on);
    s->setColour (juce::Slider::textBoxTextColourId, c.text);
    s->setColour (juce::Slider::textBoxOutlineColourId, c.outline);
    s->setColour (juce::Slider::rotarySliderFillColourId, c.box);
    s->setColour (juce::Slider::rotarySliderOutlineColourId, c.outline);
    // The one colour here that doesn't come from the page: it stays the same in each colour mode.
    s->setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xff00885a));
    return s;
}

// One value names one whole state, so combinations such as toggled on and hovered can't be asked
// for. makeButton spreads the value over three separate JUCE settings: the toggle state, the mouse
// state and the enabled flag.
enum class State
{
    off,
    on,
    over,
    down,
    disabled
};

// The on colour is a parameter and not read from c, because the unit buttons each bring their own
// and the step shape buttons use a lighter box colour.
std::unique_ptr<juce::TextButton> makeButton (const PageColours& c, juce::LookAndFeel& look, const juce::String& text,
                                              State state, juce::Colour on)
{
    auto b = std::make_unique<juce::TextButton> (text);
    b->setLookAndFeel (&look);
    b->setColour (juce::TextButton::buttonColourId, c.box);
    b->setColour (juce::TextButton::buttonOnColourId, on);
    b->setColour (juce::TextButton::textColourOffId, c.text);
    // The text colour for the on state is derived from the on colour, strongly pushed towards
    // black or white, so that it stays readable on whichever colour the caller passes.
    b->setColour (juce::TextButton::textColourOnId, on.contrasting (0.9f));
    b->setToggleState (state == State::on, juce::dontSendNotification);
    // Sets the hover or held state directly, as no mouse takes part. The states on, off and
    // disabled fall through to buttonNormal.
    b->setState (state == State::over ? juce::Button::buttonOver
                                      : state == State::down ? juce::Button::buttonDown : juce::Button::buttonNormal);
    b->setEnabled (state != State::disabled);
    return b;
}

// The background is a parameter because the step lamp is told apart by it alone: the "lamp off"
// and "lamp on" labels differ in nothing but c.box and c.on.
std::unique_ptr<juce::Label> makeLabel (const PageColours& c, juce::LookAndFeel& look, const juce::String& text,
                                        juce::Colour background)
{
    // The first argument is the component name, the second the text that is shown.
    auto l = std::make_unique<juce::Label> ("", text);
    l->setLookAndFeel (&look);
    l->setColour (juce::Label::backgroundColourId, background);
    l->setColour (juce::Label::textColourId, c.text);
    l->setJustificationType (juce::Justification::centredLeft);
    return l;
}

// A closed menu box with a single entry, which is selected so that its text shows in the box.
std::unique_ptr<juce::ComboBox> makeMenu (const PageColours& c, juce::LookAndFeel& look, const juce::String& text)
{
    auto box = std::make_unique<juce::ComboBox>();
    box->setLookAndFeel (&look);
    // Item ids start at 1, since JUCE uses 0 for "nothing selected".
    box->addItem (text, 1);
    box->setSelectedId (1, juce::dontSendNotification);
    box->setColour (juce::ComboBox::backgroundColourId, c.box);
    box->setColour (juce::ComboBox::outlineColourId, c.outline);
    box->setColour (juce::ComboBox::textColourId, c.text);
    return box;
}

// Popup items as the flat menu draws them: plain, highlighted, ticked, inactive, a separator, a sub-menu.
struct MenuItems : juce::Component
{
    // Keeps a reference to the look, which must therefore outlive this component.
    explicit MenuItems (ZelMod2_CLAF_FlatMenu& look) : menu (look) {}

    // Calls the look's item drawing directly in place of opening a real popup. A popup would live
    // in its own window and could not be laid out in the panel beside the other controls.
    void paint (juce::Graphics& g) override
    {
        g.fillAll (menu.findColour (juce::PopupMenu::backgroundColourId));
        // Six items of 22 pixels fill the 132 pixels of height this component is given in the
        // test. A new item or another row height needs that size changed too, or the last rows are
        // cut off.
        const int h = 22;
        const struct
        {
            const char* text;
            bool separator, active, highlighted, ticked, sub;
        } items[] = { { "1/16", false, true, false, false, false }, { "1/8", false, true, true, false, false },
                      { "1/4", false, true, false, true, false },   { "", true, true, false, false, false },
                      { "Free", false, false, false, false, false }, { "Presets", false, true, false, false, true } };
        int y = 0;
        for (const auto& i : items)
        {
            // The empty argument is the shortcut text; the two null pointers are the icon and the
            // text colour, so the look is given neither.
            menu.drawPopupMenuItem (g, { 0, y, getWidth(), h }, i.separator, i.active, i.highlighted, i.ticked, i.sub,
                                    i.text, {}, nullptr, nullptr);
            // The separator takes a full row as well, so row n starts at n times 22; "Presets",
            // the sixth, starts at 110.
            y += h;
        }
    }

    ZelMod2_CLAF_FlatMenu& menu;
};

juce::ValueTree sampleCurve()
{
    // Only the middle point has false as its third value, so the curve holds points with both
    // settings. The first numbers rise from 0 to 1.
    return curveTree ({ { 0, 1, true }, { 0.22, 0.55, true }, { 0.45, 0.7, false }, { 0.7, 0.15, true }, { 1, 0.05, true } });
}
} // namespace

TEST (ModulatorLooksGallery, EveryLookInItsStatesAndColourModes)
{
    // Declared before the rendering call and so destroyed after it: a control must not outlast the
    // look it points to.
    LookPool l;
    juce::SharedResourcePointer<ColourTheme> theme;
    // Keeps a handle to each curve's tree until the whole rendering is done, beyond a single run
    // of the callback.
    std::vector<juce::ValueTree> curves;

    renderGallery ("editor-modulator-looks", 980, [&] (GalleryPanel& p, int mode)
    {
        const auto& c = p.colours;
        // Takes a unit index from 0, while the buttons count from 1: index 1 reads the entry after
        // modUnitFirst and colours the button labelled 2.
        const auto unitColour = [&] (int u) { return (*theme)[ColourTheme::modUnitFirst + u]; };

        p.newRow ("Macro and flat knobs");
        // The arguments are the caption, the control, whose ownership passes to the panel, and its
        // width and height in pixels.
        p.add ("macro", makeSlider (c, l.get<ZelCLAF_MacroKnob>(), juce::Slider::RotaryHorizontalVerticalDrag, "Macro 1", 0, 1, 0.35), 44, 60);
        // Differs from the first knob in its name alone. The slider itself is still enabled,
        // unlike the third knob, which passes false.
        p.add ("inactive", makeSlider (c, l.get<ZelCLAF_MacroKnob>(), juce::Slider::RotaryHorizontalVerticalDrag, "----", 0, 1, 0.35), 44, 60);
        p.add ("disabled", makeSlider (c, l.get<ZelCLAF_MacroKnob>(), juce::Slider::RotaryHorizontalVerticalDrag, "Macro 2", 0, 1, 0.8, false), 44, 60);
        p.add ("flat", makeSlider (c, l.get<ZelCLAF_FlatKnob>(), juce::Slider::RotaryHorizontalVerticalDrag, "Rate", 0, 1, 0.6), 44, 56);
        // The two "Shuffle" knobs lie on either side of 0.5, the middle of their range, so that
        // both directions are seen.
        p.add ("bipolar -", makeSlider (c, l.get<ZelCLAF_FlatKnob>(), juce::Slider::RotaryHorizontalVerticalDrag, "Shuffle", 0, 1, 0.25), 44, 56);
        p.add ("bipolar +", makeSlider (c, l.get<ZelCLAF_FlatKnob>(), juce::Slider::RotaryHorizontalVerticalDrag, "Shuffle", 0, 1, 0.8), 44, 56);
        p.add ("Type", makeSlider (c, l.get<ZelCLAF_FlatKnob>(), juce::Slider::RotaryHorizontalVerticalDrag, "Type", 0, 1, 0.4), 44, 56);
        p.add ("disabled", makeSlider (c, l.get<ZelCLAF_FlatKnob>(), juce::Slider::RotaryHorizontalVerticalDrag, "Phase", 0, 1, 0.4, false), 44, 56);

        p.newRow ("Linear sliders");
        for (const double v : { 0.2, 0.75 })
            p.add ("bar", makeSlider (c, l.get<ZelCLAF_MSlider>(), juce::Slider::LinearBarVertical, "Echo", 0, 1, v), 20, 60);
        p.add ("disabled", makeSlider (c, l.get<ZelCLAF_MSlider>(), juce::Slider::LinearBarVertical, "Echo", 0, 1, 0.6, false), 20, 60);
        p.add ("width", makeSlider (c, l.get<ZelCLAF_HoriSlider>(), juce::Slider::LinearHorizontal, "Width", 0, 1, 0.6), 90, 18);
        p.add ("disabled", makeSlider (c, l.get<ZelCLAF_HoriSlider>(), juce::Slider::LinearHorizontal, "Width", 0, 1, 0.6, false), 90, 18);
        // On the range of -2 to 2 the value -1 lies a quarter of the way along: (-1 + 2) / 4 =
        // 0.25.
        p.add ("octave", makeSlider (c, l.get<ZelCLAF_OctSlider>(), juce::Slider::LinearHorizontal, "Oct", -2, 2, -1), 80, 14);
        for (const bool enabled : { true, false })
        {
            auto s = makeSlider (c, l.get<ZelCLAF_Step16StepSlider>(), juce::Slider::LinearVertical, "Pitch", 0, 1, 0.45, enabled);
            // These two values travel as component properties beside the slider's own value, one
            // positive and one negative. They must be set before the slider is moved into the
            // panel, since s is empty afterwards.
            s->getProperties().set ("Mod1", 0.3);
            s->getProperties().set ("Mod2", -0.25);
            p.add (enabled ? "step16" : "disabled", std::move (s), 20, 70);
        }
        for (const double v : { 0.3, 0.85 })
            p.add ("hexa row", makeSlider (c, l.get<ZelCLAF_ProbLFO_ProbSlider>(), juce::Slider::LinearBarVertical, "Row", 0, 1, v), 22, 60);

        p.newRow ("Modulator number boxes, wave steps and probabilities");
        {
            auto s = makeSlider (c, l.get<ZelMod2_CLAF_NumbBoxSlider>(), juce::Slider::RotaryHorizontalVerticalDrag, "Rate", 0, 1, 0.5);
            // The suffix works as a flag here. The next slider has the same name and look but no
            // suffix, and is captioned "sync".
            s->setTextValueSuffix ("nosync");
            p.add ("Hz", std::move (s), 70, 20);
        }
        p.add ("sync", makeSlider (c, l.get<ZelMod2_CLAF_NumbBoxSlider>(), juce::Slider::RotaryHorizontalVerticalDrag, "Rate", 0, 1, 0.55), 70, 20);
        p.add ("Smth", makeSlider (c, l.get<ZelMod2_CLAF_NumbBoxSlider>(), juce::Slider::RotaryHorizontalVerticalDrag, "Smth", 0, 1, 0.42), 70, 20);
        p.add ("Offset", makeSlider (c, l.get<ZelMod2_CLAF_NumbBoxSlider>(), juce::Slider::RotaryHorizontalVerticalDrag, "Offset", 0, 1, 0.25), 56, 20);
        // The trailing space belongs to the name; a comparison with "Start" would not match it.
        p.add ("Start", makeSlider (c, l.get<ZelMod2_CLAF_NumbBoxSlider2>(), juce::Slider::RotaryHorizontalVerticalDrag, "Start ", 0, 15, 3), 70, 20);
        p.add ("loop", makeSlider (c, l.get<ZelMod2_CLAF_NumbBoxSlider2>(), juce::Slider::RotaryHorizontalVerticalDrag, "loopSpdHz", 0, 1, 0.5), 70, 20);
        p.add ("rate x", makeSlider (c, l.get<ZelMod2_CLAF_NumbBoxSlider2>(), juce::Slider::RotaryHorizontalVerticalDrag, "stepratemode2", 0, 1, 0.8), 56, 20);
        p.add ("Swing", makeSlider (c, l.get<ZelMod2_CLAF_NumbBoxSlider2>(), juce::Slider::RotaryHorizontalVerticalDrag, "Swing", 0, 1, 0.62), 90, 20);
        // The first entry spells out its pair type so that the loop can deduce the type of the
        // list. The shape is text because it is handed over as the slider's suffix, and the last
        // step has the value 0 to show an empty one.
        for (const auto& [shape, v] : { std::pair<const char*, double> { "0", 0.8 }, { "6", 0.6 }, { "10", 1.0 }, { "12", 0.5 }, { "4", 0.0 } })
        {
            auto s = makeSlider (c, l.get<ZelMod2_CLAF_WaveSlider>(), juce::Slider::LinearBarVertical, "Step", 0, 1, v);
            s->setTextValueSuffix (shape);
            p.add (juce::String ("wave ") + shape, std::move (s), 24, 50);
        }
        for (const double v : { 0.0, 0.4, 1.0 })
            p.add ("probability", makeSlider (c, l.get<ZelMod2_CLAF_ProbLFO_ProbSlider>(), juce::Slider::LinearBarVertical, "Prob", 0, 1, v), 24, 50);

        p.newRow ("Modulation type and unit buttons");
        // This array and stateNames are read with the same index, so both must keep the same order
        // and length, and the loop's limit of 4 must follow them.
        const State states[] = { State::off, State::on, State::over, State::down };
        const char* stateNames[] = { "off", "on", "hover", "held" };
        for (int s = 0; s < 4; ++s)
            p.add (juce::String ("type ") + stateNames[s], makeButton (c, l.get<ZelCLAF_ModTypeButton>(), s == 0 ? "Step LFO" : "LFO", states[s], c.on), 58, 20);
        // Just the second unit is switched on; the other three show their off state although each
        // has its own on colour.
        for (int u = 0; u < 4; ++u)
            p.add ("unit " + juce::String (u + 1), makeButton (c, l.get<ZelCLAF_ModUnitButton>(), juce::String (u + 1), u == 1 ? State::on : State::off, unitColour (u)), 30, 20);

        p.newRow ("Modulator labels");
        p.add ("section", makeLabel (c, l.get<ZelMod2_CLAF_SectionLabel>(), "Sample & Hold", c.panel), 100, 18);
        p.add ("description", makeLabel (c, l.get<ZelMod2_CLAF_DescriptLabel>(), "Right-click adds a point", c.panel), 120, 18);
        p.add ("parameter", makeLabel (c, l.get<ZelMod2_CLAF_ParamLabel>(), "Rate", c.panel), 50, 18);
        p.add ("lamp off", makeLabel (c, l.get<ZelMod2_CLAF_StepLedLabel>(), "", c.box), 14, 14);
        p.add ("lamp on", makeLabel (c, l.get<ZelMod2_CLAF_StepLedLabel>(), "", c.on), 14, 14);
        // The word serves as the caption and as the label's text, and the text is the sole thing
        // that differs between these labels.
        for (const char* w : { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" })
            p.add (w, makeLabel (c, l.get<ZelMod2_CLAF_WaveformLabel>(), w, c.panel), 30, 24);

        p.newRow ("Modulator buttons and menus");
        p.add ("preset", makeButton (c, l.get<ZelMod2_CLAF_PresetButton>(), "init*", State::off, c.on), 70, 20);
        p.add ("preset on", makeButton (c, l.get<ZelMod2_CLAF_PresetButton>(), "R", State::on, c.on), 22, 20);
        p.add ("arrow", makeButton (c, l.get<ZelMod2_CLAF_PresetButton>(), "<", State::over, c.on), 22, 20);
        p.add ("push", makeButton (c, l.get<ZelMod2_CLAF_FlatPushButton>(), "Preset", State::off, c.on), 54, 20);
        p.add ("push held", makeButton (c, l.get<ZelMod2_CLAF_FlatPushButton>(), "Rnd", State::down, c.on), 40, 20);
        p.add ("push arrow", makeButton (c, l.get<ZelMod2_CLAF_FlatPushButton>(), ">", State::over, c.on), 22, 20);
        // The conversion to std::string makes this a comparison of characters. With two plain
        // pointers, == would compare addresses.
        for (const char* t : { "Sync", "Phi", "Exp", "Sat" })
            p.add (t, makeButton (c, l.get<ZelMod2_CLAF_FlatButton>(), t, std::string (t) == "Phi" ? State::on : State::off, c.on), 30, 22);
        p.add ("text", makeButton (c, l.get<ZelMod2_CLAF_FlatButton>(), "Loop", State::on, c.on), 40, 22);
        p.add ("disabled", makeButton (c, l.get<ZelMod2_CLAF_FlatButton>(), "Loop", State::disabled, c.on), 40, 22);
        p.add ("power off", makeButton (c, l.get<ZelMod2_CLAF_PowerButton>(), "", State::off, c.on), 22, 22);
        p.add ("power on", makeButton (c, l.get<ZelMod2_CLAF_PowerButton>(), "", State::on, c.on), 22, 22);
        p.add ("menu", makeButton (c, l.get<ZelMod2_CLAF_MenuButton>(), "", State::over, c.on), 28, 22);
        p.add ("menu box", makeMenu (c, l.get<ZelMod2_CLAF_FlatMenu>(), "1/16"), 80, 20);
        p.add ("popup items", std::make_unique<MenuItems> (l.get<ZelMod2_CLAF_FlatMenu>()), 120, 132);

        p.newRow ("Step LFO controls");
        p.add ("rate 1", makeButton (c, l.get<ZelMod2_CLAF_StepRateModeButton>(), "", State::off, c.on), 40, 18);
        p.add ("rate 2", makeButton (c, l.get<ZelMod2_CLAF_StepRateModeButton>(), "", State::on, c.on), 40, 18);
        // Counts the shape names as they are added: n++ == 2 is true for the third name, which is
        // drawn hovered while the others stay off.
        int n = 0;
        for (const auto* w : WaveShapeLibrary::stepShapeNames)
            p.add (w, makeButton (c, l.get<ZelMod2_CLAF_SLfoButton2>(), w, n++ == 2 ? State::over : State::off, c.box.brighter (0.2f)), 48, 22);
        p.add ("lock off", makeButton (c, l.get<ZelMod2_CLAF_StepLockButton>(), "", State::off, c.on), 18, 20);
        p.add ("lock on", makeButton (c, l.get<ZelMod2_CLAF_StepLockButton>(), "", State::on, c.on), 18, 20);
        p.add ("step off", makeButton (c, l.get<ZelMod2_CLAF_StepOnOffButton>(), "", State::off, c.on), 18, 12);
        p.add ("step on", makeButton (c, l.get<ZelMod2_CLAF_StepOnOffButton>(), "", State::on, c.on), 18, 12);
        p.add ("rate menu", makeMenu (c, l.get<ZelMod2_CLAF_StepLfoFlatMenu>(), "1/8"), 40, 18);

        p.newRow ("Velocity curve editor");
        curves.push_back (sampleCurve());
        auto field = std::make_unique<ZelEnvPointsControlField> (curves.back(), nullptr);
        // The curve editor isn't built by one of the factories above, so it gets the colour mode
        // and its main colour by hand, before ownership passes to the panel.
        field->colourMode = mode;
        field->setMainColour (c.text);
        p.add ("sample curve", std::move (field), 240, 150);
    });
}
