#pragma once

#include "gui/controls/AreaDrawablePath.h"
#include "gui/controls/DraggableItemBase.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/PowerLockButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A modulation unit's present output as a bar growing from the left.
class ModSigDispCom : public juce::Component
{
public:
    ModSigDispCom();

    // Clamped to 0..1; the bar is rebuilt only when the level changed.
    void setLevel (float newLevel);
    float getLevel() const noexcept { return level; }
    juce::Rectangle<float> getBarBounds() const { return bar.getPath().getBounds(); }

    // An opaque ground makes the display opaque, so a moving bar repaints
    // nothing behind it.
    void setBackgroundColour (juce::Colour colour);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Colour barColour, backgroundColour;
    AreaDrawablePath bar;

private:
    juce::Path barPath() const;
    void rebuildBar();

    float level = 0.0f;
    juce::Rectangle<float> area;
};

// One modulation unit's strip: Power, the unit's level, the button that opens
// the unit in the modulator window and the handle that drags the unit onto a
// modulation slot.
class ZelQuin2_ModUnitPanel : public ZelQuintara2_GuiBase
{
public:
    explicit ZelQuin2_ModUnitPanel (int unitIndex);
    ~ZelQuin2_ModUnitPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void setLevel (float level) { levelDisplay.setLevel (level); }

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;
    void mouseDown (const juce::MouseEvent&) override {}

    // The face image at a display scale (pixels per design pixel).
    void renderFace (float displayScale);
    juce::Colour unitColour() const { return (*theme)[ColourTheme::modUnitFirst + unit]; }

    juce::SharedResourcePointer<ZelCLAF_PowerButton2> powerLook;
    juce::SharedResourcePointer<ZelCLAF_ModPanelPopupButton> popupLook;
    const int unit;
    juce::Path facePath;
    juce::DrawableImage face;
    // Device pixels per unit of the face image.
    float faceScale = 1.0f;
    juce::TextButton powerButton { "Power" }, popupButton;
    DraggableItemBase dragSource;
    ModSigDispCom levelDisplay;
    juce::Rectangle<int> powerBounds, popupBounds, dragBounds;

private:
    void applyPowerState();

    std::unique_ptr<PolledButtonAttachment> powerAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_ModUnitPanel)
};
