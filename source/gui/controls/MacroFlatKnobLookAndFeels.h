#pragma once

#include "gui/controls/KnobDrawing.h"
#include "gui/controls/KnobIconPaths.h"
#include "gui/theme/RotaryKnobSetup.h"
#include "gui/theme/ZelCLAF_Base.h"

// Thin ring knobs with a bar pointer and the knob's name as label: the macro
// knobs, and the flat knobs of the LFO panel (whose bipolar knobs ring out
// from the top centre and show "-" and "+").
class RingKnobLookAndFeelBase : public ZelCLAF_Base
{
public:
    ZQ_ROTARY_SLIDER_DRAWING

    struct Geometry
    {
        juce::Rectangle<float> frame;
        float radius;
        juce::Point<float> centre;
        float ringThickness;
    };
    virtual Geometry geometryFor (int w, int h, int widthArgument) const = 0;

    // The value ring's two angles for a knob of this name; false for no ring.
    virtual bool valueRing (const juce::String& name, float sliderPos, float theta, double& from, double& to) const;

protected:
    virtual juce::Colour frameColour (const juce::Slider&) const = 0;
    virtual bool showsFrame (const juce::String& name) const { return name != "Type"; }
    virtual void drawLabels (juce::Graphics&, const juce::Slider&, bool active, bool hovered) const = 0;

    juce::SharedResourcePointer<KnobNameList> knobNames;
    KnobIconPaths icons;
};

class ZelCLAF_MacroKnob : public RingKnobLookAndFeelBase
{
public:
    Geometry geometryFor (int w, int h, int widthArgument) const override;

protected:
    juce::Colour frameColour (const juce::Slider&) const override { return juce::Colour (0xffaaaaaa); }
    void drawLabels (juce::Graphics&, const juce::Slider&, bool active, bool hovered) const override;
};

class ZelCLAF_FlatKnob : public RingKnobLookAndFeelBase
{
public:
    Geometry geometryFor (int w, int h, int widthArgument) const override;
    bool valueRing (const juce::String& name, float sliderPos, float theta, double& from, double& to) const override;

    // The label rectangle of a w x h knob.
    static juce::Rectangle<int> labelArea (int w, int h);

protected:
    juce::Colour frameColour (const juce::Slider&) const override;
    void drawLabels (juce::Graphics&, const juce::Slider&, bool active, bool hovered) const override;
};
