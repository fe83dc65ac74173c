#pragma once

// A sequencer page stand-in inside a processor's editor (not on the desktop):
// rows built on it find the editor for their learn menus and the page for
// their step locks, and drive the processor's parameters.

#include "../controls/ControlsTestSupport.h"

#include "gui/sequencers/StepLockPage.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

namespace zqtest
{
struct TestPage : ZelQuintara2_GuiBase, StepLockPage
{
    explicit TestPage (int kind) : StepLockPage (kind) {}
};

// Sixteen columns of the given width, 1 pixel apart, starting at x.
inline juce::Array<juce::Rectangle<int>> stepColumns (int width, int height, int x = 0)
{
    juce::Array<juce::Rectangle<int>> columns;
    for (int k = 0; k < 16; ++k)
        columns.add ({ x + k * (width + 1), 0, width, height });
    return columns;
}

struct SequencerFixture : EditorFixture
{
    void SetUp() override
    {
        EditorFixture::SetUp();
        editor->addAndMakeVisible (page);
        page.setBounds (0, 0, 1000, 400);
    }

    void TearDown() override
    {
        page.deleteAllChildren();
        if (editor != nullptr)
            editor->removeChildComponent (&page);
        EditorFixture::TearDown();
    }

    // Adds a row to the page, lays it over sixteen 40-pixel columns and
    // returns it; the page deletes it.
    template <typename Row>
    Row& addRow (Row* row, int height = 40)
    {
        page.addAndMakeVisible (row);
        row->columnRects = stepColumns (40, height);
        row->setBounds (0, 0, 16 * 41, height);
        return *row;
    }

    float plain (const juce::String& id)
    {
        auto* p = state().getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    std::vector<float> family (const juce::String& prefix)
    {
        std::vector<float> values;
        for (int n = 1; n <= 16; ++n)
            values.push_back (plain (prefix + juce::String (n)));
        return values;
    }

    // True once the state tree, which the undo history records, holds the
    // family's current parameter values.
    bool familyInTree (const juce::String& prefix)
    {
        for (int n = 1; n <= 16; ++n)
        {
            const auto id = prefix + juce::String (n);
            if (std::abs ((float) state().getParameterAsValue (id).getValue() - plain (id)) > 1.0e-6f)
                return false;
        }
        return true;
    }

    // Waits until the tree holds every family's values, then a little longer,
    // so the next change starts an undo step of its own.
    void settle (std::initializer_list<const char*> prefixes)
    {
        ASSERT_TRUE (pumpUntil ([&] {
            for (auto* p : prefixes)
                if (! familyInTree (p))
                    return false;
            return true;
        }));
        pumpMessages (100);
    }

    // The family's values with a suffix after the step number ("_modsrc1").
    std::vector<float> slots (const char* prefix, const char* suffix)
    {
        std::vector<float> v;
        for (int n = 1; n <= 16; ++n)
            v.push_back (plain (prefix + juce::String (n) + suffix));
        return v;
    }

    void setFamily (const juce::String& prefix, const std::vector<float>& values)
    {
        for (int n = 1; n <= 16; ++n)
            setParam ((prefix + juce::String (n)).toRawUTF8(), values[(size_t) n - 1]);
    }

    static std::vector<float> rotatedLeft (std::vector<float> v)
    {
        std::rotate (v.begin(), v.begin() + 1, v.end());
        return v;
    }

    TestPage page { 2 };
};

// A sequencer page inside a processor's editor, attached to its parameters
// and coloured in the given mode; makePage builds it.
template <typename Page>
struct PageFixture : EditorFixture
{
    virtual std::unique_ptr<Page> makePage() = 0;

    void setUpPage (juce::Rectangle<int> bounds, int colourMode)
    {
        page = makePage();
        editor->addAndMakeVisible (*page);
        page->setBounds (bounds);
        page->attachParameters (state());
        page->colourMode = colourMode;
        page->updateColourMode();
    }

    void TearDown() override
    {
        page.reset();
        EditorFixture::TearDown();
    }

    float plain (const juce::String& id)
    {
        auto* p = state().getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    // Waits until the state tree, which the undo manager records, holds the
    // parameters' values: it follows them on a timer.
    bool treeHolds (std::initializer_list<const char*> ids)
    {
        return pumpUntil ([&]
        {
            for (auto* id : ids)
                if ((float) state().getParameterAsValue (id).getValue() != plain (id))
                    return false;
            return true;
        });
    }

    std::unique_ptr<Page> page;
};
} // namespace zqtest
