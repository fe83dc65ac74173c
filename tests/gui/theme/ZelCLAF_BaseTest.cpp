/*
 * Tests the base look-and-feel by calling its methods directly and reading back the values,
 * component bounds or pixels they produce. Most tests make their own instance, while the alert and
 * call-out tests hold the shared default one, since they need the installed theme. Pixel tests
 * draw into a small transparent image and pick points whose colour follows from the geometry
 * passed in. Where a colour is blended, the expected value is worked out in the test with the same
 * JUCE colour functions.
 */
#include <gtest/gtest.h>

#include "gui/theme/StyleProperties.h"
#include "ThemeTestSupport.h"

TEST (ZelCLAF_Base, FixedAnswers)
{
    ZelCLAF_Base laf;
    juce::Slider slider;
    EXPECT_EQ (laf.getAlertWindowButtonHeight(), 28);
    EXPECT_EQ (laf.getAlertBoxWindowFlags(), 257);
    EXPECT_EQ (laf.getSliderPopupPlacement (slider), 1);

    // The sizes are fractions of the button height 28, so 16.24, 15.96 and 11.2. They are compared
    // in points, which differ from the value getHeight returns.
    const std::pair<juce::Font, float> alertFonts[] = {
        { laf.getAlertWindowTitleFont(), 28.0f * 0.58f },
        { laf.getAlertWindowMessageFont(), 28.0f * 0.57f },
        { laf.getAlertWindowFont(), 28.0f * 0.4f },
    };
    for (const auto& [font, points] : alertFonts)
    {
        EXPECT_EQ (font.getTypefaceName(), "Medium");
        EXPECT_TRUE (font.isBold());
        EXPECT_NEAR (font.getHeightInPoints(), points, 0.01f);
    }
}

TEST (ZelCLAF_Base, SliderPopupFontFollowsFontSizeProperty)
{
    ZelCLAF_Base laf;
    juce::Slider slider;
    slider.setSize (100, 40);
    auto f = laf.getSliderPopupFont (slider);
    EXPECT_EQ (f.getTypefaceName(), "SemiBold");
    EXPECT_FLOAT_EQ (f.getHeight(), 12.0f); // round (40 x 0.29)

    StyleProperties::setNumber (slider, StyleProperties::fontSize, 0.5);
    // The property is a fraction of the slider's height: 0.5 x 40 = 20. It replaces the default
    // fraction 0.29 used above.
    EXPECT_FLOAT_EQ (laf.getSliderPopupFont (slider).getHeight(), 20.0f);
}

TEST (ZelCLAF_Base, DocumentWindowButtons)
{
    ZelCLAF_Base laf;
    // The numbers are JUCE's title bar button flags. They are single bits, so 3 means two buttons
    // at once and gives null below.
    const std::tuple<int, const char*> made[] = { { 4, "close" }, { 1, "minimise" }, { 2, "maximise" } };
    for (auto [type, name] : made)
    {
        // The method returns a new button that the caller owns, so it goes straight into a
        // unique_ptr.
        std::unique_ptr<juce::Button> b (laf.createDocumentWindowButton (type));
        ASSERT_NE (b, nullptr) << type;
        EXPECT_EQ (b->getName(), name);
    }
    EXPECT_EQ (laf.createDocumentWindowButton (3), nullptr);
    EXPECT_EQ (laf.createDocumentWindowButton (0), nullptr);

    // Close button paints its cross in its own colour.
    std::unique_ptr<juce::Button> close (laf.createDocumentWindowButton (4));
    close->setBounds (0, 0, 36, 30);
    auto img = close->createComponentSnapshot (close->getLocalBounds());
    // This is the middle of the 36 x 30 button, where the two strokes of the cross meet.
    EXPECT_EQ (img.getPixelAt (18, 15).getARGB(), 0xffd83473u);
}

TEST (ZelCLAF_Base, TitleBarButtonsLineUpFromTheRight)
{
    ZelCLAF_Base laf;
    // The last argument keeps the window off the desktop; the test needs it only as an argument.
    juce::DocumentWindow window ("w", juce::Colours::black, 0, false);
    juce::TextButton minimise, maximise, close;

    struct Case
    {
        int barY, barH;
        juce::Rectangle<int> close, maximise, minimise;
    };
    // A button is as high as the bar less its y offset, and 1.2 times as wide. In the second case
    // the height is 30 - 4 = 26 and the width 31.2, cut to 31, so the left edges are 400 - 31 =
    // 369, then 338 and 307.
    const Case cases[] = {
        { 0, 30, { 364, 0, 36, 30 }, { 328, 0, 36, 30 }, { 292, 0, 36, 30 } },
        { 4, 30, { 369, 4, 31, 26 }, { 338, 4, 31, 26 }, { 307, 4, 31, 26 } },
    };
    for (const auto& c : cases)
    {
        laf.positionDocumentWindowButtons (window, 0, c.barY, 400, c.barH, &minimise, &maximise, &close, false);
        EXPECT_EQ (close.getBounds(), c.close);
        EXPECT_EQ (maximise.getBounds(), c.maximise);
        EXPECT_EQ (minimise.getBounds(), c.minimise);
    }

    // On the left: close outermost, then minimise, then maximise.
    laf.positionDocumentWindowButtons (window, 10, 0, 400, 30, &minimise, &maximise, &close, true);
    EXPECT_EQ (close.getBounds(), juce::Rectangle<int> (10, 0, 36, 30));
    EXPECT_EQ (minimise.getBounds(), juce::Rectangle<int> (46, 0, 36, 30));
    EXPECT_EQ (maximise.getBounds(), juce::Rectangle<int> (82, 0, 36, 30));

    // A missing button leaves no gap.
    laf.positionDocumentWindowButtons (window, 0, 0, 400, 30, &minimise, nullptr, &close, false);
    // Minimise takes the place at 328 that maximise had in the first case above.
    EXPECT_EQ (minimise.getBounds(), juce::Rectangle<int> (328, 0, 36, 30));
}

namespace
{
// BubbleComponent is abstract, so both methods must exist. The content stays empty to leave the
// bubble's own fill visible.
struct PlainBubble : juce::BubbleComponent
{
    void getContentSize (int& w, int& h) override { w = h = 10; }
    void paintContent (juce::Graphics&, int, int) override {}
};

// Takes the body first and the tip second, the reverse of drawBubble's order.
juce::Image drawBubbleImage (juce::Rectangle<float> body, juce::Point<float> tip)
{
    ZelCLAF_Base laf;
    PlainBubble bubble;
    juce::Image img (juce::Image::ARGB, 100, 100, true);
    juce::Graphics g (img);
    laf.drawBubble (g, bubble, tip, body);
    return img;
}
} // namespace

TEST (ZelCLAF_Base, BubbleFillsLightGreyAndIgnoresItsColourIds)
{
    auto img = drawBubbleImage ({ 10.0f, 10.0f, 60.0f, 30.0f }, { 40.0f, 60.0f });
    EXPECT_EQ (img.getPixelAt (40, 25).getARGB(), 0xffccccccu);
    // The body ends at y 40 and the tip is at 60, so a filled pixel at 52 can come only from the
    // arrow.
    EXPECT_EQ (img.getPixelAt (40, 52).getARGB(), 0xffccccccu); // the arrow towards the tip
    EXPECT_EQ (img.getPixelAt (90, 90).getAlpha(), 0);

    // A body of no width has no arrow (base width 0): only the body's edge is stroked.
    auto empty = drawBubbleImage ({ 10.0f, 10.0f, 0.0f, 30.0f }, { 40.0f, 60.0f });
    EXPECT_GT (zqtest::countInk (empty), 0);
    // The body is a line at x 10 from y 10 to 40; the area allows 2 pixels or a little more around
    // it for the stroke.
    EXPECT_EQ (zqtest::countInkOutside (empty, { 8, 8, 5, 34 }), 0);
}

TEST (ZelCLAF_Base, ScrollbarThumbShrinksWhenIdle)
{
    ZelCLAF_Base laf;
    juce::ScrollBar bar (true);
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff000000));
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff808080));

    // The thumb starts at 20 and is 40 long, so the samples at y 40 hit its middle. Only the bar's
    // width and the mouse-over flag vary.
    auto draw = [&] (int width, bool over)
    {
        juce::Image img (juce::Image::ARGB, 20, 100, true);
        juce::Graphics g (img);
        laf.drawScrollbar (g, bar, 0, 0, width, 100, true, 20, 40, over, false);
        return img;
    };

    auto idle = draw (12, false);
    EXPECT_EQ (idle.getPixelAt (1, 40).getARGB(), 0xff000000u); // 2-pixel margin
    // With a margin of 2 on each side the idle thumb covers x 2 to 9 of the 12 pixels.
    EXPECT_EQ (idle.getPixelAt (6, 40).getARGB(), 0xff808080u);

    auto hover = draw (12, true);
    EXPECT_EQ (hover.getPixelAt (1, 40).getARGB(), juce::Colour (0xff808080).brighter (0.25f).getARGB());
    EXPECT_EQ (hover.getPixelAt (1, 40).getRed(), 153); // 255 - 127 x 0.8

    // Thinner than 4 pixels when idle: the thumb has no width, only background.
    auto thin = draw (3, false);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ (thin.getPixelAt (x, 40).getARGB(), 0xff000000u);
}

// (An AlertWindow puts itself on the desktop when it is made, so the tests
// draw the alert's background and icon without one.)
TEST (ZelCLAF_Base, AlertBackgroundIndentsTextOnlyWithAnIcon)
{
    zqtest::DefaultLookAndFeelScope scope;
    struct Case
    {
        juce::MessageBoxIconType type;
        int indent;
        // An alpha-blended colour, or 0 for a case without an icon.
        juce::uint32 iconArgb;
    };
    const Case cases[] = {
        { juce::MessageBoxIconType::NoIcon, 0, 0 },
        { juce::MessageBoxIconType::WarningIcon, 80, 0x55ff5555u },
        { juce::MessageBoxIconType::InfoIcon, 80, 0x605555ffu },
        { juce::MessageBoxIconType::QuestionIcon, 80, 0x40b69900u },
    };
    for (const auto& c : cases)
    {
        juce::Image img (juce::Image::ARGB, 300, 120, true);
        // Starts at a value that no case expects, so it cannot pass by chance. It is declared
        // outside the inner scope because the Graphics must end before the pixels are read.
        int indent = -1;
        {
            juce::Graphics g (img);
            indent = ZelCLAF_Base::drawAlertBackground (g, 300, 120, c.type, { 10, 50, 280, 40 }, false);
        }
        EXPECT_EQ (indent, c.indent);
        EXPECT_EQ (img.getPixelAt (0, 119).getARGB(), 0xff1d4443u); // gradient start, below any icon
        EXPECT_EQ (img.getPixelAt (299, 60).getAlpha(), 255);

        // Icon square (-13, -13, 130, 130): a point inside the shape away from the glyph.
        const auto background = juce::Colour (0xff1d4443).interpolatedWith (juce::Colour (0xff315554),
                                                                             30.0f / 360.0f);
        // For the warning icon the alpha 0x55 is one third. The background's red is about 30 here,
        // so the blend is about 30 + 225 / 3 = 105.
        const auto expected = c.iconArgb == 0 ? background : background.overlaidWith (juce::Colour (c.iconArgb));
        const auto seen = img.getPixelAt (30, 100);
        // The tolerance of 3 takes up rounding in the gradient and the blend.
        EXPECT_NEAR (seen.getRed(), expected.getRed(), 3) << (int) c.type;
        EXPECT_NEAR (seen.getBlue(), expected.getBlue(), 3) << (int) c.type;
    }
}

TEST (ZelCLAF_Base, CallOutBoxOfAnOpenEditorUsesTheBubbleColours)
{
    zqtest::DefaultLookAndFeelScope scope;

    juce::Component parent;
    parent.setSize (300, 300);
    juce::Component content;
    content.setSize (100, 60);

    // Passing a parent makes the box a child of it instead of a desktop window. The box has no
    // look-and-feel of its own, so its colours come from the default one held by scope.
    juce::CallOutBox box (content, { 100, 10, 40, 20 }, &parent);
    EXPECT_FALSE (box.isOnDesktop());
    EXPECT_EQ (box.findColour (juce::BubbleComponent::backgroundColourId).getARGB(), 0xff414b64u);
    EXPECT_EQ (box.findColour (juce::BubbleComponent::outlineColourId).getARGB(), 0xffccccccu);

    auto img = box.createComponentSnapshot (box.getLocalBounds(), false);
    // The content is a child of the box, so its bounds are already in the snapshot's coordinates.
    // It paints nothing itself, so the box's background shows through at its centre.
    const auto centre = content.getBounds().getCentre();
    EXPECT_EQ (img.getPixelAt (centre.x, centre.y).getARGB(), 0xff414b64u);
}

TEST (ZelCLAF_Base, LassoFillsYellowGreenWithItsOutlineColour)
{
    ZelCLAF_Base laf;
    juce::Component lasso;
    lasso.setSize (20, 20);
    // Set on the component under the raw id from which drawLasso takes its outline colour. The
    // fill is not set here, so the yellow-green below is the method's own.
    lasso.setColour (0x1000441, juce::Colours::red);
    juce::Image img (juce::Image::ARGB, 20, 20, true);
    {
        juce::Graphics g (img);
        laf.drawLasso (g, lasso);
    }
    EXPECT_EQ (img.getPixelAt (10, 10).getARGB(), 0xff9acd32u);
    // A pixel on the left edge, where the outline lies over the fill.
    EXPECT_EQ (img.getPixelAt (0, 10).getARGB(), 0xffff0000u);
}
