#pragma once

#include "gui/theme/WaveShapeLibrary.h"
#include "gui/theme/ZelCLAF_Base.h"

// The modulator panels' labels: text in three sizes (the section titles
// framed), a step lamp (a framed patch), and a wave caption shown as the
// wave's icon.
class ModTextLabelLookAndFeelBase : public ZelCLAF_Base
{
public:
    ModTextLabelLookAndFeelBase (float factor, bool framed) : heightFactor (factor), withFrame (framed) {}
    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    const float heightFactor;
    const bool withFrame;
};

class ZelMod2_CLAF_SectionLabel : public ModTextLabelLookAndFeelBase
{
public:
    ZelMod2_CLAF_SectionLabel() : ModTextLabelLookAndFeelBase (0.7f, true) {}
};

class ZelMod2_CLAF_DescriptLabel : public ModTextLabelLookAndFeelBase
{
public:
    ZelMod2_CLAF_DescriptLabel() : ModTextLabelLookAndFeelBase (0.55f, false) {}
};

class ZelMod2_CLAF_ParamLabel : public ModTextLabelLookAndFeelBase
{
public:
    ZelMod2_CLAF_ParamLabel() : ModTextLabelLookAndFeelBase (1.05f, false) {}
};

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
