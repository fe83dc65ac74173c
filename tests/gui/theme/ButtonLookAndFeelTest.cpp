#include <gtest/gtest.h>

#include "gui/theme/ChoiceScaleButtonLookAndFeels.h"
#include "gui/theme/FlatMacroButtonLookAndFeels.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/PowerLockButtonLookAndFeels.h"
#include "gui/theme/SeqControlButtonLookAndFeels.h"
#include "gui/theme/StepButtonLookAndFeels.h"
#include "gui/theme/StepModeButtonLookAndFeels.h"
#include "gui/theme/StyleProperties.h"
#include "ControlLookAndFeelTestSupport.h"
#include "ThemeTestSupport.h"

// What the button look-and-feels show in the states their panels rely on.

namespace
{
const juce::Colour offColour (0xff203040), onColour (0xffe0a000), textOff (0xff808080), textOn (0xffffffff);

// A text button coloured with the four colours above (or all transparent but
// the text colours), drawn by laf.
struct TestButton
{
    explicit TestButton (juce::LookAndFeel& laf, const juce::String& text = {}, int w = 40, int h = 22,
                         bool transparentBody = false)
    {
        b.setButtonText (text);
        b.setSize (w, h);
        b.setColour (juce::TextButton::buttonColourId, transparentBody ? juce::Colours::transparentBlack : offColour);
        b.setColour (juce::TextButton::buttonOnColourId, transparentBody ? juce::Colours::transparentBlack : onColour);
        b.setColour (juce::TextButton::textColourOffId, textOff);
        b.setColour (juce::TextButton::textColourOnId, textOn);
        b.setLookAndFeel (&laf);
    }
    ~TestButton() { b.setLookAndFeel (nullptr); }

    juce::Image draw (bool on = false, juce::Button::ButtonState state = juce::Button::buttonNormal)
    {
        b.setToggleState (on, juce::dontSendNotification);
        b.setState (state);
        return zqtest::render (b);
    }

    juce::TextButton b;
};
} // namespace

TEST (ButtonLookAndFeels, SelectorsShowHeldDownAsActiveOnlyWhereTheyShould)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_SeqDirButton> dir;
    juce::SharedResourcePointer<ZelCLAF_ReButton> re;

    TestButton d (*dir), r (*re);
    EXPECT_EQ (d.draw (false, juce::Button::buttonDown).getPixelAt (20, 11), onColour);
    EXPECT_EQ (r.draw (false, juce::Button::buttonDown).getPixelAt (20, 11), offColour);
    EXPECT_EQ (r.draw (true).getPixelAt (20, 11), onColour);

    // Disabled: neither fill nor hover ring, only the darkened outline.
    d.b.setEnabled (false);
    const auto img = d.draw (true, juce::Button::buttonOver);
    EXPECT_EQ (img.getPixelAt (20, 11), offColour);
    EXPECT_EQ (img.getPixelAt (20, 0), onColour.darker (0.7f));

    // Too small for the outline: only the off fill.
    TestButton tiny (*dir, {}, 1, 1);
    EXPECT_EQ (tiny.draw (true).getPixelAt (0, 0), offColour);
}

TEST (ButtonLookAndFeels, StepButtonTextsChooseTheirDrawing)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_StepButton> laf;

    // An off "Lock" not under the mouse: only the open padlock, no pad.
    TestButton lock (*laf, "Lock", 40, 22);
    const auto lockImg = lock.draw();
    EXPECT_EQ (lockImg.getPixelAt (4, 11).getAlpha(), 0);
    EXPECT_GT (zqtest::countInk (lockImg), 0);

    // Unknown text: the framed pad, no text.
    TestButton other (*laf, "Foo", 40, 22);
    const auto otherImg = other.draw();
    EXPECT_EQ (otherImg.getPixelAt (20, 11), offColour.darker (0.15f));

    // Every icon text draws something of its own over the pad.
    for (auto text : { "OnOff", "Acc", "Slide", "Skip" })
    {
        TestButton t (*laf, text, 40, 22);
        EXPECT_FALSE (zqtest::sameImage (t.draw(), otherImg)) << text;
    }
}

TEST (ButtonLookAndFeels, LockButtonReduceInsetsThePadlock)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_LockButton2> laf;
    TestButton t (*laf, "Lock", 60, 22, true);

    // Without the property the padlock fills the height less one pixel.
    auto ink = zqtest::inkBounds (t.draw (true));
    EXPECT_LE (ink.getY(), 2);
    EXPECT_GE (ink.getBottom(), 20);

    // "reduce" 0.2 on a 22-pixel button: the area (height 20) shrinks by 4.
    StyleProperties::setNumber (t.b, StyleProperties::reduce, 0.2);
    ink = zqtest::inkBounds (t.draw (true));
    EXPECT_GE (ink.getY(), 5);
    EXPECT_LE (ink.getBottom(), 17);
    EXPECT_GE (ink.getBottom(), 16);
}

TEST (ButtonLookAndFeels, HoriLockDrawsTheClosedPadlockInBlackOnALitPlate)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_HoriLockButton> laf;
    TestButton t (*laf, {}, 40, 20);
    const auto on = t.draw (true);
    EXPECT_EQ (on.getPixelAt (2, 10), textOn);
    bool black = false;
    for (int x = 0; x < 40 && ! black; ++x)
        black = on.getPixelAt (x, 10) == juce::Colour (0xff000000);
    EXPECT_TRUE (black);

    const auto off = t.draw (false);
    EXPECT_EQ (off.getPixelAt (2, 10).getAlpha(), 0); // no background at all
}

TEST (ButtonLookAndFeels, SkipModeRowsSwapWithTheToggle)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_Step16SkipModeButton> laf;
    TestButton t (*laf, "ignored", 100, 60);
    const auto off = t.draw (false);
    const auto on = t.draw (true);
    EXPECT_EQ (off.getPixelAt (4, 25), onColour);
    EXPECT_EQ (off.getPixelAt (4, 50), offColour);
    EXPECT_EQ (on.getPixelAt (4, 25), offColour);
    EXPECT_EQ (on.getPixelAt (4, 50), onColour);

    // The button's own text is never drawn.
    t.b.setButtonText ("something else");
    EXPECT_TRUE (zqtest::sameImage (t.draw (true), on));
}

TEST (ButtonLookAndFeels, ChoiceButtonLightsTheSelectedHalf)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_ChoiseButton> laf;
    TestButton t (*laf, {}, 100, 20);
    EXPECT_EQ (t.draw (false).getPixelAt (5, 10), onColour);
    EXPECT_EQ (t.draw (false).getPixelAt (95, 10), offColour);
    EXPECT_EQ (t.draw (true).getPixelAt (5, 10), offColour);
    EXPECT_EQ (t.draw (true).getPixelAt (95, 10), onColour);
    EXPECT_EQ (t.draw (true).getPixelAt (0, 0), juce::Colour (0xff202020)); // "bgcolor" default
}

TEST (ButtonLookAndFeels, DisabledButtonsShowTheirTextDimmed)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_MwSnapButton> snap;
    juce::SharedResourcePointer<ZelCLAF_DirButton> dir;
    juce::SharedResourcePointer<ZelCLAF_ScaleNoteButton> note;

    // The share of pixels in a colour near the given one.
    const auto inkNear = [] (const juce::Image& img, juce::Colour colour, int tolerance)
    {
        int n = 0;
        for (int y = 0; y < img.getHeight(); ++y)
            for (int x = 0; x < img.getWidth(); ++x)
            {
                const auto p = img.getPixelAt (x, y);
                n += std::abs (p.getRed() - colour.getRed()) <= tolerance && std::abs (p.getGreen() - colour.getGreen()) <= tolerance
                         && std::abs (p.getBlue() - colour.getBlue()) <= tolerance && p.getAlpha() > 200
                         ? 1 : 0;
            }
        return n;
    };

    // The property-styled boxes: only the outline and the dimmed off text on
    // the black ground, whether toggled or not.
    const auto dimmed = juce::Colours::black.interpolatedWith (textOff, LafDrawing::disabledTextAlpha);
    for (auto* laf : { static_cast<juce::LookAndFeel*> (&snap.get()), static_cast<juce::LookAndFeel*> (&dir.get()) })
        for (bool on : { false, true })
        {
            TestButton t (*laf, "Snap", 60, 20);
            t.b.setEnabled (false);
            const auto img = t.draw (on);
            EXPECT_GT (inkNear (img, dimmed, 12), 4) << "toggled " << on;
            EXPECT_EQ (inkNear (img, textOff, 12), 0) << "toggled " << on;
            EXPECT_EQ (inkNear (img, textOn, 12), 0) << "toggled " << on;
        }

    // A scale key that cannot be clicked (the root) keeps its name.
    TestButton key (*note, "D", 26, 26);
    key.b.setEnabled (false);
    const auto root = key.draw (true);
    TestButton blank (*note, {}, 26, 26);
    blank.b.setEnabled (false);
    EXPECT_FALSE (zqtest::sameImage (root, blank.draw (true)));
}

TEST (ButtonLookAndFeels, IconChoicesFallBackAsTheirPanelsExpect)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_SvgIconButton> svg;
    TestButton icon (*svg, {}, 30, 30);
    const auto noIcon = icon.draw (true);
    icon.b.getProperties().set (StyleProperties::iconIndex, 0);
    const auto pulse = icon.draw (true);
    EXPECT_FALSE (zqtest::sameImage (noIcon, pulse));
    for (auto v : { "7", "abc", "-1" })
    {
        icon.b.getProperties().set (StyleProperties::iconIndex, v);
        EXPECT_TRUE (zqtest::sameImage (icon.draw (true), pulse)) << v;
    }

    juce::SharedResourcePointer<ZelCLAF_WaveformButton> wave;
    TestButton w (*wave, "Sin", 40, 31);
    const auto sine = w.draw (true);
    w.b.setButtonText ("Nope");
    EXPECT_TRUE (zqtest::sameImage (w.draw (true), sine));
    w.b.setButtonText ("Tri");
    EXPECT_FALSE (zqtest::sameImage (w.draw (true), sine));

    // Keyword texts are exact: "menu" is drawn as a word, "Menu" as the bars.
    juce::SharedResourcePointer<ZelCLAF_PresetButton2> preset;
    TestButton lower (*preset, "menu", 60, 22), upper (*preset, "Menu", 60, 22);
    EXPECT_FALSE (zqtest::sameImage (lower.draw(), upper.draw()));
}

TEST (ButtonLookAndFeels, DisabledEchoCellIsDimmed)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_NoteEchoOnOffButton> laf;
    TestButton t (*laf, {}, 20, 20, true);
    EXPECT_EQ (t.draw (true).getPixelAt (10, 10), textOn);
    t.b.setEnabled (false);
    EXPECT_EQ (t.draw (true).getPixelAt (10, 10).getAlpha(), 89);
}

TEST (ButtonLookAndFeels, RecordDotIsFilledOnlyWhenOn)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<ZelCLAF_RecButton> laf;
    TestButton t (*laf, {}, 22, 22);
    EXPECT_EQ (t.draw (true).getPixelAt (11, 11), textOn);
    EXPECT_EQ (t.draw (false).getPixelAt (11, 11), offColour);
}

TEST (ButtonLookAndFeels, PropertiesTheScaleAndStepPanelsHangOnTheirButtons)
{
    zqtest::DefaultLookAndFeelScope scope;

    // Step16 action cells: "bgcolor" only when the panel sets it.
    juce::SharedResourcePointer<ZelCLAF_Step16StepActButton> act;
    TestButton cell (*act, "M", 30, 20);
    EXPECT_LT (cell.draw().getPixelAt (0, 0).getAlpha(), 64); // the rounded corner leaves the panel showing
    StyleProperties::setColour (cell.b, StyleProperties::bgColour, juce::Colour (0xff112233));
    EXPECT_EQ (cell.draw().getPixelAt (0, 0).getAlpha(), 255);
    EXPECT_NEAR (cell.draw().getPixelAt (0, 0).getBlue(), 0x33, 8);

    // Scale keys: the outline in "outlinecolor" when set, else in the button colour;
    // "corner" 0 squares the corners.
    juce::SharedResourcePointer<ZelCLAF_ScaleNoteButton> note;
    TestButton key (*note, {}, 26, 26);
    EXPECT_EQ (key.draw().getPixelAt (13, 0).withAlpha ((juce::uint8) 255), offColour);
    EXPECT_EQ (key.draw().getPixelAt (0, 0).getAlpha(), 0);
    StyleProperties::setColour (key.b, StyleProperties::outlineColour, juce::Colour (0xffa39b34));
    StyleProperties::setNumber (key.b, StyleProperties::cornerSize, 0.0);
    EXPECT_EQ (key.draw().getPixelAt (13, 0).withAlpha ((juce::uint8) 255), juce::Colour (0xffa39b34));
    EXPECT_GT (key.draw().getPixelAt (0, 0).getAlpha(), 0);
}
