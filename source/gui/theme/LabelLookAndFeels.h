#pragma once

#include "gui/theme/ZelCLAF_Base.h"

// The text labels: every class draws its label with one recipe (background,
// font keyword and size, text placement) and differs from the others only in
// the recipe's values. One shared instance each.

struct LabelRecipe
{
    enum class Background
    {
        label,          // the label's background colour
        labelAndFrame,  // that, then a one-pixel frame in the text colour at alpha 0.3
        propertyLayers, // "bgcolor" (default black), then "bglayercolor"
        menuLayers,     // "bgcolor" (default 0xff202020), the label background twice, once rounded
        none
    };

    enum class Font
    {
        height,     // keyword at factor x h
        points,     // keyword at a point height of factor x h
        fitted,     // keyword at factor x the height of the text rectangle
        defaultSans // JUCE's default sans-serif at factor x h, plain
    };

    enum class Text
    {
        common,         // one line in the label (or each line the text breaks), the label's justification
        centredDimmed,  // always centred, alpha 0.35 when disabled
        modRange,       // "Mod Range", centred left, whatever the label holds
        insetOnePixel,  // fitted into the label less one pixel
        multiline,      // wrapped at the label's width from a baseline at 0.31 h
        semitones,      // the value with " st"
        octaves         // the value with " oct"
    };

    Background background;
    Font font;
    const char* keyword;
    float factor;
    Text text;
    bool keywordFromFontFace = false; // "fontface" overrides the keyword
    bool factorFromFontSize = false;  // "fontsize" overrides the factor
};

class ZelCLAF_TextLabel : public ZelCLAF_Base
{
public:
    void drawLabel (juce::Graphics& g, juce::Label& l) override { drawLabelIn (g, l, l.getLocalBounds()); }

    // The label as it is drawn in an area of the graphics' coordinates (a
    // label drawn turned lies in an area other than its own bounds).
    void drawLabelIn (juce::Graphics&, const juce::Label&, juce::Rectangle<int> area);

    // The font the label's text is drawn in (for fitted recipes, in the
    // label's own rectangle, or in a rectangle of that height).
    juce::Font labelFont (const juce::Label& l) const { return labelFont (l, l.getHeight()); }
    juce::Font labelFont (const juce::Label&, int height) const;

    // The value labels' text: "+" for a value above 0, the value rounded down,
    // then the suffix; text that is not a number counts as 0.
    static juce::String valueText (const juce::String& labelText, const char* suffix);

protected:
    explicit ZelCLAF_TextLabel (const LabelRecipe& r) : recipe (r) {}

private:
    const LabelRecipe& recipe;
};

#define ZQ_RECIPE_LABEL(Name)                                                                                        \
    class Name : public ZelCLAF_TextLabel                                                                            \
    {                                                                                                                \
    public:                                                                                                          \
        Name();                                                                                                      \
    };

ZQ_RECIPE_LABEL (ZelCLAF_TwoLinesLabel)
ZQ_RECIPE_LABEL (ZelCLAF_NumbLabel)
ZQ_RECIPE_LABEL (ZelCLAF_ButtonModLabel)
ZQ_RECIPE_LABEL (ZelCLAF_FxUnitLabel)
ZQ_RECIPE_LABEL (ZelCLAF_SliderLabel)
ZQ_RECIPE_LABEL (ZelCLAF_MidiTrigLabel)
ZQ_RECIPE_LABEL (ZelCLAF_SnapButtonLabel)
ZQ_RECIPE_LABEL (ZelCLAF_MacroButtonLabel)
ZQ_RECIPE_LABEL (ZelCLAF_EuclidModRangeLabel)
ZQ_RECIPE_LABEL (ZelCLAF_StepRecLabel)
ZQ_RECIPE_LABEL (ZelCLAF_StepLabel)
ZQ_RECIPE_LABEL (ZelCLAF_ParamLabel)
ZQ_RECIPE_LABEL (ZelCLAF_SecLabel3)
ZQ_RECIPE_LABEL (ZelCLAF_StepLabel2)
ZQ_RECIPE_LABEL (ZelCLAF_SeqPitchLabel)
ZQ_RECIPE_LABEL (ZelCLAF_Label2)
ZQ_RECIPE_LABEL (ZelCLAF_SecLabel4)
ZQ_RECIPE_LABEL (ZelCLAF_MultilineLabel)
ZQ_RECIPE_LABEL (ZelCLAF_MenuLabel)
ZQ_RECIPE_LABEL (ZelCLAF_TpLabel)
ZQ_RECIPE_LABEL (ZelCLAF_OctLabel)

#undef ZQ_RECIPE_LABEL

// The bottom panel's tooltip line; its text editor uses the label's own font.
class ZelCLAF_TooltipLabel : public ZelCLAF_TextLabel
{
public:
    ZelCLAF_TooltipLabel();
    juce::Font getLabelFont (juce::Label&) override;
};
