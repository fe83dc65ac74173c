/*
 * Checks how long the shared default look stays installed when two editors open and close, and
 * that its bubble colours belong to that one instance. A DefaultLookAndFeelScope plays the part of
 * an open editor.
 */
#include <gtest/gtest.h>

#include "gui/theme/EmbeddedFonts.h"
#include "ThemeTestSupport.h"

TEST (DefaultLookAndFeel, LastOfTwoEditorsRemovesIt)
{
    auto& desktop = juce::Desktop::getInstance();
    auto* before = &desktop.getDefaultLookAndFeel();

    // Held by pointer so that each can be closed at a chosen moment.
    auto editorA = std::make_unique<zqtest::DefaultLookAndFeelScope>();
    auto editorB = std::make_unique<zqtest::DefaultLookAndFeelScope>();
    ZelCLAF_Base* shared = &(*editorA)->lookAndFeel();
    EXPECT_EQ (&(*editorB)->lookAndFeel(), shared);
    EXPECT_EQ (&desktop.getDefaultLookAndFeel(), shared);

    editorA.reset();
    // Closing the first editor must leave the default and its colours alone while the second is
    // open.
    EXPECT_EQ (&desktop.getDefaultLookAndFeel(), shared);
    EXPECT_EQ (shared->findColour (juce::BubbleComponent::backgroundColourId).getARGB(), 0xff414b64u);
    EXPECT_EQ (shared->findColour (juce::BubbleComponent::outlineColourId).getARGB(), 0xffccccccu);

    editorB.reset();
    EXPECT_NE (dynamic_cast<ZelCLAF_Base*> (&desktop.getDefaultLookAndFeel()), shared);
    EXPECT_EQ (&desktop.getDefaultLookAndFeel(), before);

    // Nobody holds a ZelCLAF_Base any more: the next holder makes a new one.
    juce::SharedResourcePointer<ZelCLAF_Base> next;
    EXPECT_EQ (next.getReferenceCount(), 1);
}

TEST (DefaultLookAndFeel, SubclassInstancesDoNotGetTheBubbleColours)
{
    zqtest::DefaultLookAndFeelScope editor;
    // Construction runs the ZelCLAF_Base constructor, so the colours must be set elsewhere.
    struct SomeButtonLook : ZelCLAF_Base
    {
    };
    SomeButtonLook other;
    EXPECT_NE (other.findColour (juce::BubbleComponent::backgroundColourId).getARGB(), 0xff414b64u);
}
