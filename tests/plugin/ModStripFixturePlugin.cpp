// The plug-in itself with the Scale and Note Echo units in its rack
// ("MIDIFX:40 70"), so the map and the echoes are heard in the notes the
// plug-in plays.
//
// Whenever what it describes moves (the units are laid out, the modulation
// window opens on another page) it writes "modstrip-layout.txt" into the
// working folder: one line "name x y width height" per control the checks
// use, in the editor's coordinates at its opening size.
// While the modulation window shows a unit's step-LFO page,
// "steplfo-layout.txt" holds that page's controls the same way.

#include "WindowFixtures.h"
#include "FixtureSupport.h"

#include "core/EffectAndModulationModels.h"
#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/midifx/MidiFxMainPanel.h"
#include "gui/midifx/NoteEchoUnitPanel.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/modulation/ModFloatingWndw.h"
#include "gui/midifx/ScalerUnitPanel.h"

namespace
{
class ModStripFixtureEditor : public ZelQuintara2AudioProcessorEditor,
                              private juce::Timer
{
public:
    explicit ModStripFixtureEditor (ZelQuintara2AudioProcessor& p) : ZelQuintara2AudioProcessorEditor (p)
    {
        writeLayout();
        // The modulation window moves without the rack: look again now and then.
        juce::Timer::startTimer (100);
        layoutTimer.onTick = [this] { writeStepLfoLayout(); };
        layoutTimer.startTimer (250);
    }

    ~ModStripFixtureEditor() override
    {
        juce::Timer::stopTimer();
        layoutTimer.stopTimer();
    }

private:
    void timerCallback() override { writeLayout(); }

    void writeLayout()
    {
        auto* seq = getMainPanel() != nullptr ? getMainPanel()->getSeqModePanel() : nullptr;
        if (seq == nullptr)
            return;

        auto& rack = getMainPanel()->getRackPanel().getRackContent();
        auto& scaler = dynamic_cast<ZelMidiFX_Scaler&> (rack.unitOfType (3));
        auto& noteEcho = dynamic_cast<ZelMidiFX_NoteEcho&> (rack.unitOfType (6));
        juce::String text;
        auto add = [this, &text] (const juce::String& name, juce::Component& c) { text << zqfixture::pointLine (*this, name, c, c.getLocalBounds()) + "\n"; };

        auto& strip = seq->getModSection();
        add ("macro1.drag", strip.macroKnobs.units[0]->dragSource);
        add ("macro1.knob", strip.macroKnobs.units[0]->knob);
        auto& pitch = seq->getAcidPage().pitchOctave.pitchKnobs[0];
        add ("acid.pitch1.slot1", pitch.slots[0]);
        add ("scalemap", scaler.mapEditor);
        add ("mod1.window", strip.units[0]->popupButton);
        for (int k = 0; k < 8; ++k)
            add ("noteecho.onoff" + juce::String (k + 1), noteEcho.stepControls.onOffRow.buttons[(size_t) k]);

        // Unit 1's probability bars, while its page is on the screen.
        auto& page = seq->getModulationWindowContent().unitPanels[0]->probLfoPanel;
        if (page.isShowing())
            for (int k = 0; k < 8; ++k)
                add ("problfo.bar" + juce::String (k + 1), page.probSliders->sliders[(size_t) k]);

        for (int u = 0; u < 4; ++u)
            add ("unit" + juce::String (u + 1) + ".popup", strip.units[u]->popupButton);

        if (text != written)
        {
            written = text;
            juce::File::getCurrentWorkingDirectory().getChildFile ("modstrip-layout.txt").replaceWithText (text);
        }
    }

    void writeStepLfoLayout()
    {
        auto* seq = getMainPanel() != nullptr ? getMainPanel()->getSeqModePanel() : nullptr;
        if (seq == nullptr || seq->getModulationWindow().getParentComponent() != this)
            return;

        for (auto* unitPanel : seq->getModulationWindowContent().unitPanels)
        {
            auto* shown = unitPanel->stepLfoSlot.pageIfMade();
            if (shown == nullptr || ! shown->isShowing())
                continue;

            auto& page = *shown;
            juce::String text;
            auto add = [this, &text] (const juce::String& name, juce::Component& c) { text << zqfixture::pointLine (*this, name, c, c.getLocalBounds()) + "\n"; };
            add ("slfo.unit" + juce::String (unitPanel->unit + 1), page);
            add ("slfo.steps", page.stepPanel);
            add ("slfo.start", page.controlPanel.startSlider);
            add ("slfo.size", page.controlPanel.sizeSlider);
            add ("slfo.menu", page.controlPanel.presetButton);
            for (int k = 0; k < 16; ++k)
                add ("slfo.step" + juce::String (k + 1), page.stepPanel.levelSliders[(size_t) k]);

            const auto file = juce::File::getCurrentWorkingDirectory().getChildFile ("steplfo-layout.txt");
            if (file.loadFileAsString() != text)
                file.replaceWithText (text);
        }
    }

    struct LayoutTimer : juce::Timer
    {
        void timerCallback() override { onTick(); }
        std::function<void()> onTick;
    };

    juce::String written;
    LayoutTimer layoutTimer;
};

class ModStripFixtureProcessor : public ZelQuintara2AudioProcessor
{
public:
    ModStripFixtureProcessor() { getMidiFxTree().setProperty ("midifx_order", "MIDIFX:40 70", nullptr); }

    juce::AudioProcessorEditor* createEditor() override { return new ModStripFixtureEditor (*this); }
};
} // namespace

juce::AudioProcessor* zqfixture::makeModStripFixture()
{
    return new ModStripFixtureProcessor();
}
