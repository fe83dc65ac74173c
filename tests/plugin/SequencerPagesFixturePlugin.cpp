// The plug-in as it ships, with an editor that tells the real-window checks
// where the Step16 and Dark pages put their controls. While a page shows,
// the editor writes (and keeps current) "step16-points.txt" or
// "dark-points.txt" in the working folder: one line per point the checks
// click, "name x y w h" in editor coordinates at 100 %: pitch1..16 (the
// Step16 pitch bars), skip1..16 and on1..16 (the Dark trigger buttons).

#include "WindowFixtures.h"
#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/SeqModeMainPanel.h"

namespace
{
class PagesFixtureEditor : public ZelQuintara2AudioProcessorEditor,
                           private juce::Timer
{
public:
    explicit PagesFixtureEditor (ZelQuintara2AudioProcessor& p) : ZelQuintara2AudioProcessorEditor (p)
    {
        juce::Timer::startTimer (200);
    }

    ~PagesFixtureEditor() override { juce::Timer::stopTimer(); }

private:
    void timerCallback() override
    {
        auto* main = getMainPanel();
        auto* seq = main != nullptr ? main->getSeqModePanel() : nullptr;
        if (seq == nullptr)
            return;

        if (auto& step16 = seq->getStep16Page(); step16.isShowing())
        {
            juce::StringArray lines;
            for (int i = 0; i < 16; ++i)
                add (lines, "pitch" + juce::String (i + 1), step16.pitchRow, step16.pitchRow.barRects[i]);
            write ("step16-points.txt", lines);
        }

        if (auto& dark = seq->getDarkPage(); dark.isShowing())
        {
            juce::StringArray lines;
            for (int s = 0; s < 16; ++s)
            {
                auto& buttons = (s < 8 ? dark.upperHalf : dark.lowerHalf).stepUnits[(size_t) s % 8].stepButtons;
                for (auto [name, index] : { std::pair { "on", 0 }, std::pair { "skip", 2 } })
                {
                    auto& b = buttons.triggerButtons[(size_t) index];
                    add (lines, name + juce::String (s + 1), b, b.getLocalBounds());
                }
            }
            write ("dark-points.txt", lines);
        }
    }

    void add (juce::StringArray& lines, const juce::String& name, juce::Component& c, juce::Rectangle<int> local)
    {
        const auto r = getLocalArea (&c, local);
        lines.add (name + " " + juce::String (r.getX()) + " " + juce::String (r.getY()) + " " + juce::String (r.getWidth())
                   + " " + juce::String (r.getHeight()));
    }

    static void write (const char* fileName, const juce::StringArray& lines)
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (fileName);
        const auto text = lines.joinIntoString ("\n");
        if (! file.existsAsFile() || file.loadFileAsString() != text)
            file.replaceWithText (text);
    }
};

class PagesFixtureProcessor : public ZelQuintara2AudioProcessor
{
public:
    juce::AudioProcessorEditor* createEditor() override { return new PagesFixtureEditor (*this); }
};
} // namespace

juce::AudioProcessor* zqfixture::makeSequencerPagesFixture()
{
    return new PagesFixtureProcessor();
}
