// The plug-in itself with the Harmonizer, Transpose and Note Chance units in
// its rack ("MIDIFX:30 20 60"; the last two at their defaults change no note),
// so what the Harmonizer sets is heard in the notes the plug-in plays.
//
// Whenever the units move it writes "fxunits-layout.txt" into the working
// folder: one line "name x y width height" per control the checks use, in the
// editor's coordinates at its opening size.

#include "WindowFixtures.h"
#include "RackLayoutFixtureEditor.h"

#include "core/EffectAndModulationModels.h"
#include "core/PluginProcessor.h"
#include "gui/midifx/HarmonizerUnitPanel.h"
#include "gui/midifx/NoteChanceUnitPanel.h"
#include "gui/midifx/TransposeUnitPanel.h"

namespace
{
class FxUnitsFixtureProcessor : public ZelQuintara2AudioProcessor
{
public:
    FxUnitsFixtureProcessor() { getMidiFxTree().setProperty ("midifx_order", "MIDIFX:30 20 60", nullptr); }

    juce::AudioProcessorEditor* createEditor() override
    {
        using Editor = zqfixture::RackLayoutFixtureEditor;
        return new Editor (*this, "fxunits-layout.txt", [] (ZelMidiFX_RackContentPanel& rack, const Editor::Add& add)
        {
            auto& harmonizer = dynamic_cast<ZelMidiFX_Harmonizer&> (rack.unitOfType (2));
            add ("harmonizer", harmonizer);
            add ("harmonizer.menu", harmonizer.menuButton);
            add ("harmonizer.voice1.pitch", harmonizer.voices[0].pitchShift.valueBox);
            add ("transpose", rack.unitOfType (1));
            add ("chance", rack.unitOfType (5));
        });
    }
};
} // namespace

juce::AudioProcessor* zqfixture::makeFxUnitsFixture()
{
    return new FxUnitsFixtureProcessor();
}
