/*
 * Draws a table of sample controls with their look-and-feels. For each entry a holder keeps the
 * look alive, makeControl builds the control in one numbered state with the colours from
 * coloursFor, and paintControl paints it and counts the pixels that differ from the panel. The
 * first test lays the entries out once and repeats that layout for each mode on a shared sheet;
 * the second paints the same entries at sizes near zero. The look must be taken off a control, or
 * the control destroyed, before the holder goes, and a panel must be filled before its controls
 * are painted.
 */
#include <gtest/gtest.h>

#include "gui/theme/ArrowWindowButtonLookAndFeels.h"
#include "gui/theme/ChoiceScaleButtonLookAndFeels.h"
#include "gui/theme/ComboBoxLookAndFeels.h"
#include "gui/theme/FlatMacroButtonLookAndFeels.h"
#include "gui/theme/GraphicLabelLookAndFeels.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/PowerLockButtonLookAndFeels.h"
#include "gui/theme/SeqControlButtonLookAndFeels.h"
#include "gui/theme/StepButtonLookAndFeels.h"
#include "gui/theme/StepModeButtonLookAndFeels.h"
#include "gui/theme/StyleProperties.h"
#include "gui/theme/TabLookAndFeel.h"
#include "gui/theme/TickButtonLookAndFeels.h"
#include "ControlLookAndFeelTestSupport.h"
#include "ThemeTestSupport.h"

// Renders every button class off, on, under the mouse and held down, and every
// label, combo box and tab bar enabled and disabled, in each colour mode, into
// one sheet for a look by eye; checks that each state draws something.

namespace
{
using zqtest::holdShared;
using Holder = std::unique_ptr<zqtest::SharedLookAndFeel> (*)();
using Setup = void (*) (juce::Component&);

// Selects the component that makeControl builds and, through numStates, what a state number means.
// A new kind needs a case in makeControl, or the component pointer stays null and is dereferenced
// after the switch.
enum class Kind
{
    textButton,
    toggleButton,
    label,
    comboBox,
    // Both tab kinds build the same bar and differ only in the edge the tabs sit on.
    tabsTop,
    tabsBottom
};

// One sample to draw. Several entries may share a class with different texts or properties,
// because many of the looks choose their drawing by these.
struct Entry
{
    const char* name;
    // Called to obtain the look; the returned holder must outlive the controls that use it.
    Holder hold;
    Kind kind;
    // Button or label text, the one item of a combo box, or tab names separated by "|". Must not
    // be null, since the caption code reads its first character.
    const char* text;
    int w, h;
    // Optional extra properties, applied after the mode colours so that an entry can override
    // them; null means none.
    Setup setup = nullptr;
    // Exempts the entry from the check that painting changes at least one pixel.
    bool drawsNothing = false;
};

// Sets a property by its raw name, so the table can give colours as hex strings and sizes as plain
// numbers, without going through the StyleProperties setters.
void prop (juce::Component& c, const char* key, const juce::var& v)
{
    c.getProperties().set (key, v);
}

// clang-format off
const Entry entries[] = {
    { "StepButton", holdShared<ZelCLAF_StepButton>, Kind::textButton, "OnOff", 30, 22 },
    { "StepButton", holdShared<ZelCLAF_StepButton>, Kind::textButton, "Acc", 30, 22 },
    { "StepButton", holdShared<ZelCLAF_StepButton>, Kind::textButton, "Slide", 30, 22 },
    { "StepButton", holdShared<ZelCLAF_StepButton>, Kind::textButton, "Skip", 30, 22 },
    { "StepButton", holdShared<ZelCLAF_StepButton>, Kind::textButton, "Lock", 30, 22 },
    { "StepButton2", holdShared<ZelCLAF_StepButton2>, Kind::textButton, "Tie", 36, 20 },
    { "Step16StepAct", holdShared<ZelCLAF_Step16StepActButton>, Kind::textButton, "x1", 30, 20 },
    { "Step16StepAct", holdShared<ZelCLAF_Step16StepActButton>, Kind::textButton, "<", 30, 20 },
    { "Step16StepAct", holdShared<ZelCLAF_Step16StepActButton>, Kind::textButton, "/2", 30, 20 },
    { "StepAct", holdShared<ZelCLAF_StepActButton>, Kind::textButton, "onoff", 24, 24 },
    { "StepAct", holdShared<ZelCLAF_StepActButton>, Kind::textButton, "link", 24, 24 },
    { "SeqDir", holdShared<ZelCLAF_SeqDirButton>, Kind::textButton, ">", 40, 20 },
    { "SeqDir", holdShared<ZelCLAF_SeqDirButton>, Kind::textButton, "Fwd", 40, 20 },
    { "ReButton", holdShared<ZelCLAF_ReButton>, Kind::textButton, "Re-Start", 56, 20 },
    { "SeqMode3", holdShared<ZelCLAF_SeqModeButton3>, Kind::textButton, "Acid", 44, 20 },
    { "MwSnap", holdShared<ZelCLAF_MwSnapButton>, Kind::textButton, "MouseWheel > Pitch Knob Snap", 90, 20,
      [] (juce::Component& c) { prop (c, "outlinecolor", "ff808080"); prop (c, "fontsize", 0.73); } },
    { "MulDiv", holdShared<ZelCLAF_MulDivButton>, Kind::textButton, "", 50, 18 },
    { "PitchRelative", holdShared<ZelCLAF_PitchRelativeButton>, Kind::textButton, "", 60, 20 },
    { "TickButton", holdShared<ZelCLAF_TickButton>, Kind::toggleButton, "Start Sync", 90, 20 },
    { "TickButton2", holdShared<ZelCLAF_TickButton2>, Kind::textButton, "Sync to host pos", 100, 20 },
    { "Step16SkipMode", holdShared<ZelCLAF_Step16SkipModeButton>, Kind::textButton, "", 60, 50 },
    { "StepRec", holdShared<ZelCLAF_StepRecButton>, Kind::textButton, "Pitch", 60, 60 },
    { "PowerButton", holdShared<ZelCLAF_PowerButton>, Kind::textButton, "", 24, 24 },
    { "PowerButton2", holdShared<ZelCLAF_PowerButton2>, Kind::textButton, "", 24, 24 },
    { "EuclidPower", holdShared<ZelCLAF_EuclidPowerButton>, Kind::textButton, "", 24, 24 },
    { "LockButton2", holdShared<ZelCLAF_LockButton2>, Kind::textButton, "Lock", 24, 24,
      [] (juce::Component& c) { prop (c, "reduce", 0.1); } },
    { "MidiCtrl", holdShared<ZelCLAF_MidiCtrlButton>, Kind::textButton, "", 30, 24 },
    { "HoriLock", holdShared<ZelCLAF_HoriLockButton>, Kind::textButton, "", 36, 20 },
    { "CloseButton", holdShared<ZelCLAF_CloseButton>, Kind::textButton, "", 22, 22 },
    { "FulMin", holdShared<ZelCLAF_FulMinButton>, Kind::textButton, "", 22, 22 },
    { "ArrowButton", holdShared<ZelCLAF_ArrowButton>, Kind::textButton, "<", 22, 22 },
    { "ArrowButton", holdShared<ZelCLAF_ArrowButton>, Kind::textButton, ">", 22, 22 },
    { "FxArrow", holdShared<ZelCLAF_FxArrowButton>, Kind::textButton, "<", 24, 20 },
    { "FxArrow", holdShared<ZelCLAF_FxArrowButton>, Kind::textButton, ">", 24, 20 },
    { "ShowHideArrow", holdShared<ZelCLAF_ShowHideArrowButton>, Kind::textButton, "", 20, 20 },
    { "UpDown", holdShared<ZelCLAF_UpDownButton>, Kind::textButton, "", 20, 20 },
    { "MenuButton", holdShared<ZelCLAF_MenuButton>, Kind::textButton, "", 24, 24 },
    { "PresetButton2", holdShared<ZelCLAF_PresetButton2>, Kind::textButton, "Preset", 50, 22 },
    { "PresetButton2", holdShared<ZelCLAF_PresetButton2>, Kind::textButton, "Undo", 40, 22 },
    { "PresetButton2", holdShared<ZelCLAF_PresetButton2>, Kind::textButton, "Bottom", 40, 22 },
    { "PresetButton2", holdShared<ZelCLAF_PresetButton2>, Kind::textButton, "StepRec", 40, 22 },
    { "PresetButton2", holdShared<ZelCLAF_PresetButton2>, Kind::textButton, "<", 30, 22 },
    { "SvgIcon", holdShared<ZelCLAF_SvgIconButton>, Kind::textButton, "", 30, 30,
      [] (juce::Component& c) { prop (c, "iconindex", 0); } },
    { "SvgIcon", holdShared<ZelCLAF_SvgIconButton>, Kind::textButton, "", 30, 30,
      [] (juce::Component& c) { prop (c, "iconindex", 1); } },
    { "SvgIcon", holdShared<ZelCLAF_SvgIconButton>, Kind::textButton, "", 30, 30,
      [] (juce::Component& c) { prop (c, "iconindex", 2); } },
    { "SvgIcon", holdShared<ZelCLAF_SvgIconButton>, Kind::textButton, "", 30, 30,
      [] (juce::Component& c) { prop (c, "iconindex", 3); } },
    { "MidiMap", holdShared<ZelCLAF_MidiMapButton>, Kind::textButton, "Map Editor", 80, 22 },
    { "RecButton", holdShared<ZelCLAF_RecButton>, Kind::textButton, "", 22, 22 },
    { "RcButton2", holdShared<ZelCLAF_RcButton2>, Kind::textButton, "R", 22, 22 },
    { "RcButton2", holdShared<ZelCLAF_RcButton2>, Kind::textButton, "C", 22, 22 },
    { "ModPanelPopup", holdShared<ZelCLAF_ModPanelPopupButton>, Kind::textButton, "", 24, 24 },
    { "FlatButton", holdShared<ZelCLAF_FlatButton>, Kind::textButton, "Overwrite", 80, 25 },
    { "MacroButton", holdShared<ZelCLAF_MacroButton>, Kind::textButton, "", 30, 20 },
    { "NoteEchoOnOff", holdShared<ZelCLAF_NoteEchoOnOffButton>, Kind::textButton, "", 18, 18 },
    { "SyncButton", holdShared<ZelCLAF_SyncButton>, Kind::textButton, "", 24, 24 },
    { "LfoButton", holdShared<ZelCLAF_LfoButton>, Kind::textButton, "Sync", 30, 24 },
    { "LfoButton", holdShared<ZelCLAF_LfoButton>, Kind::textButton, "Phi", 30, 24 },
    { "LfoButton", holdShared<ZelCLAF_LfoButton>, Kind::textButton, "Exp", 30, 24 },
    { "LfoButton", holdShared<ZelCLAF_LfoButton>, Kind::textButton, "Sat", 30, 24 },
    { "LfoButton", holdShared<ZelCLAF_LfoButton>, Kind::textButton, "SC", 30, 24 },
    { "LfoButton", holdShared<ZelCLAF_LfoButton>, Kind::textButton, "----", 30, 24 },
    { "Waveform", holdShared<ZelCLAF_WaveformButton>, Kind::textButton, "Sin", 31, 31 },
    { "Waveform", holdShared<ZelCLAF_WaveformButton>, Kind::textButton, "ExpLog", 31, 31 },
    { "Waveform", holdShared<ZelCLAF_WaveformButton>, Kind::textButton, "UpDown", 31, 31 },
    { "Waveform", holdShared<ZelCLAF_WaveformButton>, Kind::textButton, "Rnd", 31, 31 },
    { "ChoiseButton", holdShared<ZelCLAF_ChoiseButton>, Kind::textButton, "TrigNoteMode", 90, 20,
      [] (juce::Component& c) { prop (c, "choice1", "Global"); prop (c, "choice2", "Local"); } },
    { "DirButton", holdShared<ZelCLAF_DirButton>, Kind::textButton, "Root Shift", 60, 20,
      [] (juce::Component& c) { prop (c, "outlinecolor", "ff555555"); prop (c, "fontsize", 0.7); } },
    { "DirButton", holdShared<ZelCLAF_DirButton>, Kind::textButton, ">", 24, 20,
      [] (juce::Component& c) { prop (c, "outlinecolor", "ff555555"); } },
    { "ScaleNote", holdShared<ZelCLAF_ScaleNoteButton>, Kind::textButton, "C#", 26, 26 },
    { "PageButton", holdShared<ZelCLAF_PageButton>, Kind::textButton, "1", 26, 20 },
    { "RootShift", holdShared<ZelCLAF_RootShiftButton>, Kind::textButton, "Root\nShift", 40, 36 },
    { "ScaleKey", holdShared<ZelCLAF_ScaleKeyButton>, Kind::textButton, "Key", 40, 20 },
    { "TranspButton", holdShared<ZelCLAF_TranspButton>, Kind::textButton, "none", 40, 20, nullptr, true },

    { "TwoLines", holdShared<ZelCLAF_TwoLinesLabel>, Kind::label, "Random Range", 80, 20 },
    { "Numb", holdShared<ZelCLAF_NumbLabel>, Kind::label, "64", 40, 20 },
    { "ButtonMod", holdShared<ZelCLAF_ButtonModLabel>, Kind::label, "Acc", 40, 20 },
    { "FxUnit", holdShared<ZelCLAF_FxUnitLabel>, Kind::label, "Transpose", 80, 20 },
    { "Slider", holdShared<ZelCLAF_SliderLabel>, Kind::label, "Rate", 50, 16 },
    { "MidiTrig", holdShared<ZelCLAF_MidiTrigLabel>, Kind::label, "Trig 1", 50, 20 },
    { "SnapButton", holdShared<ZelCLAF_SnapButtonLabel>, Kind::label, "Snap 1", 50, 20 },
    { "MacroButton", holdShared<ZelCLAF_MacroButtonLabel>, Kind::label, "Macro 1", 60, 20 },
    { "EuclidModRange", holdShared<ZelCLAF_EuclidModRangeLabel>, Kind::label, "", 80, 20 },
    { "StepRecLabel", holdShared<ZelCLAF_StepRecLabel>, Kind::label, "Step Record", 80, 20 },
    { "StepLabel", holdShared<ZelCLAF_StepLabel>, Kind::label, "12", 30, 20 },
    { "ParamLabel", holdShared<ZelCLAF_ParamLabel>, Kind::label, "Gate", 40, 20 },
    { "SecLabel3", holdShared<ZelCLAF_SecLabel3>, Kind::label, "Velocity", 60, 20 },
    { "StepLabel2", holdShared<ZelCLAF_StepLabel2>, Kind::label, "Pitch", 50, 20 },
    { "Tooltip", holdShared<ZelCLAF_TooltipLabel>, Kind::label, "Sets the step pitch value", 160, 18 },
    { "SeqPitch", holdShared<ZelCLAF_SeqPitchLabel>, Kind::label, "C#3", 36, 20 },
    { "Label2", holdShared<ZelCLAF_Label2>, Kind::label, "Key", 40, 20 },
    { "SecLabel4", holdShared<ZelCLAF_SecLabel4>, Kind::label, "Midi Recorder", 90, 20 },
    { "Multiline", holdShared<ZelCLAF_MultilineLabel>, Kind::label,
      "Control the MidiFX Transpose, Midi Trigger, and Snapshot selection", 150, 40,
      [] (juce::Component& c) { prop (c, "fontsize", 0.3); } },
    { "MenuLabel", holdShared<ZelCLAF_MenuLabel>, Kind::label, "Preset Name", 90, 20 },
    { "TpLabel", holdShared<ZelCLAF_TpLabel>, Kind::label, "3", 50, 20 },
    { "OctLabel", holdShared<ZelCLAF_OctLabel>, Kind::label, "-2", 50, 20 },
    { "HexaStepLed", holdShared<ZelCLAF_HexaStepLedLabel>, Kind::label, "", 20, 20 },
    { "InfoSvg", holdShared<ZelCLAF_InfoSvgLabel>, Kind::label, "", 20, 20 },
    { "HexaMslider", holdShared<ZelCLAF_HexaMsliderLabel>, Kind::label, ">", 30, 20,
      [] (juce::Component& c) { prop (c, "SVG", 0); } },
    { "HexaMslider", holdShared<ZelCLAF_HexaMsliderLabel>, Kind::label, "<", 30, 20,
      [] (juce::Component& c) { prop (c, "SVG", 0); } },
    { "HexaMslider", holdShared<ZelCLAF_HexaMsliderLabel>, Kind::label, "=", 30, 20,
      [] (juce::Component& c) { prop (c, "SVG", 0); } },
    { "HexaMslider", holdShared<ZelCLAF_HexaMsliderLabel>, Kind::label, "?", 30, 20,
      [] (juce::Component& c) { prop (c, "SVG", 0); } },
    { "HexaMslider", holdShared<ZelCLAF_HexaMsliderLabel>, Kind::label, "C", 30, 20,
      [] (juce::Component& c) { prop (c, "SVG", 0); } },
    { "HexaMslider", holdShared<ZelCLAF_HexaMsliderLabel>, Kind::label, "Vel", 30, 20 },
    { "Vertical", holdShared<ZelCLAF_VerticalLabel>, Kind::label, "Midi Recorder", 18, 90 },

    { "CcMenu", holdShared<ZelCLAF_CcMenu>, Kind::comboBox, "CC 74", 90, 20 },
    { "SeqStepMenu", holdShared<ZelCLAF_SeqStepMenu>, Kind::comboBox, "1/16", 70, 20 },
    { "CornerFlatMenu", holdShared<ZelCLAF_CornerFlatMenu>, Kind::comboBox, "C Major", 90, 20,
      [] (juce::Component& c) { prop (c, "corner_l", 1); prop (c, "arrowsize", 0.33); } },

    { "TabbedComp", holdShared<ZelCLAF_TabbedComp>, Kind::tabsTop, "LFO|PLFO|SLFO|MPE|S&H", 260, 22 },
    { "TabbedComp", holdShared<ZelCLAF_TabbedComp>, Kind::tabsBottom, "Page 1|Page 2", 160, 20 },
};
// clang-format on

struct ModeColours
{
    // coloursFor fills these by position, so a change of order here must be made in its return
    // statement too; all are juce::Colour and a swap would still compile.
    juce::Colour panel, off, on, textOff, textOn, outline;
};

// Picks one entry per role from the theme's blocks for the given mode. The "on" text has no block
// of its own here: it is derived from the "on" fill, so it stays readable on it. In mode 3 that
// fill is the light grey 0xffb4b2ac, which makes the text nearly black.
ModeColours coloursFor (const ColourTheme& theme, int mode)
{
    const auto on = theme.forMode (37, mode);
    return { theme.forMode (13, mode), theme.forMode (97, mode), on, theme.forMode (109, mode),
             on.contrasting (0.9f), theme.forMode (145, mode) };
}

// Sets the colour ids of text and toggle buttons alike, so one function serves both kinds; a
// component just stores an id that it doesn't use. The panel colour goes in as the background
// property, for looks that paint behind the button shape.
void colourButton (juce::Component& b, const ModeColours& c)
{
    b.setColour (juce::TextButton::buttonColourId, c.off);
    b.setColour (juce::TextButton::buttonOnColourId, c.on);
    b.setColour (juce::TextButton::textColourOffId, c.textOff);
    b.setColour (juce::TextButton::textColourOnId, c.textOn);
    b.setColour (juce::ToggleButton::textColourId, c.textOff);
    b.setColour (juce::ToggleButton::tickColourId, c.on);
    b.setColour (juce::ToggleButton::tickDisabledColourId, c.textOff);
    StyleProperties::setColour (b, StyleProperties::bgColour, c.panel);
    // Keeps a value that is already on the component.
    if (! StyleProperties::has (b, StyleProperties::svgOnColour))
        StyleProperties::setColour (b, StyleProperties::svgOnColour, c.textOn);
}

// One state of an entry, built, coloured and set up, ready to paint.
std::unique_ptr<juce::Component> makeControl (const Entry& e, juce::LookAndFeel& laf, const ModeColours& c, int state)
{
    // Builds in a fixed order: component, colours, state, the entry's own setup, look, size. The
    // caller owns the result, which refers to laf without keeping it alive.
    std::unique_ptr<juce::Component> comp;
    switch (e.kind)
    {
        case Kind::textButton:
        case Kind::toggleButton:
        {
            std::unique_ptr<juce::Button> b;
            if (e.kind == Kind::textButton)
                b = std::make_unique<juce::TextButton> (e.text);
            else
                b = std::make_unique<juce::ToggleButton> (e.text);
            colourButton (*b, c);
            // For buttons, state 0 is off, 1 is on, 2 is under the mouse and 3 is held down. Only
            // state 1 is toggled, so hover and down are drawn on an unlit button.
            b->setToggleState (state == 1, juce::dontSendNotification);
            // The state is forced because no real mouse is involved; the control is never put in a
            // window.
            b->setState (state == 2 ? juce::Button::buttonOver
                                    : state == 3 ? juce::Button::buttonDown : juce::Button::buttonNormal);
            comp = std::move (b);
            break;
        }
        case Kind::label:
        {
            auto l = std::make_unique<juce::Label> ("", e.text);
            l->setColour (juce::Label::backgroundColourId, c.off);
            l->setColour (juce::Label::textColourId, c.textOff);
            l->setJustificationType (juce::Justification::centred);
            // For labels, combo boxes and tab bars, state 0 is enabled and state 1 is disabled.
            l->setEnabled (state == 0);
            comp = std::move (l);
            break;
        }
        case Kind::comboBox:
        {
            auto box = std::make_unique<juce::ComboBox>();
            // The item id is 1 because juce::ComboBox reserves 0 for "nothing selected".
            box->addItem (e.text, 1);
            box->setSelectedId (1, juce::dontSendNotification);
            box->setColour (juce::ComboBox::backgroundColourId, c.off);
            box->setColour (juce::ComboBox::textColourId, c.textOff);
            box->setColour (juce::ComboBox::outlineColourId, c.outline);
            box->setColour (juce::ComboBox::arrowColourId, c.textOff);
            // Set to the box's own fill, where the buttons get the panel colour under the same
            // property.
            StyleProperties::setColour (*box, StyleProperties::bgColour, c.off);
            box->setEnabled (state == 0);
            comp = std::move (box);
            break;
        }
        case Kind::tabsTop:
        case Kind::tabsBottom:
        {
            auto bar = std::make_unique<juce::TabbedButtonBar> (e.kind == Kind::tabsTop ? juce::TabbedButtonBar::TabsAtTop
                                                                                         : juce::TabbedButtonBar::TabsAtBottom);
            // Set before the tabs are added, so that the bar already measures them with this look.
            // The common call after the switch then passes the same pointer again.
            bar->setLookAndFeel (&laf);
            // "Page 1|Page 2" gives two tabs; the insert index -1 appends, so they keep the order
            // of the text.
            for (const auto& name : juce::StringArray::fromTokens (e.text, "|", ""))
                bar->addTab (name, c.on, -1);
            // The tabs are separate buttons with colours of their own, so this has to follow the
            // loop that creates them.
            for (int i = 0; i < bar->getNumTabs(); ++i)
                bar->getTabButton (i)->setColour (juce::TextButton::buttonColourId, c.off);
            bar->setColour (juce::TabbedButtonBar::tabOutlineColourId, c.outline);
            bar->setColour (juce::TabbedButtonBar::frontTextColourId, c.textOn);
            bar->setColour (juce::TabbedButtonBar::tabTextColourId, c.textOff);
            bar->setCurrentTabIndex (0);
            bar->setEnabled (state == 0);
            comp = std::move (bar);
            break;
        }
    }
    // Runs after the defaults above and before the look and the size, so the control has its final
    // properties when it is first laid out.
    if (e.setup != nullptr)
        e.setup (*comp);
    comp->setLookAndFeel (&laf);
    // Sized last, since resizing makes a combo box place its text and a tab bar arrange its tabs
    // by asking the look that is set at that moment.
    comp->setSize (e.w, e.h);
    return comp;
}

// Must agree with the states makeControl tells apart: four for buttons, two for the rest. A fifth
// button state would be drawn just like state 0.
int numStates (const Entry& e)
{
    return e.kind == Kind::textButton || e.kind == Kind::toggleButton ? 4 : 2;
}

// Paints one control at origin on g; returns the pixels it changed from the panel colour.
int paintControl (juce::Graphics& g, juce::Image& sheet, juce::Component& comp, juce::Point<int> origin,
                  juce::Colour panel)
{
    {
        // Restores origin and clip before the pixels are counted. Origins add up, so without this
        // the next control would be placed relative to this one.
        juce::Graphics::ScopedSaveState save (g);
        g.setOrigin (origin);
        // Keeps a control that draws past its bounds from marking its neighbours or captions. The
        // bounds are local because the origin has already moved.
        g.reduceClipRegion (comp.getLocalBounds());
        // Paints the children as well, which is how the tabs of a bar and the text label of a
        // combo box get onto the sheet.
        comp.paintEntireComponent (g, false);
    }
    // Counts correctly only if the area was filled with exactly this panel colour beforehand, and
    // if that colour is opaque: the sheet is an RGB image, whose pixels read back with full alpha.
    // A control that paints itself wholly in the panel colour counts as 0.
    int changed = 0;
    for (int y = 0; y < comp.getHeight(); ++y)
        for (int x = 0; x < comp.getWidth(); ++x)
            if (sheet.getPixelAt (origin.x + x, origin.y + y) != panel)
                ++changed;
    return changed;
}

// Size in pixels of one mode's panel and of the caption to the left of each group; gap separates
// both the states in a group and the rows.
constexpr int panelWidth = 1560, captionWidth = 96, gap = 6;
} // namespace

TEST (ControlGallery, EveryControlInEveryModeAndState)
{
    // Declared first, so it is destroyed after the sheet, the holders and the controls that are
    // drawn with its theme.
    zqtest::DefaultLookAndFeelScope scope;
    const auto& theme = scope->colourTheme();

    // Flow layout, the same in every mode.
    struct Placed
    {
        // Points into the static table, so it stays valid for the whole test.
        const Entry* e;
        juce::Point<int> at;
    };
    std::vector<Placed> placed;
    // The first row starts at 30 to leave room for the mode heading, which takes up 4 to 24.
    int x = 8, y = 30, rowH = 0;
    for (const auto& e : entries)
    {
        // Caption, then each state with its gap, then 10 pixels of space. A 30-pixel button takes
        // 96 + 4 * 36 + 10 = 250.
        const int groupW = captionWidth + numStates (e) * (e.w + gap) + 10;
        // Wraps when the group would pass 1552. The five "StepButton" entries end at 8 + 5 * 250 =
        // 1258 and "StepButton2" (274 wide) at 1532; the next 250 do not fit, so that entry starts
        // the second row at y = 30 + 22 + 6 = 58.
        if (x + groupW > panelWidth - 8)
        {
            x = 8;
            y += rowH + gap;
            rowH = 0;
        }
        placed.push_back ({ &e, { x, y } });
        x += groupW;
        // A row is as high as its tallest control, so it is known only once the row is complete.
        rowH = juce::jmax (rowH, e.h);
    }
    const int panelHeight = y + rowH + 12;
    const int columns = 2;
    // The division is a whole-number one: 12 modes in 2 columns give 6 rows of panels. The number
    // of modes must stay a multiple of columns, or the last panel would fall below the sheet.
    juce::Image sheet (juce::Image::RGB, panelWidth * columns, panelHeight * (ColourTheme::numModes / columns), true);
    juce::Graphics g (sheet);

    for (int mode = 0; mode < ColourTheme::numModes; ++mode)
    {
        const auto c = coloursFor (theme, mode);
        // Modes run left to right, then down: mode 5 is in column 1 of row 2, at x = 1560 and y =
        // 2 * panelHeight.
        const juce::Point<int> panel ((mode % columns) * panelWidth, (mode / columns) * panelHeight);
        g.setColour (c.panel);
        // Has to come before the controls, because paintControl compares against this fill.
        g.fillRect (juce::Rectangle<int> (panel.x, panel.y, panelWidth, panelHeight));
        ZelCLAF_Base::drawFittedText (g, juce::String (mode) + " " + ColourModes::nameOf (mode), "SemiBold",
                                      { (float) panel.x + 8.0f, (float) panel.y + 4.0f, 300.0f, 20.0f }, 0.8f,
                                      c.textOff, juce::Justification::centredLeft);

        for (const auto& p : placed)
        {
            const auto& e = *p.e;
            const auto at = panel + p.at;
            g.setColour (c.textOff.withAlpha (0.7f));
            g.setFont (juce::Font (10.0f));
            // Text buttons add their text to the caption to tell entries of one class apart, as
            // with "StepButton OnOff" and "StepButton Acc".
            g.drawText (juce::String (e.name) + (e.kind == Kind::textButton && *e.text != 0 ? juce::String (" ") + e.text
                                                                                             : juce::String()),
                        at.x, at.y, captionWidth - 4, juce::jmin (e.h, 14), juce::Justification::centredLeft, true);

            // Taken once per entry and declared outside the state loop, so the look outlives each
            // control built with it.
            auto holder = e.hold();
            for (int state = 0; state < numStates (e); ++state)
            {
                auto comp = makeControl (e, holder->get(), c, state);
                // States stand side by side after the caption: for a 30-pixel button, state 2
                // starts at 96 + 2 * 36 = 168 from the group's left edge.
                const int changed = paintControl (g, sheet, *comp, at + juce::Point<int> (captionWidth + state * (e.w + gap), 0),
                                                  c.panel);
                // An entry marked drawsNothing is still painted, so it has its place on the sheet,
                // but its pixel count is not checked.
                if (! e.drawsNothing)
                {
                    EXPECT_GT (changed, 0) << e.name << " " << e.text << " mode " << mode << " state " << state;
                }
                // Takes the look off while the holder still keeps it alive; the control itself
                // goes at the end of this iteration.
                comp->setLookAndFeel (nullptr);
            }
        }
    }

    EXPECT_GT (zqtest::saveGallery (sheet, "controls.png"), 50000);
}

// Looks subtract insets and outlines from the control's size, and at 0, 1 or 2 pixels such areas
// can become empty or negative. No pixels are checked: the test passes if painting each entry in
// each state comes to an end. Size is what varies here, so one mode is enough.
TEST (ControlGallery, EveryControlSurvivesTinySizes)
{
    zqtest::DefaultLookAndFeelScope scope;
    const auto c = coloursFor (scope->colourTheme(), ColourModes::defaultMode);
    for (const auto& e : entries)
    {
        auto holder = e.hold();
        for (const int size : { 0, 1, 2 })
            for (int state = 0; state < numStates (e); ++state)
            {
                auto comp = makeControl (e, holder->get(), c, state);
                // Replaces the table size that makeControl set, so the control is laid out once at
                // normal size and then shrunk, with its properties and look in place.
                comp->setSize (size, size);
                // Larger than the biggest control here, 2 by 2, so there is always a real surface
                // to paint on, even when the control has no area.
                juce::Image img (juce::Image::ARGB, 4, 4, true);
                juce::Graphics g (img);
                comp->paintEntireComponent (g, false);
                comp->setLookAndFeel (nullptr);
            }
    }
    SUCCEED();
}
