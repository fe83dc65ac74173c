/*
 * Checks the path from a font keyword to an embedded typeface: keyword to face, face to font file,
 * and juce::Font to the same typeface once the default look is installed. It also checks that
 * fitted text keeps within its area.
 */
#include <gtest/gtest.h>

#include "gui/theme/EmbeddedFonts.h"
#include "ThemeTestSupport.h"

using EmbeddedFonts::Face;

TEST (EmbeddedFonts, KeywordsMapExactlyAndCaseSensitively)
{
    // Several keywords share a face: Thin and Light fall to the regular one, Black to the bold
    // one. Anything not matched exactly gives the regular face, so "bold" in lower case and
    // "SemiBold " with a trailing space both lose their weight.
    const std::pair<const char*, Face> cases[] = {
        { "Thin", Face::asapRegular },    { "Light", Face::asapRegular },  { "Regular", Face::asapRegular },
        { "Medium", Face::asapMedium },   { "SemiBold", Face::asapSemiBold }, { "Bold", Face::asapBold },
        { "Black", Face::asapBold },      { "Logo", Face::mogra },         { "Numb", Face::chelseaMarket },
        { "bold", Face::asapRegular },    { "Sans", Face::asapRegular },   { "", Face::asapRegular },
        { "<Sans-Serif>", Face::asapRegular }, { "SemiBold ", Face::asapRegular },
    };
    for (auto [name, face] : cases)
        EXPECT_EQ (EmbeddedFonts::faceForName (name), face) << "'" << name << "'";
}

TEST (EmbeddedFonts, EachFaceLoadsItsOwnFontFile)
{
    const std::tuple<Face, const char*, const char*> cases[] = {
        { Face::asapRegular, "Asap", "Regular" },   { Face::asapMedium, "Asap", "Medium" },
        { Face::asapSemiBold, "Asap", "SemiBold" }, { Face::asapBold, "Asap", "Bold" },
        { Face::mogra, "Mogra", "Regular" },        { Face::chelseaMarket, "Chelsea Market", "Regular" },
    };
    for (auto [face, family, style] : cases)
    {
        auto t = EmbeddedFonts::typeface (face);
        // Stops the test before a null typeface is used below.
        ASSERT_NE (t, nullptr);
        EXPECT_EQ (t->getName(), family);
        EXPECT_EQ (t->getStyle(), style);
        // Compares pointers, not names: a second request must return the same object, which is
        // still held by t.
        EXPECT_EQ (t.get(), EmbeddedFonts::typeface (face).get()) << "made once";
        EXPECT_GT (t->getStringWidth ("Abc"), 0.0f);
    }
}

TEST (EmbeddedFonts, FontsResolveThroughTheInstalledDefault)
{
    // A keyword resolved before the default is installed must not stay bound
    // to the system's fallback face.
    juce::Font early ("SemiBold", 12.0f, juce::Font::bold);
    (void) early.getTypefacePtr();

    zqtest::DefaultLookAndFeelScope scope;

    const std::pair<const char*, Face> cases[] = {
        { "SemiBold", Face::asapSemiBold }, { "Black", Face::asapBold }, { "Logo", Face::mogra },
        { "Numb", Face::chelseaMarket },    { "Whatever", Face::asapRegular },
    };
    // The bold flag is set for each keyword, yet the result must be the plain embedded face.
    // "Whatever" shows that an unknown name ends at the regular face and not at a system font.
    for (auto [name, face] : cases)
    {
        juce::Font f (name, 14.0f, juce::Font::bold);
        EXPECT_EQ (f.getTypefacePtr().get(), EmbeddedFonts::typeface (face).get()) << name;
    }

    // No name given, so this takes JUCE's default sans-serif route, which must lead to the
    // embedded regular face too.
    juce::Font sans (14.0f);
    EXPECT_EQ (sans.getTypefacePtr().get(), EmbeddedFonts::typeface (Face::asapRegular).get());
}

TEST (FittedText, StaysOnOneLineInsideItsArea)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::Image img (juce::Image::ARGB, 200, 60, true);
    {
        // The inner block ends the drawing context before the pixels are counted.
        juce::Graphics g (img);
        ZelCLAF_Base::drawFittedText (g, "A text much too long to fit at half width in so small a box", "Medium",
                                      { 20.0f, 20.0f, 80.0f, 20.0f }, 0.9f, juce::Colours::white,
                                      juce::Justification::centred);
    }
    // Rules out an empty picture, for which the check on the outside would pass as well.
    EXPECT_GT (zqtest::countInk (img), 20);
    // The area grown by one pixel on each side, so 19 to 101 across and 19 to 41 down, which
    // allows for soft glyph edges.
    EXPECT_EQ (zqtest::countInkOutside (img, { 19, 19, 82, 22 }), 0);

    // Zero height: a 0.1-pixel font, nothing visible, no failure.
    juce::Image blank (juce::Image::ARGB, 50, 20, true);
    {
        juce::Graphics g (blank);
        ZelCLAF_Base::drawFittedText (g, "Text", "Bold", { 0.0f, 10.0f, 50.0f, 0.0f }, 0.9f, juce::Colours::white,
                                      juce::Justification::left);
    }
    EXPECT_EQ (zqtest::countInk (blank), 0);
}
