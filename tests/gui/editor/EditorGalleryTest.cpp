#include "EditorGallery.h"

#include "gui/editor/MainMenuIds.h"
#include "gui/editor/OverwritePresetWindow.h"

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
