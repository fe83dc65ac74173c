#include "EditorGallery.h"

#include "gui/editor/MainMenuIds.h"
#include "gui/editor/OverwritePresetWindow.h"
#include "gui/editor/SeqModeMainPanel.h"

using zqtest::HeadlessEditor;

namespace
{
HeadlessEditor::ProcessorSetup inColourMode (int mode)
{
    return [mode] (ZelQuintara2AudioProcessor& p)
    {
        p.colourMode = mode;
        p.setPresetName ("Warm Bass");
    };
}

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
    const auto area = h.editor().getLocalArea (&c, c.getLocalBounds());
    const auto image = h.editor().createComponentSnapshot (area, true, 2.0f);
    ASSERT_FALSE (image.isNull());

    int transparent = 0;
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            transparent += image.getPixelAt (x, y).getAlpha() < 255 ? 1 : 0;

    EXPECT_EQ (transparent, 0);
    EXPECT_GE (zqtest::distinctColours (image), 8);
    EXPECT_EQ (zqtest::componentsOutsideTheirParent (c).joinIntoString ("; "), juce::String());
    EXPECT_GT (zqtest::saveGallery (image, "editor-" + name + ".png"), 0);
}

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
        h.editor().setBottomPanelShown (true);

        h.menuBar().stepRecButton.setToggleState (true, juce::dontSendNotification);
        h.menuBar().setStepRecOn (true);
        zqtest::renderGalleryPage (h.editor(), h.editor(), "steprec-" + suffix);
        h.menuBar().setStepRecOn (false);

        h.editor().handleMenuCommand (MainMenuIds::about);
        zqtest::renderGalleryPage (h.editor(), h.editor(), "about-" + suffix, 3);
    }
}

TEST_F (EditorGallery, WholeEditorAtHalfAndDoubleSize)
{
    for (const auto& [percent, item] : { std::pair { 50, MainMenuIds::resizeFirst }, std::pair { 200, MainMenuIds::resizeLast } })
    {
        HeadlessEditor h (inColourMode (1));
        h.editor().handleMenuCommand (item);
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
    h.find<juce::CallOutBox>()->dismiss();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.find<juce::CallOutBox>() == nullptr; }));

    auto& save = h.menuBar().saveButton;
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

        h.menuBar().thruButton.setToggleState (true, juce::dontSendNotification);
        h.processor().getUndoManager().beginNewTransaction();
        h.mainPanel().updateUndoRedo (true, false);
        renderCloseUp (h, h.menuBar(), "menubar-" + s);
        renderCloseUp (h, h.mainPanel().getBottomBar(), "bottombar-" + s);

        h.setParameter ("snapshot_snapmidi", 1);
        h.setParameter ("snapshot_snap", 4);
        h.setParameter ("snapshot_chainer_size", 7);
        seq.chooseSection (1);
        zqtest::pumpMessages (150);
        renderCloseUp (h, seq.getSnapSection(), "snap-" + s);

        h.setParameter ("miditrig_mode", 1);
        seq.chooseSection (2);
        zqtest::pumpMessages (150);
        renderCloseUp (h, seq.getTrigSection(), "trig-" + s);

        seq.chooseSection (3);
        renderCloseUp (h, seq.getMapSection(), "map-" + s);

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
    buttons[6].itemDropped ({ "snap3", &buttons[2], {} });
    ASSERT_NE (h.find<SnapButtonBase::ZelConfirmWndw>(), nullptr);
    zqtest::renderGalleryPage (h.editor(), h.editor(), "snap-copy-question");
    h.find<SnapButtonBase::ZelConfirmWndw>()->getButtons()[1].triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.find<juce::CallOutBox>() == nullptr; }));

    // The controller table's question when the appended extension names a file.
    zqtest::ScratchFolder folder;
    (folder / "live.quin2cc").replaceWithText ("<QUIN2_CCTABLE/>");
    seq.chooseSection (3);
    seq.getMapSection().ccTable.saveChosen (folder / "live", false);
    ASSERT_NE (h.find<ZelOverWritePresetWndw>(), nullptr);
    zqtest::renderGalleryPage (h.editor(), h.editor(), "cctable-overwrite-question");
}
