// The plug-in itself with a point list for the M5816 page's real-window
// checks: the product's processor and editor, unchanged, plus a writer of
// where the checks click, in editor coordinates at 100 %.
//
// Once open, the editor keeps "m5816-fixture.txt" in the working folder,
// one line per point, "name x y w h": act1..16 (the step-action cells),
// rnd0..9 (the row buttons, 9 = all rows), lock0..8 (the row locks),
// shiftleft, shiftright, undo. While a step-action window is open it keeps
// "m5816-window.txt" with on1..4, join1..3, close and count for the shown
// controls; the file goes when the window closes.

#include "WindowFixtures.h"
#include "FixtureSupport.h"

#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/MenuPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/sequencers/StepActPopupWndw.h"

namespace
{
using zqfixture::findIn;

class M5816FixtureEditor : public ZelQuintara2AudioProcessorEditor,
                           private juce::Timer
{
public:
    explicit M5816FixtureEditor (ZelQuintara2AudioProcessor& p) : ZelQuintara2AudioProcessorEditor (p)
    {
        juce::Timer::startTimer (50);
    }

    ~M5816FixtureEditor() override { juce::Timer::stopTimer(); }

private:
    using Window = M5816Seq_StepActUnit::StepActPopupWndw;

    juce::String line (const juce::String& name, juce::Component& c)
    {
        return zqfixture::pointLine (*this, name, c, c.getLocalBounds());
    }

    static juce::File file (const char* name) { return juce::File::getCurrentWorkingDirectory().getChildFile (name); }

    void writePagePoints()
    {
        auto* area = findIn<ZelQuin2_SeqModeMainPanel> (*this);
        if (area == nullptr || ! area->getM5816Page().isShowing())
            return;

        auto& page = area->getM5816Page();
        auto& column = page.randomisePanel;
        juce::StringArray lines;

        for (int i = 0; i < 16; ++i)
            lines.add (line ("act" + juce::String (i + 1), *page.stepActionRow.cells[(size_t) i]));
        for (size_t k = 0; k < column.rowButtons.size(); ++k)
            lines.add (line ("rnd" + juce::String ((int) k), *column.rowButtons[k]));
        for (size_t k = 0; k < column.lockButtons.size(); ++k)
            lines.add (line ("lock" + juce::String ((int) k), *column.lockButtons[k]));
        lines.add (line ("shiftleft", column.shiftLeft));
        lines.add (line ("shiftright", column.shiftRight));
        if (auto* main = getMainPanel())
            lines.add (line ("undo", main->getMenuBar().undoButton));

        // The page takes its place in the window after the editor's constructor.
        const auto text = lines.joinIntoString ("\n");
        if (text != lastPageText)
            file ("m5816-fixture.txt").replaceWithText (text);
        lastPageText = text;
    }

    void timerCallback() override
    {
        writePagePoints();
        auto* window = findIn<Window> (*this);

        if (window == nullptr)
        {
            file ("m5816-window.txt").deleteFile();
            lastWindowText.clear();
            return;
        }

        juce::StringArray lines;
        for (size_t k = 0; k < window->controls.onButtons.size(); ++k)
            if (window->controls.onButtons[k].isVisible())
                lines.add (line ("on" + juce::String ((int) k + 1), window->controls.onButtons[k]));
        for (size_t k = 0; k < window->controls.joinButtons.size(); ++k)
            if (window->controls.joinButtons[k].isVisible())
                lines.add (line ("join" + juce::String ((int) k + 1), window->controls.joinButtons[k]));
        lines.add (line ("close", window->closeButton));
        lines.add (line ("count", window->controls.stepCount));

        const auto text = lines.joinIntoString ("\n");
        if (text != lastWindowText)
            file ("m5816-window.txt").replaceWithText (text);
        lastWindowText = text;
    }

    juce::String lastPageText, lastWindowText;
};

class M5816FixtureProcessor : public ZelQuintara2AudioProcessor
{
public:
    juce::AudioProcessorEditor* createEditor() override { return new M5816FixtureEditor (*this); }
};
} // namespace

juce::AudioProcessor* zqfixture::makeM5816Fixture()
{
    return new M5816FixtureProcessor();
}
