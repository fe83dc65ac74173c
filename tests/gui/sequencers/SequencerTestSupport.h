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
} // namespace zqtest
