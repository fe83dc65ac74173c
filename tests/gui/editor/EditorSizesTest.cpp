// The whole editor at every size of the "Resize" menu's range: no control
// reaches outside its parent or lies over a sibling, on every page, section
// and window; and popup menus grow with the window once, not twice.

#include "../controls/ControlsTestSupport.h"
#include "ComponentTreeWalk.h"
#include "EditorTestSupport.h"

#include "gui/controls/FxKnob.h"
#include "gui/controls/MappableControls.h"
#include "gui/controls/ZelComboBox.h"
#include "gui/editor/EditorGeometry.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/editor/SnapButtonBase.h"
#include "gui/midifx/MidiKeyButton.h"
#include "gui/sequencers/OctSlider.h"
#include "gui/sequencers/RandomiseButton.h"

#include <map>

using zqtest::HeadlessEditor;

namespace
{
constexpr int percents[] = { 50, 75, 100, 150, 200 };

void resizeTo (HeadlessEditor& h, int percent)
{
    const auto size = EditorGeometry::sizeForScale ((float) percent / 100.0f, h.editor().isBottomPanelShown());
    h.editor().setSize (size.x, size.y);
    ASSERT_EQ (h.editor().getWidth(), EditorGeometry::designWidth * percent / 100);
}

// What the editor shows in one view: a page, a lower section, and any window
// or slot that replaces or covers part of it.
struct View
{
    const char* name;
    std::function<void (HeadlessEditor&)> show;
};

ZelQuin2_SeqModeMainPanel& seq (HeadlessEditor& h) { return *h.mainPanel().getSeqModePanel(); }

std::function<void (HeadlessEditor&)> pageAndSection (int page, int section)
{
    return [page, section] (HeadlessEditor& h)
    {
        seq (h).selectSequencerPage (page);
        seq (h).chooseSection (section);
    };
}

const View views[] = {
    { "acid page, modulation", pageAndSection (0, 0) },
    { "dark page, snapshots", pageAndSection (1, 1) },
    { "m5816 page, MIDI trigger", pageAndSection (2, 2) },
    { "step16 page, MIDI map", pageAndSection (3, 3) },
    { "hexa page, modulation", pageAndSection (4, 0) },
    { "euclid page, snapshots", pageAndSection (5, 1) },
    { "modulation window", [] (HeadlessEditor& h) { seq (h).showModUnitWindow (0); } },
    { "MIDI input map window", [] (HeadlessEditor& h) { h.editor().showMidiMapWindow(); } },
    { "step record slot", [] (HeadlessEditor& h) { h.menuBar().setStepRecOn (true); } },
    { "recorder unfolded", [] (HeadlessEditor& h)
      {
          auto& recorder = h.mainPanel().getRackPanel().getRecorderPanel();
          if (! h.editor().isRecorderPanelFull())
              recorder.foldButton.triggerClick();
          ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.editor().isRecorderPanelFull(); }));
      } },
    { "bottom bar hidden", [] (HeadlessEditor& h) { h.editor().setBottomPanelShown (false); } },
};

// Whether a lies behind b among their parent's children.
bool isBehind (juce::Component& parent, juce::Component& a, juce::Component& b)
{
    return parent.getIndexOfChildComponent (&a) < parent.getIndexOfChildComponent (&b);
}

// What the layout places so by design.
zqtest::LayoutAllowances editorAllowances()
{
    zqtest::LayoutAllowances allow;

    allow.outside = [] (juce::Component& parent, juce::Component& child)
    {
        // The window's size is a truncated product of the scale, so scaled
        // content may run on past its edge by less than one of its own
        // pixels, which the window cuts off.
        const auto exact = parent.getLocalArea (&child, child.getLocalBounds().toFloat());
        const float scale = std::sqrt (std::abs (child.getTransform().getDeterminant()));
        if (! child.getTransform().isIdentity()
            && parent.getLocalBounds().toFloat().expanded (juce::jmax (scale, 1.0f) - 0.001f).contains (exact))
            return true;

        // An effect unit's upright name runs on past its strip at the blank ends.
        return child.getName() == "fxunittitle";
    };

    allow.overlap = [] (juce::Component& parent, juce::Component& a, juce::Component& b)
    {
        // A backdrop filling its parent, or a picture or outline (a drawable,
        // which takes no clicks) behind the controls it frames.
        if (isBehind (parent, a, b)
            && (zqtest::areaInParent (parent, a).contains (parent.getLocalBounds()) || dynamic_cast<juce::Drawable*> (&a) != nullptr))
            return true;

        // A tab bar's own strip behind its front tab (the unit editor's type
        // tabs) runs under its buttons and takes no clicks.
        if (dynamic_cast<juce::TabbedButtonBar*> (&parent) != nullptr && dynamic_cast<juce::TabBarButton*> (&a) == nullptr
            && dynamic_cast<juce::TabBarButton*> (&b) != nullptr)
            return true;

        // An effect unit's upright name runs under the strip's buttons, and a
        // small keyboard's black keys lie over its white ones.
        if (a.getName() == "fxunittitle")
            return true;
        if (dynamic_cast<MidiKeyButton*> (&a) != nullptr && dynamic_cast<MidiKeyButton*> (&b) != nullptr)
            return true;

        // The window's resize corner lies over the editor's bottom-right corner.
        if (dynamic_cast<juce::ResizableCornerComponent*> (&a) != nullptr)
            return true;

        // The modulation and MIDI input map windows float over the editor.
        if (dynamic_cast<juce::ResizableWindow*> (&a) != nullptr && isBehind (parent, b, a))
            return true;

        // With step recording on, the step-record panel takes the bottom slot
        // and the rack keeps its bounds behind it.
        if (dynamic_cast<ZelQuin2_StepRecPanel*> (&a) != nullptr && dynamic_cast<ZelMidiFX_MainPanel*> (&b) != nullptr)
            return true;

        return false;
    };

    return allow;
}

class EditorSizes : public ::testing::Test
{
protected:
    void SetUp() override { zqtest::clearSettingsFile(); }
};
} // namespace

TEST_F (EditorSizes, NoControlOutsideItsParentOrOverASiblingAtAnySize)
{
    const auto allow = editorAllowances();

    for (const auto& view : views)
    {
        // Each view opens at the stored size: 100 %, from fresh settings.
        zqtest::clearSettingsFile();
        HeadlessEditor h;
        view.show (h);
        zqtest::pumpMessages (20);

        for (const int percent : percents)
        {
            SCOPED_TRACE (juce::String (view.name) + " at " + juce::String (percent) + " %");
            resizeTo (h, percent);
            zqtest::pumpMessages (5);

            zqtest::LayoutFindings findings;
            zqtest::walkLayout (h.editor(), allow, findings);
            EXPECT_EQ (findings.outside.joinIntoString ("\n"), juce::String());
            EXPECT_EQ (findings.overlapping.joinIntoString ("\n"), juce::String());
        }
    }
}

namespace
{
// How a control's popup menu would show on the screen.
struct ShownMenu
{
    float rowHeight;          // a standard row, in screen pixels
    juce::Rectangle<int> at;  // where it is told to open
    juce::Point<int> click;   // the click's screen position
};

bool opensMenuOnRightClick (juce::Component& c)
{
    return dynamic_cast<MappableSlider*> (&c) != nullptr || dynamic_cast<MappableButton*> (&c) != nullptr
           || dynamic_cast<MomentaryButton*> (&c) != nullptr || dynamic_cast<OctSlider*> (&c) != nullptr
           || dynamic_cast<SeqRandomiseButton*> (&c) != nullptr || dynamic_cast<SnapButtonBase*> (&c) != nullptr
           || dynamic_cast<FxKnob*> (&c) != nullptr;
}

void collectMenuControls (juce::Component& root, juce::Array<juce::Component*>& out)
{
    for (auto* child : root.getChildren())
    {
        if (! child->isVisible())
            continue;

        if (opensMenuOnRightClick (*child) || dynamic_cast<ZelComboBox*> (child) != nullptr)
            out.add (child);

        collectMenuControls (*child, out);
    }
}

// Opens each control's menu (a right click, or a combo box's popup) and
// records how it would show, by the control's place in the walk.
std::map<juce::String, ShownMenu> openEveryMenu (HeadlessEditor& h)
{
    std::map<juce::String, ShownMenu> shown;
    juce::Array<juce::Component*> controls;
    collectMenuControls (h.editor(), controls);

    for (int i = 0; i < controls.size(); ++i)
    {
        auto& c = *controls[i];
        zqtest::MenuCapture menus;
        const auto local = c.getLocalBounds().getCentre().toFloat();
        // A combo box opens where the pointer is; a right click where it clicked.
        auto click = c.localPointToGlobal (local).roundToInt();

        if (auto* combo = dynamic_cast<ZelComboBox*> (&c))
        {
            combo->showPopup();
            click = ControlMenus::pointerPosition();
        }
        else
        {
            zqtest::HeldButtons held (zqtest::rightButton);
            c.mouseDown (zqtest::mouseAt (c, local, zqtest::rightButton));
        }

        if (! menus.opened())
            continue;

        const auto* target = menus.options.getTargetComponent();
        const float targetScale = target != nullptr ? juce::Component::getApproximateScaleFactorForComponent (target) : 1.0f;
        shown[juce::String (i) + " " + zqtest::describe (c)] = { (float) menus.options.getStandardItemHeight() * targetScale,
                                                                  menus.options.getTargetScreenArea(), click };
    }

    return shown;
}
} // namespace

TEST_F (EditorSizes, PopupMenusOpenAtThePointerAndGrowWithTheWindowOnce)
{
    for (const auto& view : { views[0], views[2], views[3], views[5] })
    {
        SCOPED_TRACE (view.name);
        std::map<int, std::map<juce::String, ShownMenu>> byPercent;

        for (const int percent : { 50, 100, 200 })
        {
            zqtest::clearSettingsFile();
            HeadlessEditor h;
            view.show (h);
            resizeTo (h, percent);
            byPercent[percent] = openEveryMenu (h);
        }

        const auto& atFull = byPercent[100];
        EXPECT_GE (atFull.size(), 5u) << "too few controls opened a menu to judge";

        for (const auto& [control, menu] : atFull)
        {
            SCOPED_TRACE (control.toStdString());
            // A row a user reads and hits at 100 %.
            EXPECT_GE (menu.rowHeight, 12.0f);
            EXPECT_LE (menu.rowHeight, 40.0f);
            // Opened at the click, or (a preset list) along the control's own edge.
            if (menu.at.isEmpty())
            {
                EXPECT_EQ (menu.at.getPosition(), menu.click);
            }

            for (const int percent : { 50, 200 })
            {
                const auto found = byPercent[percent].find (control);
                ASSERT_NE (found, byPercent[percent].end()) << "no menu at " << percent << " %";
                // Rows are whole pixels before JUCE scales them with the target.
                EXPECT_NEAR (found->second.rowHeight, menu.rowHeight * (float) percent / 100.0f, 2.5f)
                    << "at " << percent << " %";
            }
        }
    }
}
