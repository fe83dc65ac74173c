// The rack's content: the order text as the one source of truth, insert, move
// and remove, minimise, undo, clearing with and without the lock, and the
// layout of units and slots.

#include "RackTestSupport.h"

#include "gui/editor/MainMenuIds.h"
#include "gui/editor/MainPanel.h"

using zqtest::RackInEditor;
using Types = std::vector<int>;

namespace
{
// A number in the text is (type + 1) * 10, plus 1 when the unit is minimised: 20 10 40 reads as
// types 1, 0 and 3, all expanded, and 21 would be type 1 minimised.
constexpr const char* defaultOrder = "MIDIFX:20 10 40";

// Compares the list, the text, the slots and the child components in one go, because an edit has
// to keep all four in step. There is a slot before each unit and one after the last, so three
// units need four slots and an empty rack still has one.
void expectRack (RackInEditor& r, const Types& types, const juce::String& text, const juce::String& what)
{
    EXPECT_EQ (r.types(), types) << what;
    EXPECT_EQ (r.order(), text) << what;
    EXPECT_EQ (r.rack().insertSlots.size(), (int) types.size() + 1) << what;
    EXPECT_TRUE (r.childrenMatchList()) << what;
}
} // namespace

TEST (RackContent, DefaultRackIsTransposeOctaveScaleWithFourSlots)
{
    RackInEditor r;
    expectRack (r, { 1, 0, 3 }, defaultOrder, "default");

    for (auto* unit : r.rack().activeUnits)
        EXPECT_FALSE (unit->isMinimised());
}

TEST (RackContent, InsertMoveAndRemoveEditTheListAndWriteTheText)
{
    enum Op { insert, move, remove };
    struct Case
    {
        const char* name;
        const char* start;
        Op op;
        // The meaning depends on op. For insert, a is a type and b a slot index. For move, both
        // are types: a takes the place of b. For remove, a is the type and b is ignored.
        int a, b;
        Types types;
        const char* text;
    };

    // Move works by type, not by position: type 0 moved onto type 2 in 0 1 2 3 ends where 2 stood,
    // giving 1 2 0 3. Type 1 moved onto type 0 changes nothing when 0 is not in the rack. Removing
    // a type takes out all its entries, so 20 10 20 becomes 10. Inserting type 5 writes (5 + 1) *
    // 10 = 60.
    const Case cases[] = {
        { "insert at the last slot appends", defaultOrder, insert, 5, 3, { 1, 0, 3, 5 }, "MIDIFX:20 10 40 60" },
        { "insert at slot 0 goes left", defaultOrder, insert, 5, 0, { 5, 1, 0, 3 }, "MIDIFX:60 20 10 40" },
        { "insert past the end appends", defaultOrder, insert, 9, 42, { 1, 0, 3, 9 }, "MIDIFX:20 10 40 100" },
        { "a type already in the rack is not added", defaultOrder, insert, 0, 0, { 1, 0, 3 }, defaultOrder },
        { "an unknown type is not added", defaultOrder, insert, 10, 0, { 1, 0, 3 }, defaultOrder },
        { "insert writes the text in canonical form", "MIDIFX:20  30", insert, 5, 9, { 1, 0, 2, 5 },
          "MIDIFX:20 10 30 60" },
        { "first onto third", "MIDIFX:10 20 30 40", move, 0, 2, { 1, 2, 0, 3 }, "MIDIFX:20 30 10 40" },
        { "fourth onto second", "MIDIFX:10 20 30 40", move, 3, 1, { 0, 3, 1, 2 }, "MIDIFX:10 40 20 30" },
        { "onto itself", "MIDIFX:10 20 30 40", move, 2, 2, { 0, 1, 2, 3 }, "MIDIFX:10 20 30 40" },
        { "a single unit stays", "MIDIFX:21", move, 1, 0, { 1 }, "MIDIFX:21" },
        { "remove the middle unit", defaultOrder, remove, 0, 0, { 1, 3 }, "MIDIFX:20 40" },
        { "remove a type not in the rack", defaultOrder, remove, 6, 0, { 1, 0, 3 }, defaultOrder },
        { "remove the only unit", "MIDIFX:70", remove, 6, 0, {}, "" },
        { "remove a type listed twice", "MIDIFX:20 10 20", remove, 1, 0, { 0 }, "MIDIFX:10" },
    };

    for (const auto& c : cases)
    {
        RackInEditor r;
        // A rejected insert or remove must leave this text as it was, and an accepted one rewrites
        // it whole: the double space in "20  30" comes back as an explicit 10.
        r.setOrder (c.start);

        switch (c.op)
        {
            case insert: r.rack().insertUnit (c.a, c.b); break;
            case move: r.rack().moveUnit (c.a, c.b); break;
            case remove: r.rack().removeUnit (c.a); break;
        }

        expectRack (r, c.types, c.text, c.name);
    }
}

TEST (RackContent, TextsFromOutsideAreShownAsTheyRead)
{
    struct Case
    {
        const char* text;
        Types types;
        std::vector<bool> minimised;
    };

    // The first seven characters are skipped whatever they are. A number whose last digit is not 0
    // reads as minimised, so 101 is type 9 minimised and 5 is type 0 minimised. The gap between
    // two spaces reads as 0, which becomes type 0 expanded. Duplicates stay in the list when they
    // come from a text, although insertUnit refuses them.
    const Case cases[] = {
        { "MIDIFX:101", { 9 }, { true } },
        { "MIDIFX:5", { 0 }, { true } },
        { "MIDIFX:20  30", { 1, 0, 2 }, { false, false, false } },
        { "MIDIFX:20 20", { 1, 1 }, { false, false } },
        { "XXXXXXX20", { 1 }, { false } },
        { "MIDIFX:", {}, {} },
    };

    for (const auto& c : cases)
    {
        RackInEditor r;
        r.setOrder (c.text);
        EXPECT_EQ (r.types(), c.types) << c.text;
        EXPECT_EQ (r.rack().insertSlots.size(), (int) c.types.size() + 1) << c.text;

        // Indexes activeUnits by the expected flags, so the empty rack compares nothing here and
        // relies on the two checks above.
        for (size_t i = 0; i < c.minimised.size(); ++i)
            EXPECT_EQ (r.rack().activeUnits[i]->isMinimised(), c.minimised[i]) << c.text;
    }
}

TEST (RackContent, RemovalAndAnEmptyTextResetUnitsWhileAnyOtherTextKeepsThem)
{
    RackInEditor r;
    r.h.setParameter ("fx_oct", 2.0f);
    r.h.setParameter ("fx_tp", 5.0f);

    // Out of the rack by a text: the settings stay and come back with the unit.
    r.setOrder ("MIDIFX:10");
    // Type 1 left with the previous text and returns with this one; fx_tp has to be 5 still, since
    // a text that is not empty moves units without resetting them.
    r.setOrder ("MIDIFX:20 10");
    EXPECT_EQ (r.h.parameter ("fx_tp"), 5.0f);

    // removeUnit is the user's way out of the rack and resets the unit's parameters, here fx_tp,
    // while fx_oct of the remaining type 0 must not move.
    r.rack().removeUnit (1);
    EXPECT_EQ (r.h.parameter ("fx_tp"), 0.0f) << "removing resets";
    EXPECT_EQ (r.h.parameter ("fx_oct"), 2.0f);

    r.setOrder ("");
    EXPECT_EQ (r.h.parameter ("fx_oct"), 0.0f) << "an empty text resets the units that were in";
    EXPECT_EQ (r.rack().insertSlots.size(), 1);

    // The engine is handed the empty order too and runs no effect.
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return r.h.processor().getRackOrderValue().toString().isEmpty(); }));
}

TEST (RackContent, MinimisingTheSecondUnitWritesItsFlagAndNarrowsIt)
{
    RackInEditor r;
    auto& octave = r.rack().unitOfType (0);
    // Read before the click, since minimising lays the rack out again and the old width is gone.
    const int expandedWidth = octave.getWidth();

    // The synchronous notification runs the button's handlers inside this call, so the text and
    // the new width can be checked on the next lines without pumping messages.
    octave.minimiseButton.setToggleState (true, juce::sendNotificationSync);

    EXPECT_EQ (r.order(), "MIDIFX:20 11 40");
    const int rackHeight = r.rack().lastLayoutArea.getHeight();
    // A minimised unit is 14 % of the layout height wide, cut down to a whole pixel: a height of
    // 172 would give 24.
    EXPECT_EQ (octave.getWidth(), (int) ((float) rackHeight * 0.14f));
    EXPECT_LT (octave.getWidth(), expandedWidth);

    r.rack().expandAllUnits();
    EXPECT_EQ (r.order(), defaultOrder);
    r.rack().minimiseAllUnits();
    EXPECT_EQ (r.order(), "MIDIFX:21 11 41");
}

TEST (RackContent, UndoAndRedoOfAnOrderChangeMoveTheRackAlong)
{
    RackInEditor r;
    auto& undo = r.h.processor().getUndoManager();
    // Drops the steps left by setting up, so the two undos below can only take back the insert and
    // the removal.
    undo.clearUndoHistory();

    r.rack().insertUnit (6, 1);
    expectRack (r, { 1, 6, 0, 3 }, "MIDIFX:20 70 10 40", "inserted");
    r.rack().removeUnit (0);
    expectRack (r, { 1, 6, 3 }, "MIDIFX:20 70 40", "removed");

    // ASSERT rather than EXPECT: if there were no step to undo, the comparisons after it would say
    // nothing. Insert and removal must be two separate transactions, or one undo would already
    // bring back the default rack.
    ASSERT_TRUE (undo.undo());
    expectRack (r, { 1, 6, 0, 3 }, "MIDIFX:20 70 10 40", "one undo step back");
    ASSERT_TRUE (undo.undo());
    expectRack (r, { 1, 0, 3 }, defaultOrder, "two undo steps back");
    ASSERT_TRUE (undo.redo());
    expectRack (r, { 1, 6, 0, 3 }, "MIDIFX:20 70 10 40", "redone");
}

TEST (RackContent, InitialisingClearsTheRackOnlyWhileUnlocked)
{
    RackInEditor r;
    r.setOrder ("MIDIFX:70 30");
    r.h.setParameter ("fx_necho_repeat", 6.0f);
    // A table other than the identity, a root other than 0 and the direct flag set, so that the
    // three scale checks at the end can tell a reset from values that never changed.
    r.h.mainPanel().scaleChanged (ZelQuintara2_MainPanel::ScaleUnit::scale2, { 0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 9, 11 }, 3, true);

    // The lock is a plain property of the MIDI FX state; initializeRackUnlessLocked has to look at
    // it when called, and leave both the order and the parameters alone while it is 1.
    r.tree().setProperty ("midifx_lock", 1, nullptr);
    r.frame().initializeRackUnlessLocked();
    expectRack (r, { 6, 2 }, "MIDIFX:70 30", "locked");
    EXPECT_EQ (r.h.parameter ("fx_necho_repeat"), 6.0f);

    r.tree().setProperty ("midifx_lock", 0, nullptr);
    r.frame().initializeRackUnlessLocked();
    expectRack (r, { 1, 0, 3 }, defaultOrder, "unlocked");
    EXPECT_EQ (r.h.parameter ("fx_necho_repeat"), 3.0f) << "the units that were in are reset";
    // The scale goes back to the identity table although the rack held types 6 and 2, neither of
    // them a scaler.
    EXPECT_EQ (r.h.mainPanel().scaleTable, (std::array<int, 12> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
    EXPECT_EQ (r.h.mainPanel().scaleRoot, 0);
    EXPECT_FALSE (r.h.mainPanel().scaleDirect);
}

TEST (RackContent, TheLockButtonWritesTheLockWithoutAnUndoStep)
{
    RackInEditor r;
    auto& undo = r.h.processor().getUndoManager();
    undo.beginNewTransaction();
    // JUCE counts 0 actions right after beginNewTransaction, so a single undoable write by the
    // button would raise the count.
    const int before = undo.getNumActionsInCurrentTransaction();

    r.frame().getLockButton().setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ ((int) r.tree()["midifx_lock"], 1);
    r.frame().getLockButton().setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ ((int) r.tree()["midifx_lock"], 0);
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), before);
}

// Storing the scroll position changes the MIDI FX state tree while an edit
// is between changing the list and writing the text; the edit must hold.
TEST (RackContent, AScrollPositionStoredInTheMiddleOfAnEditKeepsTheEdit)
{
    struct Case
    {
        const char* name;
        std::function<void (ZelMidiFX_RackContentPanel&)> edit;
        Types types;
        const char* text;
    };

    // In 1 0 3, type 3 moved onto type 1 lands at the front: 3 1 0. Minimising type 3 leaves the
    // list alone and turns its 40 into 41.
    const Case cases[] = {
        { "insert", [] (auto& rack) { rack.insertUnit (5, 0); }, { 5, 1, 0, 3 }, "MIDIFX:60 20 10 40" },
        { "move", [] (auto& rack) { rack.moveUnit (3, 1); }, { 3, 1, 0 }, "MIDIFX:40 20 10" },
        { "remove", [] (auto& rack) { rack.removeUnit (1); }, { 0, 3 }, "MIDIFX:10 40" },
        { "minimise", [] (auto& rack) { rack.unitOfType (3).minimiseButton.setToggleState (true, juce::sendNotificationSync); },
          { 1, 0, 3 }, "MIDIFX:20 10 41" },
    };

    for (const auto& c : cases)
    {
        RackInEditor r;
        // Away from its reset value of 0, so removing type 1 really changes a parameter as part of
        // the edit.
        r.h.setParameter ("fx_tp", 4.0f);
        // Not where the view is: the next store changes it.
        r.tree().setProperty ("viewposfactorx", 0.37, nullptr);

        c.edit (r.rack());
        expectRack (r, c.types, c.text, c.name);
    }

    RackInEditor r;
    r.h.setParameter ("fx_tp", 4.0f);
    r.tree().setProperty ("viewposfactorx", 0.37, nullptr);
    r.rack().removeUnit (1);
    // Asks about the unit itself. Units live on outside the rack, so unitOfType still finds one
    // that was removed.
    EXPECT_FALSE (r.rack().isUnitActive (r.rack().unitOfType (1))) << "the removed unit does not come back";
}

TEST (RackContent, ClosingTheEditorWithAnOrderOutOfCanonicalFormIsSafe)
{
    // The numbers are brought into range on reading: 999 becomes 101, type 9 minimised, and -5
    // becomes 10, type 0 expanded.
    const std::pair<const char*, const char*> cases[] = {
        { "MIDIFX:20  30", "MIDIFX:20 10 30" },
        { "XXXXXXX20", "MIDIFX:20" },
        { "MIDIFX:999 -5", "MIDIFX:101 10" },
    };

    for (const auto& [text, canonical] : cases)
    {
        RackInEditor r;
        r.setOrder (text);
        // Closing is what writes the canonical text. The order is read from the processor's state,
        // so it can be checked while no editor exists.
        r.h.close();
        EXPECT_EQ (r.order(), juce::String (canonical)) << text;

        r.h.open();
        EXPECT_EQ (r.order(), juce::String (canonical)) << text;
    }
}

TEST (RackContent, LaysSlotsAndUnitsOutByTheRackHeight)
{
    RackInEditor r;
    auto& rack = r.rack();
    // Slots and units alternate from left to right, and widths are cut to whole pixels: 1.1 * 172
    // = 189.2 gives 189. Each block starts 5 after the one before it ends, so the first unit
    // starts at 5 + 12 + 5 = 22 and the next slot at 22 + 189 + 5 = 216.
    const int needed = rack.layoutUnits ({ 0, 0, 1054, 172 });

    // Transpose 1.1, Octave 0.6237623, Scale 1.539603 times the height, 5 apart.
    const juce::Rectangle<int> expected[] = { { 5, 5, 12, 162 },   { 22, 7, 189, 160 },  { 216, 5, 12, 162 },
                                              { 233, 7, 107, 160 }, { 345, 5, 12, 162 }, { 362, 7, 264, 160 },
                                              { 631, 5, 12, 162 } };
    // Four slots and three units; the size is asserted because the loop indexes all seven. Even
    // indexes are slots, odd ones units.
    ASSERT_EQ (rack.slotBounds.size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (rack.slotBounds[i], expected[i]) << i;

    // The last slot ends at 631 + 12 = 643, and the width asked for adds 15 to that.
    EXPECT_EQ (needed, 643 + 15);
    EXPECT_EQ (rack.unitOfType (0).getBounds(), expected[3]);
    EXPECT_EQ (rack.insertSlots[3]->getBounds(), expected[6]);
}

// Initialising resets every unit on its way out; a minimised one expands as
// it resets, and its button asks the rack to write its order in the middle of
// emptying it. Nothing of the old rack may stay behind, whichever units were
// minimised where.
TEST (RackContent, InitialisingARackWithMinimisedUnitsLeavesNothingBehind)
{
    const char* orders[] = { "MIDIFX:50 11", "MIDIFX:50 41", "MIDIFX:50 11 41", "MIDIFX:51 11 41 61", "MIDIFX:21 50" };

    for (const auto* order : orders)
    {
        // The main menu's initialise and the rack's own must both end in the default rack.
        for (const bool fromMenu : { false, true })
        {
            RackInEditor r;
            r.setOrder (order);

            if (fromMenu)
                r.h.editor().handleMenuCommand (MainMenuIds::initialiseAll);
            else
                r.frame().initializeRackUnlessLocked();

            const juce::String what = juce::String (order) + (fromMenu ? " (main menu)" : " (rack)");
            expectRack (r, { 1, 0, 3 }, defaultOrder, what);
            // All ten types are looked at, since a unit that left the rack keeps its state and
            // would reappear minimised when inserted again.
            for (int t = 0; t < 10; ++t)
                EXPECT_FALSE (r.rack().unitOfType (t).isMinimised()) << what << ": unit " << t;
        }
    }
}

// A rack edit writes no parameter; the Undo and Redo buttons still follow it.
TEST (RackContent, UndoAndRedoButtonsFollowRackEditsAlone)
{
    RackInEditor r;
    auto& bar = r.h.menuBar();
    r.h.processor().getUndoManager().clearUndoHistory();
    // The buttons catch up with the undo history later, not inside the call that changes it, so
    // the starting state has to be waited for too.
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return ! bar.undoButton.isEnabled() && ! bar.redoButton.isEnabled(); }));

    r.rack().moveUnit (3, 1);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return bar.undoButton.isEnabled(); })) << "moved";

    // triggerClick posts the click as a message in JUCE, so the undo happens only while messages
    // are pumped, and the order is waited for instead of read at once.
    bar.undoButton.triggerClick();
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return r.order() == defaultOrder; }));
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return bar.redoButton.isEnabled() && ! bar.undoButton.isEnabled(); }))
        << "undone";

    bar.redoButton.triggerClick();
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return r.order() == "MIDIFX:40 20 10"; }));
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return bar.undoButton.isEnabled() && ! bar.redoButton.isEnabled(); }))
        << "redone";
}

// An order that reads as the rack shows it is rewritten in the rack's own
// form without a step to undo: closing the editor after such a load adds none.
TEST (RackContent, ClosingAfterAnEquivalentOrderAddsNoUndoStep)
{
    for (const auto* text : { "", "MIDIFX:", "MIDIFX:20  30" })
    {
        RackInEditor r;
        r.setOrder (text);
        auto& undo = r.h.processor().getUndoManager();
        // setOrder may have left a step of its own; from here on any step must come from closing
        // or reopening.
        undo.clearUndoHistory();

        r.h.close();
        EXPECT_FALSE (undo.canUndo()) << "'" << text << "'";
        r.h.open();
        // Lets work that opening the editor put off run first, so a late rewrite of the order
        // would be caught as well.
        zqtest::pumpMessages (20);
        EXPECT_FALSE (undo.canUndo()) << "'" << text << "' reopened";
    }
}
