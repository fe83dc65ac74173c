/*
 * Lays out the MIDI effects area: the rack in a sideways scrolling viewport, a tab with the menu
 * and lock buttons, and the recorder at the right. resized derives the geometry from the panel's
 * size, and paint fills the paths it leaves behind. The scroll position is kept in the state tree
 * as a fraction of the content width: scrolling starts a timer that stores it, and each layout
 * restores it. The lock is written to the same tree on a click and read back before the rack is
 * cleared.
 */
#include "gui/midifx/MidiFxMainPanel.h"

#include "core/NumberText.h"
#include "gui/editor/PluginEditor.h"
#include "gui/midifx/UnitColours.h"

#include <cmath>

using UnitColours::darken;
using UnitColours::lighten;

namespace
{
const juce::Identifier scrollFactorId ("viewposfactorx"), lockId ("midifx_lock");
} // namespace

ZelMidiFX_MainPanel::ZelMidiFX_MainPanel (const RackUnitSources& sources, juce::ValueTree tree, MidiRecData* recorder)
    : recorderPanel (recorder), stateTree (std::move (tree))
{
    setName ("rackpanel");
    addAndMakeVisible (recorderPanel);
    recorderPanel.attachParameters (sources.state);

    const auto body = (*theme)[530];
    for (auto* button : { &menuButton, &lockButton })
    {
        addAndMakeVisible (button);
        button->setLookAndFeel (&*menuLook);
        button->setTooltip ("Midi FX Menu: ");
        button->setColour (juce::TextButton::buttonOnColourId, darken (body, 0.5f));
        button->setColour (juce::TextButton::buttonColourId, themeColour (13));
        button->setColour (juce::TextButton::textColourOffId, lighten (body, 0.33333334f));
        button->setColour (juce::TextButton::textColourOnId, darken (body, 0.5f));
    }

    menuButton.setName ("rackmenu");
    menuButton.onClick = [this] { showMenu (menuButton); };

    lockButton.setName ("racklock");
    // Replaces the menu look that the loop above gave to both buttons.
    lockButton.setLookAndFeel (&*lockLook);
    lockButton.setClickingTogglesState (true);
    lockButton.setTooltip ("If lock is active, midi fx units will ignore preset change");
    lockButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff414141));
    lockButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));
    lockButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffdddddd));
    lockButton.getProperties().set ("reduce", 0.13);
    // Set without a notification, so showing the stored lock does not write it back to the tree.
    lockButton.setToggleState (NumberText::leadingInt (stateTree.getProperty (lockId).toString()) > 0, juce::dontSendNotification);
    lockButton.onClick = [this] { stateTree.setProperty (lockId, lockButton.getToggleState() ? 1 : 0, nullptr); };

    viewport.setName ("rackviewport");
    addAndMakeVisible (viewport);
    auto& bar = viewport.getHorizontalScrollBar();
    bar.addListener (this);

    rackContent = std::make_unique<ZelMidiFX_RackContentPanel> (sources, stateTree);
    // The viewport does not take ownership; rackContent keeps it, and the destructor has to detach
    // it before deleting it.
    viewport.setViewedComponent (rackContent.get(), false);
    viewport.setScrollBarsShown (false, true, false, false);
    // The bar stays visible even when the rack fits, so the height set aside for it in resized is
    // always in use.
    bar.setAutoHide (false);
    bar.setLookAndFeel (&*scrollBarLook);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffcccccc));
    bar.setColour (juce::ScrollBar::backgroundColourId, lighten ((*theme)[13], 0.89285713f));
    // Passes the mouse events of the bar and its child components to this panel too, where
    // mouseWheelMove sorts them out.
    bar.addMouseListener (this, true);
}

ZelMidiFX_MainPanel::~ZelMidiFX_MainPanel()
{
    // Must run while the content still has its width, and it also saves a move whose timer has not
    // yet fired.
    storeScrollFactor();
    stopTimer (scrollTimer);
    fileChooser.reset();

    auto& bar = viewport.getHorizontalScrollBar();
    bar.removeListener (this);
    bar.removeMouseListener (this);
    bar.setLookAndFeel (nullptr);

    // The rack goes first, while everything it might reach is still here; it
    // writes the order as it goes.
    viewport.setViewedComponent (nullptr, false);
    rackContent.reset();

    menuButton.setLookAndFeel (nullptr);
    lockButton.setLookAndFeel (nullptr);
}

//==============================================================================
void ZelMidiFX_MainPanel::resized()
{
    // Without the rack there is nothing to measure.
    if (rackContent == nullptr)
        return;

    const int W = getWidth(), H = getHeight();
    auto* editor = findParentEditor (this);
    const bool full = editor != nullptr && editor->isRecorderPanelFull();

    const int my = juce::jlimit (1, 10, (int) ((float) W * 0.0041f));
    const int mx = (int) ((float) W * 0.009f);
    const int iw = juce::jmax (W - 2 * mx, 0), ih = juce::jmax (H - 2 * my, 0);
    // Room kept at the right for the tab and the recorder: a quarter of the inner width when the
    // recorder is shown in full, otherwise 5.9%. With W = 1010, iw is 992, so r is 248 or 58 and
    // the viewport is 744 or 934 wide.
    const int r = (int) ((float) iw * (full ? 0.25f : 0.059f));
    viewportArea = { mx, my, iw - juce::jmin (iw, r), ih };
    const int vw = viewportArea.getWidth();

    // The scroll bar takes 4.5% of the height but at least 2 pixels. With ih = 192, t is 8 and 184
    // remain for the units.
    int t = (int) ((float) ih * 0.045f);
    if (t < 3)
        t = 2;

    const int contentHeight = juce::jmax (ih - t, 0);
    // The units are laid out first because the width they report decides the content width, which
    // is at least that of the view.
    const int T = juce::jmax (0, rackContent->layoutUnits ({ mx, my, vw, contentHeight }));

    viewport.setBounds (viewportArea);
    viewport.setScrollBarThickness (t);
    // Never taller than the view above the scroll bar, which always shows.
    rackContent->setSize (juce::jmax (T, vw), contentHeight);

    frameArea = { (float) mx - 4.0f, (float) my, (float) vw + 8.0f, (float) ih };
    tabArea = { frameArea.getRight(), (float) my, juce::jmax (0.0f, 0.025f * frameArea.getWidth()), 0.35f * (float) ih };
    rackFramePath.clear();
    rackFramePath.addRoundedRectangle (frameArea.getX(), frameArea.getY(), frameArea.getWidth(), frameArea.getHeight(),
                                       4.0f, 4.0f, true, false, true, true);
    rackFramePath.addRoundedRectangle (tabArea.getX(), tabArea.getY(), tabArea.getWidth(), tabArea.getHeight(), 4.0f,
                                       4.0f, false, true, false, true);
    pathBounds = rackFramePath.getBounds().getSmallestIntegerContainer();

    tabInnerArea = juce::Rectangle<float> (tabArea.getX() + 1.0f, tabArea.getY() + 1.0f,
                                           juce::jmax (tabArea.getWidth() - 2.0f, 0.0f),
                                           juce::jmax (tabArea.getHeight() - 2.0f, 0.0f))
                       .toNearestInt();
    const int tx = tabInnerArea.getX(), ty = tabInnerArea.getY(), tw = tabInnerArea.getWidth(),
              th = tabInnerArea.getHeight();
    // The menu button takes the upper part and the lock button the lower, each with a margin of p.
    // With th = 65, b is 32 and p 3, which makes the buttons 27 and 26 high.
    const int b = (int) ((float) th * 0.5f);
    const int p = (int) ((float) b * 0.1f);
    menuButton.setBounds (tx, ty + p, tw, juce::jmax (th - b - 2 * p, 0));
    lockButton.setBounds (tx, ty + th - b + p, tw, juce::jmax (b - 2 * p, 0));

    int gap = (int) ((float) W * 0.006f);
    gap = gap < 2 ? 1 : gap;
    // The recorder ends as far from the right edge as the rack frame starts from the left. With W
    // = 1010 and the frame at 5, its right side lies at 1005.
    const float xr = tabArea.getRight() + (float) gap + 1.0f;
    const juce::Rectangle<float> recorderFrame (juce::jmin ((float) W - frameArea.getX(), xr), (float) my,
                                                juce::jmax ((float) W - frameArea.getX() - xr, 0.0f), (float) ih);
    recorderFramePath.clear();
    recorderFramePath.addRoundedRectangle (recorderFrame, 4.0f);
    recorderArea = juce::Rectangle<float> (recorderFrame.getX() + 5.0f, recorderFrame.getY() + 5.0f,
                                           juce::jmax (recorderFrame.getWidth() - 10.0f, 0.0f),
                                           juce::jmax (recorderFrame.getHeight() - 10.0f, 0.0f))
                       .toNearestInt();
    recorderPanel.setBounds (recorderArea);

    // Comes after the content has its new size, because the stored fraction is multiplied by that
    // width.
    restoreScrollFactor();
    repaint();
}

void ZelMidiFX_MainPanel::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (1));

    juce::Path shapes (rackFramePath);
    shapes.addPath (recorderFramePath);
    g.setColour (themeColour (13));
    g.fillPath (shapes);

    g.setColour (juce::Colour (colourMode == 4 ? 0xff101012 : 0xff000000));
    g.strokePath (recorderFramePath, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void ZelMidiFX_MainPanel::updateColourMode()
{
    rackContent->colourMode = colourMode;
    rackContent->updateColourMode();

    lockButton.setColour (juce::TextButton::buttonColourId, themeColour (13));
    menuButton.setColour (juce::TextButton::buttonColourId, themeColour (13));

    recorderPanel.colourMode = colourMode;
    recorderPanel.updateColourMode();

    const auto track = colourMode == 0   ? darken ((*theme)[1], 0.6666667f)
                       : colourMode == 2 ? lighten ((*theme)[3], 0.9090909f)
                                         : lighten (themeColour (13), 0.9259259f);
    viewport.getHorizontalScrollBar().setColour (juce::ScrollBar::backgroundColourId, track);
    // Lays the rack out again after the colour change and ends with a repaint, so none is asked
    // for here.
    resized();
}

//==============================================================================
void ZelMidiFX_MainPanel::storeScrollFactor()
{
    // A tree without the property is left without it; this updates a stored position but never
    // adds one.
    if (! stateTree.hasProperty (scrollFactorId))
        return;

    const int contentWidth = rackContent != nullptr ? rackContent->getWidth() : 0;
    // Position 300 in a content 1200 wide is stored as 0.25 and comes back as 500 if the content
    // is then 2000 wide. An empty content stores 0 instead of dividing by zero.
    const double factor = contentWidth > 0 ? (double) viewport.getViewPositionX() / (double) contentWidth : 0.0;
    stateTree.setProperty (scrollFactorId, factor, nullptr);
}

void ZelMidiFX_MainPanel::restoreScrollFactor()
{
    if (! stateTree.hasProperty (scrollFactorId) || rackContent == nullptr)
        return;

    // The value comes from saved state and may be anything: a factor that is not finite counts as
    // 0, and the limits keep the product within what an int can hold.
    auto factor = NumberText::doubleOf (stateTree.getProperty (scrollFactorId));
    if (! std::isfinite (factor))
        factor = 0.0;

    viewport.setViewPosition ((int) juce::jlimit (0.0, 1.0e7, (double) rackContent->getWidth() * factor), 0);
}

void ZelMidiFX_MainPanel::scrollBarMoved (juce::ScrollBar*, double)
{
    // Each move restarts the 300 ms, so a long scroll writes to the tree once it has come to rest.
    startTimer (scrollTimer, 300);
}

void ZelMidiFX_MainPanel::timerCallback (int timerId)
{
    if (timerId != scrollTimer)
        return;

    // Stopped first, since the timer would otherwise repeat and store the position every 300 ms.
    stopTimer (scrollTimer);
    storeScrollFactor();
}

void ZelMidiFX_MainPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaX == 0.0f && wheel.deltaY == 0.0f)
        return;

    auto& bar = viewport.getHorizontalScrollBar();

    // The scroll bar moves itself only for a sideways wheel; an upright one,
    // the common kind, scrolls the rack through the viewport.
    if (e.eventComponent == &bar || bar.isParentOf (e.eventComponent))
    {
        if (wheel.deltaX == 0.0f)
            scrollRackByWheel (e, wheel);
        // Leaves here in both cases, so a wheel event over the bar is not handled a second time by
        // the frame test below.
        return;
    }

    // pathBounds encloses the rack frame and its tab but not the recorder, so a wheel turn over
    // the recorder does not move the rack.
    if (pathBounds.contains (e.getEventRelativeTo (this).getPosition()))
        scrollRackByWheel (e, wheel);
}

void ZelMidiFX_MainPanel::scrollRackByWheel (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The viewport scrolls sideways for an upright wheel, since it has no
    // upright scrolling; its scroll bar's move stores the position.
    viewport.useMouseWheelMoveIfNeeded (e.getEventRelativeTo (&viewport), wheel);
    startTimer (scrollTimer, 300);
}

void ZelMidiFX_MainPanel::itemDragMove (const SourceDetails& details)
{
    // The drag position is relative to this panel, while autoScroll expects one relative to the
    // viewport. Scrolling starts within 8% of the panel's width from an edge, 80 pixels at a width
    // of 1010 and never less than 10, at a speed of at most 5 pixels a step.
    const auto inViewport = details.localPosition - viewport.getPosition();
    viewport.autoScroll (inViewport.x, inViewport.y, juce::jmax (10, (int) ((float) getWidth() * 0.08f)), 5);
}

//==============================================================================
void ZelMidiFX_MainPanel::initializeRackUnlessLocked()
{
    // Asks the tree, not the button, so the stored lock decides.
    if (NumberText::leadingInt (stateTree.getProperty (lockId).toString()) == 0)
        rackContent->clearRack();
}

void ZelMidiFX_MainPanel::refreshFromState()
{
    rackContent->refreshFromState();
}
