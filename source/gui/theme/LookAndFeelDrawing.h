#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/theme/ButtonIcons.h"

// The two text-button drawing operations, declared in a look-and-feel class.
#define ZQ_TEXT_BUTTON_DRAWING                                                                                       \
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down)     \
        override;                                                                                                    \
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

// Small drawing steps that many of the shared look-and-feels take alike.
// Colours come from the component itself (its colour IDs without inheriting
// from the parent), never from the theme.
namespace LafDrawing
{
    // The four text-button colours of a button.
    struct ButtonColours
    {
        juce::Colour off, on, textOff, textOn;
    };
    ButtonColours buttonColours (const juce::Component& button);

    inline bool isPressed (const juce::Button& b) { return b.getState() == juce::Button::buttonDown; }

    // A disabled control still shows its value or text, at this alpha.
    inline constexpr float disabledTextAlpha = 0.35f;

    // The off text colour, brighter by 0.3 while the mouse is over the button.
    juce::Colour hoverTextOff (const juce::Button& b, juce::Colour textOff);

    // (0, 0, w, h) as floats.
    juce::Rectangle<float> boundsOf (const juce::Component& c);

    // (1, 1, w - 2, h - 2), no size below 0.
    juce::Rectangle<float> lessOnePixel (const juce::Component& c);

    // The bounds reduced on every side by max (1, k x h).
    juce::Rectangle<float> innerArea (const juce::Component& c, float k);

    // A rounded rectangle whose corners stay square where the button joins a
    // neighbour on either side that meets there.
    juce::Path connectedOutline (const juce::Button& b, juce::Rectangle<float> r, float corner);

    // The outline at (0.5, 0.5, w - 1, h - 1); false (and nothing built) when
    // w - 1 or h - 1 is not above 0.
    bool connectedOutline (const juce::Button& b, float corner, juce::Path& out);

    // The path scaled by factor about the centre of its bounds.
    juce::Path scaledAboutCentre (const juce::Path& p, float factor);

    // drawRect of the whole bounds, line 1, only when highlighted.
    void hoverFrame (juce::Graphics& g, const juce::Component& c, juce::Colour colour, bool highlighted);

    // Font from a keyword with the bold flag, by height or by point height.
    juce::Font keywordFont (const juce::String& keyword, float height);
    juce::Font keywordFontByPoints (const juce::String& keyword, float pointHeight);

    // Sets font and colour, then one (or maxLines) centred fitted line(s).
    void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, const juce::Font& font,
                   juce::Colour colour, float minimumScale, int maxLines = 1,
                   juce::Justification justification = juce::Justification::centred);

    // Icons in the colour already set on g: fitted keeps proportions and
    // centres; stretched fills the target exactly.
    inline void fitIcon (juce::Graphics& g, const ButtonIcons::IconData& icon, juce::Rectangle<float> target)
    {
        ButtonIcons::drawFitted (g, icon, target);
    }
    void stretchIcon (juce::Graphics& g, const ButtonIcons::IconData& icon, juce::Rectangle<float> target);

    // The button colour over the whole button, with a hover frame in frameColour.
    void fillWithHoverFrame (juce::Graphics& g, const juce::Component& c, juce::Colour frameColour, bool highlighted);

    // An icon chosen by an exact, case-sensitive text, with a share of the
    // height kept free around it.
    struct TextIcon
    {
        const char* text;
        const ButtonIcons::IconData* icon;
        float inset;
    };

    template <size_t N>
    const TextIcon* findTextIcon (const TextIcon (&table)[N], const juce::String& text)
    {
        for (const auto& t : table)
            if (text == t.text)
                return &t;
        return nullptr;
    }

    // Two vertical hover lines, 1.5 wide, one pixel in from each side.
    void drawSideLines (juce::Graphics& g, const juce::Component& c, juce::Colour colour);

    // The hover look of the menu-bar and page buttons, only when highlighted
    // and enabled: the outline filled again (on colour darker by 0.2, or the
    // off colour darker by 0.55) and stroked in the on colour.
    void drawToggleBoxHover (juce::Graphics& g, const juce::Button& b, const juce::Path& outline, bool highlighted,
                             float strokeWidth);

    // Buttons styled by "bgcolor" (default black) and "outlinecolor" (default
    // invisible): a connected-corner outline filled in the on colour while on
    // or pressed, else in the off colour; a disabled button shows only its
    // outline, darker. The hover stroke is hoverWidth wide.
    void drawPropertyStyledBox (juce::Graphics& g, juce::Button& b, bool highlighted, float corner, float hoverWidth);

    // Their text (none when disabled): "Medium" at "fontsize" (default 0.65)
    // of the area inset by 8 % of the height; with arrows, "<" and ">" as
    // round chevrons in the area less a quarter on each side.
    void drawPropertyStyledText (juce::Graphics& g, juce::Button& b, bool withArrows);
} // namespace LafDrawing
