/*
 * Sizes and paints the tabs of a JUCE tab bar in all four orientations. Text is laid out in a
 * frame that runs along the tab: lengthAndDepth gives its size and textTransform places it on
 * screen, so the two must agree on which orientations are vertical. drawTabButton paints fill,
 * outline and its own text through createTabTextLayout, while drawTabButtonText is a separate
 * entry with its own font and colour rules. drawTabAreaBehindFrontButton adds the shadow and the
 * line on the content side.
 */
#include "gui/theme/TabLookAndFeel.h"

namespace
{
using Orientation = juce::TabbedButtonBar::Orientation;

bool isVertical (Orientation o)
{
    return o == juce::TabbedButtonBar::TabsAtLeft || o == juce::TabbedButtonBar::TabsAtRight;
}

float textAlpha (const juce::TabBarButton& b, bool isMouseOver, bool isMouseDown)
{
    // Disabled is tested first, so a disabled tab stays at 0.3 even under the mouse.
    return ! b.isEnabled() ? 0.3f : (isMouseOver || isMouseDown ? 1.0f : 0.8f);
}

// Text runs along the tab: left to right at the top and bottom, downwards at
// the right and upwards at the left.
juce::AffineTransform textTransform (Orientation o, juce::Rectangle<float> t)
{
    // The rotation turns about the origin, so the translation must follow it and name the corner
    // where the text starts. For a 20 x 80 area at (0, 0) on the right, local (0, 0) lands on (20,
    // 0) and local (80, 20) on (0, 80), which covers the area exactly. On the left the text starts
    // at the bottom-left corner instead.
    switch (o)
    {
        case juce::TabbedButtonBar::TabsAtRight:
            return juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi).translated (t.getRight(), t.getY());
        case juce::TabbedButtonBar::TabsAtLeft:
            return juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi).translated (t.getX(), t.getBottom());
        case juce::TabbedButtonBar::TabsAtTop:
        case juce::TabbedButtonBar::TabsAtBottom: break;
    }
    return juce::AffineTransform::translation (t.getX(), t.getY());
}

void lengthAndDepth (const juce::TabBarButton& b, juce::Rectangle<float> t, float& length, float& depth)
{
    // Length is the extent along the text and depth the one across it. A 20 x 80 area in a
    // vertical bar gives length 80 and depth 20.
    length = t.getWidth();
    depth = t.getHeight();
    if (isVertical (b.getTabbedButtonBar().getOrientation()))
        std::swap (length, depth);
}
} // namespace

int ZelCLAF_TabbedComp::getTabButtonSpaceAroundImage()
{
    return 0;
}

int ZelCLAF_TabbedComp::getTabButtonOverlap (int)
{
    // JUCE subtracts the overlap when it places the next tab, so a negative value makes a gap.
    // getTabButtonBestWidth uses it too.
    return -1;
}

int ZelCLAF_TabbedComp::getTabButtonBestWidth (juce::TabBarButton& b, int tabDepth)
{
    const auto textWidth = (int) std::ceil (
        juce::Font ((float) tabDepth * 0.6f).getStringWidthFloat (b.getButtonText().trim()));
    // The overlap is -1, so this takes two pixels off the text width.
    int width = textWidth + 2 * getTabButtonOverlap (tabDepth);
    if (auto* extra = b.getExtraComponent())
        width += isVertical (b.getTabbedButtonBar().getOrientation()) ? extra->getHeight() : extra->getWidth();
    // The limits scale with the depth: at depth 30 a tab is at least 90 and at most 300 long,
    // whatever its text.
    return juce::jlimit (juce::roundToInt (3.0f * (float) tabDepth), 10 * tabDepth, width);
}

void ZelCLAF_TabbedComp::createTabTextLayout (const juce::TabBarButton& b, float length, float depth,
                                              juce::Colour colour, juce::TextLayout& layout)
{
    juce::AttributedString s;
    s.setJustification (juce::Justification::centred);
    s.append (b.getButtonText().trim(), juce::Font ("Medium", depth * 0.75f, juce::Font::bold), colour);
    // The length is the wrapping width, so a longer text continues on another line instead of
    // being squeezed.
    layout.createLayout (s, length);
}

void ZelCLAF_TabbedComp::drawTabButton (juce::TabBarButton& b, juce::Graphics& g, bool isMouseOver,
                                        bool isMouseDown)
{
    const auto a = b.getActiveArea();
    const auto o = b.getTabbedButtonBar().getOrientation();
    const auto bkg = b.getTabBackgroundColour();
    const float amount = isMouseOver ? 0.15f : 0.0f;
    const bool front = b.getToggleState();

    // Hovering moves the two kinds of tab in opposite directions: the front tab gets darker, the
    // others brighter.
    g.setColour (front ? bkg.darker (amount) : b.findColour (juce::TextButton::buttonColourId).brighter (amount));
    g.fillRect (a);

    // Outline on every side but the one facing the content.
    g.setColour (b.findColour (juce::TabbedButtonBar::tabOutlineColourId));
    // Each line is cut from what the previous ones left, so no corner pixel is filled twice. With
    // a translucent outline colour, a second fill would show as a darker or stronger dot.
    auto r = a;
    if (o != juce::TabbedButtonBar::TabsAtBottom)
        g.fillRect (r.removeFromTop (1));
    if (o != juce::TabbedButtonBar::TabsAtTop)
        g.fillRect (r.removeFromBottom (1));
    if (o != juce::TabbedButtonBar::TabsAtRight)
        g.fillRect (r.removeFromLeft (1));
    if (o != juce::TabbedButtonBar::TabsAtLeft)
        g.fillRect (r.removeFromRight (1));

    // This contrast colour is the fallback for a button without a parent bar. When a bar is found
    // its colour replaces this one entirely, including the alpha from textAlpha.
    auto colour = bkg.contrasting (1.0f).withMultipliedAlpha (textAlpha (b, isMouseOver, isMouseDown));
    if (auto* bar = b.findParentComponentOfClass<juce::TabbedButtonBar>())
        colour = bar->findColour (front ? juce::TabbedButtonBar::frontTextColourId
                                        : juce::TabbedButtonBar::tabTextColourId);

    const auto t = b.getTextArea().toFloat();
    float length, depth;
    lengthAndDepth (b, t, length, depth);

    juce::TextLayout layout;
    createTabTextLayout (b, length, depth, colour, layout);
    // Restores the caller's transform when the method returns; without it, later drawing would
    // stay rotated.
    juce::Graphics::ScopedSaveState save (g);
    g.addTransform (textTransform (o, t));
    layout.draw (g, { 0.0f, 0.0f, length, depth });
}

void ZelCLAF_TabbedComp::drawTabButtonText (juce::TabBarButton& b, juce::Graphics& g, bool isMouseOver,
                                            bool isMouseDown)
{
    const auto t = b.getTextArea().toFloat();
    float length, depth;
    lengthAndDepth (b, t, length, depth);

    juce::Font font ("Bold", t.getHeight() * 0.9f, juce::Font::bold);
    font.setUnderline (b.hasKeyboardFocus (false));

    // findColour returns some colour even when nobody has set one, so this first checks for an
    // explicit setting on the button or on this look-and-feel. A front tab without a front text
    // colour falls through to the general tab text colour, and then to a contrast with the
    // background.
    auto specified = [&] (int id) { return b.isColourSpecified (id) || isColourSpecified (id); };
    juce::Colour colour;
    if (b.getToggleState() && specified (juce::TabbedButtonBar::frontTextColourId))
        colour = b.findColour (juce::TabbedButtonBar::frontTextColourId);
    else if (specified (juce::TabbedButtonBar::tabTextColourId))
        colour = b.findColour (juce::TabbedButtonBar::tabTextColourId);
    else
        colour = b.getTabBackgroundColour().contrasting (1.0f);

    g.setColour (colour.withMultipliedAlpha (textAlpha (b, isMouseOver, isMouseDown)));
    g.setFont (font);
    juce::Graphics::ScopedSaveState save (g);
    g.addTransform (textTransform (b.getTabbedButtonBar().getOrientation(), t));
    // One line only: the text may be squeezed to half its normal width before it is cut with an
    // ellipsis.
    g.drawFittedText (b.getButtonText().trim(), juce::Rectangle<int> (0, 0, (int) length, (int) depth),
                      juce::Justification::centred, 1, 0.5f);
}

void ZelCLAF_TabbedComp::drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h)
{
    const auto shadow = juce::Colours::black.withAlpha (bar.isEnabled() ? 0.08f : 0.04f);
    const auto clear = juce::Colours::transparentBlack;
    const float fw = (float) w, fh = (float) h;

    juce::ColourGradient gradient;
    juce::Rectangle<int> area, line;
    // The shadow is strongest at the edge that touches the content and fades over 15 percent of
    // the bar's depth. For a top bar 40 high it runs from y 40 up to y 34, area is y 34 with
    // height 6, and the line is the bottom row, y 39.
    switch (bar.getOrientation())
    {
        case juce::TabbedButtonBar::TabsAtTop:
            gradient = { shadow, 0.0f, fh, clear, 0.0f, 0.85f * fh, false };
            area = { 0, (int) (0.85f * fh), w, h - (int) (0.85f * fh) };
            line = { 0, h - 1, w, 1 };
            break;
        case juce::TabbedButtonBar::TabsAtBottom:
            gradient = { shadow, 0.0f, 0.0f, clear, 0.0f, 0.15f * fh, false };
            area = { 0, 0, w, (int) (0.15f * fh) };
            line = { 0, 0, w, 1 };
            break;
        case juce::TabbedButtonBar::TabsAtRight:
            gradient = { shadow, 0.0f, 0.0f, clear, 0.15f * fw, 0.0f, false };
            area = { 0, 0, (int) (0.15f * fw), h };
            line = { 0, 0, 1, h };
            break;
        case juce::TabbedButtonBar::TabsAtLeft:
            gradient = { shadow, fw, 0.0f, clear, 0.85f * fw, 0.0f, false };
            area = { (int) (0.85f * fw), 0, w - (int) (0.85f * fw), h };
            line = { w - 1, 0, 1, h };
            break;
    }

    g.setGradientFill (gradient);
    // Beyond its end points the gradient keeps its end colours, so the extra pixels on the fading
    // side stay transparent. The outline comes afterwards so that the shadow does not tint it.
    g.fillRect (area.expanded (2));
    g.setColour (bar.findColour (juce::TabbedButtonBar::tabOutlineColourId));
    g.fillRect (line);
}
