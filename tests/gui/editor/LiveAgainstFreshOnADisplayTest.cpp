// The editor always shows the state as it is: after each of a drawn sequence
// of actions (host changes on shown and hidden pages, state loads, undo and
// redo, rack edits, resizes, page and section switches, transport start and
// stop, reopening; the window minimised or hidden by its host while the
// transport stops or plays and the host changes values, then shown again;
// real pointer clicks on step buttons and moves over the editor and away;
// a snapshot dragged onto another with the display's pointer and the copy's
// question answered by a click on OK or Cancel, by Escape or by a click
// beside it; notes recorded into steps through the step recorder), the live
// editor's picture equals that of an editor made afresh on the same
// processor, and no button shows the pointer over it or pressed while the
// pointer is elsewhere. Only what animates is left out (the
// modulation units' level displays and traces), and channels may differ a
// little (and a few pixels more) where anti-aliased edges of separately
// repainted areas meet.
// Runs on the window checks' display, so that every panel is showing.
//   ZQ_LIVE_SEED    the first seed (20260151)
//   ZQ_LIVE_RUNS    how many sequences, one seed each (3)
//   ZQ_LIVE_STEPS   actions per sequence (24)
// A failing step writes build/test-tmp/live-*.png (live, fresh, difference).

#include "EditorTestSupport.h"

#include "../../support/DisplayEvents.h"
#include "core/EditorCommandSink.h"
#include "gui/controls/ShowingTimerGate.h"
#include "gui/editor/EditorGeometry.h"
#include "gui/editor/MainMenuIds.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/midifx/MidiFxMainPanel.h"
#include "gui/modulation/ModUnitPanel.h"
#include "gui/modulation/ProbLfoTraceDisplay.h"
#include "gui/modulation/SahTraceDisplay.h"
#include "gui/sequencers/AcidPanel.h"
#include "gui/sequencers/DarkPanel.h"
#include "gui/sequencers/EuclidPanel.h"
#include "gui/sequencers/HexaPanel.h"
#include "gui/sequencers/M5816Panel.h"
#include "gui/sequencers/Step16Panel.h"
#include "gui/sequencers/Buttonx16Panel.h"
#include "gui/sequencers/StepRecPanel.h"

#include <X11/keysym.h>
#include <cstdlib>

namespace display = zqtest::display;
using zqtest::HeadlessEditor;

namespace
{
juce::int64 fromEnvironment (const char* name, juce::int64 fallback)
{
    const char* text = std::getenv (name);
    return text != nullptr && *text != 0 ? juce::String (text).getLargeIntValue() : fallback;
}

// The areas of the editor that animate on their own: left out of the comparison.
juce::RectangleList<int> animatedAreas (juce::Component& editor)
{
    juce::RectangleList<int> areas;
    std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
    {
        if (! c.isVisible())
            return;
        if (dynamic_cast<ModSigDispCom*> (&c) != nullptr || dynamic_cast<ZelProbLFO_WaveDispPanel*> (&c) != nullptr
            || dynamic_cast<ZelSah_WaveDispPanel*> (&c) != nullptr)
            areas.add (editor.getLocalArea (&c, c.getLocalBounds()).expanded (1));
        for (auto* child : c.getChildren())
            walk (*child);
    };
    walk (editor);
    return areas;
}

struct Difference
{
    int pixels = 0;
    juce::Rectangle<int> bounds;
};

// Pixels where a channel differs by more than anti-aliasing does, outside the areas.
Difference compare (const juce::Image& live, const juce::Image& fresh, const juce::RectangleList<int>& skipped)
{
    Difference d;
    if (live.getBounds() != fresh.getBounds())
    {
        d.pixels = -1;
        return d;
    }

    const juce::Image::BitmapData a (live, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (fresh, juce::Image::BitmapData::readOnly);
    constexpr int tolerance = 40;

    for (int y = 0; y < live.getHeight(); ++y)
        for (int x = 0; x < live.getWidth(); ++x)
        {
            const auto p = a.getPixelColour (x, y), q = b.getPixelColour (x, y);
            const int most = juce::jmax (std::abs ((int) p.getRed() - (int) q.getRed()),
                                         std::abs ((int) p.getGreen() - (int) q.getGreen()),
                                         std::abs ((int) p.getBlue() - (int) q.getBlue()));
            if (most <= tolerance || skipped.containsPoint ({ x, y }))
                continue;
            ++d.pixels;
            d.bounds = d.bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                          : d.bounds.getUnion ({ x, y, 1, 1 });
        }
    return d;
}

// The deepest visible component under a point of the editor, for the report.
juce::String componentAt (juce::Component& editor, juce::Point<int> at)
{
    juce::Component* found = &editor;
    for (bool deeper = true; deeper;)
    {
        deeper = false;
        for (int i = found->getNumChildComponents(); --i >= 0;)
        {
            auto* child = found->getChildComponent (i);
            if (child->isVisible() && editor.getLocalArea (child, child->getLocalBounds()).contains (at))
            {
                found = child;
                deeper = true;
                break;
            }
        }
    }
    juce::String path;
    for (auto* c = found; c != nullptr && c != &editor; c = c->getParentComponent())
        path = "/" + juce::String (typeid (*c).name()) + (c->getName().isNotEmpty() ? "'" + c->getName() + "'" : "") + path;
    return path;
}

// Buttons that look hovered or pressed while the pointer is not over them
// (a dialog that opened under the pointer keeps their exit from them).
juce::String staleButtonLooks (juce::Component& editor)
{
    juce::StringArray stale;
    std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
    {
        if (! c.isShowing())
            return;
        if (auto* b = dynamic_cast<juce::Button*> (&c); b != nullptr && b->getState() != juce::Button::buttonNormal
                                                         && ! b->isMouseOver (true))
            stale.add (componentAt (editor, editor.getLocalArea (b, b->getLocalBounds()).getCentre()) + " '"
                       + b->getButtonText() + "'" + (b->getState() == juce::Button::buttonDown ? " down" : " over"));
        for (auto* child : c.getChildren())
            walk (*child);
    };
    walk (editor);
    return stale.joinIntoString ("; ");
}

juce::Point<int> middleOf (juce::Component& editor, juce::Component& c)
{
    return editor.getLocalArea (&c, c.getLocalBounds()).getCentre();
}

// The display's pointer moves to the point and clicks there with the button
// (1 the left, 3 the right).
void clickWithThePointer (juce::Component& editor, juce::Point<int> at, int button = 1)
{
    display::send (editor, display::Pointer::move, at);
    zqtest::pumpMessages (40);
    display::send (editor, display::Pointer::press, at, button);
    zqtest::pumpMessages (40);
    display::send (editor, display::Pointer::release, at, button);
}

void writePng (const juce::Image& image, const juce::String& name)
{
    const auto file = juce::File (ZQ_BINARY_DIR).getChildFile ("test-tmp").getChildFile (name);
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

class LiveSession
{
public:
    explicit LiveSession (juce::int64 seed) : random (seed)
    {
        auto& p = h.processor();
        p.prepareToPlay (48000.0, blockSize);
        p.setPlayHead (&head);
        showLive();

        // Two states to load later: the defaults, and one drawn now.
        p.getStateInformation (states.emplace_back());
        for (int k = 0; k < 40; ++k)
            setDrawnParameter();
        p.getStateInformation (states.emplace_back());
        p.setStateInformation (states[0].getData(), (int) states[0].getSize());
        settle();
    }

    ~LiveSession()
    {
        h.close();
        h.processor().setPlayHead (nullptr);
    }

    // Draws an action, does it, and says what it was.
    juce::String act()
    {
        auto& p = h.processor();
        auto& seq = *h.mainPanel().getSeqModePanel();
        auto& rack = h.mainPanel().getRackPanel().getRackContent();

        switch (random.nextInt (17))
        {
            case 0: case 1: return setDrawnParameter();
            case 2:
            {
                const int page = random.nextInt (6);
                seq.getModeSelector().getButton (page).triggerClick();
                return "page " + juce::String (page);
            }
            case 3:
            {
                const int section = random.nextInt (4);
                seq.getSectionSelector().buttons[(size_t) section].triggerClick();
                return "section " + juce::String (section);
            }
            case 4:
            {
                const auto& state = states[(size_t) random.nextInt ((int) states.size())];
                // A host loads it from its own thread, as some do.
                zqtest::onHostThread ([&] { p.setStateInformation (state.getData(), (int) state.getSize()); });
                return "state load";
            }
            case 5: h.editor().undoOrRedo (false); return "undo";
            case 6: h.editor().undoOrRedo (true); return "redo";
            case 7:
            {
                const int type = random.nextInt (10), at = random.nextInt (4);
                rack.insertUnit (type, at);
                return "rack insert " + juce::String (type) + " at " + juce::String (at);
            }
            case 8:
            {
                if (rack.activeUnits.empty())
                    return "rack empty";
                auto* unit = rack.activeUnits[(size_t) random.nextInt ((int) rack.activeUnits.size())];
                switch (random.nextInt (3))
                {
                    case 0: rack.removeUnit (unit->unitType); return "rack remove " + juce::String (unit->unitType);
                    case 1: unit->minimiseButton.triggerClick(); return "rack minimise " + juce::String (unit->unitType);
                    default: h.editor().handleMenuCommand (MainMenuIds::initialiseAll); return "initialise all";
                }
            }
            case 9:
            {
                const float scales[] = { 0.5f, 0.75f, 1.0f, 1.0f, 1.25f, 1.5f, 2.0f };
                const float scale = scales[random.nextInt (7)];
                const auto size = EditorGeometry::sizeForScale (scale, h.editor().isBottomPanelShown());
                h.editor().setSize (size.x, size.y);
                return "size " + juce::String (juce::roundToInt (scale * 100.0f)) + " %";
            }
            case 10: play (true); return "transport runs";
            case 11: play (false); return "transport stops";
            case 13: return hiddenAndShownAgain();
            case 14: return pointerOverAndAway();
            case 15:
            {
                const int from = random.nextInt (SnapButtonBase::numSnapshots);
                const int to = (from + 1 + random.nextInt (SnapButtonBase::numSnapshots - 1)) % SnapButtonBase::numSnapshots;
                return snapshotCopyAnswered (from, to, (Answer) random.nextInt (4), true);
            }
            case 16: return stepsRecorded();
            default:
                h.close();
                h.open();
                showLive();
                return "reopened";
        }
    }

    bool isPlaying() const { return playing; }

    enum class Answer
    {
        ok,
        cancel,
        escapeKey,
        clickBeside
    };

    // A snapshot dragged onto another with the display's pointer (held past
    // the drag delay, moved, released on the target); the copy's question
    // opens over the row and is answered. The pointer stays where it
    // answered, or leaves the editor. Says what was done.
    juce::String snapshotCopyAnswered (int from, int to, Answer answer, bool pointerLeaves)
    {
        auto& editor = h.editor();
        auto& seq = *h.mainPanel().getSeqModePanel();
        seq.chooseSection (1);
        zqtest::pumpMessages (60);
        auto& buttons = seq.getSnapSection().snapshotButtons.getButtons();
        auto middle = [&] (juce::Component& c) { return middleOf (editor, c); };
        const auto start = middle (buttons[(size_t) from]), end = middle (buttons[(size_t) to]);
        juce::String what = "snapshot " + juce::String (from + 1) + " dragged onto " + juce::String (to + 1);

        display::send (editor, display::Pointer::move, start);
        zqtest::pumpMessages (40);
        display::send (editor, display::Pointer::press, start);
        zqtest::pumpMessages (SnapButtonBase::dragDelayMs + 100);
        for (int n = 1; n <= 8; ++n)
        {
            display::send (editor, display::Pointer::move, start + (end - start) * n / 8);
            zqtest::pumpMessages (20);
        }
        display::send (editor, display::Pointer::release, end);

        SnapButtonBase::ZelConfirmWndw* question = nullptr;
        if (! zqtest::pumpUntil ([&] { return (question = h.find<SnapButtonBase::ZelConfirmWndw>()) != nullptr
                                              && question->isShowing(); }))
            return what + ", no question";
        zqtest::pumpMessages (40);

        auto click = [&] (juce::Point<int> at) { clickWithThePointer (editor, at); };
        const char* names[] = { "OK", "Cancel", "Escape", "a click beside it" };
        switch (answer)
        {
            case Answer::ok: click (middle (question->getButtons()[0])); break;
            case Answer::cancel: click (middle (question->getButtons()[1])); break;
            case Answer::escapeKey:
                // The pointer rests on the answer it does not take.
                display::send (editor, display::Pointer::move, middle (question->getButtons()[0]));
                zqtest::pumpMessages (40);
                display::key (XK_Escape);
                break;
            case Answer::clickBeside:
            {
                // Beside the box, on the title over the row: no control.
                auto& title = seq.getSnapSection().titleLabel;
                click (middle (title));
                break;
            }
        }
        what << ", answered with " << names[(int) answer];
        if (! zqtest::pumpUntil ([&] { return h.find<SnapButtonBase::ZelConfirmWndw>() == nullptr; }))
            return what + ", the question stayed";
        zqtest::pumpMessages (100);

        if (pointerLeaves)
            pointerAway();
        return what + (pointerLeaves ? ", then away" : "");
    }

    void pointerAway()
    {
        display::send (h.editor(), display::Pointer::move, awayFromTheEditor());
        zqtest::pumpMessages (60);
    }

    juce::Component& editor() { return h.editor(); }


    // The live editor against a fresh one on the same processor; an empty
    // text when they match.
    juce::String compareWithFresh (const juce::String& name)
    {
        settle();
        auto& live = h.editor();
        if (const auto stale = staleButtonLooks (live); stale.isNotEmpty())
            return "lit with the pointer elsewhere: " + stale;
        const auto liveImage = live.createComponentSnapshot (live.getLocalBounds(), true, 1.0f);

        auto& p = h.processor();
        std::unique_ptr<ZelQuintara2AudioProcessorEditor> fresh (
            dynamic_cast<ZelQuintara2AudioProcessorEditor*> (p.createEditor()));
        fresh->setSize (live.getWidth(), live.getHeight());
        if (! zqtest::showAsWindow (*fresh))
            return "the fresh editor did not show";
        fresh->getMainPanel()->getRackPanel().getRecorderPanel().runStartupStep();
        zqtest::pumpMessages (50);
        const auto freshImage = fresh->createComponentSnapshot (fresh->getLocalBounds(), true, 1.0f);

        auto skipped = animatedAreas (live);
        skipped.add (animatedAreas (*fresh));
        fresh.reset();
        // The fresh editor took the processor's commands and gave them up.
        p.setEditorCommandSink ((EditorCommandSink*) &live);
        settle();

        // A few pixels may step further where anti-aliased edges of areas
        // repainted apart meet; a stale control takes far more.
        const auto d = compare (liveImage, freshImage, skipped);
        if (d.pixels >= 0 && d.pixels <= 8)
            return {};

        writePng (liveImage, "live-" + name + "-live.png");
        writePng (freshImage, "live-" + name + "-fresh.png");
        return juce::String (d.pixels) + " pixels differ in " + d.bounds.toString() + ", under "
               + componentAt (live, d.bounds.getCentre());
    }

private:
    // The window minimised (by the window manager) or unmapped (by a host
    // hiding the window it lives in); meanwhile the transport stops or plays
    // and the host changes values; then it shows again.
    juce::String hiddenAndShownAgain()
    {
        auto& editor = h.editor();
        auto* peer = editor.getPeer();
        if (peer == nullptr)
            return "no window";

        const bool minimise = random.nextBool();
        if (minimise)
        {
            peer->setMinimised (true);
            if (! zqtest::pumpUntil ([&] { return peer->isMinimised(); }))
                return "minimise refused";
        }
        else
            display::setMapped (editor, false);
        zqtest::pumpMessages (100);

        juce::StringArray meanwhile;
        for (int n = 1 + random.nextInt (3); --n >= 0;)
        {
            switch (random.nextInt (3))
            {
                case 0: play (true); meanwhile.add ("runs"); break;
                case 1: play (false); meanwhile.add ("stops"); break;
                default: meanwhile.add (setDrawnParameter()); break;
            }
        }
        zqtest::pumpMessages (100);

        if (minimise)
            peer->setMinimised (false);
        else
            display::setMapped (editor, true);
        zqtest::pumpUntil ([&] { return ! peer->isMinimised() && isShownInWindow (editor); });
        // What the window shows again follows within a few of the watch's rounds.
        zqtest::pumpMessages (3 * ShownAgainWatch::intervalMs);
        return juce::String (minimise ? "minimised" : "hidden by the host") + " (" + meanwhile.joinIntoString (", ")
               + "), shown again";
    }

    // A point of the editor, in its own coordinates, where the pointer leaves
    // it: outside the window when the screen has room, else its last corner.
    juce::Point<int> awayFromTheEditor()
    {
        auto& editor = h.editor();
        const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);
        const auto corner = editor.getScreenBounds().getBottomRight() + juce::Point<int> (8, 8);
        return screen.contains (corner) ? editor.getLocalPoint (nullptr, corner) : editor.getLocalBounds().getBottomRight() - juce::Point<int> (1, 1);
    }

    // A click on a step button of the page shown, or a pass over the editor,
    // both with the display's own pointer; then the pointer leaves.
    juce::String pointerOverAndAway()
    {
        auto& editor = h.editor();
        std::vector<Buttonx16Panel*> rows;
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
        {
            if (! c.isShowing())
                return;
            if (auto* row = dynamic_cast<Buttonx16Panel*> (&c))
                rows.push_back (row);
            for (auto* child : c.getChildren())
                walk (*child);
        };
        walk (editor);

        juce::String what;
        if (! rows.empty() && random.nextBool())
        {
            auto& row = *rows[(size_t) random.nextInt ((int) rows.size())];
            const int step = random.nextInt (StepColumns::numSteps);
            auto& button = row.buttons[(size_t) step];
            const auto at = editor.getLocalArea (&button, button.getLocalBounds()).getCentre();
            display::send (editor, display::Pointer::move, at);
            zqtest::pumpMessages (40);
            display::send (editor, display::Pointer::press, at);
            zqtest::pumpMessages (40);
            display::send (editor, display::Pointer::release, at);
            what = "click on " + row.rowText + " step " + juce::String (step + 1);
        }
        else
        {
            const juce::Point<int> at (random.nextInt (juce::jmax (1, editor.getWidth())), random.nextInt (juce::jmax (1, editor.getHeight())));
            display::send (editor, display::Pointer::move, at);
            what = "pointer over " + componentAt (editor, at);
        }
        zqtest::pumpMessages (60);
        display::send (editor, display::Pointer::move, awayFromTheEditor());
        zqtest::pumpMessages (60);
        return what + ", then away";
    }

    // Notes played into the step recorder: StepRec switched on and a target
    // clicked with the display's pointer (the first and the last step often),
    // MIDI notes in with the transport as it is, then Close clicked.
    juce::String stepsRecorded()
    {
        auto& editor = h.editor();
        auto& p = h.processor();
        // With the display's pointer where the screen shows the button; a
        // large editor reaches past the screen's edge, as a host's window may.
        auto click = [&] (juce::Button& b)
        {
            const auto at = middleOf (editor, b);
            const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);
            if (screen.contains (editor.localPointToGlobal (at)))
                clickWithThePointer (editor, at);
            else
                b.triggerClick();
            zqtest::pumpMessages (60);
        };

        // Only these sequencers record: the others leave the steps alone.
        const int modes[] = { 0, 2, 3 };
        auto* mode = p.getValueTreeState().getParameter ("seq_mode");
        mode->setValueNotifyingHost (mode->convertTo0to1 ((float) modes[random.nextInt (3)]));
        zqtest::pumpMessages (100);

        auto& bar = h.menuBar();
        if (! bar.stepRecButton.getToggleState())
            click (bar.stepRecButton);
        auto& panel = h.mainPanel().getStepRecPanel();
        if (! panel.isShowing())
            return "the step recorder did not show";
        const int picks[] = { 0, 15, random.nextInt (16) };
        const int first = picks[random.nextInt (3)];
        click (panel.stepButtons[(size_t) first]);

        const int count = 1 + random.nextInt (3);
        juce::MidiBuffer midi;
        for (int n = 0; n < count; ++n)
        {
            const int key = 24 + random.nextInt (73);
            midi.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), 20 * n);
            midi.addEvent (juce::MidiMessage::noteOff (1, key), 20 * n + 10);
        }
        playBlock (midi);
        zqtest::pumpUntil ([&] { return panel.getSelectedStep() == (first + count) % 16; });
        for (int n = 0; n < 4; ++n)
        {
            juce::MidiBuffer none;
            playBlock (none);
        }
        zqtest::pumpMessages (60);

        click (panel.closeButton);
        pointerAway();
        return juce::String (count) + " notes recorded from step " + juce::String (first + 1) + " of mode "
               + juce::String ((int) mode->convertFrom0to1 (mode->getValue())) + (playing ? " playing" : " stopped")
               + (panel.isShowing() ? ", the recorder stayed" : "");
    }

    void showLive()
    {
        ASSERT_TRUE (zqtest::showAsWindow (h.editor()));
        h.mainPanel().getRackPanel().getRecorderPanel().runStartupStep();
    }

    // Lets the asynchronous refreshes run (the tree follows parameters on a
    // timer, loads post their refresh, the undo job starts a transaction).
    void settle()
    {
        // The preset's modified mark follows 300 ms after a change.
        zqtest::pumpMessages (400);
        h.processor().beginUndoTransaction();
        zqtest::pumpMessages (50);
    }

    juce::String setDrawnParameter()
    {
        auto& params = h.processor().getParameters();
        auto* param = params[random.nextInt (params.size())];
        const float value = random.nextFloat();
        param->beginChangeGesture();
        param->setValueNotifyingHost (value);
        param->endChangeGesture();
        return "host sets " + param->getName (40) + " to " + juce::String (value, 3);
    }

    // Runs the transport for a few blocks, or stops it.
    void play (bool running)
    {
        const int blocks = running ? 20 + random.nextInt (60) : 2;

        playing = running;
        for (int n = 0; n < blocks; ++n)
        {
            juce::MidiBuffer midi;
            playBlock (midi);
        }
    }

    // One block of the transport as it is, with the MIDI given as input.
    void playBlock (juce::MidiBuffer& midi)
    {
        juce::AudioPlayHead::PositionInfo info;
        info.setBpm (120.0);
        info.setIsPlaying (playing);
        info.setPpqPosition (ppq);
        head.info = info;
        zqtest::runBlock (h.processor(), midi, blockSize);
        if (playing)
            ppq += blockSize / 48000.0 * 2.0;
    }

    static constexpr int blockSize = 512;
    HeadlessEditor h;
    juce::Random random;
    zqtest::FakePlayHead head;
    double ppq = 0.0;
    bool playing = false;
    std::vector<juce::MemoryBlock> states;
};
} // namespace

TEST (LiveAgainstFreshOnADisplay, TheLiveEditorShowsWhatAFreshOneShows)
{
    if (! display::available())
        GTEST_SKIP() << "runs on the window checks' display";

    zqtest::writeSettings ({});
    const auto firstSeed = fromEnvironment ("ZQ_LIVE_SEED", 20260151);
    const auto runs = fromEnvironment ("ZQ_LIVE_RUNS", 3);
    const auto steps = fromEnvironment ("ZQ_LIVE_STEPS", 24);

    for (juce::int64 run = 0; run < runs; ++run)
    {
        const auto seed = firstSeed + run;
        LiveSession session (seed);
        juce::StringArray done;

        for (int step = 0; step < steps; ++step)
        {
            done.add (session.act());
            // While the transport runs the step lights move: compared once it stops.
            if (session.isPlaying())
                continue;

            const auto fault = session.compareWithFresh (juce::String (seed) + "-" + juce::String (step));
            if (fault.isNotEmpty())
            {
                ADD_FAILURE() << "seed " << seed << ", after: " << done.joinIntoString ("; ") << "\n" << fault;
                break;
            }
        }
    }
}

// Whichever snapshot is dragged onto whichever, and however the copy's
// question is answered, no button stays lit once it closes: not the target
// the pointer let go over, not the one under the answer. With the pointer
// still where it answered, and after it leaves, as a fresh editor shows.
TEST (LiveAgainstFreshOnADisplay, ASnapshotCopysQuestionLeavesNoButtonLit)
{
    if (! display::available())
        GTEST_SKIP() << "runs on the window checks' display";

    zqtest::writeSettings ({});
    LiveSession session (20261225);
    juce::Random random (6305);
    const int count = SnapButtonBase::numSnapshots;

    for (int n = 0; n < 8; ++n)
    {
        const int from = random.nextInt (count), to = (from + 1 + random.nextInt (count - 1)) % count;
        const auto what = session.snapshotCopyAnswered (from, to, (LiveSession::Answer) (n % 4), false);
        EXPECT_EQ (staleButtonLooks (session.editor()), juce::String()) << what;
        session.pointerAway();
        EXPECT_EQ (session.compareWithFresh ("copy-" + juce::String (n)), juce::String()) << what;
    }
}

// A question, menu or message opened from a button of the editor with the
// display's pointer (a click, or a right click for a control's learn menu),
// answered by Escape or by a click beside it, leaves no button lit: not the
// one it opened from, not one the pointer crossed meanwhile.
TEST (LiveAgainstFreshOnADisplay, AQuestionOrMenuOpenedFromAButtonLeavesNoButtonLit)
{
    if (! display::available())
        GTEST_SKIP() << "runs on the window checks' display";

    zqtest::writeSettings ({});
    HeadlessEditor h;
    ASSERT_TRUE (zqtest::showAsWindow (h.editor()));
    auto& editor = h.editor();
    auto& seq = *h.mainPanel().getSeqModePanel();
    auto& bar = h.menuBar();
    auto middle = [&] (juce::Component& c) { return middleOf (editor, c); };
    auto modals = [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); };

    struct Opener
    {
        const char* name;
        std::function<juce::Button&()> button;
        int mouseButton;
    };
    const Opener openers[] = {
        { "Save's question", [&]() -> juce::Button& { return bar.saveButton; }, 1 },
        { "the main menu", [&]() -> juce::Button& { return bar.menuButton; }, 1 },
        { "the preset menu", [&]() -> juce::Button& { return bar.presetButton; }, 1 },
        { "a snapshot's learn menu", [&]() -> juce::Button& {
              seq.chooseSection (1);
              return seq.getSnapSection().snapshotButtons.getButtons()[2]; }, 3 },
        { "an accent step's learn menu", [&]() -> juce::Button& { return seq.getAcidPage().accentRow.buttons[4]; }, 3 },
    };

    for (const auto& opener : openers)
        for (const bool escape : { true, false })
        {
            SCOPED_TRACE (juce::String (opener.name) + (escape ? ", Escape" : ", a click beside it"));
            auto& button = opener.button();
            zqtest::pumpMessages (60);
            clickWithThePointer (editor, middle (button), opener.mouseButton);
            ASSERT_TRUE (zqtest::pumpUntil ([&] { return modals() > 0; }));
            zqtest::pumpMessages (100);

            // The pointer crosses the editor's buttons below to where it answers.
            display::send (editor, display::Pointer::move, middle (button) + juce::Point<int> (30, 60));
            zqtest::pumpMessages (60);
            if (escape)
                display::key (XK_Escape);
            else
                clickWithThePointer (editor, middle (bar.nameLabel));
            ASSERT_TRUE (zqtest::pumpUntil ([&] { return modals() == 0; }));
            zqtest::pumpMessages (100);
            EXPECT_EQ (staleButtonLooks (editor), juce::String()) << "with the pointer where it answered";

            display::send (editor, display::Pointer::move, editor.getLocalBounds().getBottomRight() + juce::Point<int> (8, 8));
            zqtest::pumpMessages (100);
            EXPECT_EQ (staleButtonLooks (editor), juce::String()) << "after the pointer left";
        }
}

// A page hidden while a step was lit, shown again after the transport
// stopped, shows no light, as a fresh editor does; one shown again while
// playing shows the step playing then.
TEST (LiveAgainstFreshOnADisplay, APageShownAgainShowsTheStepAsItIsThen)
{
    if (! display::available())
        GTEST_SKIP() << "runs on the window checks' display";

    zqtest::writeSettings ({});
    HeadlessEditor h;
    ASSERT_TRUE (zqtest::showAsWindow (h.editor()));
    auto& seq = *h.mainPanel().getSeqModePanel();
    auto& processor = h.processor();
    processor.prepareToPlay (48000.0, 512);
    zqtest::FakePlayHead head;
    processor.setPlayHead (&head);

    // Plays from the start for a number of blocks (none: stopped), then
    // returns the step the editor was told of.
    auto play = [&] (int blocks)
    {
        juce::AudioPlayHead::PositionInfo info;
        info.setBpm (120.0);
        for (int n = 0; n < juce::jmax (1, blocks); ++n)
        {
            info.setIsPlaying (blocks > 0);
            info.setPpqPosition (n * 512 / 24000.0);
            head.info = info;
            juce::MidiBuffer midi;
            zqtest::runBlock (processor, midi, 512);
        }
        const int published = (int) processor.getMainEngine().stepPosition.load();
        EXPECT_TRUE (zqtest::pumpUntil ([&] { return (int) processor.stepPositionValue.getValue() == published; }));
        return published;
    };

    struct Page
    {
        const char* name;
        int index;
        std::function<int()> lit; // the step the page lights, -1 for none
    };
    auto band = [] (StepLedPanelBase& lights)
    {
        const auto light = lights.getLightPath().getBounds();
        for (int s = 0; s < lights.ledRects.size(); ++s)
            if (! light.isEmpty() && lights.ledRects[s].contains (light.getCentre()))
                return s;
        return -1;
    };
    const Page pages[] = {
        { "Acid", 0, [&] { return band (seq.getAcidPage().stepLights); } },
        { "Dark", 1, [&] { return seq.getDarkPage().lastStep; } },
        { "M5816", 2, [&] { return band (seq.getM5816Page().stepLights); } },
        { "Step16", 3, [&] { return band (seq.getStep16Page().stepLights); } },
        { "Hexa", 4, [&]
          {
              auto& hexagon = seq.getHexaPage().hexagon;
              if (hexagon.stepLed.findColour (juce::Label::textColourId).isTransparent())
                  return -1;
              for (int s = 0; s < HexaSeq_HexaPanel::knobCount; ++s)
                  if (hexagon.stepLed.getBounds().toFloat().contains (hexagon.ledPlaces[(size_t) s].getCentre()))
                      return s;
              return -2;
          } },
    };

    for (const auto& page : pages)
    {
        // The page's own sequencer plays, and the page lights its step.
        seq.getModeSelector().getButton (page.index).triggerClick();
        zqtest::pumpMessages (30);
        const int first = play (30);
        ASSERT_GE (first, 0) << page.name;
        ASSERT_EQ (page.lit(), first) << page.name;

        // Hidden (another page in view), the transport stops or plays on
        // elsewhere; shown again, the page lights what plays now.
        for (const int blocks : { 0, 55, 0, 12 })
        {
            seq.selectSequencerPage ((page.index + 1) % 6);
            zqtest::pumpMessages (20);
            const int now = play (blocks);
            seq.selectSequencerPage (page.index);
            zqtest::pumpMessages (20);
            EXPECT_EQ (page.lit(), now) << page.name << " shown again after " << blocks << " blocks";
        }

        // The whole window minimised, or hidden by its host, while the
        // transport stops; shown again, no step is lit. Neither way tells
        // a component its visibility changed.
        for (const bool minimise : { true, false })
        {
            ASSERT_GE (play (30), 0) << page.name;
            auto* peer = h.editor().getPeer();
            ASSERT_NE (peer, nullptr);
            if (minimise)
            {
                peer->setMinimised (true);
                ASSERT_TRUE (zqtest::pumpUntil ([&] { return peer->isMinimised(); })) << page.name;
            }
            else
                display::setMapped (h.editor(), false);
            zqtest::pumpMessages (60);
            play (0);
            zqtest::pumpMessages (60);
            if (minimise)
                peer->setMinimised (false);
            else
                display::setMapped (h.editor(), true);
            EXPECT_TRUE (zqtest::pumpUntil ([&] { return page.lit() == -1; }, 2000))
                << page.name << (minimise ? " minimised" : " hidden by the host") << " and shown again: " << page.lit();
        }
    }
    processor.setPlayHead (nullptr);
}

// A step button clicked with the display's pointer loses its hover look when
// the pointer leaves, as does one switched on by a click and off later by a
// preset or a snapshot.
TEST (LiveAgainstFreshOnADisplay, AClickedStepButtonLosesItsHoverWhenThePointerLeaves)
{
    if (! display::available())
        GTEST_SKIP() << "runs on the window checks' display";

    zqtest::writeSettings ({});
    HeadlessEditor h;
    ASSERT_TRUE (zqtest::showAsWindow (h.editor()));
    auto& seq = *h.mainPanel().getSeqModePanel();
    auto& editor = h.editor();

    struct Row
    {
        const char* name;
        int page;
        std::function<Buttonx16Panel&()> row;
        const char* prefix;
    };
    const Row rows[] = {
        { "Acid accent", 0, [&]() -> Buttonx16Panel& { return seq.getAcidPage().accentRow; }, "seq_acc" },
        { "Acid slide", 0, [&]() -> Buttonx16Panel& { return seq.getAcidPage().slideRow; }, "seq_sld" },
        { "Acid trigger", 0, [&]() -> Buttonx16Panel& { return seq.getAcidPage().triggerRow; }, nullptr },
    };

    juce::Random random (6304);
    for (const auto& r : rows)
    {
        seq.getModeSelector().getButton (r.page).triggerClick();
        zqtest::pumpMessages (60);
        auto& row = r.row();
        for (int n = 0; n < 3; ++n)
        {
            const int step = random.nextInt (StepColumns::numSteps);
            auto& button = row.buttons[(size_t) step];
            const auto at = editor.getLocalArea (&button, button.getLocalBounds()).getCentre();
            display::send (editor, display::Pointer::move, at);
            zqtest::pumpMessages (40);
            display::send (editor, display::Pointer::press, at);
            zqtest::pumpMessages (40);
            display::send (editor, display::Pointer::release, at);
            zqtest::pumpMessages (60);
            EXPECT_EQ (button.getState(), juce::Button::buttonOver) << r.name << " step " << step + 1 << " under the pointer";

            display::send (editor, display::Pointer::move, editor.getLocalBounds().getBottomRight() + juce::Point<int> (8, 8));
            EXPECT_TRUE (zqtest::pumpUntil ([&] { return button.getState() == juce::Button::buttonNormal; }, 1000))
                << r.name << " step " << step + 1 << " after the pointer left";

            // Switched off from elsewhere, it looks as every other step does.
            if (r.prefix != nullptr)
            {
                h.setParameter (juce::String (r.prefix) + juce::String (step + 1), 0.0f);
                zqtest::pumpMessages (60);
                EXPECT_EQ (button.getState(), juce::Button::buttonNormal) << r.name << " step " << step + 1;
            }
        }
    }
}
