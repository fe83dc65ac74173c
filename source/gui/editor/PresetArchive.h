#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The preset file: a zip archive holding one entry, stored uncompressed, with
// the state document as XML text. Message thread only.
namespace PresetArchive
{
constexpr const char* archiveExtension = ".zip";
constexpr const char* entryExtension = ".zelpreset";
constexpr const char* stateRootTag = "ZELQUINTARA2";
// Far above any real state; a larger entry is not read into memory.
constexpr juce::int64 maxEntryBytes = 64 * 1024 * 1024;

// The document as the entry's text: XML declaration, lines wrapped at 60,
// "\r\n" between lines.
juce::String documentText (const juce::XmlElement& document);

// Builds the archive in memory and writes it beside the target, replacing the
// target only once the new file is complete. False (target untouched) on failure.
bool write (const juce::File& archive, const juce::String& entryName, const juce::XmlElement& document);

// The first entry's document, whatever its name or compression; null unless
// the file is a readable archive whose first entry is a state document.
std::unique_ptr<juce::XmlElement> read (const juce::File& archive);

// Save As: the archive a chosen file stands for and the entry's name.
// "Bass" and "Bass.zip" give Bass.zip holding "Bass.zelpreset"; a name that
// already ends in ".zelpreset" (any case) keeps it.
struct Target
{
    juce::File archive;
    juce::String entryName;
};
Target targetForChosenFile (const juce::File& chosen);

// The id the preset arrows load from a list of paths (1-based, 0 for none).
int stepId (const juce::StringArray& list, const juce::String& currentPath, bool forward) noexcept;
} // namespace PresetArchive
