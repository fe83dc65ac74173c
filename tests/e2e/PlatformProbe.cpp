// What the plug-in's code meets on this platform, seen from a plain program:
// the editor built with no host and no display and drawn into a PNG file with
// a line in each embedded typeface below it (the whole GUI code linked,
// painting through the platform's renderer and font loading), and the
// settings files' places. Prints "editor WIDTH HEIGHT", one
// "face NAME|STYLE|TEXT-WIDTH" line per typeface, "settings PATH" and
// "all-users-settings PATH".

#include "core/PluginProcessor.h"
#include "core/PluginSettingState.h"
#include "gui/editor/PluginEditor.h"
#include "gui/theme/EmbeddedFonts.h"

#include <cstdio>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs ("usage: platform_probe OUT.png\n", stderr);
        return 1;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const auto out = juce::File::getCurrentWorkingDirectory().getChildFile (juce::CharPointer_UTF8 (argv[1]));

    ZelQuintara2AudioProcessor processor;
    ZelQuintara2AudioProcessorEditor editor (processor);
    const auto editorImage = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);

    // Below the editor, a line in each embedded typeface.
    using Face = EmbeddedFonts::Face;
    const Face faces[] = { Face::asapRegular, Face::asapMedium, Face::asapSemiBold, Face::asapBold,
                           Face::mogra, Face::chelseaMarket };
    constexpr int lineHeight = 36;
    juce::Image image (juce::Image::ARGB, editorImage.getWidth(), editorImage.getHeight() + lineHeight * 6 + 8, true);
    juce::Graphics g (image);
    g.drawImageAt (editorImage, 0, 0);
    g.setColour (juce::Colours::white);
    g.fillRect (0, editorImage.getHeight(), image.getWidth(), lineHeight * 6 + 8);

    std::printf ("editor %d %d\n", editorImage.getWidth(), editorImage.getHeight());
    int y = editorImage.getHeight();

    for (auto face : faces)
    {
        const auto typeface = EmbeddedFonts::typeface (face);
        const auto font = juce::Font (typeface).withHeight (24.0f);
        juce::GlyphArrangement sample, label;
        sample.addLineOfText (font, "Zel-Quintara2 0123456789", 8.0f, (float) y + 26.0f);
        label.addLineOfText (font, typeface->getName() + " " + typeface->getStyle(),
                             sample.getBoundingBox (0, -1, true).getRight() + 16.0f, (float) y + 26.0f);
        g.setColour (juce::Colours::black);
        sample.draw (g);
        label.draw (g);
        std::printf ("face %s|%s|%.1f\n", typeface->getName().toRawUTF8(), typeface->getStyle().toRawUTF8(),
                     sample.getBoundingBox (0, -1, true).getWidth());
        y += lineHeight;
    }

    out.deleteFile();
    juce::FileOutputStream stream (out);
    juce::PNGImageFormat png;

    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
    {
        std::fprintf (stderr, "could not write %s\n", out.getFullPathName().toRawUTF8());
        return 2;
    }

    std::printf ("settings %s\n", PluginSettingState::getSettingsFile().getFullPathName().toRawUTF8());
    std::printf ("all-users-settings %s\n", PluginSettingState::getAllUsersSettingsFile().getFullPathName().toRawUTF8());
    return 0;
}
