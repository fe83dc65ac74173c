#pragma once

#include "gui/theme/WaveShapeLibrary.h"
#include "gui/theme/ZelCLAF_Base.h"

// The modulator panels' labels: text in three sizes (the section titles
// framed), a step lamp (a framed patch), and a wave caption shown as the
// wave's icon.
// Text fitted on one line at factor x the label's height, framed or not.
void drawModTextLabel (juce::Graphics&, juce::Label&, float heightFactor, bool framed);

// One shared look per text size (the height in thousandths of the label's).
template <int heightPermille, bool framed>
class ModTextLabelLook : public ZelCLAF_Base
{
public:
    void drawLabel (juce::Graphics& g, juce::Label& label) override
    {
        drawModTextLabel (g, label, (float) heightPermille / 1000.0f, framed);
    }
};

using ZelMod2_CLAF_SectionLabel = ModTextLabelLook<700, true>;
using ZelMod2_CLAF_DescriptLabel = ModTextLabelLook<550, false>;
using ZelMod2_CLAF_ParamLabel = ModTextLabelLook<1050, false>;

class ZelMod2_CLAF_StepLedLabel : public ZelCLAF_Base
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};

class ZelMod2_CLAF_WaveformLabel : public ZelCLAF_Base
{
public:
    ZelMod2_CLAF_WaveformLabel();
    void drawLabel (juce::Graphics&, juce::Label&) override;

    // The icon area of a w x h label and the icon a text selects (0 "Sin" when unknown).
    static juce::Rectangle<int> iconArea (int w, int h);
    int iconIndexFor (const juce::String& text) const;

    float strokeWidth = 1.0f;

private:
    juce::SharedResourcePointer<WaveShapeLibrary> shapes;
    juce::StringArray waveNames;
};
