#include "FuzzSupport.h"
#include "ModulationPages.h"

#include "RenderMidiIO.h"
#include "core/PluginSettingState.h"
#include "gui/editor/CcTablePanel.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PresetArchive.h"
#include "gui/editor/TextClipboard.h"
#include "parameters/ParameterTable.h"
#include "parameters/ParameterText.h"

#include <cstdio>
#include <set>
#include <string>

// Writes the seed inputs of every fuzz target from what the product itself
// writes: states, preset files of every kind, a controller table, the
// settings file, a MIDI file as the render tool writes one. Run by
// scripts/fuzz.sh seeds; the output is kept in tests/fuzz/corpus.
namespace
{
juce::File out;

void keep (const juce::String& target, const juce::String& name, const juce::MemoryBlock& bytes)
{
    auto folder = out.getChildFile (target);
    folder.createDirectory();
    folder.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize());
}

void keepFile (const juce::String& target, const juce::String& name, const juce::File& file)
{
    juce::MemoryBlock bytes;
    zqfuzz::check (file.loadFileAsData (bytes), "no file " + file.getFullPathName());
    keep (target, name, bytes);
}

juce::MemoryBlock textBytes (const juce::String& text) { return { text.toRawUTF8(), text.getNumBytesAsUTF8() }; }
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }

    zqfuzz::initialise();
    out = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const auto scratch = zqfuzz::writeScratchFile (nullptr, 0, "seed");

    zqfuzz::OpenEditor open;
    auto& p = *open.processor;

    // States: the fresh one, and one with a drawn pattern and thru on.
    const auto fresh = zqfuzz::stateOf (p);
    p.runPatternAction (0, 0, 0, false);
    p.midiThruEnabled = true;
    zqfuzz::settle (p);
    const auto played = zqfuzz::stateOf (p);

    // Each some hundred kilobytes: one of each kind per target.
    keep ("state_vst3", "fresh", fresh);
    keep ("state_vst3", "pattern", played);
    keep ("state_vst2", "pattern", played);

    // A state holding bytes as JUCE's trees write them, on the root and in a tree.
    {
        const auto text = p.getStateAsText();
        const auto bytes = juce::MemoryBlock ("\x01\x02\x03", 3).toBase64Encoding();
        const auto withBytes = text.replace ("<ZELQUINTARA2 ", "<ZELQUINTARA2 base64:seq_velo=\"" + bytes + "\" ")
                                   .replace ("<uistate ", "<uistate base64:midithru=\"" + bytes + "\" ");
        juce::MemoryOutputStream chunk;
        chunk.writeInt (0x21324356);
        chunk.writeInt ((int) withBytes.getNumBytesAsUTF8());
        chunk << withBytes;
        chunk.writeByte (0);
        keep ("state_vst3", "base64", chunk.getMemoryBlock());
    }
    keep ("render_state_file", "fresh", fresh);

    const auto document = juce::AudioProcessor::getXmlFromBinary (played.getData(), (int) played.getSize());
    keep ("render_state_file", "document.xml", textBytes (PresetArchive::documentText (*document)));
    zqfuzz::check (PresetArchive::write (scratch, "Seed.zelpreset", *document), "no preset archive");
    keepFile ("preset_archive", "seed.zip", scratch);

    // Every effect unit's preset, and the rack's.
    auto& rackPanel = open.editor->getMainPanel()->getRackPanel();
    auto& rack = rackPanel.getRackContent();

    for (int type = 0; type < ZelMidiFX_RackContentPanel::numUnitTypes; ++type)
    {
        zqfuzz::check (rack.unitOfType (type).writePresetTo (scratch), "no unit preset");
        keepFile ("effect_unit_preset", "unit" + juce::String (type), scratch);
    }

    const auto rackPreset = rackPanel.createRackPresetXml ("Seed");
    keep ("rack_preset", "rack", textBytes (PresetArchive::documentText (*rackPreset)));

    // The modulation pages' presets, as files and as copied text.
    zqfuzz::ModulationPages pages;
    auto& mpe = pages.mpe;
    auto& stepLfo = pages.stepLfo;
    const auto mpeText = mpe.getPresetXmlText ("Seed");
    const auto stepLfoText = PresetArchive::documentText (*stepLfo.createPresetXml (ZelStepLfo_PresetMenuHandler::fileRootTag, true));
    const auto stepLfoCopied = stepLfo.createPresetXml (ZelStepLfo_PresetMenuHandler::clipboardRootTag, true)->toString();
    keep ("mod_unit_preset", "mpe", textBytes (mpeText));
    keep ("mod_unit_preset", "steplfo", textBytes (stepLfoText));
    keep ("clipboard_text", "mpe", textBytes (mpeText));
    keep ("clipboard_text", "steplfo", textBytes (stepLfoCopied));

    // A controller table with a few entries.
    auto table = CcTablePanel::emptyTable();
    table.set (1, "Mod Wheel");
    table.set (74, "Cutoff & \"Res\"");
    zqfuzz::check (CcTablePanel::writeTable (table, scratch), "no table");
    keepFile ("controller_table", "table", scratch);

    // The settings file as the processor saves it.
    PluginSettingState settings;
    settings.loadSettings();
    settings.saveSettings();
    keepFile ("settings_file", "settings", PluginSettingState::getSettingsFile());

    // A MIDI file as the render tool writes one, with notes, a controller,
    // a bend and a system exclusive message.
    std::vector<zqrender::TimedMidi> events;
    const juce::uint8 sysex[] = { 0x7e, 0x7f, 0x09, 0x01 };
    events.push_back ({ 0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) });
    events.push_back ({ 100, juce::MidiMessage::controllerEvent (1, 1, 64) });
    events.push_back ({ 200, juce::MidiMessage::pitchWheel (2, 9000) });
    events.push_back ({ 300, juce::MidiMessage::createSysExMessage (sysex, 4) });
    events.push_back ({ 24000, juce::MidiMessage::noteOff (1, 60) });
    juce::MemoryOutputStream midi;
    zqfuzz::check (zqrender::buildOutputFile (events, 120.0, 48000.0).writeTo (midi), "no MIDI file");
    keep ("render_midi_file", "notes.mid", midi.getMemoryBlock());

    // Typed numbers: a parameter's index in two bytes, then the text. Each
    // text format's text at the default of its first parameter, then the
    // texts that froze the editor or set a NaN, wrapped an exponent or
    // passed an int's reach.
    {
        const auto& table = ParameterTable::shared();
        const auto typed = [] (const juce::String& name, int index, const std::string& text)
        {
            juce::MemoryOutputStream bytes;
            bytes.writeByte ((char) (index >> 8));
            bytes.writeByte ((char) (index & 0xff));
            bytes.write (text.data(), text.size());
            keep ("typed_numbers", name, bytes.getMemoryBlock());
        };
        std::set<ParameterText::Format> formats;

        for (int i = 0; i < ParameterTable::numParameters; ++i)
            if (formats.insert (table.getTextFormat (i)).second)
                typed ("shown-" + table.getId (i), i,
                       ParameterText::toText (table.getTextFormat (i), table.getDefault (i)).toStdString());

        const struct { const char* id; const char* text; } found[] = {
            { "record_leng", "nan" }, { "record_leng", "NaN" }, { "record_leng", "-nan" }, { "record_leng", "nan5" },
            { "seq_mode", "nan" },    { "seq_clock", "nan" },   { "mod1_lfo_ph", "nan" },  { "seq_mode", "1e4294967296" },
            { "seq_mode", "1e400" },  { "mod1_plfo_phrngmin", "80000000001" }, { "record_leng", "128" },
        };
        // A host's bytes that are no UTF-8, which JUCE wrote past its buffer
        // for and read as the number before them.
        const struct { const char* id; const char* text; const char* name; } noUtf8[] = {
            { "seq_mode", "1\x80" "555555555555555555555555", "stray-byte" },
            { "record_leng", "2\xe0" "555555555555555555555555", "cut-lead-byte" },
            { "seq_clock", "4\xc0\x80" "555555555555555555555555", "overlong-zero" },
            { "mod1_lfo_ph", "5\xed\xa0\x80", "surrogate" },
        };

        const auto indexOf = [&table] (const char* id)
        {
            const int index = table.indexOfId (id);
            zqfuzz::check (index >= 0, juce::String ("no parameter ") + id);
            return index;
        };

        for (const auto& f : found)
            typed (juce::String ("found-") + f.id + "-" + f.text, indexOf (f.id), f.text);

        for (const auto& f : noUtf8)
            typed (juce::String ("found-") + f.id + "-" + f.name, indexOf (f.id), f.text);
    }

    std::printf ("seeds written to %s\n", out.getFullPathName().toRawUTF8());
    return 0;
}
