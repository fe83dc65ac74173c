/*
 * Draws the editor without a visible window, in several colour modes, sizes and states, checks
 * that the pictures are plausible and saves them for a look by eye. A test builds a
 * HeadlessEditor, brings it into a state through its menu commands, parameters or panels, and then
 * hands it to renderGalleryPage or renderCloseUp, which do both the checking and the saving. Where
 * a change reaches the controls through the message loop, the test pumps messages before it draws.
 * The last test instead collects the colour modes of the main menu on a single sheet and compares
 * them with each other.
 */
#include "EditorGallery.h"

#include "gui/editor/EditorGeometry.h"
#include "gui/editor/MainMenuIds.h"
#include "gui/editor/OverwritePresetWindow.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/theme/ColourTheme.h"

using zqtest::HeadlessEditor;

namespace
{
// The mode is captured by value, so the returned function stays valid after this call ends.
HeadlessEditor::ProcessorSetup inColourMode (int mode)
{
    return [mode] (ZelQuintara2AudioProcessor& p)
    {
        p.colourMode = mode;
        p.setPresetName ("Warm Bass");
    };
}

// The name becomes the end of the image's file name, so two cases must not share one, or the later
// picture would replace the earlier.
struct ModeCase
{
    int mode;
    const char* name;
};

// The default colour mode and one dark one.
const ModeCase modes[] = { { 1, "default" }, { 4, "black" } };

// The part of the editor that the component covers, drawn at twice the
// window's size so small bars can be read, with the gallery's checks.
void renderCloseUp (HeadlessEditor& h, juce::Component& c, const juce::String& name)
{
    SCOPED_TRACE (name.toStdString());
    // The snapshot is taken from the editor, not from c, so it also shows what lies behind c or
    // over it.
    const auto area = h.editor().getLocalArea (&c, c.getLocalBounds());
    const auto image = h.editor().createComponentSnapshot (area, true, 2.0f * zqtest::galleryScale());
    ASSERT_FALSE (image.isNull());

    // Looks at every second pixel in both directions, about a quarter of them; a single one that
    // is not fully opaque fails the check.
    int transparent = 0;
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            transparent += image.getPixelAt (x, y).getAlpha() < 255 ? 1 : 0;

    EXPECT_EQ (transparent, 0);
    EXPECT_GE (zqtest::distinctColours (image), 8);
    // Only the components below c are checked against their parents, not c itself.
    EXPECT_EQ (zqtest::componentsOutsideTheirParent (c).joinIntoString ("; "), juce::String());
    EXPECT_GT (zqtest::saveGallery (image, "editor-" + name + ".png"), 0);
}

// The share of pixels (on a grid) that differ between two images of one size.
double differingShare (const juce::Image& a, const juce::Image& b)
{
    // Both images are read at the positions of the first, so they must have the same size. An
    // image 1140 pixels wide gives 285 samples a row. Without samples the share is 0.0, the same
    // as for equal images.
    int differing = 0, sampled = 0;
    for (int y = 0; y < a.getHeight(); y += 4)
        for (int x = 0; x < a.getWidth(); x += 4, ++sampled)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return sampled > 0 ? (double) differing / sampled : 0.0;
}

// Removes the stored settings before each test, so a size or panel state saved by an earlier one
// cannot change the pictures.
class EditorGallery : public ::testing::Test
{
protected:
    void SetUp() override { zqtest::clearSettingsFile(); }
};
} // namespace

TEST_F (EditorGallery, FrameInEachColourMode)
{
    for (const auto& m : modes)
    {
        HeadlessEditor h (inColourMode (m.mode));
        const juce::String suffix (m.name);
        zqtest::renderGalleryPage (h.editor(), h.editor(), "frame-" + suffix);

        h.editor().setBottomPanelShown (false);
        zqtest::renderGalleryPage (h.editor(), h.editor(), "frame-nobottom-" + suffix);
        // The same editor is used for the next pictures, so the panel has to come back first.
        h.editor().setBottomPanelShown (true);

        // Without a notification the button only changes its look, so the mode itself is switched
        // by the call below.
        h.menuBar().stepRecButton.setToggleState (true, juce::dontSendNotification);
        h.menuBar().setStepRecOn (true);
        zqtest::renderGalleryPage (h.editor(), h.editor(), "steprec-" + suffix);
        h.menuBar().setStepRecOn (false);

        // Comes last because nothing here closes it again. Three distinct colours are enough for
        // this picture, instead of the default eight.
        h.editor().handleMenuCommand (MainMenuIds::about);
        zqtest::renderGalleryPage (h.editor(), h.editor(), "about-" + suffix, 3);
    }
}

// The editor as it opens, with the rack's default units in place: the
// README's picture (scripts/editor_screenshot.sh copies it).
TEST_F (EditorGallery, AsItOpensWithTheDefaultRack)
{
    HeadlessEditor h (inColourMode (1));
    auto& frame = h.mainPanel().getRackPanel();
    auto& rack = frame.getRackContent();
    // The units appear only while messages are handled, and the loop below would check nothing if
    // the rack were still empty.
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return rack.activeUnits.size() == 3; }));
    zqtest::pumpMessages (100);

    // Transpose, Octave and Scaler, each drawn where the rack shows it.
    const auto image = h.snapshot();
    for (auto* unit : rack.activeUnits)
    {
        // Cut down to the viewport, since a unit may run on past the visible part of the rack. The
        // result is in editor coordinates and is used on the snapshot unscaled.
        const auto area = h.editor().getLocalArea (unit, unit->getLocalBounds()).getIntersection (
            h.editor().getLocalArea (&frame.getViewport(), frame.getViewport().getLocalBounds()));
        ASSERT_FALSE (area.isEmpty()) << unit->getName();
        EXPECT_GE (zqtest::distinctColours (image.getClippedImage (area)), 8) << unit->getName();
    }

    zqtest::renderGalleryPage (h.editor(), h.editor(), "opening-default");
}

TEST_F (EditorGallery, WholeEditorAtHalfAndDoubleSize)
{
    for (const auto& [percent, item] : { std::pair { 50, MainMenuIds::resizeFirst }, std::pair { 200, MainMenuIds::resizeLast } })
    {
        HeadlessEditor h (inColourMode (1));
        h.editor().handleMenuCommand (item);
        // The menu item must give the width its percentage stands for: 1140 * 50 / 100 = 570 and
        // 1140 * 200 / 100 = 2280.
        EXPECT_EQ (h.editor().getWidth(), 1140 * percent / 100);
        zqtest::renderGalleryPage (h.editor(), h.editor(), "whole-" + juce::String (percent));
    }
}

TEST_F (EditorGallery, CallOutWindows)
{
    HeadlessEditor h (inColourMode (1));
    h.processor().presetFolderValue = "/no/such/folder";
    h.editor().handleMenuCommand (MainMenuIds::openPresetFolder);
    ASSERT_NE (h.find<juce::CallOutBox>(), nullptr);
    zqtest::renderGalleryPage (h.editor(), h.editor(), "folder-not-found");
    // The box goes away through the message loop, so the test waits until it can no longer be
    // found before it opens the next window.
    h.find<juce::CallOutBox>()->dismiss();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.find<juce::CallOutBox>() == nullptr; }));

    auto& save = h.menuBar().saveButton;
    // The area is the save button's in editor coordinates, and the answer is ignored because only
    // the picture matters.
    ZelOverWritePresetWndw::show (h.editor(), h.editor().getLocalArea (&save, save.getLocalBounds()), [] (int) {});
    ASSERT_NE (h.find<ZelOverWritePresetWndw>(), nullptr);
    zqtest::renderGalleryPage (h.editor(), h.editor(), "overwrite-question");
}

TEST_F (EditorGallery, BarsAndSections)
{
    for (const auto& m : modes)
    {
        HeadlessEditor h (inColourMode (m.mode));
        auto& seq = *h.mainPanel().getSeqModePanel();
        const juce::String s (m.name);

        // Changes only the button's look, without telling its listeners.
        h.menuBar().thruButton.setToggleState (true, juce::dontSendNotification);
        h.processor().getUndoManager().beginNewTransaction();
        h.mainPanel().updateUndoRedo (true, false);
        renderCloseUp (h, h.menuBar(), "menubar-" + s);
        renderCloseUp (h, h.mainPanel().getBottomBar(), "bottombar-" + s);

        h.setParameter ("snapshot_snapmidi", 1);
        h.setParameter ("snapshot_snap", 4);
        h.setParameter ("snapshot_chainer_size", 7);
        seq.chooseSection (1);
        // Gives the parameter changes above time to reach the controls before the picture is
        // taken.
        zqtest::pumpMessages (150);
        renderCloseUp (h, seq.getSnapSection(), "snap-" + s);

        h.setParameter ("miditrig_mode", 1);
        seq.chooseSection (2);
        zqtest::pumpMessages (150);
        renderCloseUp (h, seq.getTrigSection(), "trig-" + s);

        seq.chooseSection (3);
        renderCloseUp (h, seq.getMapSection(), "map-" + s);

        // Comes after the section pictures, as step recording is not switched off again for this
        // editor.
        h.menuBar().setStepRecOn (true);
        h.mainPanel().getStepRecPanel().selectStep (4);
        renderCloseUp (h, h.mainPanel().getStepRecPanel(), "steprec-panel-" + s);
    }
}

TEST_F (EditorGallery, QuestionWindows)
{
    HeadlessEditor h (inColourMode (1));
    auto& seq = *h.mainPanel().getSeqModePanel();
    seq.chooseSection (1);
    auto& buttons = seq.getSnapSection().snapshotButtons.getButtons();
    // Plays the end of a drag by hand: the button at index 2, described as "snap3", is dropped on
    // the one at index 6, which must bring up the question.
    buttons[6].itemDropped ({ "snap3", &buttons[2], {} });
    ASSERT_NE (h.find<SnapButtonBase::ZelConfirmWndw>(), nullptr);
    zqtest::renderGalleryPage (h.editor(), h.editor(), "snap-copy-question");
    // triggerClick() only posts the click, so the window closes later, while messages are pumped.
    h.find<SnapButtonBase::ZelConfirmWndw>()->getButtons()[1].triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.find<juce::CallOutBox>() == nullptr; }));

    // The controller table's question when the appended extension names a file.
    zqtest::ScratchFolder folder;
    (folder / "live.quin2cc").replaceWithText ("<QUIN2_CCTABLE/>");
    seq.chooseSection (3);
    // The name is passed without its extension and no file is called just "live", so the question
    // appears only if the check is made on the completed name.
    seq.getMapSection().ccTable.saveChosen (folder / "live", false);
    ASSERT_NE (h.find<ZelOverWritePresetWndw>(), nullptr);
    zqtest::renderGalleryPage (h.editor(), h.editor(), "cctable-overwrite-question");
}

TEST_F (EditorGallery, WholeEditorInEveryColourMode)
{
    // The modes in the order of the "Color Mode" menu, with the menu's names.
    juce::Array<int> menuModes;
    // The iterator is told to enter submenus, and the range of item ids picks the colour modes out
    // of everything else in the menu.
    const auto mainMenu = ZelMainMenuHandler::buildMainMenu (1);
    for (juce::PopupMenu::MenuItemIterator it (mainMenu, true); it.next();)
        if (const int id = it.getItem().itemID; id >= MainMenuIds::colourModeFirst && id <= MainMenuIds::colourModeLast)
            menuModes.add (ColourModes::modeForMenuItem (id));

    ASSERT_EQ (menuModes.size(), 12);
    constexpr int columns = 3, caption = 28;
    const int tileW = EditorGeometry::designWidth, tileH = EditorGeometry::designHeight + caption;
    // The division rounds up, so an unfilled last row still gets its space: 12 modes in 3 columns
    // give (12 + 2) / 3 = 4 rows.
    juce::Image sheet (juce::Image::RGB, columns * tileW, (menuModes.size() + columns - 1) / columns * tileH, true);
    juce::Graphics g (sheet);
    juce::Array<juce::Image> drawn;

    for (int i = 0; i < menuModes.size(); ++i)
    {
        const int mode = menuModes[i];
        const auto name = ColourModes::nameOf (mode);
        SCOPED_TRACE (name.toStdString());
        HeadlessEditor h (inColourMode (mode));
        // The tiles are laid out for the design size, so an editor opened at another scale would
        // not fit its tile.
        ASSERT_EQ (h.editor().getWidth(), EditorGeometry::designWidth);
        const auto image = h.snapshot();

        int transparent = 0;
        for (int y = 0; y < image.getHeight(); y += 3)
            for (int x = 0; x < image.getWidth(); x += 3)
                transparent += image.getPixelAt (x, y).getAlpha() < 255 ? 1 : 0;

        EXPECT_EQ (transparent, 0) << "parts of the editor are not drawn";
        EXPECT_GE (zqtest::distinctColours (image), 8) << "the editor is nearly blank";
        // Each mode recolours the editor (the dark ones differ in their accents).
        for (int earlier = 0; earlier < drawn.size(); ++earlier)
            EXPECT_GT (differingShare (image, drawn.getReference (earlier)), 0.01)
                << "looks like " << ColourModes::nameOf (menuModes[earlier]);
        // Added only after the comparison, because an image compared with itself differs by 0.0
        // and would fail. With 12 modes that makes 12 * 11 / 2 = 66 pairs.
        drawn.add (image);

        // Fills the sheet row by row: i = 4 lands in column 1 of row 1, counted from 0.
        const int x = (i % columns) * tileW, y = (i / columns) * tileH;
        g.setColour (juce::Colours::black);
        g.fillRect (x, y, tileW, caption);
        g.setColour (juce::Colours::white);
        g.setFont (20.0f);
        // The first number is the place in the menu counted from 1, the one in brackets the mode's
        // own value, and the two need not agree.
        g.drawText (juce::String (i + 1) + ". " + name + " (mode " + juce::String (mode) + ")",
                    x + 10, y, tileW - 20, caption, juce::Justification::centredLeft);
        g.drawImageAt (image, x, y + caption);
    }

    EXPECT_GT (zqtest::saveGallery (sheet, "editor-modes.png"), 0);
}
