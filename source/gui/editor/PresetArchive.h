#pragma once

#include <juce_core/juce_core.h>

#include "core/UntrustedXml.h"

#include <functional>
#include <memory>

// The preset file: a zip archive holding one entry, stored uncompressed, with
// the state document as XML text. Message thread only.
namespace PresetArchive
{
constexpr const char* archiveExtension = ".zip";
constexpr const char* entryExtension = ".zelpreset";
constexpr const char* stateRootTag = "ZELQUINTARA2";
// The limit of any outside document; a larger entry is not read into memory.
constexpr juce::int64 maxEntryBytes = UntrustedXml::maxDocumentBytes;

// The document as the entry's text: XML declaration, lines wrapped at 60,
// "\r\n" between lines.
juce::String documentText (const juce::XmlElement& document);

// The document as a text file in documentText's format, written beside the
// target and then replacing it (OutsideFiles::writeReplacing; a path that is
// not a regular file is refused).
bool writeDocumentFile (const juce::File& target, const juce::XmlElement& document);

// Builds the archive in memory and writes it beside the target, replacing the
// target only once the new file is complete. False (target untouched) on failure.
bool write (const juce::File& archive, const juce::String& entryName, const juce::XmlElement& document);

// The first entry's document, whatever its name or compression; null unless
// the file is a regular file and a readable archive whose first entry is
// whole (its CRC matches) and a state document checked as a host's is.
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

// Save As: whether the file that would be written must be confirmed first. A
// save chooser asks before replacing only the file it returned; a target that
// differs from it (an extension appended afterwards) was never asked about.
bool mustAskBeforeReplacing (const juce::File& chosen, bool chooserConfirmedChosen, const juce::File& target);

// The id the preset arrows load from a list of paths (1-based, 0 for none).
int stepId (const juce::StringArray& list, const juce::String& currentPath, bool forward) noexcept;
} // namespace PresetArchive
