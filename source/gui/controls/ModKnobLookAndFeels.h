#pragma once

#include "gui/controls/KnobDrawing.h"
#include "gui/controls/KnobIconPaths.h"
#include "gui/theme/CachedDropShadow.h"
#include "gui/theme/RotaryKnobSetup.h"
#include "gui/theme/ZelCLAF_Base.h"

// The three looks of a modulatable knob's main knob: a thin track ring, two
// modulation rings in the source colours of the knob's slots (properties
// "Mod1"/"Mod2", colours textBoxHighlightColourId/trackColourId), a disc and
// pointer, the name below and corner brackets while hovered. They share one
// drawing; Style holds what differs.
class ModKnobLookAndFeelBase : public ZelCLAF_Base
{
public:
    struct Style
    {
        struct Pointer
        {
            float width = 0.23f, length = 0.53f, start = 0.57f; // x R
            juce::uint32 argb = 0xffd4d4cc;
            float alpha = 1.0f;
        };
        struct Label
        {
            float band = 0.0f, height = 0.0f, inactiveAlpha = 0.0f; // height 0: no label
        };
        struct Marks
        {
            float margin = 0.0f, height = 0.0f;
        };

        bool fillBackground = false;
        bool trimBox = false;           // the box loses 5 % of its height at the bottom
        bool dimTrackWhenInactive = false;
        int centreMark = 0;             // bipolar knobs: 0 never, 1 while active, 2 always
        int bipolarMarks = 0;           // the same for the "-" and "+" marks
        bool valueText = false;         // the value over the disc, no disc, no cap
        bool cap = false;
        bool capShadow = false;
        bool thumbBgDisc = false;       // disc colour from "thumbbgcolor" at alpha 0.5
        bool frameFromOutline = false;  // hover frame in the outline colour, else the text colour
        float frameAlpha = 0.6f;
        Pointer pointer;
        Label label;
        Marks marks;
    };

    explicit ModKnobLookAndFeelBase (const Style& s) : style (s) {}

    ZQ_ROTARY_SLIDER_DRAWING

    // The geometry a drawing of a w x h knob uses, for the knob and its tests.
    struct Geometry
    {
        juce::Rectangle<float> box;
        float radius;
        juce::Point<float> centre;
        int labelTop, labelHeight;
    };
    Geometry geometryFor (int w, int h) const;

    // Ring k (1 or 2) of depth d at pointer angle theta: its end angle, clamped to the track.
    static double modRingEnd (double theta, double depth);

    static constexpr double trackStart = 1.2, trackEnd = 2.8; // x pi

protected:
    const Style style;
    juce::SharedResourcePointer<KnobNameList> knobNames;
    KnobIconPaths icons;
    CachedDropShadow capShadow;
};

// The look every modulatable knob starts with.
class ZelCLAF_FxKnobFlat : public ModKnobLookAndFeelBase
{
public:
    ZelCLAF_FxKnobFlat();
};

// The sequencer control panels' knobs: the value as text over the disc.
class ZelCLAF_SeqCtrlKnob : public ModKnobLookAndFeelBase
{
public:
    ZelCLAF_SeqCtrlKnob();
};

// The step pitch knobs: no label, a shaded cap on a disc in "thumbbgcolor".
class ZelCLAF_NoLabelKnob : public ModKnobLookAndFeelBase
{
public:
    ZelCLAF_NoLabelKnob();
};

// The MIDI FX units' main knobs keep the modulatable knob's own look.
using ZelCLAF_FxKnob4 = ZelCLAF_FxKnobFlat;
