/*
 * Keeps a unit's type parameter, its selected tab and its visible page in step. A parameter change
 * reaches typeSlider, which selects the tab; a tab change comes back through ModTabComp to
 * onTabChanged, which sets the slider and shows that page alone. The circle ends because selecting
 * the current tab again notifies nothing. The step-LFO page sits behind a slot that builds it on
 * first showing and then gives it the parameters remembered earlier.
 */
#include "gui/modulation/ModUnitEditor.h"

#include "gui/controls/ColourChannels.h"

// While the unit editor is being built the tabs have no parent yet, so the automatic selection of
// the first tab finds no editor and leaves the type alone.
void ModTabComp::currentTabChanged (int, const juce::String&)
{
    if (auto* editor = findParentComponentOfClass<ZelModUnitPanel>())
        editor->onTabChanged();
}

//==============================================================================
StepLfoPageSlot::StepLfoPageSlot (ModStepLfoData& d, int unitIndex) : data (d), unit (unitIndex) {}

StepLfoPageSlot::~StepLfoPageSlot() = default;

void StepLfoPageSlot::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // Remembered for a page that is made later, so the state has to outlive this slot.
    parameters = &state;

    if (made != nullptr)
        made->attachParameters (state, unit);
}

ZelMod_StepLfoPanel& StepLfoPageSlot::page()
{
    if (made == nullptr)
    {
        made = std::make_unique<ZelMod_StepLfoPanel> (data, unit);
        made->setBounds (getLocalBounds());
        addAndMakeVisible (*made);

        if (parameters != nullptr)
            made->attachParameters (*parameters, unit);
    }

    return *made;
}

void StepLfoPageSlot::resized()
{
    if (made != nullptr)
        made->setBounds (getLocalBounds());
}

//==============================================================================
ZelModUnitPanel::ZelModUnitPanel (int unitIndex, ModLfoData& lfo, ModProbLfoData& probLfo, ModStepLfoData& stepLfo,
                                  ModMpeData& mpe, ModSahData& sah)
    : unit (unitIndex),
      lfoPanel (lfo, unitIndex),
      probLfoPanel (probLfo, unitIndex),
      stepLfoSlot (stepLfo, unitIndex),
      mpePanel (mpe, unitIndex),
      sahPanel (sah, unitIndex)
{
    this->unitIndex = unitIndex;
    // The unit colours lie in a row in the theme: unit 2 takes entry 472.
    const auto unitColour = (*theme)[470 + unitIndex];
    mainColour = unitColour;

    const char* names[] = { "LFO", "PLFO", "SLFO", "MPE", "S&H" };

    for (int t = 0; t < numTypes; ++t)
    {
        // The false passed to addTab keeps the tabs from deleting the page, which is a member of
        // this editor.
        typePage (t).setVisible (false);
        typeTabs.addTab (names[t], (*theme)[457], &typePage (t), false);
    }

    typeTabs.setOutline (0);
    typeTabs.setLookAndFeel (&tabLook);
    tabLook.setColour (juce::TabbedButtonBar::tabOutlineColourId, (*theme)[457]);

    auto& bar = typeTabs.getTabbedButtonBar();
    bar.setColour (juce::TabbedButtonBar::frontTextColourId, unitColour);
    bar.setColour (juce::TabbedButtonBar::tabTextColourId, unitColour);

    for (int t = 0; t < numTypes; ++t)
        if (auto* button = bar.getTabButton (t))
            button->setColour (juce::TextButton::buttonColourId, ColourChannels::scaled (unitColour, 0.6369427f));

    typeTabs.resized();
    typeTabs.repaint();
    addAndMakeVisible (typeTabs);
}

ZelModUnitPanel::~ZelModUnitPanel()
{
    // The attachment goes first, so nothing the tabs do while they are cleared can reach the type
    // parameter.
    typeAttachment.reset();
    typeTabs.clearTabs();
    typeTabs.setLookAndFeel (nullptr);
}

juce::Component& ZelModUnitPanel::typePage (int type)
{
    switch (type)
    {
        case 1: return probLfoPanel;
        case 2: return stepLfoSlot;
        case 3: return mpePanel;
        case 4: return sahPanel;
        default: return lfoPanel;
    }
}

void ZelModUnitPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    typeAttachment.reset();
    const auto typeId = "mod_unit" + juce::String (unit + 1) + "_type";

    // Without such a parameter the slider stays unattached and the tabs still switch pages.
    if (state.getParameter (typeId) != nullptr)
        typeAttachment = std::make_unique<PolledSliderAttachment> (state, typeId, typeSlider);

    typeSlider.onValueChange = [this] { typeTabs.setCurrentTabIndex ((int) typeSlider.getValue()); };

    lfoPanel.attachParameters (state, unit);
    probLfoPanel.attachParameters (state, unit);
    stepLfoSlot.attachParameters (state);
    mpePanel.attachParameters (state, unit);
    sahPanel.attachParameters (state, unit);

    // Selecting the tab that is already current notifies nothing, so the
    // pages' states are applied here as well.
    typeTabs.setCurrentTabIndex ((int) typeSlider.getValue());
    onTabChanged();
}

void ZelModUnitPanel::onTabChanged()
{
    const int k = typeTabs.getCurrentTabIndex();

    // Clearing the tabs reports index -1, which is no type and must not be written to the slider.
    if (k < 0)
        return;

    // The notification arrives later, when tab k is already current, so the slider's callback then
    // changes nothing.
    typeSlider.setValue ((double) k, juce::sendNotificationAsync);

    for (int t = 0; t < numTypes; ++t)
    {
        typePage (t).setVisible (t == k);
        typePage (t).setEnabled (t == k);
    }

    makeShownPage();
}

void ZelModUnitPanel::makeShownPage()
{
    // A hidden unit does not build the page even if its type is 2; visibilityChanged calls this
    // again when the unit is shown.
    if (isVisible() && typeTabs.getCurrentTabIndex() == 2)
        stepLfoSlot.page();
}

void ZelModUnitPanel::visibilityChanged()
{
    if (! isVisible())
    {
        // A child's own visible flag does not follow its parent's, so the pages are hidden one by
        // one and each gets its own visibilityChanged.
        for (int t = 0; t < numTypes; ++t)
            typePage (t).setVisible (false);
        return;
    }

    for (int t = 0; t < numTypes; ++t)
        if (auto* content = typeTabs.getTabContentComponent (t))
            content->setVisible (false);

    if (auto* current = typeTabs.getCurrentContentComponent())
        current->setVisible (true);

    makeShownPage();
}

void ZelModUnitPanel::paint (juce::Graphics& g)
{
    g.fillAll (mainColour);
}

void ZelModUnitPanel::layoutChildren()
{
    setLayoutAreaFromBounds();
    // The tab bar takes 10.5 % of the height, cut to whole pixels: 300 gives 31.
    const int depth = (int) (0.105 * getHeight());

    if (typeTabs.getTabBarDepth() != depth)
        typeTabs.setTabBarDepth (depth);
}

void ZelModUnitPanel::resized()
{
    layoutChildren();
    // The one pixel left free on each side shows the unit colour from paint as a frame.
    typeTabs.setBounds (1, 1, juce::jmax (0, getWidth() - 2), juce::jmax (0, getHeight() - 2));
}
