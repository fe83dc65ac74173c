/*
 * Supplies the fonts, sizes and drawing for the parts of the interface that JUCE leaves to a
 * look-and-feel. JUCE calls these overrides while it builds, lays out or paints a component, so
 * they work from their arguments and from colours looked up on that component, and store nothing
 * in the look-and-feel. An alert passes through several of them: createAlertWindow builds it and
 * assigns its keys, the font and height getters size it, and drawAlertBox paints it over
 * drawAlertBackground, whose result shifts the text. Title-bar buttons are made by
 * createDocumentWindowButton and placed separately by positionDocumentWindowButtons.
 */
#include "gui/theme/ZelCLAF_Base.h"

#include "gui/controls/OwnWindowKeys.h"
#include "gui/theme/EmbeddedFonts.h"
#include "gui/theme/PaintedFrameFlush.h"
#include "gui/theme/StyleProperties.h"

namespace
{
// The three alert fonts are fractions of this height, so changing it rescales the alert text as
// well.
constexpr int alertButtonHeight = 28;
constexpr int lassoOutlineColourId = 0x1000441; // LassoComponent's outline colour ID

// A title-bar button: one shape in a square at the button's centre.
class TitleBarButton final : public juce::Button
{
public:
    // Both paths are copied, so the caller may pass locals. Passing the same path twice gives a
    // button that looks the same in both toggle states.
    TitleBarButton (const juce::String& name, juce::Colour c, const juce::Path& normal, const juce::Path& toggled)
        : juce::Button (name), colour (c), normalShape (normal), toggledShape (toggled)
    {
    }

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override
    {
        // Grey remains when the button sits in no ResizableWindow, or when that window's
        // look-and-feel is not a LookAndFeel_V4 and so has no colour scheme to ask.
        auto background = juce::Colours::grey;

        if (auto* window = findParentComponentOfClass<juce::ResizableWindow>())
            if (auto* lf = dynamic_cast<juce::LookAndFeel_V4*> (&window->getLookAndFeel()))
                background = lf->getCurrentColourScheme().getUIColour (
                    juce::LookAndFeel_V4::ColourScheme::widgetBackground);

        g.fillAll (background);
        g.setColour ((! isEnabled() || down) ? colour.withAlpha (0.6f) : colour);

        // Under the mouse the two colours trade places. fillAll() without an argument uses the
        // current colour, so it must run after the button's colour is set and before the
        // background colour replaces it.
        if (highlighted)
        {
            g.fillAll();
            g.setColour (background);
        }

        auto& shape = getToggleState() ? toggledShape : normalShape;
        // A centred square as high as the button, with 30 % of the height taken off each side. A
        // 24 x 20 button gives a 20 x 20 square from x = 2, and 8 x 8 remains for the shape.
        auto area = juce::Justification (juce::Justification::centred)
                        .appliedToRectangle (juce::Rectangle<int> (getHeight(), getHeight()), getLocalBounds())
                        .toFloat()
                        .reduced ((float) getHeight() * 0.3f);
        // The scaling keeps the shape's proportions, so each path can be drawn in whatever units
        // suit it.
        g.fillPath (shape, shape.getTransformToScaleToFit (area, true));
    }

private:
    juce::Colour colour;
    juce::Path normalShape, toggledShape;
};
} // namespace

juce::Typeface::Ptr ZelCLAF_Base::getTypefaceForFont (const juce::Font& font)
{
    // Only the typeface name takes part in the lookup; the font's height and style are not passed
    // on.
    return EmbeddedFonts::typefaceForName (font.getTypefaceName());
}

std::unique_ptr<juce::LowLevelGraphicsContext> ZelCLAF_Base::createGraphicsContext (const juce::Image& imageToRenderOn,
                                                                                  juce::Point<int> origin,
                                                                                  const juce::RectangleList<int>& initialClip)
{
    // Nothing of the frame is drawn yet at this point, since the context returned below is what
    // draws it. The test looks at the clip, not at the size of the image.
    if (isLargeFrame (initialClip))
        flushPaintedFrameSoon();

    return LookAndFeel_V4::createGraphicsContext (imageToRenderOn, origin, initialClip);
}

void ZelCLAF_Base::drawFittedText (juce::Graphics& g, juce::String text, juce::String keyword,
                                   juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                                   juce::Justification justification)
{
    // keyword is used as the typeface name. An area 20 high with a heightFactor of 0.5 gives a
    // font height of 10.
    const juce::Font font (keyword, area.getHeight() * heightFactor, juce::Font::bold);
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          justification, 1, 0.5f);
    g.setColour (colour);
    glyphs.draw (g);
}

void ZelCLAF_Base::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                  bool vertical, int thumbStart, int thumbSize, bool mouseOver, bool mouseDown)
{
    g.fillAll (bar.findColour (juce::ScrollBar::backgroundColourId));

    // thumbStart and thumbSize run along the bar; the thumb's other position and size come from
    // the bar's own area.
    auto thumb = vertical ? juce::Rectangle<int> (x, thumbStart, width, thumbSize)
                          : juce::Rectangle<int> (thumbStart, y, thumbSize, height);

    // At rest the thumb is inset by 2 pixels on each side, so 10 x 40 is drawn as 6 x 36, and it
    // grows to full size under the mouse or while pressed. A thumb thinner than 4 pixels ends at 0
    // instead of a negative size.
    if (! mouseOver && ! mouseDown)
        thumb = { thumb.getX() + 2, thumb.getY() + 2, juce::jmax (0, thumb.getWidth() - 4),
                  juce::jmax (0, thumb.getHeight() - 4) };
    else
        thumb = { thumb.getX(), thumb.getY(), juce::jmax (0, thumb.getWidth()), juce::jmax (0, thumb.getHeight()) };

    auto colour = bar.findColour (juce::ScrollBar::thumbColourId);
    // Pressing alone does not brighten: a drag that has left the bar keeps the full-size thumb in
    // its plain colour.
    if (mouseOver)
        colour = colour.brighter (0.25f);

    g.setColour (colour);
    g.fillRoundedRectangle (thumb.toFloat(), 2.0f);
}

void ZelCLAF_Base::drawBubble (juce::Graphics& g, juce::BubbleComponent&, const juce::Point<float>& tip,
                               const juce::Rectangle<float>& body)
{
    // At most 15, and at most a fifth of the body's shorter side: a 50 x 20 body gets an arrow
    // base of 4.
    const auto arrowBase = juce::jmin (15.0f, body.getWidth() * 0.2f, body.getHeight() * 0.2f);
    const juce::Rectangle<float> tipArea (tip.x, tip.y, 1.0f, 1.0f);
    // addBubble adds an arrow only for a tip inside the maximum area, so the body is extended to
    // hold it. The tip is a 1 x 1 square because a rectangle does not contain points on its right
    // or bottom edge.
    const auto maximumArea = (body.getWidth() > 0.0f && body.getHeight() > 0.0f) ? body.getUnion (tipArea)
                                                                                   : tipArea;
    // The outline is 1 pixel wide and centred on the path, so the path is pulled in by half a
    // pixel to keep the stroke within the body. A body from 0 to 50 is drawn from 0.5 to 49.5.
    const juce::Rectangle<float> bodyArea (body.getX() + 0.5f, body.getY() + 0.5f,
                                           juce::jmax (0.0f, body.getWidth() - 1.0f),
                                           juce::jmax (0.0f, body.getHeight() - 1.0f));

    juce::Path p;
    p.addBubble (bodyArea, maximumArea, tip, 2.0f, arrowBase);

    g.setColour (juce::Colour (0xffcccccc));
    g.fillPath (p);
    g.setColour (juce::Colour (0xffdddddd));
    g.strokePath (p, juce::PathStrokeType (1.0f));
}

void ZelCLAF_Base::drawLasso (juce::Graphics& g, juce::Component& lasso)
{
    g.fillAll (juce::Colour (0xff9acd32));
    g.setColour (lasso.findColour (lassoOutlineColourId));
    g.drawRect (lasso.getLocalBounds(), 1);
}

// The caller owns the returned window. The number given with each button is the result the window
// ends with when that button is chosen.
juce::AlertWindow* ZelCLAF_Base::createAlertWindow (const juce::String& title, const juce::String& message,
                                                    const juce::String& button1, const juce::String& button2,
                                                    const juce::String& button3, juce::MessageBoxIconType iconType,
                                                    int numButtons, juce::Component* associatedComponent)
{
    auto* aw = new juce::AlertWindow (title, message, iconType, associatedComponent);
    // A window of its own: its buttons' keys reach it only with the keyboard.
    OwnWindowKeys::follow (*aw);
    aw->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    aw->setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);

    // A single button answers both Escape and Return, so either key closes the alert with result
    // 0.
    if (numButtons == 1)
    {
        aw->addButton (button1, 0, juce::KeyPress (juce::KeyPress::escapeKey),
                       juce::KeyPress (juce::KeyPress::returnKey));
        return aw;
    }

    // The lower-case first letter of a label is its shortcut, so "Save" answers to s. An empty
    // label gives key code 0, which is no valid key.
    const juce::KeyPress shortcut1 ((int) juce::CharacterFunctions::toLowerCase (button1[0]), 0, 0);
    juce::KeyPress shortcut2 ((int) juce::CharacterFunctions::toLowerCase (button2[0]), 0, 0);
    // Labels such as "Save" and "Skip" would share s. The first button keeps the letter and the
    // second gives it up; with three buttons the second then has no key of its own.
    if (shortcut1 == shortcut2)
        shortcut2 = juce::KeyPress();

    // Return chooses the first button with result 1 and Escape the last with result 0. A count
    // outside 1 to 3 adds no button.
    if (numButtons == 2)
    {
        aw->addButton (button1, 1, juce::KeyPress (juce::KeyPress::returnKey), shortcut1);
        aw->addButton (button2, 0, juce::KeyPress (juce::KeyPress::escapeKey), shortcut2);
    }
    else if (numButtons == 3)
    {
        // With three buttons Return is assigned to none of them, and the third answers to Escape
        // only, not to its letter.
        aw->addButton (button1, 1, shortcut1);
        aw->addButton (button2, 2, shortcut2);
        aw->addButton (button3, 0, juce::KeyPress (juce::KeyPress::escapeKey));
    }

    return aw;
}

void ZelCLAF_Base::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                 juce::TextLayout& textLayout)
{
    const bool compactIcon = alert.containsAnyExtraComponents() || alert.getNumButtons() > 2;
    // This has to come before the text, as it fills the whole window.
    const int indent = drawAlertBackground (g, alert.getWidth(), alert.getHeight(), alert.getAlertType(), textArea,
                                            compactIcon);

    // 0xcc is 204 of 255, or 80 % opacity. The cast selects the 0 to 255 overload of withAlpha;
    // the float one expects 0 to 1.
    g.setColour (alert.findColour (juce::AlertWindow::textColourId).withAlpha ((juce::uint8) 0xcc));
    // The indent moves the left edge and is also taken off the width, so the right edge stays put:
    // text at x = 10 and 300 wide starts at 90 and is 220 wide beside an icon.
    textLayout.draw (g, juce::Rectangle<int> (textArea.getX() + indent, textArea.getY(),
                                              textArea.getWidth() - indent, textArea.getHeight())
                            .toFloat());
}

int ZelCLAF_Base::drawAlertBackground (juce::Graphics& g, int w, int h, juce::MessageBoxIconType iconType,
                                       juce::Rectangle<int> textArea, bool compactIcon)
{
    g.fillAll (juce::Colours::black);
    // Both ends lie at half height, so the colour changes from left to right only. The gradient
    // ends beyond the window: at a width of 500 it runs to 600, and the right edge stops short of
    // the second colour.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1d4443), 0.0f, (float) h / 2.0f,
                                             juce::Colour (0xff315554), (float) (int) ((float) w * 1.2f),
                                             (float) h / 2.0f, false));
    g.fillRect (0, 0, w, h);

    if (iconType == juce::MessageBoxIconType::NoIcon)
        return 0;

    // A window 100 high gives 120, and from 110 upwards the size stays at 130. In compact form a
    // text area 40 high limits it to 90.
    int iconSize = juce::jmin (h + 20, 130);
    if (compactIcon)
        iconSize = juce::jmin (iconSize, textArea.getHeight() + 50);

    // The icon starts a tenth of its size outside the top left corner and is cut off there: 130
    // gives -13, so it reaches to 117.
    const juce::Rectangle<int> iconRect (iconSize / -10, iconSize / -10, iconSize, iconSize);
    juce::Path icon;
    juce::uint32 colour;
    char character;

    if (iconType == juce::MessageBoxIconType::WarningIcon)
    {
        // The top byte is the alpha. 0x55 is a third of 0xff, so the gradient shows through the
        // icon.
        colour = 0x55ff5555;
        character = '!';
        const auto r = iconRect.toFloat();
        icon.addTriangle (r.getCentreX(), r.getY(), r.getRight(), r.getBottom(), r.getX(), r.getBottom());
        // Rounding comes before the character is added to the path, or the character's corners
        // would be rounded too.
        icon = icon.createPathWithRoundedCorners (5.0f);
    }
    else
    {
        const bool info = iconType == juce::MessageBoxIconType::InfoIcon;
        colour = info ? 0x605555ffu : 0x40b69900u;
        character = info ? 'i' : '?';
        icon.addEllipse (iconRect.toFloat());
    }

    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (juce::Font ((float) iconRect.getHeight() * 0.9f, juce::Font::bold),
                          juce::String::charToString ((juce::juce_wchar) (juce::uint8) character),
                          (float) iconRect.getX(), (float) iconRect.getY(), (float) iconRect.getWidth(),
                          (float) iconRect.getHeight(), juce::Justification::centred, 1);
    // The character's outline is appended to the icon's path. With even-odd filling, the area
    // inside both shapes is left out, so the character appears as a hole in the icon.
    glyphs.createPath (icon);
    icon.setUsingNonZeroWinding (false);

    g.setColour (juce::Colour (colour));
    g.fillPath (icon);
    // The indent does not follow the icon's size. At 130 the icon reaches past it, and the text is
    // drawn over the translucent part.
    return 80;
}

int ZelCLAF_Base::getAlertBoxWindowFlags()
{
    return juce::ComponentPeer::windowAppearsOnTaskbar | juce::ComponentPeer::windowHasDropShadow;
}

int ZelCLAF_Base::getAlertWindowButtonHeight()
{
    return alertButtonHeight;
}

namespace
{
juce::Font alertFont (float factor)
{
    // The height of 1.0 is replaced by withPointHeight. 28 x 0.58 gives a title of 16.24 points;
    // 0.57 gives 15.96 and 0.4 gives 11.2.
    return juce::Font ("Medium", 1.0f, juce::Font::bold).withPointHeight ((float) alertButtonHeight * factor);
}
} // namespace

juce::Font ZelCLAF_Base::getAlertWindowTitleFont()
{
    return alertFont (0.58f);
}

juce::Font ZelCLAF_Base::getAlertWindowMessageFont()
{
    return alertFont (0.57f);
}

juce::Font ZelCLAF_Base::getAlertWindowFont()
{
    return alertFont (0.4f);
}

juce::Font ZelCLAF_Base::getSliderPopupFont (juce::Slider& slider)
{
    // The font follows the slider's height, not the bubble's, in whole units: at a factor of 0.29
    // a slider 60 high gives 17.4, rounded to 17.
    const auto factor = StyleProperties::number (slider, StyleProperties::fontSize, 0.29);
    return juce::Font ("SemiBold", (float) juce::roundToInt (slider.getHeight() * factor), juce::Font::bold);
}

int ZelCLAF_Base::getSliderPopupPlacement (juce::Slider&)
{
    return juce::BubbleComponent::above;
}

// The caller owns the new button. An unknown type gives nullptr, which
// positionDocumentWindowButtons skips.
juce::Button* ZelCLAF_Base::createDocumentWindowButton (int buttonType)
{
    juce::Path shape;
    // A share of the 0 to 1 square the lines are drawn in. addLineSegment adds a closed strip of
    // this width, which the button can simply fill.
    const auto thickness = 0.15f;

    if (buttonType == juce::DocumentWindow::closeButton)
    {
        shape.addLineSegment ({ 0.0f, 0.0f, 1.0f, 1.0f }, thickness);
        shape.addLineSegment ({ 1.0f, 0.0f, 0.0f, 1.0f }, thickness);
        return new TitleBarButton ("close", juce::Colour (0xffd83473), shape, shape);
    }

    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);
        return new TitleBarButton ("minimise", juce::Colour (0xffaa8811), shape, shape);
    }

    if (buttonType == juce::DocumentWindow::maximiseButton)
    {
        shape.addLineSegment ({ 0.5f, 0.0f, 0.5f, 1.0f }, thickness);
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, thickness);

        // Shown in the toggled state, which DocumentWindow sets while the window is full screen:
        // an open corner and, overlapping it, a square from 45 to 145.
        juce::Path fullScreen;
        fullScreen.startNewSubPath (45.0f, 100.0f);
        fullScreen.lineTo (0.0f, 100.0f);
        fullScreen.lineTo (0.0f, 0.0f);
        fullScreen.lineTo (100.0f, 0.0f);
        fullScreen.lineTo (100.0f, 45.0f);
        fullScreen.addRectangle (45.0f, 45.0f, 100.0f, 100.0f);
        // The button fills its path, so the lines are turned into their own 30-wide outline;
        // otherwise the shapes would fill solid. The same path may serve as source and destination
        // here.
        juce::PathStrokeType (30.0f).createStrokedPath (fullScreen, fullScreen);
        return new TitleBarButton ("maximise", juce::Colour (0xff0a830a), shape, fullScreen);
    }

    return nullptr;
}

void ZelCLAF_Base::positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY,
                                                  int titleBarW, int titleBarH, juce::Button* minimiseButton,
                                                  juce::Button* maximiseButton, juce::Button* closeButton,
                                                  bool onLeft)
{
    // An offset at the top is taken off the height: a y of 4 and a height of 30 give buttons 26
    // high and, at 1.2 times that, 31 wide.
    const int h = titleBarY > 0 ? titleBarH - titleBarY : titleBarH;
    const int w = (int) (h * 1.2);

    // On the left: close outermost, then minimise, then maximise.
    int x = onLeft ? titleBarX : titleBarX + titleBarW - w;
    const int step = onLeft ? w : -w;
    // Swapping the local pointers lets one loop serve both sides. On the right, with a bar from 0
    // to 400 and buttons 31 wide, close lands at 369, maximise at 338 and minimise at 307.
    if (onLeft)
        std::swap (minimiseButton, maximiseButton);

    for (auto* button : { closeButton, maximiseButton, minimiseButton })
    {
        // x does not advance for a missing button, so the next one takes its place without a gap.
        if (button == nullptr)
            continue;
        button->setBounds (x, titleBarY, w, h);
        x += step;
    }
}

void ZelCLAF_Base::preparePopupMenuWindow (juce::Component& menuWindow)
{
    OwnWindowKeys::follow (menuWindow);
}

void ZelCLAF_Base::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                             juce::Image& cachedImage)
{
    // The blurred shadow is rendered only when the box hands in a null image. The result stays in
    // the box's own image, so later paints just copy it.
    if (cachedImage.isNull())
    {
        // A JUCE image needs at least one pixel each way, hence the lower limit of 1. It is
        // created cleared, so everything outside the shadow stays transparent.
        cachedImage = juce::Image (juce::Image::ARGB, juce::jmax (1, box.getWidth()), juce::jmax (1, box.getHeight()),
                                   true);
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (juce::Colours::black, 8, { 0, 2 }).drawForPath (shadowGraphics, path);
    }

    g.drawImageAt (cachedImage, 0, 0);
    // The order counts: the fill hides the shadow inside the path, and the outline then covers the
    // edge of the fill.
    g.setColour (box.findColour (juce::BubbleComponent::backgroundColourId));
    g.fillPath (path);
    g.setColour (box.findColour (juce::BubbleComponent::outlineColourId));
    g.strokePath (path, juce::PathStrokeType (2.5f));
}
