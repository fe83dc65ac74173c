/*
 * Checks the strips of row randomise buttons, row locks and shift arrows beside the Acid and M5816
 * pages. The fixture binds both pages to one parameter state, so a lock set through either strip
 * or by setParam reaches both. The tests follow that path from toggle to parameter to button
 * visibility, then check that row actions stay within their own pattern, and finally the pixel
 * layout of unbound strips.
 */
#include "SequencerTestSupport.h"

#include "gui/sequencers/AcidPanel.h"
#include "gui/sequencers/M5816Panel.h"

using namespace zqtest;

namespace
{
struct RowPanels : SequencerFixture
{
    void SetUp() override
    {
        SequencerFixture::SetUp();
        acid = std::make_unique<ZelQuin2_AcidPanel> (processor->stepPositionValue);
        m5816 = std::make_unique<ZelQuin2_M5816Panel> (processor->stepPositionValue);
        // The casts give the braced list one element type, since the two pages are different
        // classes.
        for (juce::Component* page : { (juce::Component*) acid.get(), (juce::Component*) m5816.get() })
        {
            editor->addAndMakeVisible (page);
            page->setBounds (0, 0, 1100, 560);
        }
        acid->attachParameters (state());
        m5816->attachParameters (state());
    }

    void TearDown() override
    {
        // The pages are bound to the processor's state and step position, so they are destroyed
        // before the base fixture is torn down.
        acid.reset();
        m5816.reset();
        SequencerFixture::TearDown();
    }

    std::unique_ptr<ZelQuin2_AcidPanel> acid;
    std::unique_ptr<ZelQuin2_M5816Panel> m5816;
};

struct PanelTable
{
    const char* page;
    std::vector<int> numbers; // rndtrigN / paramhorilockN, in row order
};
} // namespace

TEST_F (RowPanels, LearnIdsAndRowLocksFollowTheirTables)
{
    // Acid skips numbers 3, 4 and 7, so a row's position and its parameter number differ: its
    // third row is number 5.
    const PanelTable tables[] = { { "Acid", { 1, 2, 5, 6, 8, 9 } }, { "M5816", { 1, 2, 3, 4, 5, 6, 7, 8, 9 } } };
    RowRandomisePanel* panels[] = { &acid->randomisePanel, &m5816->randomisePanel };

    for (size_t p = 0; p < 2; ++p)
    {
        SCOPED_TRACE (tables[p].page);
        auto& panel = *panels[p];
        const auto& numbers = tables[p].numbers;
        // The extra button at the back acts on all rows and has no lock of its own.
        ASSERT_EQ (panel.rowButtons.size(), numbers.size() + 1);
        ASSERT_EQ (panel.lockButtons.size(), numbers.size());

        for (size_t k = 0; k < numbers.size(); ++k)
        {
            const auto n = juce::String (numbers[k]);
            EXPECT_EQ (panel.rowButtons[k]->getLearnId(), "rndtrig" + n);
            // rowIndex counts positions while the learn id carries the parameter number: Acid's k
            // = 2 has rowIndex 2 but id rndtrig5.
            EXPECT_EQ (panel.rowButtons[k]->rowIndex, (int) k);

            // The lock toggle is bound to its row's lock and hides the row's
            // button, by click and by automation alike.
            const auto lockId = ("paramhorilock" + n).toStdString();
            // The synchronous notification makes the bound parameter change before the next line
            // reads it.
            panel.lockButtons[k]->setToggleState (true, juce::sendNotificationSync);
            EXPECT_EQ (plain (lockId), 1.0f);
            EXPECT_FALSE (panel.rowButtons[k]->isVisible());
            setParam (lockId.c_str(), 0.0f);
            EXPECT_FALSE (panel.lockButtons[k]->getToggleState());
            EXPECT_TRUE (panel.rowButtons[k]->isVisible());
            setParam (lockId.c_str(), 1.0f);
            EXPECT_FALSE (panel.rowButtons[k]->isVisible());
            // Both strips share these locks, so one left on would hide a button in the other strip
            // and break the final visibility check.
            setParam (lockId.c_str(), 0.0f);
        }

        EXPECT_EQ (panel.rowButtons.back()->getLearnId(), "rndtrigall");
        EXPECT_EQ (panel.shiftLeft.getParameterId(), "steparrow1");
        EXPECT_EQ (panel.shiftRight.getParameterId(), "steparrow2");
    }

    // Acid uses none of locks 3, 4 and 7: locking them on the M5816 panel
    // leaves every Acid button showing.
    for (int n : { 3, 4, 7 })
        setParam (("paramhorilock" + juce::String (n)).toRawUTF8(), 1.0f);
    for (auto& button : acid->randomisePanel.rowButtons)
        EXPECT_TRUE (button->isVisible());
}

TEST_F (RowPanels, TheAllRowsButtonAndTheArrowsAlwaysShow)
{
    for (int n = 1; n <= 9; ++n)
        setParam (("paramhorilock" + juce::String (n)).toRawUTF8(), 1.0f);

    for (RowRandomisePanel* panel : { (RowRandomisePanel*) &acid->randomisePanel, (RowRandomisePanel*) &m5816->randomisePanel })
    {
        EXPECT_TRUE (panel->rowButtons.back()->isVisible());
        EXPECT_TRUE (panel->shiftLeft.isVisible());
        EXPECT_TRUE (panel->shiftRight.isVisible());
        // The bound k + 1 leaves out the last button, the all-rows one, which no lock hides.
        for (size_t k = 0; k + 1 < panel->rowButtons.size(); ++k)
            EXPECT_FALSE (panel->rowButtons[k]->isVisible()) << k;
    }
}

TEST_F (RowPanels, AStoredLockHidesItsButtonWhenThePanelIsBound)
{
    setParam ("paramhorilock6", 1.0f);
    ZelQuin2_M5816Panel fresh (processor->stepPositionValue);
    // Before binding, the strip knows nothing of the stored lock, so the button still shows;
    // attachParameters brings the value in. Index 5 is lock 6 because M5816 numbers its rows
    // without gaps.
    EXPECT_TRUE (fresh.randomisePanel.rowButtons[5]->isVisible());
    fresh.attachParameters (state());
    EXPECT_FALSE (fresh.randomisePanel.rowButtons[5]->isVisible());
    EXPECT_TRUE (fresh.randomisePanel.rowButtons[4]->isVisible());
}

TEST_F (RowPanels, AcidRowButtonsActOnTheAcidPattern)
{
    MenuCapture menus;
    // The same slide step is set in both patterns, so clearing only seq_sld4 proves which pattern
    // the button works on.
    setParam ("seq_sld4", 1.0f);
    setParam ("m5816_sld4", 1.0f);

    auto& slide = *acid->randomisePanel.rowButtons[3];
    {
        // The right button counts as held only during the press that opens the menu; the choice is
        // made after release.
        HeldButtons held (rightButton);
        slide.mouseDown (mouseAt (slide, { 2.0f, 2.0f }, rightButton));
    }
    menus.choose (SeqRandomiseButton::initialiseItem);
    EXPECT_EQ (plain ("seq_sld4"), 0.0f);
    EXPECT_EQ (plain ("m5816_sld4"), 1.0f);

    setParam ("seq_acc2", 1.0f);
    // One shift to the right moves the accent from step 2 to step 3 and leaves step 2 clear.
    acid->randomisePanel.shiftRight.onClick();
    EXPECT_EQ (plain ("seq_acc3"), 1.0f);
    EXPECT_EQ (plain ("seq_acc2"), 0.0f);
}

TEST (RowPanelLayout, RowsLocksAndTheTopBlockFollowTheHeight)
{
    M5816Seq_RndPanel m5816;
    m5816.setSize (42, 500);
    // Fractions are cut off: 0.45 x 24 is 10.8, which gives a gap of 10.
    const int b = 30, c = 24, g = 10; // 0.06 H, 0.8 b, 0.45 c
    const int tops[] = { 110, 182, 220, 256, 307, 350 };
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ (m5816.rowRects[k].getY(), tops[k]) << k;
    EXPECT_EQ (m5816.rowRects[4].getHeight(), b);
    EXPECT_EQ (m5816.rowRects[5].getHeight(), c);
    // The last four rows are c high and g apart: they start at 350, 384, 418 and 452, and the last
    // ends at 476.
    EXPECT_EQ (m5816.rowRects[6].getY(), 350 + c + g);
    EXPECT_EQ (m5816.rowRects[8].getBottom(), 350 + 4 * c + 3 * g);

    // w 40: locks 18 wide at x 23, row buttons 18 wide at x 1.
    EXPECT_EQ (m5816.lockRects[2], juce::Rectangle<int> (23, 220, 18, b));
    // withHeight replaces the row's own height, so this compares only position and width with the
    // lock beside it.
    EXPECT_EQ (m5816.rowRects[2].withHeight (b), juce::Rectangle<int> (1, 220, 18, b));

    // Top block: margin 3, block 34; label height 0.8 x 24 = 19.
    EXPECT_EQ (m5816.allLabel.getBounds(), juce::Rectangle<int> (4, 3, 34, 19));
    EXPECT_EQ (m5816.rowButtons.back()->getBounds(), juce::Rectangle<int> (5, 25, 32, 28));
    // The sum is 72, the same y as the right arrow; the left one ends at x 21, where the right one
    // starts.
    EXPECT_EQ (m5816.shiftLeft.getBounds(), juce::Rectangle<int> (4, 19 + 5 + 30 + 18, 17, c));
    EXPECT_EQ (m5816.shiftRight.getBounds(), juce::Rectangle<int> (21, 72, 17, c));

    AcidSeq_RndPanel acid;
    acid.setSize (42, 500);
    EXPECT_EQ (acid.rowRects[5].getY(), 340);
    // At the same size, Acid's arrows take the taller height b, 30, where M5816's take c, 24.
    EXPECT_EQ (acid.shiftLeft.getHeight(), b);
}
