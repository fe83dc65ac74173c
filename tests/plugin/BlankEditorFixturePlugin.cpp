// A plug-in whose editor, at the product's size, fills itself with one colour
// and does nothing else: what the host, its window and the window system take
// for an open editor, for the editor's CPU benchmark to set beside the real
// one (bench/editor_cpu.py --floor, or --blank beside the plug-in).

#include "MidiProcessorBase.h"

namespace
{
class BlankEditor : public juce::AudioProcessorEditor
{
public:
    explicit BlankEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p)
    {
        setOpaque (true);
        setSize (1140, 650);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1f2228)); }
};

class BlankEditorProcessor : public MidiProcessorBase
{
public:
    BlankEditorProcessor()
        : MidiProcessorBase (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
    }

    const juce::String getName() const override { return "ZqBlankEditorFixture"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override { buffer.clear(); }
    juce::AudioProcessorEditor* createEditor() override { return new BlankEditor (*this); }
    bool hasEditor() const override { return true; }
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new BlankEditorProcessor();
}
