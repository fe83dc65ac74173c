#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Style settings that panels hang on a component's property set for the shared
// look-and-feels to read back. Colours are stored as hexadecimal ARGB text,
// numbers as doubles, texts as strings. A missing key gives the reader's own
// default, never an error.
namespace StyleProperties
{
    // Keys
    constexpr const char* bgColour = "bgcolor";
    constexpr const char* bgLayerColour = "bglayercolor";
    constexpr const char* outlineColour = "outlinecolor";
    constexpr const char* svgOnColour = "svgoncolor";
    constexpr const char* fontFace = "fontface";
    constexpr const char* fontSize = "fontsize";
    constexpr const char* fontSizeFactor = "fontsizefactor";
    constexpr const char* arrowSize = "arrowsize";
    constexpr const char* cornerLeft = "corner_l";
    constexpr const char* cornerRight = "corner_r";
    constexpr const char* cornerTop = "corner_t";
    constexpr const char* cornerBottom = "corner_b";
    constexpr const char* cornerSize = "corner";
    constexpr const char* iconIndex = "iconindex";
    constexpr const char* reduce = "reduce";
    constexpr const char* choice1 = "choice1";
    constexpr const char* choice2 = "choice2";

    bool has (const juce::Component&, const char* key);

    // Hex digits of the text form, other characters skipped; so "0xff202020"
    // and "ff202020" are the same colour and "ffffff" is 0x00ffffff.
    juce::Colour colour (const juce::Component&, const char* key, juce::uint32 defaultArgb);
    double number (const juce::Component&, const char* key, double defaultValue);
    int integer (const juce::Component&, const char* key, int defaultValue);
    juce::String text (const juce::Component&, const char* key, const juce::String& defaultValue);

    // Writers: the panels' side. They do not repaint; the caller does.
    void setColour (juce::Component&, const char* key, juce::Colour);
    void setNumber (juce::Component&, const char* key, double);
    void setText (juce::Component&, const char* key, const juce::String&);

    // Which corners of a box stay square: a corner is square when the key of
    // either of its two sides holds 1 (any other value counts as not set).
    struct SquareCorners
    {
        bool topLeft = false, topRight = false, bottomLeft = false, bottomRight = false;
    };
    SquareCorners squareCorners (const juce::Component&);
} // namespace StyleProperties
