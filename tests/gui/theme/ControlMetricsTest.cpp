/*
 * Checks what the theme's looks measure and draw: value texts, font sizes, backgrounds, corner
 * shapes, tab and tick button widths, and the lifetime of shared instances. Number checks call a
 * look's methods directly on a component of known size, while drawing checks paint into an image
 * and read its pixels. Components refer to a look without owning it, so the
 * juce::SharedResourcePointer that holds the look has to outlive them. Most tests first open a
 * DefaultLookAndFeelScope, because font keywords such as "SemiBold" resolve through the installed
 * default. Expected sizes follow from the component sizes set in the same test, so the two have to
 * be changed together.
 */
#include <gtest/gtest.h>

#include "gui/theme/ComboBoxLookAndFeels.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/StyleProperties.h"
#include "gui/theme/TabLookAndFeel.h"
#include "gui/theme/TickButtonLookAndFeels.h"
#include "ControlLookAndFeelTestSupport.h"
#include "ThemeTestSupport.h"

// Value texts, fonts and sizes of the labels, combo boxes, tabs and tick
// buttons.

TEST (LabelLookAndFeels, ValueTexts)
{
    struct Case
    {
        const char* text;
        const char* suffix;
        const char* shown;
    };
    // Numbers round down, not towards zero: -0.5 gives -1 and 12.9 gives 12. The plus sign depends
    // on the value before rounding, so 0.4 becomes "+0 st" while a plain 0 stays unsigned. Text
    // without a number, the empty text included, counts as 0. The suffix brings its own leading
    // space.
    const Case cases[] = {
        { "3", " st", "+3 st" },     { "0", " st", "0 st" },       { "-2", " oct", "-2 oct" },
        { "0.4", " st", "+0 st" },   { "-0.5", " st", "-1 st" },   { "abc", " st", "0 st" },
        { "12.9", " st", "+12 st" }, { "", " oct", "0 oct" },      { "-12", " st", "-12 st" },
        { "1e400", " st", "0 st" }, // not finite: counts as no number
    };
    for (const auto& c : cases)
        EXPECT_EQ (ZelCLAF_TextLabel::valueText (c.text, c.suffix), c.shown) << c.text;
}

// ZelCLAF_NumbLabel serves as the reference: "3" under the value look must give the same picture
// as "+3 st" under the plain one. Font and placement cancel out, which leaves the formatting as
// the thing under test.
TEST (LabelLookAndFeels, ValueLabelsDrawTheFormattedText)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_TpLabel> tp;
    juce::SharedResourcePointer<ZelCLAF_OctLabel> oct;
    juce::SharedResourcePointer<ZelCLAF_NumbLabel> numb; // the same recipe, plain text

    // Both pictures of a pair need the same label size, since sameImage returns false on differing
    // bounds before it reads a pixel. White text stands out on the transparent image that render
    // starts from.
    auto draw = [] (juce::LookAndFeel& laf, const juce::String& text)
    {
        juce::Label l;
        l.setSize (80, 20);
        l.setColour (juce::Label::textColourId, juce::Colours::white);
        l.setText (text, juce::dontSendNotification);
        l.setLookAndFeel (&laf);
        auto img = zqtest::render (l);
        l.setLookAndFeel (nullptr);
        return img;
    };
    EXPECT_TRUE (zqtest::sameImage (draw (*tp, "3"), draw (*numb, "+3 st")));
    EXPECT_TRUE (zqtest::sameImage (draw (*tp, "abc"), draw (*numb, "0 st")));
    EXPECT_TRUE (zqtest::sameImage (draw (*oct, "-2"), draw (*numb, "-2 oct")));
    // The counter-check: if the labels drew nothing, the three comparisons above would still pass,
    // because blank images are equal.
    EXPECT_FALSE (zqtest::sameImage (draw (*tp, "3"), draw (*numb, "3")));
}

// A fontSize property is a fraction of the label's height and replaces the class's own size: 0.8 x
// 20 gives 16 for StepRec, which has 10 without it, and 0.5 x 20 gives 10 for StepLabel2 instead
// of 18. Some classes set a point height and others a JUCE font height. These are different
// measures of one font, so a row states the one that fits its class.
TEST (LabelLookAndFeels, FontsOnATwentyPixelLabel)
{
    zqtest::DefaultLookAndFeelScope scope;
    struct Case
    {
        const char* name;
        // A function pointer lets one table cover unrelated types: the template makes the typed
        // holder and the loop sees the common interface. The instance is made when the row runs,
        // not when the table is built.
        std::unique_ptr<zqtest::SharedLookAndFeel> (*hold)();
        const char* fontface; // property, or nullptr
        double fontsize;      // property, or 0 for none
        // The name the font must report. It is the keyword itself, not the family name of the
        // embedded file, because the keyword turns into a face later, when the font looks up its
        // typeface.
        const char* keyword;
        // Exactly one of height and points is above zero in a row, and that choice steers the
        // check at the end of the loop.
        float height;         // 0: check the point height instead
        float points;
    };
    using namespace zqtest;
    const Case cases[] = {
        { "TwoLines", holdShared<ZelCLAF_TwoLinesLabel>, nullptr, 0, "SemiBold", 9.8f, 0 },
        { "Numb", holdShared<ZelCLAF_NumbLabel>, nullptr, 0, "SemiBold", 12.4f, 0 },
        { "ButtonMod", holdShared<ZelCLAF_ButtonModLabel>, nullptr, 0, "SemiBold", 16.6f, 0 },
        { "Slider", holdShared<ZelCLAF_SliderLabel>, nullptr, 0, "SemiBold", 21.0f, 0 },
        { "MidiTrig", holdShared<ZelCLAF_MidiTrigLabel>, nullptr, 0, "Regular", 0, 17.0f },
        { "SnapButton", holdShared<ZelCLAF_SnapButtonLabel>, nullptr, 0, "Medium", 0, 14.0f },
        { "MacroButton", holdShared<ZelCLAF_MacroButtonLabel>, nullptr, 0, "SemiBold", 0, 14.0f },
        { "EuclidModRange", holdShared<ZelCLAF_EuclidModRangeLabel>, nullptr, 0, "SemiBold", 0, 15.6f },
        { "StepRec", holdShared<ZelCLAF_StepRecLabel>, nullptr, 0, "Regular", 0, 10.0f },
        { "StepRec 0.8", holdShared<ZelCLAF_StepRecLabel>, nullptr, 0.8, "Regular", 0, 16.0f },
        { "Step", holdShared<ZelCLAF_StepLabel>, nullptr, 0, "SemiBold", 19.0f, 0 },
        { "Param", holdShared<ZelCLAF_ParamLabel>, nullptr, 0, "SemiBold", 19.0f, 0 },
        { "SecLabel3", holdShared<ZelCLAF_SecLabel3>, nullptr, 0, "SemiBold", 16.0f, 0 },
        { "StepLabel2", holdShared<ZelCLAF_StepLabel2>, nullptr, 0, "SemiBold", 18.0f, 0 },
        { "StepLabel2 0.5", holdShared<ZelCLAF_StepLabel2>, nullptr, 0.5, "SemiBold", 10.0f, 0 },
        { "Tooltip", holdShared<ZelCLAF_TooltipLabel>, nullptr, 0, "Medium", 14.4f, 0 },
        { "SeqPitch", holdShared<ZelCLAF_SeqPitchLabel>, nullptr, 0, "SemiBold", 19.0f, 0 },
        { "SeqPitch props", holdShared<ZelCLAF_SeqPitchLabel>, "Medium", 0.9, "Medium", 18.0f, 0 },
        { "Label2", holdShared<ZelCLAF_Label2>, nullptr, 0, "Medium", 12.0f, 0 },
        { "Label2 props", holdShared<ZelCLAF_Label2>, "Bold", 0.5, "Bold", 10.0f, 0 },
        { "SecLabel4", holdShared<ZelCLAF_SecLabel4>, nullptr, 0, "Medium", 16.0f, 0 },
        { "Multiline", holdShared<ZelCLAF_MultilineLabel>, nullptr, 0, "Medium", 18.0f, 0 },
        { "Menu", holdShared<ZelCLAF_MenuLabel>, nullptr, 0, "Medium", 18.0f, 0 },
        { "Tp", holdShared<ZelCLAF_TpLabel>, nullptr, 0, "SemiBold", 12.4f, 0 },
        { "Oct", holdShared<ZelCLAF_OctLabel>, nullptr, 0, "SemiBold", 12.4f, 0 },
    };

    for (const auto& c : cases)
    {
        // Has to stay in scope for the whole pass: it keeps the instance behind laf alive, and as
        // it is declared before the label it is destroyed after it.
        auto holder = c.hold();
        // labelFont is reached through ZelCLAF_TextLabel, so the general reference is cast down. A
        // failed cast of a reference throws std::bad_cast, so a class outside that family fails
        // the test and is not skipped.
        auto& laf = dynamic_cast<ZelCLAF_TextLabel&> (holder->get());
        juce::Label l;
        l.setSize (60, 20);
        // Null and 0 leave the property unset, so those rows test the class's default and not an
        // explicit zero.
        if (c.fontface != nullptr)
            StyleProperties::setText (l, StyleProperties::fontFace, c.fontface);
        if (c.fontsize > 0)
            StyleProperties::setNumber (l, StyleProperties::fontSize, c.fontsize);

        const auto font = laf.labelFont (l);
        EXPECT_EQ (font.getTypefaceName(), c.keyword) << c.name;
        // Expected for the Regular and Medium rows too: the weight comes from the keyword, and the
        // bold flag does not select the face.
        EXPECT_TRUE (font.isBold()) << c.name;
        if (c.height > 0)
            EXPECT_NEAR (font.getHeight(), c.height, 1e-3f) << c.name;
        else
            EXPECT_NEAR (font.getHeightInPoints(), c.points, 1e-3f) << c.name;
    }

    // The unit title: JUCE's default sans-serif, plain, at 0.8 of the height.
    juce::SharedResourcePointer<ZelCLAF_FxUnitLabel> fx;
    juce::Label l;
    l.setSize (60, 20);
    const auto font = fx->labelFont (l);
    EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_FALSE (font.isBold());
    EXPECT_NEAR (font.getHeight(), 16.0f, 1e-3f);
}

TEST (LabelLookAndFeels, BackgroundsByClass)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_Label2> label2;
    juce::SharedResourcePointer<ZelCLAF_MenuLabel> menu;
    juce::SharedResourcePointer<ZelCLAF_NumbLabel> numb;

    // A transparent label background: the corner pixel shows what the class fills.
    auto corner = [] (juce::LookAndFeel& laf, const char* bg)
    {
        juce::Label l;
        l.setSize (40, 20);
        // Stored as raw text, so the look has to parse it while painting. Without the property the
        // class's own background applies.
        if (bg != nullptr)
            l.getProperties().set (StyleProperties::bgColour, bg);
        l.setLookAndFeel (&laf);
        const auto px = zqtest::render (l).getPixelAt (0, 0);
        l.setLookAndFeel (nullptr);
        return px.getARGB();
    };
    // The three defaults: opaque black, opaque dark grey, and no fill, which leaves the image's
    // transparent zero in the corner.
    EXPECT_EQ (corner (*label2, nullptr), 0xff000000u);
    EXPECT_EQ (corner (*menu, nullptr), 0xff202020u);
    EXPECT_EQ (corner (*numb, nullptr), 0x00000000u);
    // Eight hex digits with alpha first are accepted with or without the 0x prefix and in either
    // letter case.
    EXPECT_EQ (corner (*label2, "0xff3e3d40"), 0xff3e3d40u);
    EXPECT_EQ (corner (*label2, "FF3E3D40"), 0xff3e3d40u);
    // Read as 0x00ffffff, so alpha is 0. The corner comes out transparent and not in Label2's
    // black, which shows that a set property displaces the class default even when it paints
    // nothing.
    EXPECT_EQ (corner (*label2, "ffffff"), 0x00000000u); // six digits: transparent, no fill
}

TEST (ComboBoxLookAndFeels, FontsAndTextPlacement)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_CcMenu> cc;
    juce::SharedResourcePointer<ZelCLAF_SeqStepMenu> seq;
    juce::SharedResourcePointer<ZelCLAF_CornerFlatMenu> corner;

    struct Case
    {
        const char* name;
        juce::LookAndFeel* laf;
        const char* fontface;
        // 0 means the property is left unset, as in the first three rows.
        double fontsize, arrowsize;
        const char* keyword;
        float points;
        // The CornerFlatMenu rows show the arrow size at work: 75 pixels are left for the text by
        // default and 67 with arrowSize at 0.33.
        int labelWidth; // of a 100 x 20 box
    };
    const Case cases[] = {
        { "CcMenu", &cc.get(), nullptr, 0, 0, "SemiBold", 15.0f, 80 },
        { "SeqStepMenu", &seq.get(), nullptr, 0, 0, "SemiBold", 12.0f, 80 },
        { "CornerFlatMenu", &corner.get(), nullptr, 0, 0, "SemiBold", 12.0f, 75 },
        { "CornerFlatMenu props", &corner.get(), "Bold", 0.9, 0.33, "Bold", 18.0f, 67 },
    };
    for (const auto& c : cases)
    {
        juce::ComboBox box;
        if (c.fontface != nullptr)
            StyleProperties::setText (box, StyleProperties::fontFace, c.fontface);
        if (c.fontsize > 0)
            StyleProperties::setNumber (box, StyleProperties::fontSize, c.fontsize);
        if (c.arrowsize > 0)
            StyleProperties::setNumber (box, StyleProperties::arrowSize, c.arrowsize);
        box.setLookAndFeel (c.laf);
        // The font is derived from the box's height, so the size has to be set before the font is
        // asked for: 0.9 x 20 = 18 points in the last row.
        box.setSize (100, 20);

        const auto font = c.laf->getComboBoxFont (box);
        EXPECT_EQ (font.getTypefaceName(), c.keyword) << c.name;
        EXPECT_NEAR (font.getHeightInPoints(), c.points, 1e-3f) << c.name;

        // A free-standing label stands in for the one inside the box, so that everything
        // positionComboBoxText writes can be read back from it.
        juce::Label label;
        c.laf->positionComboBoxText (box, label);
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (2, 0, c.labelWidth, 20)) << c.name;
        EXPECT_NEAR (label.getFont().getHeightInPoints(), c.points, 1e-3f) << c.name;
        EXPECT_EQ (label.getJustificationType(), juce::Justification::centred) << c.name;
        // Lets JUCE squeeze long text down to a tenth of its normal width before it has to shorten
        // it.
        EXPECT_FLOAT_EQ (label.getMinimumHorizontalScale(), 0.1f) << c.name;
        box.setLookAndFeel (nullptr);
    }
}

TEST (ComboBoxLookAndFeels, CornerFlatMenuSquaresTheFlaggedCorners)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_CornerFlatMenu> laf;

    // Results come in the order top left, top right, bottom left, bottom right. The far corners of
    // a 60 x 20 box are at x = 59 and y = 19.
    auto corners = [&] (int l, int t)
    {
        juce::ComboBox box;
        box.setSize (60, 20);
        // White against the black fill makes the red channel tell outline from fill; the limit of
        // 200 leaves room for a slightly blended edge.
        box.setColour (juce::ComboBox::outlineColourId, juce::Colours::white);
        StyleProperties::setNumber (box, StyleProperties::cornerLeft, l);
        StyleProperties::setNumber (box, StyleProperties::cornerTop, t);
        box.setLookAndFeel (&laf.get());
        const auto img = zqtest::render (box);
        box.setLookAndFeel (nullptr);
        // A square corner puts the outline on the corner pixel; a rounded one leaves the black fill.
        auto square = [&] (int x, int y) { return img.getPixelAt (x, y).getRed() > 200; };
        return std::array<bool, 4> { square (0, 0), square (59, 0), square (0, 19), square (59, 19) };
    };
    EXPECT_EQ (corners (0, 0), (std::array<bool, 4> { false, false, false, false }));
    // Corners that touch the left or the top edge turn square. The bottom right one touches
    // neither and stays round.
    EXPECT_EQ (corners (1, 1), (std::array<bool, 4> { true, true, true, false }));
    EXPECT_EQ (corners (2, 2), (std::array<bool, 4> { false, false, false, false })); // 2 counts as not set
}

TEST (TabLookAndFeel, WidthsAndOverlap)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_TabbedComp> laf;
    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
    bar.setLookAndFeel (&laf.get());
    bar.addTab ("x", juce::Colours::grey, -1);
    // The bar owns the button, so this reference is good for as long as the tab stays in the bar.
    auto& tab = *bar.getTabButton (0);

    EXPECT_EQ (laf->getTabButtonOverlap (20), -1);
    EXPECT_EQ (laf->getTabButtonSpaceAroundImage(), 0);

    auto widthFor = [&] (const juce::String& text, int depth)
    {
        tab.setButtonText (text);
        return laf->getTabButtonBestWidth (tab, depth);
    };
    // Font 12 is the text size that goes with depth 20. The width is rounded up to whole pixels
    // before the 2 is taken off.
    const auto textWidth = [] (const juce::String& text)
    { return (int) std::ceil (juce::Font (12.0f).getStringWidthFloat (text)); };

    // Depth 20: between 60 and 200; inside, the text width less 2.
    const juce::String mid = "Modulation Page";
    // Makes sure that neither limit applies to this text. If its width less 2 came to 50, for
    // instance, the result would be clamped to 60 and the equality below would fail for the wrong
    // reason, so the test stops here instead.
    ASSERT_GT (textWidth (mid) - 2, 60);
    ASSERT_LT (textWidth (mid) - 2, 200);
    EXPECT_EQ (widthFor (mid, 20), textWidth (mid) - 2);
    EXPECT_EQ (widthFor ("  " + mid + "  ", 20), textWidth (mid) - 2); // measured trimmed
    EXPECT_EQ (widthFor ("S", 20), 60);
    EXPECT_EQ (widthFor (juce::String::repeatedString ("Wide ", 20), 20), 200);
    // The lower limit scales with the depth: 3 x 20 = 60 above, 3 x 15 = 45 here.
    EXPECT_EQ (widthFor ("S", 15), 45);

    // An extra component beside the text adds its width on a horizontal bar.
    tab.setExtraComponent (new juce::Component(), juce::TabBarButton::beforeText);
    // The button has taken ownership of the component, so it is fetched back from there. Its width
    // of 15 is what counts on a bar with tabs at the top; the height of 10 does not enter.
    tab.getExtraComponent()->setSize (15, 10);
    EXPECT_EQ (widthFor (mid, 20), textWidth (mid) - 2 + 15);
    bar.setLookAndFeel (nullptr);
}

TEST (TickButtonLookAndFeels, WidthToFitText)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_TickButton> tick;
    juce::SharedResourcePointer<ZelCLAF_TickButton2> tick2;

    // Both looks must meet the same numbers. The casts give the two pointers one type, without
    // which the braced list could not be deduced.
    for (auto* laf : { static_cast<juce::LookAndFeel*> (&tick.get()), static_cast<juce::LookAndFeel*> (&tick2.get()) })
    {
        juce::ToggleButton b ("Start Sync");
        b.setBounds (5, 7, 10, 10);
        laf->changeToggleButtonWidthToFitText (b);
        // Font 9 (0.9 x 10), tick width 9.9 -> 10.
        const int expected = 10 + (int) std::ceil (juce::Font (9.0f).getStringWidthFloat ("Start Sync")) + 14;
        // Traced: the tick takes 1.1 x 9 = 9.9, rounded to 10, then come the text width rounded up
        // and 14 pixels of extra space. Position and height must survive, so a change to more than
        // the width fails too.
        EXPECT_EQ (b.getBounds(), juce::Rectangle<int> (5, 7, expected, 10));

        // Above 16.7 pixels the font is capped at 15: the width stops growing.
        b.setSize (10, 20);
        laf->changeToggleButtonWidthToFitText (b);
        // Kept before the button grows to 40. At height 20 the font would be 0.9 x 20 = 18, so the
        // cap of 15 already applies and both heights must give one width.
        const int at20 = b.getWidth();
        b.setSize (10, 40);
        laf->changeToggleButtonWidthToFitText (b);
        EXPECT_EQ (b.getWidth(), at20);
        // 1.1 x 15 = 16.5 lies on a rounding tie, so the expected value goes through
        // juce::roundToInt and does not rely on a literal 16 or 17.
        EXPECT_EQ (at20, juce::roundToInt (1.1f * 15.0f) + (int) std::ceil (juce::Font (15.0f).getStringWidthFloat ("Start Sync")) + 14);
    }
}

TEST (TabLookAndFeel, FrontAndBackTabShades)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_TabbedComp> laf;
    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
    bar.setLookAndFeel (&laf.get());
    // Two clearly different colours show which source a tab uses: the front tab takes the colour
    // given to addTab, the back tab its own buttonColourId.
    const juce::Colour tabColour (0xff406080), buttonColour (0xff303030);
    bar.addTab ("Page 1", tabColour, -1);
    bar.addTab ("Page 2", tabColour, -1);
    // Lays out the tabs. Without it the buttons have no size, and fillOf would have no usable
    // image to draw into.
    bar.setSize (200, 20);
    bar.setCurrentTabIndex (0);
    for (int i = 0; i < 2; ++i)
        bar.getTabButton (i)->setColour (juce::TextButton::buttonColourId, buttonColour);

    // Calls the drawing method directly and passes the hover state as a flag, so no real mouse is
    // needed. The look is the one the button inherits from its bar.
    auto fillOf = [] (juce::TabBarButton& tab, bool over)
    {
        juce::Image img (juce::Image::ARGB, tab.getWidth(), tab.getHeight(), true);
        juce::Graphics g (img);
        tab.getLookAndFeel().drawTabButton (tab, g, over, false);
        return img.getPixelAt (3, 3); // inside the outline, clear of the text
    };
    auto& front = *bar.getTabButton (0);
    auto& back = *bar.getTabButton (1);
    EXPECT_EQ (fillOf (front, false), tabColour);
    // Hovering moves the two kinds of tab in opposite directions: the front one gets darker, the
    // back one brighter, both by 0.15.
    EXPECT_EQ (fillOf (front, true), tabColour.darker (0.15f));
    EXPECT_EQ (fillOf (back, false), buttonColour);
    EXPECT_EQ (fillOf (back, true), buttonColour.brighter (0.15f));
    bar.setLookAndFeel (nullptr);
}

TEST (SharedLookAndFeels, OneInstancePerClassWhileHeld)
{
    {
        juce::SharedResourcePointer<ZelCLAF_TpLabel> earlier;
    }
    juce::SharedResourcePointer<ZelCLAF_TpLabel> a;
    // The count covers the whole process, so this also relies on earlier tests having released
    // their ZelCLAF_TpLabel holders.
    EXPECT_EQ (a.getReferenceCount(), 1); // the earlier holder's instance went with it
    {
        juce::SharedResourcePointer<ZelCLAF_TpLabel> b;
        EXPECT_EQ (&a.get(), &b.get());
        EXPECT_EQ (a.getReferenceCount(), 2);
    }
    EXPECT_EQ (a.getReferenceCount(), 1);

    // Classes that share a recipe are still separate classes, each with its own instance.
    juce::SharedResourcePointer<ZelCLAF_StepLabel> step;
    juce::SharedResourcePointer<ZelCLAF_ParamLabel> param;
    // The two pointers have different types, so they are compared as plain addresses.
    EXPECT_NE (static_cast<void*> (&step.get()), static_cast<void*> (&param.get()));
}

TEST (LabelLookAndFeels, TextThatBreaksItsLinesKeepsEachLineWhole)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_StepRecLabel> stepRec;
    juce::SharedResourcePointer<ZelCLAF_SecLabel4> secLabel4;

    struct Case
    {
        const char* name;
        juce::LookAndFeel* laf;
        const char* text;
        // Below 1 the longest line has to be squeezed to fit; at 1.2 it fits at its natural width.
        float widthOfLongestLine; // the label's width, in widths of the text's longest line
    };
    const Case cases[] = {
        { "StepRec, second line too long", &stepRec.get(), "You can set the step note\nfrom a midi keyboard input", 0.8f },
        { "SecLabel4, first line too long", &secLabel4.get(), "Drag and drop this icon to\nyour host's track", 0.75f },
        { "StepRec, lines that fit", &stepRec.get(), "You can set the step note\nfrom a midi keyboard input", 1.2f },
        { "StepRec, CR LF", &stepRec.get(), "one line\r\nand a much longer line", 0.8f },
    };
    for (const auto& c : cases)
    {
        auto& laf = dynamic_cast<ZelCLAF_TextLabel&> (*c.laf);
        juce::Label l;
        l.setJustificationType (juce::Justification::centred);
        l.setColour (juce::Label::textColourId, juce::Colours::white);
        l.setText (c.text, juce::dontSendNotification);
        // Sizes the font at a fifth of the label's height, which leaves plenty of free space above
        // and below two lines.
        StyleProperties::setNumber (l, StyleProperties::fontSize, 0.2);
        // Tall enough that a third, wrapped line would show.
        l.setSize (100, 100);
        // The font has to be known before the final width, because the width is worked out from
        // the text. The later setSize keeps the height at 100, so this font still matches the one
        // that is drawn.
        const auto font = laf.labelFont (l);
        juce::StringArray lines;
        // Splits at LF as well as CR LF, so the last case is measured as two lines without a stray
        // carriage return.
        lines.addLines (c.text);
        float longest = 0.0f;
        for (const auto& line : lines)
            longest = juce::jmax (longest, font.getStringWidthFloat (line));
        // With a longest line of 200 pixels and a factor of 0.8, for example, the label becomes
        // 160 wide.
        l.setSize (juce::roundToInt (longest * c.widthOfLongestLine), 100);

        l.setLookAndFeel (&laf);
        const auto ink = zqtest::inkBounds (zqtest::render (l));
        l.setLookAndFeel (nullptr);

        // Two lines of the font's height, centred; nothing of a third line and
        // nothing cut at the sides.
        EXPECT_LT ((float) ink.getHeight(), 2.3f * font.getHeight()) << c.name;
        EXPECT_GT ((float) ink.getHeight(), 1.2f * font.getHeight()) << c.name;
        EXPECT_NEAR ((float) ink.getCentreY(), 50.0f, 0.3f * font.getHeight()) << c.name;
        EXPECT_GE (ink.getX(), 0) << c.name;
        EXPECT_LE (ink.getRight(), l.getWidth()) << c.name;
        // Guards against text that is cut short or shrunk far more than needed. The 1.2 case
        // passes as well, since its longest line covers about 1 / 1.2 = 0.83 of the label.
        EXPECT_GT ((float) ink.getWidth(), 0.6f * (float) l.getWidth()) << c.name;
    }
}
