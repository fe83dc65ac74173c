#include "EditorTestSupport.h"
#include "ScreenlessWindow.h"

#include "gui/editor/EditorGeometry.h"
#include "gui/editor/MainMenuIds.h"
#include "gui/midifx/TransposeUnitPanel.h"
#include "gui/modulation/ModMainPanel.h"

#include <map>

using zqtest::HeadlessEditor;

namespace
{
struct SizeCase
{
    float scale;
    bool bottomShown;
    int width, height;
};

HeadlessEditor::ProcessorSetup bottomHidden()
{
    return [] (ZelQuintara2AudioProcessor& p) { p.getUiStateTree().setProperty ("bottompanel", 0, nullptr); };
}
} // namespace

TEST (EditorGeometry, SizesOfTheScaleTable)
{
    const SizeCase cases[] = {
        { 0.5f, true, 570, 325 },  { 1.0f, true, 1140, 650 },  { 2.0f, true, 2280, 1300 },
        { 1.0f, false, 1140, 451 }, { 0.4f, true, 456, 260 },
    };

    for (const auto& c : cases)
    {
        const auto size = EditorGeometry::sizeForScale (c.scale, c.bottomShown);
        EXPECT_EQ (size, juce::Point<int> (c.width, c.height)) << c.scale << (c.bottomShown ? " shown" : " hidden");
    }

    // The "Resize" items: the width to the nearest pixel, the height the
    // least that shows the design area whole at the width's scale.
    const auto at = [] (int percent, bool shown)
    {
        return EditorGeometry::sizeForScale (
            EditorGeometry::scaleForResizeItem (MainMenuIds::resizeFirst + (percent - 50) / 10), shown);
    };
    EXPECT_EQ (at (70, true), juce::Point<int> (798, 455));
    EXPECT_EQ (at (70, false), juce::Point<int> (798, 316));
    EXPECT_EQ (at (130, true), juce::Point<int> (1482, 845));
    EXPECT_EQ (at (50, true), juce::Point<int> (570, 325));
    EXPECT_EQ (at (200, true), juce::Point<int> (2280, 1300));

    EXPECT_EQ (EditorGeometry::heightForWidth (1140, false), 451);
    EXPECT_FLOAT_EQ (EditorGeometry::scaleForWidth (0), 50.0f / 1140.0f);
    EXPECT_FLOAT_EQ (EditorGeometry::scaleForWidth (570), 0.5f);

    const auto shown = EditorGeometry::resizeLimits (true);
    const auto hidden = EditorGeometry::resizeLimits (false);
    EXPECT_EQ (juce::Point<int> (shown.minWidth, shown.minHeight), juce::Point<int> (456, 260));
    EXPECT_EQ (juce::Point<int> (shown.maxWidth, shown.maxHeight), juce::Point<int> (9120, 5200));
    EXPECT_EQ (juce::Point<int> (hidden.minWidth, hidden.minHeight), juce::Point<int> (456, 260));
    EXPECT_EQ (hidden.maxHeight, 3614);
    EXPECT_NEAR (hidden.aspectRatio, 1140.0 / 451.0, 1e-9);

    // A property that is missing counts as shown; anything but 1 as hidden.
    EXPECT_TRUE (EditorGeometry::isBottomShown (juce::var()));
    EXPECT_TRUE (EditorGeometry::isBottomShown (1));
    EXPECT_FALSE (EditorGeometry::isBottomShown (0));
    EXPECT_FALSE (EditorGeometry::isBottomShown (2));
}

class EditorWindow : public ::testing::Test
{
protected:
    void SetUp() override { zqtest::clearSettingsFile(); }
};

TEST_F (EditorWindow, OpensAtTheStoredScaleWithTheContentAtTheDesignSize)
{
    zqtest::writeSettings ({});
    juce::StringPairArray s;
    s.set ("window_scalefactor", "0.5");
    zqtest::writeSettings (s);

    HeadlessEditor h;
    EXPECT_TRUE (h.processor().hasEditor());
    EXPECT_EQ (h.editor().getBounds(), juce::Rectangle<int> (0, 0, 570, 325));
    EXPECT_EQ (h.mainPanel().getBounds(), juce::Rectangle<int> (0, 0, 1140, 650));
    EXPECT_EQ (h.editor().getBackground().getBounds(), juce::Rectangle<int> (0, 0, 1140, 650));

    for (auto* c : { static_cast<juce::Component*> (&h.mainPanel()), static_cast<juce::Component*> (&h.editor().getBackground()) })
        EXPECT_TRUE (c->getTransform() == juce::AffineTransform::scale (0.5f));

    // Drawn at half size: the content's bottom bar ends at the window's edge.
    EXPECT_EQ (h.editor().getLocalArea (&h.mainPanel(), h.mainPanel().getLocalBounds()), h.editor().getLocalBounds());
}

TEST_F (EditorWindow, ResizingStoresTheScaleAndClosingSavesTheSize)
{
    HeadlessEditor h;
    h.editor().setSize (2280, 1300);
    EXPECT_FLOAT_EQ (h.processor().getScaleFactor(), 2.0f);
    EXPECT_EQ (zqtest::settingInFile ("window_scalefactor").getFloatValue(), 2.0f);
    EXPECT_TRUE (h.mainPanel().getTransform() == juce::AffineTransform::scale (2.0f));

    // Closing saves the settings even when nothing changed since.
    zqtest::clearSettingsFile();
    h.close();
    EXPECT_EQ (zqtest::settingInFile ("window_width"), "2280");
    EXPECT_EQ (zqtest::settingInFile ("window_scalefactor").getFloatValue(), 2.0f);

    // The next editor opens at the stored scale.
    h.open();
    EXPECT_EQ (h.editor().getBounds().getWidth(), 2280);
}

TEST_F (EditorWindow, AnyWindowShapeShowsTheWholeEditor)
{
    // A host may size the window to any shape. The whole design area shows
    // at the scale that fits, and the editor's own ground fills the rest.
    HeadlessEditor h;
    auto& editor = h.editor();
    auto& main = h.mainPanel();

    const auto expectWholeAndCovered = [&] (int w, int hgt, bool bottom, bool look)
    {
        const juce::String what = juce::String (w) + "x" + juce::String (hgt) + (bottom ? "" : " without the bottom area");
        editor.setBottomPanelShown (bottom);
        editor.setSize (w, hgt);
        const auto bounds = editor.getLocalBounds();
        const auto shown = editor.getLocalArea (&main, main.getLocalBounds());
        EXPECT_TRUE (bounds.expanded (1).contains (shown)) << what << ": content at " << shown.toString();
        EXPECT_TRUE (std::abs (shown.getWidth() - w) <= 1 || std::abs (shown.getHeight() - hgt) <= 1) << what;
        EXPECT_TRUE (editor.getLocalArea (&editor.getBackground(), editor.getBackground().getLocalBounds()).contains (bounds))
            << what;
        EXPECT_NEAR (h.processor().getScaleFactor(), (float) shown.getWidth() / 1140.0f, 1.0f / 1140.0f) << what;

        if (! look)
            return;

        // What the content leaves uncovered is drawn in the ground's colour.
        const auto image = h.snapshot();
        const auto ground = main.getBackground().getColour();
        if (shown.getRight() < w - 2)
        {
            EXPECT_EQ (image.getPixelAt (w - 1, hgt / 2), ground) << what;
        }
        if (shown.getBottom() < hgt - 2)
        {
            EXPECT_EQ (image.getPixelAt (w / 2, hgt - 1), ground) << what;
        }
    };

    // Taller and wider than the design, each with the bottom area shown and hidden.
    for (const bool bottom : { true, false })
        for (const auto& [w, hgt] : { std::pair { 1140, 900 }, std::pair { 1600, 650 }, std::pair { 700, 1200 } })
            expectWholeAndCovered (w, hgt, bottom, true);

    juce::Random random (5022);
    for (int i = 0; i < 60; ++i)
        expectWholeAndCovered (456 + random.nextInt (2600), 260 + random.nextInt (1700), random.nextBool(), false);

    // The menu's sizes after such a shape are the menu's.
    editor.setBottomPanelShown (true);
    editor.setSize (1700, 640);
    editor.handleMenuCommand (MainMenuIds::resizeFirst);
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 570, 325));
    EXPECT_EQ (editor.getLocalArea (&main, main.getLocalBounds()), editor.getLocalBounds());
}

TEST_F (EditorWindow, EachScaleHasOneSizeWhicheverWayTheWindowGetsThere)
{
    // Opened at a stored scale, reopened at the scale that opening stored,
    // dragged by the corner (or checked by the host through the constrainer)
    // to that width from a size a pixel or two off: one size every time, the
    // one the menu's sizes come from.
    HeadlessEditor h;
    auto& p = h.processor();

    const auto expectOneSize = [&] (float scale, bool bottom)
    {
        const auto expected = EditorGeometry::sizeForScale (scale, bottom);
        const juce::Rectangle<int> size (0, 0, expected.x, expected.y);
        SCOPED_TRACE (juce::String (scale, 6) + (bottom ? "" : " without the bottom area") + ": " + size.toString());
        p.getUiStateTree().setProperty ("bottompanel", bottom ? 1 : 0, nullptr);

        // The whole design area fits at the width's scale.
        EXPECT_GE (EditorGeometry::scaleForSize (expected.x, expected.y, bottom), EditorGeometry::scaleForWidth (expected.x));

        h.close();
        p.setScaleFactor (scale);
        h.open();
        EXPECT_EQ (h.editor().getBounds(), size) << "opened";
        EXPECT_EQ (EditorGeometry::sizeForScale (p.getScaleFactor(), bottom), expected) << "the scale it stored";

        h.close();
        h.open();
        EXPECT_EQ (h.editor().getBounds(), size) << "reopened";

        {
            // Another instance reads the scale from the settings file.
            HeadlessEditor other ([bottom] (ZelQuintara2AudioProcessor& q)
                                  { q.getUiStateTree().setProperty ("bottompanel", bottom ? 1 : 0, nullptr); });
            EXPECT_EQ (other.editor().getBounds(), size) << "restored from the settings file";
        }

        auto* constrainer = h.editor().getConstrainer();
        ASSERT_NE (constrainer, nullptr);

        // Shorter, the width leads and keeps its scale; taller, the height
        // leads to another width, and that width's size.
        const auto expectedAfter = [&] (int off, juce::Rectangle<int> got)
        {
            return off < 0 ? size : size.withSize (got.getWidth(), EditorGeometry::heightForWidth (got.getWidth(), bottom));
        };

        for (const int off : { -2, -1, 1, 2 })
        {
            constrainer->setBoundsForComponent (&h.editor(), size.withHeight (size.getHeight() + off), false, false, true, true);
            EXPECT_EQ (h.editor().getBounds(), expectedAfter (off, h.editor().getBounds())) << "corner drag ending " << off << " rows off";
            h.editor().setBounds (size);
            auto checked = size.withHeight (size.getHeight() + off);
            constrainer->checkBounds (checked, size, {}, false, false, false, false);
            EXPECT_EQ (checked, expectedAfter (off, checked)) << "host's size " << off << " rows off";
        }
    };

    juce::Random random (5060);
    for (int i = 0; i < 16; ++i)
    {
        // From the minimum to the maximum; the minimum height holds the
        // hidden bottom area's window above 60 %.
        const float scale = EditorGeometry::minScale + random.nextFloat() * (EditorGeometry::maxScale - EditorGeometry::minScale);
        const bool bottom = scale < 0.6f || random.nextBool();
        expectOneSize (scale, bottom);
    }

    for (const float scale : { 0.4f, 0.5f, 0.7f, 1.0f, 1.3f, 2.0f, 8.0f })
        expectOneSize (scale, true);

    // The menu's sizes are the same, and the scale each stores opens them again.
    p.getUiStateTree().setProperty ("bottompanel", 1, nullptr);
    h.close();
    h.open();

    for (int id = MainMenuIds::resizeFirst; id <= MainMenuIds::resizeLast; ++id)
    {
        const auto expected = EditorGeometry::sizeForScale (EditorGeometry::scaleForResizeItem (id), true);
        h.editor().handleMenuCommand (id);
        EXPECT_EQ (h.editor().getBounds(), juce::Rectangle<int> (0, 0, expected.x, expected.y)) << id;
        EXPECT_EQ (EditorGeometry::sizeForScale (p.getScaleFactor(), true), expected) << id;
    }
}

TEST_F (EditorWindow, ResizeCornerDecidesWhetherTheWindowCanBeResized)
{
    for (const bool corner : { true, false })
    {
        juce::StringPairArray s;
        s.set ("resize_rightcorner", corner ? "1" : "0");
        zqtest::writeSettings (s);
        HeadlessEditor h;
        EXPECT_EQ (h.editor().isResizable(), corner);

        if (corner)
        {
            auto* c = h.editor().getConstrainer();
            ASSERT_NE (c, nullptr);
            EXPECT_EQ (c->getMinimumWidth(), 456);
            EXPECT_EQ (c->getMinimumHeight(), 260);
            EXPECT_EQ (c->getMaximumWidth(), 9120);
            EXPECT_EQ (c->getMaximumHeight(), 5200);
            EXPECT_NEAR (c->getFixedAspectRatio(), 1140.0 / 650.0, 1e-6);
        }
    }
}

TEST_F (EditorWindow, HiddenBottomAreaKeepsTheSequencerAreaWhole)
{
    HeadlessEditor h (bottomHidden());
    EXPECT_EQ (h.editor().getBounds(), juce::Rectangle<int> (0, 0, 1140, 451));
    EXPECT_EQ (h.editor().getConstrainer()->getMaximumHeight(), 3614);

    // The content is laid out for the 451 rows the window shows.
    EXPECT_EQ (h.mainPanel().getBounds(), juce::Rectangle<int> (0, 0, 1140, 451));
    EXPECT_EQ (h.mainPanel().getSeqModePanel()->getBounds(), juce::Rectangle<int> (0, 24, 1140, 419));
    EXPECT_FALSE (h.mainPanel().getRackPanel().isVisible());

    // Showing the bottom area again grows the window and lays the panel out anew.
    h.editor().setBottomPanelShown (true);
    EXPECT_EQ (h.editor().getBounds(), juce::Rectangle<int> (0, 0, 1140, 650));
    EXPECT_EQ (h.mainPanel().getSeqModePanel()->getBounds(), juce::Rectangle<int> (0, 24, 1140, 417));
    EXPECT_TRUE (h.mainPanel().getRackPanel().isVisible());
    EXPECT_EQ ((int) h.processor().getUiStateTree().getProperty ("bottompanel"), 1);
}

TEST_F (EditorWindow, ResizeAndResetFollowTheBottomArea)
{
    HeadlessEditor h;
    h.editor().handleMenuCommand (MainMenuIds::resizeFirst + 2); // 70 %
    EXPECT_EQ (h.editor().getBounds(), juce::Rectangle<int> (0, 0, 798, 455));
    EXPECT_FLOAT_EQ (h.processor().getScaleFactor(), 0.5f + 0.1f * 2.0f);

    h.editor().handleMenuCommand (MainMenuIds::resizeFirst + 8); // 130 %
    EXPECT_EQ (h.editor().getBounds().getWidth(), 1482);
    EXPECT_EQ (h.editor().getBounds().getHeight(), 845);

    h.editor().setBottomPanelShown (false);
    h.editor().handleMenuCommand (MainMenuIds::resizeFirst + 2);
    EXPECT_EQ (h.editor().getBounds(), juce::Rectangle<int> (0, 0, 798, 316));

    // "Reset Window Size" keeps the shape the hidden bottom area gives.
    h.editor().handleMenuCommand (MainMenuIds::resetWindowSize);
    EXPECT_EQ (h.editor().getBounds(), juce::Rectangle<int> (0, 0, 1140, 451));

    h.editor().setBottomPanelShown (true);
    h.editor().handleMenuCommand (MainMenuIds::resetWindowSize);
    EXPECT_EQ (h.editor().getBounds(), juce::Rectangle<int> (0, 0, 1140, 650));
}

TEST_F (EditorWindow, CommandMessages)
{
    HeadlessEditor h;
    auto& p = h.processor();
    auto& steps = h.mainPanel().getStepRecPanel();

    // 11: the step-record target, clamped, without notifying the buttons.
    for (const auto& [target, shown] : { std::pair { 20, 15 }, std::pair { -3, 0 }, std::pair { 7, 7 } })
    {
        p.stepRecordTargetStep = target;
        h.editor().handleCommandMessage (11);
        EXPECT_EQ (steps.getSelectedStep(), shown) << target;
        EXPECT_EQ (p.stepRecordTargetStep, target);
    }

    // 10: Undo and Redo follow the undo history 20 ms later.
    EXPECT_FALSE (h.menuBar().undoButton.isEnabled());
    p.beginUndoTransaction();
    h.setParameter ("seq_shuffle", 0.3f);
    p.beginUndoTransaction();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return p.getUndoManager().canUndo(); }));
    h.editor().handleCommandMessage (10);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.menuBar().undoButton.isEnabled(); }));
    EXPECT_FALSE (h.menuBar().redoButton.isEnabled());

    h.editor().undoOrRedo (false);
    h.editor().handleCommandMessage (10);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.menuBar().redoButton.isEnabled(); }));

    // Unknown numbers change nothing.
    for (const int command : { 4, 5, 12, -1 })
        h.editor().handleCommandMessage (command);
    EXPECT_EQ (steps.getSelectedStep(), 7);

    // The processor's commands reach an open editor through the message loop.
    p.stepRecordTargetStep = 3;
    p.postEditorCommand (11);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return steps.getSelectedStep() == 3; }));

    // Opening the editor switches step recording off.
    p.stepRecordActive.store (true);
    p.stepRecordTargetStep = 9;
    h.close();
    h.open();
    EXPECT_FALSE (p.stepRecordActive.load());
    EXPECT_EQ (p.stepRecordTargetStep, 0);
}

TEST_F (EditorWindow, MidiThruAndBottomButtonsWriteTheUiState)
{
    HeadlessEditor h;
    auto& bar = h.menuBar();

    bar.thruButton.triggerClick();
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.processor().midiThruEnabled.load(); }));
    EXPECT_EQ ((int) h.processor().getUiStateTree().getProperty ("midithru"), 1);

    bar.bottomButton.triggerClick();
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.editor().getHeight() == 451; }));
    EXPECT_EQ ((int) h.processor().getUiStateTree().getProperty ("bottompanel"), 0);
}

// The processor's step-shift commands: 2 and 3 shift the Acid page, 6 and 7
// the M5816 page, 8 and 9 the Step16 page; the even one left, the odd one
// right. The other pages keep their steps.
TEST_F (EditorWindow, StepShiftCommandsShiftTheirPageInTheirDirection)
{
    const char* const families[] = { "seq_prob", "m5816_prob", "step16_prob" };
    const struct
    {
        int command, page;
        bool left;
    } cases[] = { { 2, 0, true }, { 3, 0, false }, { 6, 1, true }, { 7, 1, false }, { 8, 2, true }, { 9, 2, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.command);
        HeadlessEditor h;
        const auto row = [&h] (const char* stem)
        {
            std::vector<float> values;
            for (int n = 1; n <= 16; ++n)
                values.push_back (h.parameter (stem + juce::String (n)));
            return values;
        };

        // Sixteen different probabilities on every page.
        for (const auto* stem : families)
            for (int n = 1; n <= 16; ++n)
                h.setParameter (stem + juce::String (n), (float) n / 20.0f);

        std::vector<std::vector<float>> before;
        for (const auto* stem : families)
            before.push_back (row (stem));

        h.editor().handleCommandMessage (c.command);

        for (int page = 0; page < 3; ++page)
        {
            const auto after = row (families[page]);
            const auto& was = before[(size_t) page];

            for (size_t i = 0; i < 16; ++i)
            {
                // Left: step i takes step i + 1's value; right: step i - 1's.
                const auto expected = page != c.page ? was[i] : c.left ? was[(i + 1) % 16] : was[(i + 15) % 16];
                EXPECT_NEAR (after[i], expected, 1.0e-6f) << families[page] << (i + 1);
            }
        }
    }
}

TEST_F (EditorWindow, ClicksHandKeyboardFocusToNoButton)
{
    HeadlessEditor h;
    auto& editor = h.editor();
    auto& rack = h.mainPanel().getRackPanel().getRackContent();
    ASSERT_TRUE (rack.isUnitActive (rack.unitOfType (1))) << "Transpose is in the default rack";

    // A click on the rack's empty area asks the editor's traverser for a
    // component to focus: there is none, though the buttons take keys.
    auto traverser = editor.createKeyboardFocusTraverser();
    ASSERT_NE (traverser, nullptr);
    EXPECT_EQ (traverser->getDefaultComponent (&rack), nullptr);
    EXPECT_EQ (traverser->getDefaultComponent (&editor), nullptr);
    EXPECT_TRUE (editor.isKeyboardFocusContainer());
    for (auto* c : traverser->getAllComponents (&editor))
        EXPECT_EQ (dynamic_cast<juce::Button*> (c), nullptr) << c->getName();
}

namespace
{
// Every parameter's value, by ID.
std::map<juce::String, float> allParameters (ZelQuintara2AudioProcessor& p)
{
    std::map<juce::String, float> values;
    for (auto* parameter : p.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            values[withId->paramID] = parameter->getValue();
    return values;
}

// The IDs whose values differ.
juce::String changedParameters (const std::map<juce::String, float>& before, const std::map<juce::String, float>& after)
{
    juce::StringArray changed;
    for (const auto& [id, value] : before)
        if (after.at (id) != value)
            changed.add (id);
    return changed.joinIntoString (", ");
}
} // namespace

TEST_F (EditorWindow, KeysAfterAClickOnAButtonPressNothing)
{
    // Each toggle clicked in a window, with the focus nowhere first (as after
    // a dialog closed): the click switches it and takes no keyboard focus, so
    // the window never asks the window system for the keys the host's own
    // shortcuts need, and Return or Space then presses nothing.
    struct Case
    {
        const char* what;
        std::function<juce::Button&(HeadlessEditor&)> button;
        std::function<bool (HeadlessEditor&)> state;
    };
    const auto parameterOn = [] (const char* id) { return [id] (HeadlessEditor& h) { return h.parameter (id) > 0.5f; }; };
    const auto strip = [] (HeadlessEditor& h) -> ZelQuin2_ModMainPanel& { return h.mainPanel().getSeqModePanel()->getModSection(); };
    const auto transpose = [] (HeadlessEditor& h) -> ZelMidiFX_Transp&
    { return dynamic_cast<ZelMidiFX_Transp&> (h.mainPanel().getRackPanel().getRackContent().unitOfType (1)); };

    const Case cases[] = {
        { "Transpose's Power", [&] (HeadlessEditor& h) -> juce::Button& { return transpose (h).powerButton; },
          parameterOn ("fx_tp_onoff") },
        { "Transpose's MidiCtrl", [&] (HeadlessEditor& h) -> juce::Button& { return transpose (h).midiCtrlButton; },
          parameterOn ("fx_tp_midictrl") },
        { "modulation unit 1's Power", [&] (HeadlessEditor& h) -> juce::Button& { return strip (h).units[0]->powerButton; },
          parameterOn ("mod_unit1_onoff") },
        { "modulation unit 2's Power", [&] (HeadlessEditor& h) -> juce::Button& { return strip (h).units[1]->powerButton; },
          parameterOn ("mod_unit2_onoff") },
        { "modulation unit 1's window button", [&] (HeadlessEditor& h) -> juce::Button& { return strip (h).units[0]->popupButton; },
          [] (HeadlessEditor& h) { return h.mainPanel().getSeqModePanel()->getModulationWindow().isVisible(); } },
    };

    for (const auto& c : cases)
    {
        HeadlessEditor h;
        zqtest::ScreenlessWindow window (h.editor());
        auto& button = c.button (h);
        ASSERT_TRUE (button.isShowing()) << c.what;
        juce::Component::unfocusAllComponents();

        const bool before = c.state (h);
        window.click (button);
        ASSERT_TRUE (zqtest::pumpUntil ([&] { return c.state (h) != before; })) << c.what << " did not switch";
        const bool switched = c.state (h);

        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr) << c.what;
        EXPECT_EQ (window.getFocusGrabs(), 0) << c.what;

        const auto parameters = allParameters (h.processor());
        for (const auto& key : { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::spaceKey, {}, ' ') })
            window.press (key);
        zqtest::pumpMessages (100);
        EXPECT_EQ (c.state (h), switched) << c.what;
        EXPECT_EQ (changedParameters (parameters, allParameters (h.processor())), "") << c.what;
    }
}

TEST_F (EditorWindow, SaveAsOpensWithTheKeysInItsNameField)
{
    // Typing goes into the name at once: the dialog itself holds no keys.
    zqtest::ScratchFolder folder;
    HeadlessEditor h;
    h.processor().presetFolderValue = folder.get().getFullPathName();
    zqtest::ScreenlessWindow window (h.editor());
    h.editor().handleMenuCommand (MainMenuIds::saveAsNew);

    auto* dialog = h.find<juce::FileChooserDialogBox>();
    ASSERT_NE (dialog, nullptr);
    auto* name = HeadlessEditor::findIn<juce::TextEditor> (*dialog, {});
    ASSERT_NE (name, nullptr);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return name->hasKeyboardFocus (false); }));

    for (auto character : juce::String ("Typed"))
        window.press (juce::KeyPress (0, {}, character));
    window.press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return folder.get().getNumberOfChildFiles (juce::File::findFiles, "Typed*") == 1; }));
}

TEST_F (EditorWindow, ADialogsTextFieldKeepsTheKeysWhileItsButtonsAreClicked)
{
    // Save As's dialog inside the editor: a click on its "up" button moves the
    // dialog to the folder above and leaves the keys with the name field, so
    // the name typed and Return save the preset there.
    zqtest::ScratchFolder folder;
    const auto presets = folder / "presets";
    presets.createDirectory();

    HeadlessEditor h;
    h.processor().presetFolderValue = presets.getFullPathName();
    zqtest::ScreenlessWindow window (h.editor());
    h.editor().handleMenuCommand (MainMenuIds::saveAsNew);

    auto* dialog = h.find<juce::FileChooserDialogBox>();
    ASSERT_NE (dialog, nullptr);
    auto* name = HeadlessEditor::findIn<juce::TextEditor> (*dialog, {});
    auto* up = HeadlessEditor::findIn<juce::Button> (*dialog, "up");
    ASSERT_TRUE (name != nullptr && up != nullptr);

    window.click (*name);
    ASSERT_TRUE (name->hasKeyboardFocus (false));
    window.click (*up);
    EXPECT_TRUE (name->hasKeyboardFocus (false));
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.find<juce::FileBrowserComponent>()->getRoot() == folder.get(); }));

    for (auto character : juce::String ("Keys"))
        window.press (juce::KeyPress (0, {}, character));
    window.press (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.find<juce::FileChooserDialogBox>() == nullptr; }));
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return folder.get().getNumberOfChildFiles (juce::File::findFiles, "Keys*") == 1; }));
    EXPECT_EQ (presets.getNumberOfChildFiles (juce::File::findFiles), 0);
}

// A window a host or window manager holds smaller or larger than the limits
// shows the whole design at the scale that fits, but that scale is not the
// user's: the stored one stays; a settings file's scale opens within the
// limits.
TEST_F (EditorWindow, AHostsSizeOutsideTheLimitsIsNotStored)
{
    HeadlessEditor h;
    auto& p = h.processor();
    h.editor().handleMenuCommand (MainMenuIds::resizeFirst + 3); // 80 %
    ASSERT_FLOAT_EQ (p.getScaleFactor(), 0.8f);

    juce::Random random (6306);
    for (int i = 0; i < 40; ++i)
    {
        // Below 40 %, down to a window almost gone, or above 800 %.
        const bool small = random.nextBool();
        const int w = small ? random.nextInt (456) : 9121 + random.nextInt (4000);
        const int hgt = small ? random.nextInt (260) : 5201 + random.nextInt (3000);
        h.editor().setSize (w, hgt);
        EXPECT_FLOAT_EQ (p.getScaleFactor(), 0.8f) << w << "x" << hgt;
    }
    h.close();
    EXPECT_FLOAT_EQ (p.getScaleFactor(), 0.8f) << "closed at a host's size";

    // What a settings file may hold: each opens at a scale within the limits.
    const std::pair<const char*, juce::Point<int>> stored[] = {
        { "0.4", { 456, 260 } }, { "0.1", { 456, 260 } }, { "3.5", { 3990, 2275 } }, { "0.8", { 912, 520 } },
    };
    for (const auto& [text, size] : stored)
    {
        juce::StringPairArray s;
        s.set ("window_scalefactor", text);
        zqtest::writeSettings (s);
        HeadlessEditor other;
        EXPECT_EQ (other.editor().getBounds(), juce::Rectangle<int> (0, 0, size.x, size.y)) << text;
        EXPECT_TRUE (EditorGeometry::isStorableScale (other.processor().getScaleFactor())) << text;
    }
}
