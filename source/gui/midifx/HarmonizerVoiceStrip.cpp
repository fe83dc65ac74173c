/*
 * Runs one harmonizer voice: a number label and two modulatable boxes for pitch and velocity.
 * setVoiceIndex builds the ID list, and attaching and restoring then use entry 0 as the base ID
 * for pitch and entry 5 for velocity. The boxes hold the values, while two static functions turn
 * them into the text shown. Colours are set once in the constructor and again by updateColourMode,
 * which follows the strip's colourMode.
 */
#include "gui/midifx/HarmonizerVoiceStrip.h"

#include "gui/midifx/UnitStateReading.h"
#include "parameters/ParameterText.h"

#include <cmath>

HarmCtrlUnit2::HarmCtrlUnit2()
{
    indexLabel.setJustificationType (juce::Justification::centredLeft);

    for (auto* label : { &indexLabel, &pitchLabel, &veloLabel })
    {
        if (label != &indexLabel)
            label->setJustificationType (juce::Justification::centred);

        label->setLookAndFeel (&*labelLook);
        label->setColour (juce::Label::textColourId, (*theme)[458]);
        label->setColour (juce::Label::backgroundColourId, themeColour (542));
        addAndMakeVisible (*label);
    }

    pitchShift.valueBox.setTooltip (" If this values is other than 0st, pitch shifted note will be added to the incoming "
                                    "notes. The range is +/- 36 semitones.");
    veloRatio.valueBox.setTooltip ("Velocity level of adding note. This value is relative to the original velocity "
                                   "level.The range is 0~200%.");

    for (auto* box : { &pitchShift, &veloRatio })
    {
        box->valueBox.setLookAndFeel (&*boxLook);
        addAndMakeVisible (*box);
    }

    setVoiceIndex (0);
}

HarmCtrlUnit2::~HarmCtrlUnit2()
{
    // The labels drop the shared look before the strip gives up its share in it; with the last
    // share the look itself is deleted.
    for (auto* label : { &indexLabel, &pitchLabel, &veloLabel })
        label->setLookAndFeel (nullptr);
}

void HarmCtrlUnit2::setVoiceIndex (int index)
{
    voiceIndex = index;
    const juce::String n (index + 1);
    indexLabel.setText (n + ":", juce::dontSendNotification);

    // The constructor has already filled the list for voice 1, so without this a second call would
    // append to it and entries 0 and 5 would still name the old voice. Index 2 gives
    // "fx_harm_pshift3" at 0 and "fx_harm_vel3" at 5.
    parameterIds.clear();

    for (const juce::String prefix : { "fx_harm_pshift", "fx_harm_vel" })
    {
        const auto id = prefix + n;
        parameterIds.addArray ({ id, id + "_moddep1", id + "_moddep2", id + "_modsrc1", id + "_modsrc2" });
    }
}

void HarmCtrlUnit2::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    pitchShift.attachModSlots (state, parameterIds[0]);
    veloRatio.attachModSlots (state, parameterIds[5]);

    // After the attachments, which install texts of their own.
    pitchShift.valueBox.textFromValueFunction = pitchShiftText;
    veloRatio.valueBox.textFromValueFunction = veloRatioText;
    // A new text function does not redraw the value by itself, so both texts are refreshed once
    // here.
    pitchShift.valueBox.updateText();
    veloRatio.valueBox.updateText();
}

void HarmCtrlUnit2::restoreState (const juce::ValueTree& tree)
{
    UnitStateReading::restoreModulated (pitchShift, tree, parameterIds[0]);
    UnitStateReading::restoreModulated (veloRatio, tree, parameterIds[5]);
}

juce::String HarmCtrlUnit2::pitchShiftText (double value)
{
    return ParameterText::toText (ParameterText::Format::semitones, value);
}

juce::String HarmCtrlUnit2::veloRatioText (double value)
{
    // Shares the probability format, so a change to that format also shows in the velocity box.
    return ParameterText::toText (ParameterText::Format::probability, value);
}

void HarmCtrlUnit2::resized()
{
    const int W = getWidth(), H = getHeight();
    const int lw = (int) (0.07f * (float) W);
    const int rest = W - lw;
    // The number column comes off first and the rest is halved, with an odd pixel going to pitch.
    // At width 200 the column is 14 and each half 93: the "P" starts at 15, its box at 28, the "V"
    // at 108 and its box at 121, ending at 199.
    const int veloPart = (int) (0.5f * (float) rest);
    const int pitchPart = rest - veloPart;
    const int pl = juce::jmin (pitchPart - 2, (int) (0.15f * (float) pitchPart));
    // Never wider than the "P" label, so the two letters take equal columns wherever there is
    // room.
    const int vl = juce::jmin (veloPart - 2, pl);
    const int inset = juce::jmin (lw, 2);
    // In a very narrow strip the differences below can turn negative; they become zero widths
    // instead.
    auto size = [] (int v) { return juce::jmax (0, v); };

    indexLabel.setBounds (inset, 0, size (lw - inset), H);
    pitchLabel.setBounds (lw + 1, 0, size (pl), H);
    pitchShift.setBounds (lw + 1 + pl, 0, size (pitchPart - 2 - pl), H);
    veloLabel.setBounds (lw + 1 + pitchPart, 0, size (vl), H);
    veloRatio.setBounds (lw + 1 + pitchPart + vl, 0, size (veloPart - 2 - vl), H);
}

void HarmCtrlUnit2::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (542));
}

void HarmCtrlUnit2::updateColourMode()
{
    const int m = colourMode;
    const auto panel = themeColour (542);
    const auto light = themeColour (530);
    const bool greyModes = m == 5 || m == 8 || m == 9 || m == 10;

    indexLabel.setColour (juce::Label::backgroundColourId, panel);
    // The number is coloured apart from the two letters: fixed grey in the grey modes, otherwise a
    // darker shade of the light theme colour.
    indexLabel.setColour (juce::Label::textColourId, greyModes ? juce::Colour (0xffcccccc) : light.darker (1.3f));

    for (auto* box : { &pitchShift, &veloRatio })
    {
        box->setKnobColour (panel);
        box->valueBox.setColour (juce::Slider::backgroundColourId, themeColour (590));
        box->valueBox.setColour (juce::Slider::textBoxTextColourId, light.darker (0.6f));
        box->valueBox.setColour (juce::Slider::textBoxOutlineColourId,
                                 greyModes ? juce::Colour (0xffcccccc) : light.brighter (2.0f));

        for (auto& slot : box->slots)
            slot.setDepthOutlineColour (themeColour (638));
    }

    // Mode 0 takes a brightened theme colour, the grey modes a fixed grey, and the other modes the
    // same entry the constructor used.
    const auto letters = m == 0 ? (*theme)[25].brighter (0.2f)
                                : greyModes ? juce::Colour (0xff9f9f9f) : themeColour (458);

    for (auto* label : { &pitchLabel, &veloLabel })
    {
        label->setColour (juce::Label::backgroundColourId, panel);
        label->setColour (juce::Label::textColourId, letters);
    }

    repaint();
}
