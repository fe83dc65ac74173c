#include "SequencerTestSupport.h"

#include "gui/sequencers/StepActPopupWndw.h"

using namespace zqtest;
using Window = M5816Seq_StepActUnit::StepActPopupWndw;

namespace
{
struct StepAction : SequencerFixture
{
    void SetUp() override
    {
        SequencerFixture::SetUp();
        strip = &addRow (new M5816Seq_StepAct16Panel(), 60);
        strip->attachParameters (state());
    }

    // A window for step 3 (index 2), as a cell opens it, laid out at once.
    std::unique_ptr<Window> openWindow (M5816Seq_StepActUnit* cell)
    {
        auto w = std::make_unique<Window> (1, cell);
        w->attachParameters (state(), 2);
        w->setSize (180, 160);
        return w;
    }

    // The window a cell opened in a call-out box in the editor, once it is there.
    Window* openedWindow()
    {
        Window* window = nullptr;
        EXPECT_TRUE (pumpUntil ([&]
                                {
                                    for (auto* child : editor->getChildren())
                                        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                                            for (auto* content : box->getChildren())
                                                if ((window = dynamic_cast<Window*> (content)) != nullptr)
                                                    return true;
                                    return false;
                                }));
        return window;
    }

    template <typename Buttons>
    static int visibleCount (const Buttons& buttons)
    {
        int n = 0;
        for (auto& b : buttons)
            n += b.isVisible() ? 1 : 0;
        return n;
    }

    M5816Seq_StepAct16Panel* strip = nullptr;
};
} // namespace

TEST_F (StepAction, WindowShowsASubStepButtonPerBlockAndAJoinBetweenNeighbours)
{
    const struct
    {
        int count, onButtons, joinButtons;
    } cases[] = { { 0, 4, 3 }, { 1, 3, 2 }, { 2, 2, 1 }, { 3, 0, 0 }, { 4, 2, 1 }, { 5, 3, 2 }, { 6, 4, 3 } };

    auto window = openWindow (nullptr);

    for (auto c : cases)
    {
        setParam ("m5816_scount3", (float) c.count);
        window->resized();
        SCOPED_TRACE (StepActionRuns::itemName (c.count + 1));
        EXPECT_EQ (window->controls.stepCount.getText(), StepActionRuns::itemName (c.count + 1));
        EXPECT_EQ (visibleCount (window->controls.onButtons), c.onButtons);
        EXPECT_EQ (visibleCount (window->controls.joinButtons), c.joinButtons);
        EXPECT_EQ (window->blockRects.size(), juce::jmax (1, c.onButtons));
        EXPECT_EQ (window->shownJoinFlags.size(), c.joinButtons);

        // Each shown button lies under its block; a join starts at its block's middle.
        for (int j = 0; j < c.onButtons; ++j)
        {
            const auto block = window->blockRects[j];
            EXPECT_EQ (window->controls.onButtons[(size_t) j].getX(), block.getX());
            EXPECT_EQ (window->controls.onButtons[(size_t) j].getWidth(), block.getWidth());
            if (j < c.joinButtons)
            {
                EXPECT_EQ (window->controls.joinButtons[(size_t) j].getX(), block.getCentreX());
                EXPECT_EQ (window->controls.joinButtons[(size_t) j].getWidth(), block.getWidth());
                EXPECT_GT (window->controls.joinButtons[(size_t) j].getRight(), window->blockRects[j + 1].getX());
            }
        }
    }

    // "x1": one block inset by a tenth of the bar on each side.
    setParam ("m5816_scount3", 3.0f);
    window->resized();
    const int inset = (int) (0.1f * (float) window->barArea.getWidth());
    EXPECT_EQ (window->blockRects[0], window->barArea.withTrimmedLeft (inset).withTrimmedRight (inset));
}

TEST_F (StepAction, WindowAndCellFollowTheParametersAndEachOther)
{
    auto& cell = *strip->cells[2];
    auto window = openWindow (&cell);

    // The window's toggles write the step's parameters.
    setParam ("m5816_scount3", 6.0f);
    window->controls.onButtons[1].setToggleState (false, juce::sendNotificationSync);
    window->controls.joinButtons[2].setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (plain ("m5816_step3_subonoff2"), 0.0f);
    EXPECT_EQ (plain ("m5816_step3_subconnect3"), 1.0f);

    // A change from the host reaches the window's picture after its 30 ms.
    setParam ("m5816_step3_subonoff4", 0.0f);
    ASSERT_TRUE (pumpUntil ([&] { return window->shownOnFlags.size() == 4 && ! window->shownOnFlags[3]; }));
    EXPECT_EQ (window->shownJoinFlags[2], true);

    // The cell redraws from the same values: "x4" with blocks 3 and 4 joined.
    ASSERT_TRUE (pumpUntil ([&] { return cell.countText() == "Count x4" && cell.blockRects.size() == 4; }));
    const auto runs = cell.controls.runs();
    ASSERT_EQ (runs.count, 3);
    EXPECT_EQ (runs.runs[1], (StepActionRuns::Run { 1, 1, false }));
    EXPECT_EQ (runs.runs[2], (StepActionRuns::Run { 2, 3, true }));
}

TEST_F (StepAction, CellBlocksAreCentredAndX1ShowsOneBarEvenWhenOff)
{
    auto& cell = *strip->cells[0];
    setParam ("m5816_step1_subonoff1", 0.0f);
    cell.layoutPicture();

    EXPECT_EQ (cell.countText(), "Count x1");
    ASSERT_EQ (cell.blockRects.size(), 1);
    const auto bar = cell.blockRects[0];
    EXPECT_NEAR (bar.getWidth(), 0.7 * cell.blockArea.getWidth(), 1.0e-6);
    EXPECT_NEAR (bar.getCentreX(), cell.blockArea.getCentreX(), 1.0e-6);

    // The image shows the bar filled although its sub-step is off: the
    // middle of its lower half is drawn in the bar colour.
    const auto centre = bar.getCentre().translated (0.0, bar.getHeight() * 0.25).toInt();
    EXPECT_EQ (cell.image.getPixelAt (centre.x, centre.y), cell.barColour());

    // "/2" and "x2" lay out the same blocks.
    setParam ("m5816_scount1", 2.0f);
    cell.layoutPicture();
    const auto half = cell.blockRects;
    setParam ("m5816_scount1", 4.0f);
    cell.layoutPicture();
    EXPECT_EQ (cell.blockRects, half);
    EXPECT_EQ (cell.countText(), "Count x2");
}

TEST_F (StepAction, AnyButtonOpensTheWindowAtTheCellAndItsCloseButtonDismissesIt)
{
    auto& cell = *strip->cells[4];

    for (auto buttons : { leftButton, rightButton })
    {
        cell.mouseDown (mouseAt (cell, { 5.0f, 5.0f }, buttons));
        EXPECT_TRUE (cell.hasHighlight());

        auto* window = openedWindow();
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getWidth(), (int) (3.0f * (float) cell.getWidth()));
        EXPECT_EQ (window->getHeight(), (int) (2.8f * (float) cell.getHeight()));
        EXPECT_EQ (window->controls.stepCount.getText(), "x1") << "bound to step 5";

        window->closeButton.onClick();
        ASSERT_TRUE (pumpUntil ([&]
                                {
                                    for (auto* child : editor->getChildren())
                                        if (dynamic_cast<juce::CallOutBox*> (child) != nullptr)
                                            return false;
                                    return true;
                                }));
        cell.mouseUp (mouseAt (cell, { 5.0f, 5.0f }, {}));
        EXPECT_FALSE (cell.hasHighlight());
    }
}

TEST_F (StepAction, WindowFollowsTheScaleItsCellIsShownAtAndDrawsItsBarsAtTheDensityShown)
{
    // The box opens in the editor, above the scale the row is shown at: the
    // window is three cells wide as the cell is shown, not as it is laid out.
    page.setTransform (juce::AffineTransform::scale (2.0f));
    auto& cell = *strip->cells[4];
    cell.mouseDown (mouseAt (cell, { 5.0f, 5.0f }, leftButton));
    auto* window = openedWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getWidth(), (int) (3.0f * 2.0f * (float) cell.getWidth()));
    EXPECT_EQ (window->getHeight(), (int) (2.8f * 2.0f * (float) cell.getHeight()));

    // The bars' picture has as many pixels as the window shows, never a
    // picture of one density stretched to another.
    for (float scale : { 1.0f, 2.0f, 1.5f })
    {
        window->createComponentSnapshot (window->getLocalBounds(), true, scale);
        EXPECT_NEAR ((float) window->getPicture().getWidth(), scale * (float) window->getWidth(), 1.0f) << 100.0f * scale << " %";
        EXPECT_NEAR ((float) window->getPicture().getHeight(), scale * (float) window->getHeight(), 1.0f) << 100.0f * scale << " %";
    }

    window->closeButton.onClick();
    pumpMessages (20);
    cell.mouseUp (mouseAt (cell, { 5.0f, 5.0f }, {}));
    page.setTransform ({});
}

TEST_F (StepAction, ACellOutsideAnEditorOpensNothingAndReleasesItsHighlight)
{
    M5816Seq_StepActUnit loose (0);
    loose.setSize (40, 50);
    loose.mouseDown (mouseAt (loose, { 5.0f, 5.0f }, leftButton));
    pumpMessages (50);
    for (auto* child : editor->getChildren())
        EXPECT_EQ (dynamic_cast<juce::CallOutBox*> (child), nullptr);
    loose.mouseUp (mouseAt (loose, { 5.0f, 5.0f }, {}));
    EXPECT_FALSE (loose.hasHighlight());
}

TEST_F (StepAction, ClosingTheWindowAfterItsCellIsGoneTouchesNothing)
{
    auto cell = std::make_unique<M5816Seq_StepActUnit> (2);
    auto window = openWindow (cell.get());
    cell.reset();
    window->controls.onButtons[0].setToggleState (false, juce::sendNotificationSync);
    pumpMessages (60);
    window.reset();
    EXPECT_EQ (plain ("m5816_step3_subonoff1"), 0.0f);
}

// A host removing the plug-in closes the editor and deletes the processor at
// once, while a box open in the editor is deleted later, by JUCE's modal
// manager: by then its window must no longer hold the parameters.
TEST_F (StepAction, AWindowOpenWhenThePlugInIsRemovedLetsGoOfTheParameters)
{
    auto& cell = *strip->cells[4];
    cell.mouseDown (mouseAt (cell, { 5.0f, 5.0f }, leftButton));
    auto* window = openedWindow();
    ASSERT_NE (window, nullptr);
    cell.mouseUp (mouseAt (cell, { 5.0f, 5.0f }, {}));
    EXPECT_TRUE (window->controls.isAttached());

    editor->removeChildComponent (&page);
    editor.reset();
    EXPECT_FALSE (window->controls.isAttached());
    processor.reset();
    pumpMessages (50);
}
