/*
 * Passes the page's colour mode on to the children registered through addChildren, and paints a
 * plain ground behind them. The list holds bare pointers and deletes nothing, so the children must
 * outlive any later colour change.
 */
#include "gui/sequencers/StepRowsPage.h"

StepRowsPage::StepRowsPage (int kind) : StepLockPage (kind), probabilityRow (kind) {}

StepRowsPage::~StepRowsPage() = default;

void StepRowsPage::addChildren (std::initializer_list<ZelQuintara2_GuiBase*> children)
{
    for (auto* child : children)
    {
        addAndMakeVisible (child);
        pageChildren.push_back (child);
    }
}

void StepRowsPage::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void StepRowsPage::visibilityChanged()
{
    probabilityRow.enableValuePopups();
}

void StepRowsPage::updateColourMode()
{
    for (auto* child : pageChildren)
    {
        // The mode is stored first, so that the child's own update already finds the new value.
        child->colourMode = colourMode;
        child->updateColourMode();
    }

    backgroundColour = themeColour (25);
    repaint();
}
