#pragma once

#include "gui/sequencers/StepLockPage.h"
#include "gui/sequencers/StepProb16Panel.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <initializer_list>
#include <vector>

// What the sixteen-step pages with a lock row (Acid, M5816, Step16) do alike:
// a probability row numbered like the page, children that take the page's
// colour mode, rows that line up on the page's step columns, and the page's
// own ground.
class StepRowsPage : public ZelQuintara2_GuiBase,
                     public StepLockPage
{
public:
    ~StepRowsPage() override;

    void paint (juce::Graphics&) override;
    void visibilityChanged() override;
    void updateColourMode() override;

    StepProb16Panel probabilityRow;

protected:
    // kind as StepLockPage numbers it.
    explicit StepRowsPage (int kind);

    // Adds and shows the children in this order (the last on top); they
    // follow the page's colour mode.
    void addChildren (std::initializer_list<ZelQuintara2_GuiBase*> children);

    // A row takes the columns before its bounds, as it lays its controls on them.
    template <typename Row>
    static void placeOnColumns (Row& row, juce::Rectangle<int> bounds, const juce::Array<juce::Rectangle<int>>& columns)
    {
        row.columnRects = columns;
        row.setBounds (bounds);
    }

private:
    std::vector<ZelQuintara2_GuiBase*> pageChildren;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepRowsPage)
};
