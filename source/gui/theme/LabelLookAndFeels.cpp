/*
 * Draws text labels from a table of recipes, each naming a background, a way to size the font, a
 * keyword, a size factor and a treatment of the text. The classes at the end pass their recipe to
 * ZelCLAF_TextLabel, whose drawLabelIn paints the background, hands fitted recipes to the base
 * class and draws the others itself with labelFont. Unfitted text that contains line breaks goes
 * through drawOwnLines, except under the multiline treatment. Some recipes let the label's
 * properties replace the keyword or the factor.
 */
#include "gui/theme/LabelLookAndFeels.h"

#include "core/NumberText.h"
#include "gui/theme/StyleProperties.h"

namespace
{
using B = LabelRecipe::Background;
using F = LabelRecipe::Font;
using T = LabelRecipe::Text;

// clang-format off
const LabelRecipe twoLines      { B::label,          F::height,      "SemiBold", 0.49f, T::common };
const LabelRecipe numb          { B::label,          F::height,      "SemiBold", 0.62f, T::common };
const LabelRecipe buttonMod     { B::label,          F::height,      "SemiBold", 0.83f, T::common };
// The defaultSans branch of labelFont does not read the keyword; only the factor counts here.
const LabelRecipe fxUnit        { B::label,          F::defaultSans, "",         0.8f,  T::common };
// The factor above 1 makes the font taller than its label: 21 for a height of 20.
const LabelRecipe slider        { B::label,          F::height,      "SemiBold", 1.05f, T::centredDimmed };
// Points and height are different units in JUCE: a font height spans ascent and descent, so the
// same factor usually gives larger letters as points.
const LabelRecipe midiTrig      { B::label,          F::points,      "Regular",  0.85f, T::common };
const LabelRecipe snapButton    { B::label,          F::points,      "Medium",   0.7f,  T::common };
const LabelRecipe macroButton   { B::label,          F::points,      "SemiBold", 0.7f,  T::common };
// This treatment replaces the label's own text with a fixed caption.
const LabelRecipe modRange      { B::label,          F::points,      "SemiBold", 0.78f, T::modRange };
const LabelRecipe stepRec       { B::label,          F::points,      "Regular",  0.5f,  T::common,        false, true };
// Fitted recipes go to the base class's drawFittedText, so insetOnePixel is the only text
// treatment that affects them.
const LabelRecipe step          { B::label,          F::fitted,      "SemiBold", 0.95f, T::common };
const LabelRecipe secLabel3     { B::label,          F::fitted,      "SemiBold", 0.8f,  T::common };
const LabelRecipe step2         { B::label,          F::fitted,      "SemiBold", 0.9f,  T::common,        false, true };
const LabelRecipe tooltip       { B::label,          F::fitted,      "Medium",   0.8f,  T::insetOnePixel };
// The step pages hang "fontface" and "fontsize" on some pitch labels.
const LabelRecipe seqPitch      { B::labelAndFrame,  F::fitted,      "SemiBold", 0.95f, T::common,        true,  true };
// Both layers come from properties; the label's own background colour is not used.
const LabelRecipe label2        { B::propertyLayers, F::height,      "Medium",   0.6f,  T::common,        true,  true };
const LabelRecipe secLabel4     { B::none,           F::height,      "Medium",   0.8f,  T::common,        true,  true };
const LabelRecipe multiline     { B::label,          F::height,      "Medium",   0.9f,  T::multiline,     true,  true };
const LabelRecipe menu          { B::menuLayers,     F::height,      "Medium",   0.9f,  T::common };
// This recipe and the next differ only in the unit appended to the number.
const LabelRecipe transpose     { B::label,          F::height,      "SemiBold", 0.62f, T::semitones };
const LabelRecipe octave        { B::label,          F::height,      "SemiBold", 0.62f, T::octaves };
// clang-format on

juce::String keywordOf (const LabelRecipe& r, const juce::Label& l)
{
    // The recipe's keyword serves as the fallback for the property.
    return r.keywordFromFontFace ? StyleProperties::text (l, StyleProperties::fontFace, r.keyword)
                                 : juce::String (r.keyword);
}

float factorOf (const LabelRecipe& r, const juce::Label& l)
{
    return r.factorFromFontSize ? (float) StyleProperties::number (l, StyleProperties::fontSize, r.factor) : r.factor;
}

void drawBackground (juce::Graphics& g, const LabelRecipe& r, const juce::Label& l, juce::Rectangle<int> area)
{
    const auto background = l.findColour (juce::Label::backgroundColourId);
    // The area rather than the clip: a label drawn turned has a clip larger than its area.
    auto fill = [&g, area] (juce::Colour c)
    {
        if (! c.isTransparent())
        {
            g.setColour (c);
            g.fillRect (area);
        }
    };

    switch (r.background)
    {
        case B::label:
        case B::labelAndFrame:
            fill (background);
            if (r.background == B::labelAndFrame)
            {
                // The frame borrows the text colour at a fixed alpha, so it follows the label
                // without a colour of its own.
                g.setColour (l.findColour (juce::Label::textColourId).withAlpha (0.3f));
                g.drawRect (area.toFloat(), 1.0f);
            }
            break;
        case B::propertyLayers:
            fill (StyleProperties::colour (l, StyleProperties::bgColour, 0xff000000));
            // The fallback is fully transparent, which fill skips, so without the property there
            // is only one layer.
            fill (StyleProperties::colour (l, StyleProperties::bgLayerColour, 0x00ffffff));
            break;
        case B::menuLayers:
            fill (StyleProperties::colour (l, StyleProperties::bgColour, 0xff202020));
            fill (background);
            // The label's colour goes on a second time as a rounded rectangle. If it is
            // translucent, the inside gets two coats and the corners only one.
            g.setColour (background);
            g.fillRoundedRectangle (area.toFloat(), 3.0f);
            break;
        case B::none:
            break;
    }
}

// Text that breaks its own lines keeps each of them on one line, squeezed to
// half width and then shrunk like a single line: JUCE would wrap a long one at
// the label's width and push its last words out of the label.
void drawOwnLines (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                   juce::Justification justification)
{
    juce::StringArray lines;
    lines.addLines (text);
    // Both the font here and the colour used by the final draw come from g, so the caller must set
    // them first.
    const auto font = g.getCurrentFont();
    const float lineHeight = font.getHeight();
    const float blockHeight = lineHeight * (float) lines.size();

    float y = area.getY();
    // Two lines of 12 in an area 40 high start 8 below its top. A block taller than the area gives
    // a negative shift and so overflows equally at top and bottom.
    if (justification.testFlags (juce::Justification::verticallyCentred))
        y += (area.getHeight() - blockHeight) * 0.5f;
    else if (justification.testFlags (juce::Justification::bottom))
        y += area.getHeight() - blockHeight;

    // The block's vertical placement is already in y, so each line is simply centred within its
    // own strip.
    const juce::Justification lineJustification (justification.getOnlyHorizontalFlags()
                                                 | juce::Justification::verticallyCentred);
    juce::GlyphArrangement glyphs;
    for (const auto& line : lines)
    {
        // Trimming keeps stray spaces from pushing a centred or right-aligned line aside.
        glyphs.addFittedText (font, line.trim(), area.getX(), y, area.getWidth(), lineHeight, lineJustification, 1,
                              0.5f);
        y += lineHeight;
    }
    glyphs.draw (g);
}
} // namespace

juce::String ZelCLAF_TextLabel::valueText (const juce::String& labelText, const char* suffix)
{
    auto v = NumberText::leadingDouble (labelText);
    // NaN would pass through the clamp, so it is replaced first. The clamp then keeps the value
    // within the range of the int64 cast.
    if (! std::isfinite (v))
        v = 0.0;
    v = juce::jlimit (-1.0e15, 1.0e15, v);
    // Rounds down, not towards zero: with the suffix " st", 2.7 gives "+2 st" and -0.5 gives "-1
    // st". The minus sign comes from the number's own conversion.
    return (v > 0.0 ? "+" : "") + juce::String ((juce::int64) std::floor (v)) + suffix;
}

juce::Font ZelCLAF_TextLabel::labelFont (const juce::Label& l, int height) const
{
    // Fitted text takes its size from the rectangle it is fitted into.
    const float h = (float) (recipe.text == T::insetOnePixel ? juce::jmax (0, height - 2) : height);
    const float f = factorOf (recipe, l);
    // The fitted case shares the height formula at the end: the tooltip recipe in a label 22 high
    // gives 20 * 0.8 = 16.
    switch (recipe.font)
    {
        case F::defaultSans: return juce::Font (h * f, juce::Font::plain);
        // The height of 1 has no effect, as withPointHeight replaces it.
        case F::points: return juce::Font (keywordOf (recipe, l), 1.0f, juce::Font::bold).withPointHeight (h * f);
        case F::height:
        case F::fitted: break;
    }
    return juce::Font (keywordOf (recipe, l), h * f, juce::Font::bold);
}

// Paints into the given area and not the label's bounds, so the caller decides position and size.
// Text and justification are local copies that a treatment may replace without changing the label.
void ZelCLAF_TextLabel::drawLabelIn (juce::Graphics& g, const juce::Label& l, juce::Rectangle<int> area)
{
    drawBackground (g, recipe, l, area);

    const auto colour = l.findColour (juce::Label::textColourId);
    const int w = area.getWidth(), h = area.getHeight();
    auto text = l.getText();
    auto justification = l.getJustificationType();

    // Leaves before the switch below, so a fitted recipe that asked for a caption or a unit would
    // still show the label's raw text.
    if (recipe.font == F::fitted)
    {
        auto textArea = area.toFloat();
        if (recipe.text == T::insetOnePixel)
            textArea = textArea.reduced (1.0f);
        ZelCLAF_Base::drawFittedText (g, text, keywordOf (recipe, l), textArea, factorOf (recipe, l), colour,
                                      justification);
        return;
    }

    // Set before the switch because drawOwnLines reads the font back from g and draws in its
    // current colour.
    g.setFont (labelFont (l, h));
    g.setColour (colour);

    switch (recipe.text)
    {
        case T::multiline:
            // The y passed here is the baseline of the first line: 12 below the top for a height
            // of 40. JUCE wraps the text at w.
            g.drawMultiLineText (text, area.getX(), area.getY() + (int) ((float) h * 0.31f), w,
                                 juce::Justification::centredLeft, 0.0f);
            return;
        case T::centredDimmed:
            // Overrides the colour set above with a fixed alpha, which dims a disabled label.
            g.setColour (colour.withAlpha (l.isEnabled() ? 1.0f : 0.35f));
            justification = juce::Justification::centred;
            break;
        case T::modRange:
            text = "Mod Range";
            justification = juce::Justification::centredLeft;
            break;
        case T::semitones: text = valueText (text, " st"); break;
        case T::octaves: text = valueText (text, " oct"); break;
        case T::common:
        case T::insetOnePixel: break;
    }
    // Tested after the switch, so it sees the text as it will be drawn and not as the label holds
    // it.
    if (text.containsAnyOf ("\r\n"))
        drawOwnLines (g, text, area.toFloat(), justification);
    else
        g.drawFittedText (text, area, justification, 1, 0.5f);
}

// A separate type for each style matters wherever instances are shared by type, as
// juce::SharedResourcePointer does.
ZelCLAF_TwoLinesLabel::ZelCLAF_TwoLinesLabel() : ZelCLAF_TextLabel (twoLines) {}
ZelCLAF_NumbLabel::ZelCLAF_NumbLabel() : ZelCLAF_TextLabel (numb) {}
ZelCLAF_ButtonModLabel::ZelCLAF_ButtonModLabel() : ZelCLAF_TextLabel (buttonMod) {}
ZelCLAF_FxUnitLabel::ZelCLAF_FxUnitLabel() : ZelCLAF_TextLabel (fxUnit) {}
ZelCLAF_SliderLabel::ZelCLAF_SliderLabel() : ZelCLAF_TextLabel (slider) {}
ZelCLAF_MidiTrigLabel::ZelCLAF_MidiTrigLabel() : ZelCLAF_TextLabel (midiTrig) {}
ZelCLAF_SnapButtonLabel::ZelCLAF_SnapButtonLabel() : ZelCLAF_TextLabel (snapButton) {}
ZelCLAF_MacroButtonLabel::ZelCLAF_MacroButtonLabel() : ZelCLAF_TextLabel (macroButton) {}
ZelCLAF_EuclidModRangeLabel::ZelCLAF_EuclidModRangeLabel() : ZelCLAF_TextLabel (modRange) {}
ZelCLAF_StepRecLabel::ZelCLAF_StepRecLabel() : ZelCLAF_TextLabel (stepRec) {}
ZelCLAF_StepLabel::ZelCLAF_StepLabel() : ZelCLAF_TextLabel (step) {}
// Uses the same recipe as ZelCLAF_StepLabel, so a change to step alters both.
ZelCLAF_ParamLabel::ZelCLAF_ParamLabel() : ZelCLAF_TextLabel (step) {}
ZelCLAF_SecLabel3::ZelCLAF_SecLabel3() : ZelCLAF_TextLabel (secLabel3) {}
ZelCLAF_StepLabel2::ZelCLAF_StepLabel2() : ZelCLAF_TextLabel (step2) {}
ZelCLAF_SeqPitchLabel::ZelCLAF_SeqPitchLabel() : ZelCLAF_TextLabel (seqPitch) {}
ZelCLAF_Label2::ZelCLAF_Label2() : ZelCLAF_TextLabel (label2) {}
ZelCLAF_SecLabel4::ZelCLAF_SecLabel4() : ZelCLAF_TextLabel (secLabel4) {}
ZelCLAF_MultilineLabel::ZelCLAF_MultilineLabel() : ZelCLAF_TextLabel (multiline) {}
ZelCLAF_MenuLabel::ZelCLAF_MenuLabel() : ZelCLAF_TextLabel (menu) {}
ZelCLAF_TpLabel::ZelCLAF_TpLabel() : ZelCLAF_TextLabel (transpose) {}
ZelCLAF_OctLabel::ZelCLAF_OctLabel() : ZelCLAF_TextLabel (octave) {}
ZelCLAF_TooltipLabel::ZelCLAF_TooltipLabel() : ZelCLAF_TextLabel (tooltip) {}

juce::Font ZelCLAF_TooltipLabel::getLabelFont (juce::Label& l)
{
    // Gives the font set on the label itself and not the recipe's, so its size need not match the
    // drawn text, which drawLabelIn fits to the area.
    return l.getFont();
}
