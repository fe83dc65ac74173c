/*
 * Builds the sequencer's main panel: six sequencer pages in slots filled on demand, four bottom
 * sections, the clock and control strips, and a floating modulation window that is shown as a
 * child of the editor. layoutChildren() works out the boxes into layout, from which resized()
 * places the children and paint() draws. Colour mode and step modes are kept here because pages
 * and the modulation content may not exist when they change: what exists is updated at once, and
 * the rest takes them on creation. The chosen section is kept in the UI state tree and read again
 * after a state load.
 */
#include "gui/editor/SeqModeMainPanel.h"

#include "core/EffectAndModulationModels.h"
#include "core/NumberText.h"
#include "gui/editor/PluginEditor.h"
#include "gui/theme/ScaledPicture.h"

namespace
{
// Only the modes paint() gives outline colours of their own; with other values its outlines are
// opaque black.
enum ColourMode { blueMode = 2, blackMode = 4, greenMode = 6, purpleMode = 7, brownMode = 11 };

// Red, green and blue times factor, truncated; alpha kept.
juce::Colour scaledChannels (juce::Colour c, float factor)
{
    // The factor has to stay within 0..1, as a product above 255 does not fit the cast. A channel
    // of 99 times 0.4 is 39.6 and becomes 39.
    return juce::Colour ((juce::uint8) ((float) c.getRed() * factor), (juce::uint8) ((float) c.getGreen() * factor),
                         (juce::uint8) ((float) c.getBlue() * factor), c.getAlpha());
}

juce::Rectangle<int> rounded (juce::Rectangle<float> r)
{
    return r.toNearestInt();
}
} // namespace

// The slots are given factories that run only when a page is needed, possibly long after
// construction. They capture euclidDisplay by reference, so it must outlive the panel. The
// captured copies of currentStep refer to the same underlying value, so the pages share one step
// position.
ZelQuin2_SeqModeMainPanel::ZelQuin2_SeqModeMainPanel (juce::AudioProcessorValueTreeState& state,
                                                      juce::ValueTree ui, int mode, juce::Value currentStep,
                                                      juce::Value chainerPosition, EuclidSeqData& euclidDisplay,
                                                      ModulationSettings& modulation, ModUnitLevels& unitLevels,
                                                      juce::ValueTree midiMapSettings)
    : parameters (state),
      acidSlot ("Acid", [this, currentStep]() mutable { return attachedAndFinished (std::make_unique<ZelQuin2_AcidPanel> (currentStep)); }),
      darkSlot ("Dark", [this, currentStep]() mutable { return attachedAndFinished (std::make_unique<ZelQuin2_DarkPanel> (currentStep)); }),
      m5816Slot ("M5816", [this, currentStep]() mutable { return attachedAndFinished (std::make_unique<ZelQuin2_M5816Panel> (currentStep)); }),
      step16Slot ("Step16", [this, currentStep]() mutable { return attachedAndFinished (std::make_unique<ZelQuin2_Step16Panel> (currentStep)); }),
      hexaSlot ("Hexa", [this, currentStep]() mutable { return attachedAndFinished (std::make_unique<ZelQuin2_HexaPanel> (currentStep)); }),
      euclidSlot ("Euclid", [this, currentStep, &euclidDisplay]() mutable {
          // Parameters are attached track by track here, so this factory calls finishPage() itself
          // instead of going through attachedAndFinished().
          auto page = std::make_unique<ZelQuin2_EuclidPanel> (euclidDisplay, currentStep);
          for (auto* track : page->tracks)
              track->attachParameters (parameters);
          finishPage (*page);
          return page;
      }),
      snapSection (chainerPosition, midiMapSettings),
      modSection (ui, unitLevels),
      trigSection (midiMapSettings, this),
      mapSection (midiMapSettings),
      modulationSettings (modulation),
      uiState (ui)
{
    setName ("seqmodepanel");

    // The rounded boxes are drawn in paint() over the whole panel.
    setOpaque (true);

    addAndMakeVisible (clockPanel);
    clockPanel.attachParameters (state);

    addAndMakeVisible (ctrlStrip);
    ctrlStrip.attachParameters (state);

    addAndMakeVisible (sectionSelector);

    addAndMakeVisible (pageTabs);
    pageTabs.setOutline (0);
    // Tabs are added in slotOf() order, which makes a tab index equal to a page index. The false
    // leaves the slots owned by this panel.
    for (int i = 0; i < numPages; ++i)
        pageTabs.addTab (slotOf (i)->getName(), themeColour (25), slotOf (i), false);

    bindSections (state);

    addAndMakeVisible (sectionTabs);
    sectionTabs.setOutline (0);
    sectionTabs.setColour (juce::TabbedComponent::backgroundColourId, themeColour (13));
    const juce::StringArray sectionNames { "Mod", "Snap", "Trig Mode", "Midi Map" };
    juce::Component* sections[] = { &modSection, &snapSection, &trigSection, &mapSection };
    // Both arrays are indexed up to numSections, so they have to grow with it and keep the same
    // order as the selector's buttons.
    for (int i = 0; i < BottomModSelPanel::numSections; ++i)
        sectionTabs.addTab (sectionNames[i], themeColour (13), sections[i], false);

    setUpModulationWindow();

    addAndMakeVisible (modeSelector);
    modeSelector.attachParameter (state, "seq_mode");

    // A missing property reads as section 0, and the clamp keeps a stored value from indexing past
    // the selector's buttons below.
    const int stored = juce::jlimit (0, BottomModSelPanel::numSections - 1,
                                     NumberText::leadingInt (uiState.getProperty (sectionProperty, 0).toString()));
    sectionTabs.setCurrentTabIndex (stored);
    sectionSelector.buttons[(size_t) stored].setToggleState (true, juce::sendNotificationSync);

    // Set before the slots make a page below, since finishPage() copies colourMode into it.
    colourMode = mode;
    updateColourMode();

    // Only the page the mode selector shows is made now; each other one when
    // first shown.
    for (int i = 0; i < numPages; ++i)
        slotOf (i)->makeWhenShown();
}

ZelQuin2_SeqModeMainPanel::~ZelQuin2_SeqModeMainPanel()
{
    // The window may be showing in the editor.
    if (auto* parent = modulationWindow.getParentComponent())
        parent->removeChildComponent (&modulationWindow);

    // The tab components only borrow the slots and sections, so they let go of them here while all
    // of these members still exist.
    sectionTabs.clearTabs();
    pageTabs.clearTabs();
}

// Ties the Mod, Snap and Trig Mode sections to the parameters. mapSection is not among them: it is
// given only the MIDI map settings tree.
void ZelQuin2_SeqModeMainPanel::bindSections (juce::AudioProcessorValueTreeState& state)
{
    for (auto* unit : modSection.units)
        unit->attachParameters (state);
    modSection.macroKnobs.attachParameters (state);
    modSection.macroButtons.attachParameters (state);

    snapSection.attachParameters (state);

    trigSection.attachParameters (state);
}

void ZelQuin2_SeqModeMainPanel::setUpModulationWindow()
{
    modulationWindow.setComponentID (MyDocumentWindow::componentId);
    modulationWindow.setResizable (true, true);
    // Width over height: a window 378 wide is held at 200 high.
    modulationWindow.getConstrainer()->setFixedAspectRatio (1.89);
}

// Builds the content on the first call and returns the same object afterwards. Code that must not
// cause the building tests modulationContent for null instead, as updateColourMode() and
// refreshAfterStateLoad() do.
ModFloatingWndw& ZelQuin2_SeqModeMainPanel::getModulationWindowContent()
{
    // Four unit editors with every type's page: a fifth of an opening editor's
    // building, for a window most sessions open rarely. Opening shows a unit,
    // which reloads its pages from the modulation settings.
    if (modulationContent == nullptr)
    {
        modulationContent = std::make_unique<ModFloatingWndw> (modulationSettings);
        // Provisional: placeModulationContent() below sets the real bounds.
        modulationContent->setSize (100, 100);
        modulationContent->attachParameters (parameters);
        modulationContent->colourMode = colourMode;
        modulationContent->updateColourMode();
        // The unique_ptr keeps ownership, and false stops the window from resizing itself to fit
        // the content.
        modulationWindow.setContentNonOwned (modulationContent.get(), false);
        placeModulationContent();
    }
    return *modulationContent;
}

// Fits the content inside the window's border. It is called on creation as well as from resized(),
// because the content can be made after the last layout.
void ZelQuin2_SeqModeMainPanel::placeModulationContent()
{
    if (modulationContent != nullptr)
        modulationContent->setBounds (modulationWindow.getContentComponentBorder().subtractedFrom (modulationWindow.getLocalBounds()));
}

// The array's order defines the page index used by the tabs and the getters, so it must agree with
// the Page constants compared in refreshPageNoteNames(). An index outside 0..numPages - 1 gives
// null.
PageSlot* ZelQuin2_SeqModeMainPanel::slotOf (int pageIndex) const noexcept
{
    const PageSlot* slots[] = { &acidSlot, &darkSlot, &m5816Slot, &step16Slot, &hexaSlot, &euclidSlot };
    return juce::isPositiveAndBelow (pageIndex, numPages) ? const_cast<PageSlot*> (slots[pageIndex]) : nullptr;
}

juce::Component* ZelQuin2_SeqModeMainPanel::getPage (int pageIndex)
{
    auto* slot = slotOf (pageIndex);
    return slot != nullptr ? &slot->pageComponent() : nullptr;
}

// Null for a bad index and also for a page not made yet, which lets updates pass over such pages
// without building them.
juce::Component* ZelQuin2_SeqModeMainPanel::getPageIfMade (int pageIndex) const noexcept
{
    auto* slot = slotOf (pageIndex);
    return slot != nullptr ? slot->pageComponentIfMade() : nullptr;
}

// Brings a newly made page up to the panel's present state, since changes made before it existed
// never reached it.
void ZelQuin2_SeqModeMainPanel::finishPage (ZelQuintara2_GuiBase& page)
{
    page.colourMode = colourMode;
    page.updateColourMode();

    // The pitch snap switch is in the control strip, so a Dark page made late reads its state from
    // there.
    if (auto* dark = dynamic_cast<ZelQuin2_DarkPanel*> (&page))
        dark->setPitchSnap (ctrlStrip.dark.isPitchSnapOn());

    // Index 0 is velocity and 1 is gate. Entries are filled by applyGlobalStepMode(); a negative
    // one is passed over and leaves the page as built.
    for (int which : { 0, 1 })
        if (appliedStepModes[which] >= 0)
            applyGlobalStepModeTo (&page, which, appliedStepModes[which]);
}

//==============================================================================
void ZelQuin2_SeqModeMainPanel::resized()
{
    // Has to run first, as it fills the layout rectangles read below. It also places
    // sectionSelector itself.
    layoutChildren();

    ctrlStrip.setBounds (layout.ctrlStrip);
    clockPanel.setBounds (layout.clockPanel);
    pageTabs.setBounds (layout.pageTabs);
    sectionTabs.setBounds (layout.sectionTabs);
    modeSelector.setBounds (layout.modeSelector.reduced (1));

    // A resize of the panel returns the modulation window to its centred default, dropping any
    // move or resize made by hand.
    modulationWindow.setBounds (layout.modWindow);
    placeModulationContent();
}

// Cuts the panel up in floating point and rounds only when storing the children's bounds, so
// rounding errors do not add up. With a panel of 1000 by 600, the left column starts 170 wide, the
// bottom row 101.4 high, and the page area takes the remaining 829 by 498.6.
void ZelQuin2_SeqModeMainPanel::layoutChildren()
{
    setLayoutAreaFromBounds();
    const float W = (float) getWidth(), H = (float) getHeight();

    juce::Rectangle<float> A (0.0f, 0.0f, W, H);
    // Leaves one unit free at the right; jmin keeps the width from going negative while the panel
    // has no size.
    A.setWidth (A.getWidth() - juce::jmin (W, 1.0f));

    auto L = A.removeFromLeft (0.17f * W);
    auto S = A.removeFromBottom (0.169f * A.getHeight());
    auto P = A;

    // One margin, taken from the left column's width, serves all three areas: 4.25 for a column of
    // 170.
    const float B = 0.025f * L.getWidth();
    L = L.reduced (B);
    P = P.reduced (B);
    S = S.reduced (B);
    // Takes back the margin on the page's left, so the gap to the left column is not doubled.
    P.setLeft (P.getX() - B);

    S.setTop (S.getY() - 0.3f * B);
    // Needs L at its full height, so it must come before L is cut to the page's bottom edge
    // further down.
    S.setBottom (L.getBottom());
    S.setLeft (P.getX() - 1.0f);
    S.setRight (P.getRight());

    // The mode box takes 18% of the row and then gives up 3.5% of its own width, which becomes the
    // gap before the section selector.
    auto M = S.removeFromLeft (0.18f * S.getWidth());
    M.setWidth (M.getWidth() - 0.035f * M.getWidth());

    auto mode = rounded ({ P.getX(), M.getY(), M.getRight() - P.getX(), M.getHeight() });
    mode = { mode.getX() + 1, mode.getY() + 2, juce::jmax (0, mode.getWidth() - 2), juce::jmax (0, mode.getHeight() - 4) };

    auto Q = S.removeFromLeft (0.09f * S.getWidth());
    Q.removeFromRight (juce::jmax (0.1f * Q.getWidth(), 1.0f));

    L.setWidth (L.getWidth() - juce::jmax (0.015f * L.getWidth(), 1.0f));
    // Shortens the left column to the page's height; the clock box K takes the space below it,
    // level with the section row.
    L.setBottom (P.getBottom());
    const juce::Rectangle<float> K (L.getX(), S.getY(), L.getWidth(), S.getHeight());

    layout.left = L;
    layout.clock = K;
    layout.page = P;
    layout.mode = M;
    layout.section = S;
    layout.selector = Q;
    layout.clockPanel = rounded (K.reduced (4.0f));
    layout.ctrlStrip = rounded (L.reduced (4.4f));
    layout.pageTabs = rounded (P.reduced (4.4f));
    layout.sectionTabs = rounded (S.reduced (4.4f));
    layout.sectionSelector = rounded (Q.reduced (4.0f));
    // Centres the mode selector on the section tabs, so it needs their rounded bounds first. Tabs
    // at y 500 and 90 high with a selector 94 high give 500 + 45 - 47 = 498.
    mode.setY (layout.sectionTabs.getY() + layout.sectionTabs.getHeight() / 2 - mode.getHeight() / 2);
    layout.modeSelector = mode;

    auto window = layout.pageTabs;
    // The insets apply on both sides, leaving 56% of the width and 84% of the height: a page area
    // of 800 by 500 gives a window of 448 by 420. The window is then centred on the whole panel,
    // not on the page.
    window = window.reduced ((int) (0.22f * (float) window.getWidth()), (int) (0.08f * (float) window.getHeight()));
    layout.modWindow = window.withPosition (getWidth() / 2 - window.getWidth() / 2, getHeight() / 2 - window.getHeight() / 2);

    // A depth of 0 hides the tab bars; pages and sections are switched from code through the
    // selectors.
    pageTabs.setTabBarDepth (0);
    sectionTabs.setTabBarDepth (0);

    sectionSelector.setBounds (layout.sectionSelector);
    // Also records the strip's modes in appliedStepModes, from which pages made later take them.
    reapplyGlobalStepModes();
    repaint();
}

void ZelQuin2_SeqModeMainPanel::paint (juce::Graphics& g)
{
    // Drawn as shapes each time rather than kept as a picture: a picture of
    // the whole panel at the display's density is megabytes the editor would
    // make on every opening, and drawing the boxes costs no more than copying it.
    // Corner radii and a few lines are in display pixels, as the boxes were
    // first drawn at the display's density.
    const float s = ScaledPicture::scaleOf (g);
    // At a display scale of 2 this is 0.5, so a radius of 4.0f * px is 2 units, or 4 display
    // pixels.
    const float px = 1.0f / s;
    const auto& l = layout;

    // setOpaque (true) promises that the whole area is painted, and the boxes leave gaps between
    // them.
    g.fillAll (themeColour (1));

    // Most repaints (a light, a level) lie inside one box: a shape the paint
    // shows nothing of is left out, an outline when the paint lies wholly
    // inside the box's inner part.
    const auto clip = g.getClipBounds().toFloat();
    // The extra 2 units cover the part of an outline that lies outside its box, at most half of
    // the 1.4 line width here.
    const auto shows = [&g] (juce::Rectangle<float> box)
    { return g.clipRegionIntersects (box.expanded (2.0f).getSmallestIntegerContainer()); };
    // With radius 4 and width 1.3 the box is inset by 6.3; a clip wholly inside that touches
    // neither the straight edges nor the curved corners.
    const auto outlineShows = [&] (juce::Rectangle<float> box, float radius, float width)
    { return shows (box) && ! box.reduced (radius + width + 1.0f).contains (clip); };

    g.setColour (themeColour (13));
    if (shows (l.left))
        g.fillRoundedRectangle (l.left, 4.0f * px);
    if (shows (l.clock))
        g.fillRoundedRectangle (l.clock, 4.0f * px);

    const auto columnOutline = colourMode == blueMode    ? scaledChannels (themeColour (13), 2.0f / 3.0f)
                               : colourMode == blackMode ? juce::Colour (0xff101012)
                                                         : juce::Colour (0xff000000);
    g.setColour (columnOutline);
    if (outlineShows (l.left, 4.0f * px, 1.3f))
        g.drawRoundedRectangle (l.left, 4.0f * px, 1.3f);
    if (outlineShows (l.clock, 4.0f * px, 1.3f))
        g.drawRoundedRectangle (l.clock, 4.0f * px, 1.3f);

    g.setColour (themeColour (25));
    if (shows (l.page))
        g.fillRoundedRectangle (l.page, 8.0f * px);

    juce::Colour pageOutline (0xff000000);
    if (colourMode == blueMode)
        pageOutline = scaledChannels (themeColour (25), 0.4f);
    else if (colourMode == blackMode)
        pageOutline = juce::Colour (0xff101012);
    else if (colourMode == greenMode)
        pageOutline = scaledChannels (themeColour (13), 5.0f / 6.0f);
    else if (colourMode == purpleMode || colourMode == brownMode)
        pageOutline = themeColour (13);
    g.setColour (pageOutline);
    if (outlineShows (l.page, 3.0f * px, 1.4f))
        g.drawRoundedRectangle (l.page, 3.0f * px, 1.4f);

    // The mode box, and one box from the section selector to the section tabs' end.
    const auto m = l.mode, sec = l.section;
    const juce::Rectangle<float> fromSelector (l.selector.getX(), sec.getY(), sec.getWidth(), sec.getHeight());
    const float r = 4.0f * px;

    // The factor puts the line in the gap between selector and section. If they share 700 units,
    // the selector keeps 56.7 of its 63 and the section gets 637, so the line falls at 59.2,
    // between 56.7 and 63.
    const float dividerX = l.selector.getX() + 0.093f * l.section.getWidth();
    const float dividerTop = l.selector.getY() + 0.1f * l.section.getHeight();
    const juce::Rectangle<float> divider (dividerX - 0.5f, dividerTop, 1.0f, 0.8f * l.section.getHeight());

    // Everything drawn after this lies within the union, so anything new drawn below must have its
    // area added here or it can be skipped by mistake.
    if (! shows (m.getUnion (sec).getUnion (fromSelector).getUnion (divider)))
        return;

    juce::Path boxes;
    boxes.addRoundedRectangle (m.getX(), m.getY(), m.getWidth(), m.getHeight(), r, r, true, true, true, true);
    // This shape rounds only its right corners and the next only its left ones. They overlap, and
    // the path's default non-zero winding fills them as one box with no hole.
    boxes.addRoundedRectangle (sec.getX(), sec.getY(), sec.getWidth(), sec.getHeight(), r, r, false, true, false, true);
    boxes.addRoundedRectangle (fromSelector.getX(), fromSelector.getY(), fromSelector.getWidth(), fromSelector.getHeight(),
                               r, r, true, false, true, false);
    g.setColour (themeColour (13));
    g.fillPath (boxes);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x59));
    g.drawLine (dividerX, dividerTop, dividerX, dividerTop + 0.8f * l.section.getHeight(), 0.5f);

    g.setColour (juce::Colour (0xff000000));
    g.drawRoundedRectangle (m, r, 1.0f);
    // Rounds the right edge down to a whole display pixel: at scale 1.5, an edge at 100.5 is
    // 150.75 pixels, cut to 150, which is 100 units.
    const float right = std::floor (sec.getRight() * s) * px;
    g.drawRoundedRectangle ({ l.selector.getX(), sec.getY(), right - l.selector.getX(), sec.getHeight() }, r, 1.0f);
}

//==============================================================================
void ZelQuin2_SeqModeMainPanel::updateColourMode()
{
    backgroundColour = themeColour (1);

    for (int i = 0; i < pageTabs.getNumTabs(); ++i)
        pageTabs.setTabBackgroundColour (i, themeColour (25));
    for (int i = 0; i < sectionTabs.getNumTabs(); ++i)
        sectionTabs.setTabBackgroundColour (i, themeColour (13));
    sectionTabs.setColour (juce::TabbedComponent::backgroundColourId, themeColour (13));

    // Pages not made yet come back as null, which the cast passes on, so they are skipped here and
    // take the mode in finishPage().
    for (int i = 0; i < numPages; ++i)
        if (auto* page = dynamic_cast<ZelQuintara2_GuiBase*> (getPageIfMade (i)))
        {
            page->colourMode = colourMode;
            page->updateColourMode();
        }

    for (auto* child : { static_cast<ZelQuintara2_GuiBase*> (&modSection), static_cast<ZelQuintara2_GuiBase*> (&trigSection),
                         static_cast<ZelQuintara2_GuiBase*> (&mapSection), static_cast<ZelQuintara2_GuiBase*> (&modeSelector),
                         static_cast<ZelQuintara2_GuiBase*> (&snapSection), static_cast<ZelQuintara2_GuiBase*> (&sectionSelector) })
    {
        child->colourMode = colourMode;
        child->updateColourMode();
    }

    if (modulationContent != nullptr)
    {
        modulationContent->colourMode = colourMode;
        modulationContent->updateColourMode();
    }

    ctrlStrip.colourMode = colourMode;
    ctrlStrip.updateColourMode();
    clockPanel.updateColourMode (colourMode);

    repaint();
}

//==============================================================================
void ZelQuin2_SeqModeMainPanel::selectSequencerPage (int pageIndex)
{
    pageTabs.setCurrentTabIndex (pageIndex);
    refreshPageNoteNames (pageIndex);
    ctrlStrip.syncWithSequencerPage();
}

// Refreshes only the given page. selectSequencerPage() calls this on every switch, so the other
// pages catch up when they are selected.
void ZelQuin2_SeqModeMainPanel::refreshPageNoteNames (int pageIndex)
{
    // A page not made yet takes the names when it is shown.
    if (getPageIfMade (pageIndex) == nullptr)
        return;

    if (pageIndex == euclidPage)
        getEuclidPage().refreshTracks();
    else if (pageIndex == acidPage)
        getAcidPage().updatePitchNoteNames();
    else if (pageIndex == darkPage)
        getDarkPage().updatePitchNoteNames();
    else if (pageIndex == step16Page)
        getStep16Page().updatePitchNoteNames();
    else if (pageIndex == m5816Page)
        getM5816Page().updatePitchNoteNames();
    else if (pageIndex == hexaPage)
        getHexaPage().updatePitchNoteNames();
}

void ZelQuin2_SeqModeMainPanel::chooseSection (int sectionIndex)
{
    const int i = juce::jlimit (0, BottomModSelPanel::numSections - 1, sectionIndex);
    sectionTabs.setCurrentTabIndex (i);
    // Sent without notification, because the tab has just been switched and the button only has to
    // follow.
    sectionSelector.buttons[(size_t) i].setToggleState (true, juce::dontSendNotification);
    // The null undo manager keeps the section choice out of any undo history.
    uiState.setProperty (sectionProperty, i, nullptr);
    trigSection.refreshTrigNote();
}

// Opens the window if it is hidden, closes it if the requested unit is already showing, and
// otherwise switches it to that unit in place. Without a parent editor it does nothing.
void ZelQuin2_SeqModeMainPanel::showModUnitWindow (int unitIndex)
{
    auto* editor = findParentEditor (this);

    if (editor == nullptr)
        return;

    const int unit = juce::jlimit (0, windowNames.size() - 1, unitIndex);
    auto& content = getModulationWindowContent();

    if (modulationWindow.getParentComponent() != editor)
    {
        // A window left at or beyond 10 units short of the default place's right edge is put back:
        // with that edge at 700, an x of 690 resets it and 689 stays.
        if (modulationWindow.getX() >= layout.modWindow.getRight() - 10)
            modulationWindow.setBounds (layout.modWindow);

        content.showUnit (unit);
        modulationWindow.setName (windowNames[unit]);
        // As a child of the editor rather than of this panel, the window needs the design
        // transform set on itself, and takes the current one at each opening.
        modulationWindow.setTransform (editor->getDesignTransform());
        editor->addAndMakeVisible (modulationWindow);
    }
    else if (unit == content.getShownUnit())
    {
        // Only detaches the window; it and its content stay alive for the next opening.
        editor->removeChildComponent (&modulationWindow);
    }
    else
    {
        content.showUnit (unit);
        modulationWindow.setName (windowNames[unit]);
        content.repaint();
    }
}

// Takes which as 0 for velocity or 1 for gate and ignores other values, which would index outside
// appliedStepModes. The mode is stored before the pages are visited, so one made later still gets
// it from finishPage().
void ZelQuin2_SeqModeMainPanel::applyGlobalStepMode (int which, int mode)
{
    if (which != 0 && which != 1)
        return;

    appliedStepModes[which] = mode;

    for (int i = 0; i < numPages; ++i)
        applyGlobalStepModeTo (getPageIfMade (i), which, mode);
}

// A null page fails all three casts, so pages not made yet need no check. M5816 and Step16 rows
// are enabled only by mode 1, while Euclid is handed the mode itself; the remaining page types are
// left alone.
void ZelQuin2_SeqModeMainPanel::applyGlobalStepModeTo (juce::Component* page, int which, int mode)
{
    const bool perStep = mode == 1;
    const bool velocity = which == 0;

    if (auto* m5816 = dynamic_cast<ZelQuin2_M5816Panel*> (page))
        (velocity ? m5816->veloRow : m5816->gateRow).setEnabled (perStep);
    else if (auto* step16 = dynamic_cast<ZelQuin2_Step16Panel*> (page))
        (velocity ? step16->veloRow : step16->gateRow).setEnabled (perStep);
    else if (auto* euclid = dynamic_cast<ZelQuin2_EuclidPanel*> (page))
        euclid->setStepControlEnabled (which, mode);
}

// The two controls in the m5816 strip are the source of the modes for the Step16 and Euclid pages
// as well.
void ZelQuin2_SeqModeMainPanel::reapplyGlobalStepModes()
{
    applyGlobalStepMode (0, ctrlStrip.m5816.veloGlobalStep.getMode());
    applyGlobalStepMode (1, ctrlStrip.m5816.gateGlobalStep.getMode());
}

// Acts on Acid, Step16 and M5816 only; for the other pages the call does nothing.
void ZelQuin2_SeqModeMainPanel::shiftSteps (Page page, int direction)
{
    if (page == acidPage)
        getAcidPage().shiftSteps (direction);
    else if (page == step16Page)
        getStep16Page().shiftSteps (direction);
    else if (page == m5816Page)
        getM5816Page().shiftSteps (direction);
}

// The sections are restored before this returns, but the modulation content reloads from a 30 ms
// timer and mapSection from an async update, so neither is up to date yet when the caller goes on.
void ZelQuin2_SeqModeMainPanel::refreshAfterStateLoad()
{
    // Unit editors made later read the settings as they are then.
    if (modulationContent != nullptr)
        modulationContent->startTimer (ModFloatingWndw::reloadTimer, 30);
    modSection.restoreButtonModes();
    // The section the state names, as an editor opened on it shows.
    chooseSection (NumberText::leadingInt (uiState.getProperty (sectionProperty, 0).toString()));
    mapSection.triggerAsyncUpdate();
}

// The point fields live in the modulation window's content, so this builds that content if the
// window has not been opened before.
void ZelQuin2_SeqModeMainPanel::resetEnvelopePoints()
{
    for (auto* unit : getModulationWindowContent().unitPanels)
        unit->mpePanel.envPanel.pointsField.initPoints();
}
