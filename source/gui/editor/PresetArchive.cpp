#include "gui/editor/PresetArchive.h"

#include "core/PluginProcessor.h"
#include "core/UntrustedXml.h"

namespace PresetArchive
{
juce::String documentText (const juce::XmlElement& document)
{
    return document.toString (juce::XmlElement::TextFormat());
}

bool write (const juce::File& archive, const juce::String& entryName, const juce::XmlElement& document)
{
    const auto text = documentText (document);

    juce::ZipFile::Builder builder;
    builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 0, entryName,
                      juce::Time::getCurrentTime());

    if (! archive.getParentDirectory().createDirectory())
        return false;

    juce::TemporaryFile temporary (archive, juce::TemporaryFile::useHiddenFile);

    {
        juce::FileOutputStream out (temporary.getFile(), 16384);

        if (! out.openedOk() || ! builder.writeToStream (out, nullptr))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}

std::unique_ptr<juce::XmlElement> read (const juce::File& archive)
{
    juce::FileInputStream in (archive);

    if (! in.openedOk())
        return nullptr;

    juce::ZipFile zip (in);
    const auto* entry = zip.getEntry (0);

    if (entry == nullptr || entry->isSymbolicLink || entry->uncompressedSize > maxEntryBytes)
        return nullptr;

    std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (0));

    if (stream == nullptr)
        return nullptr;

    juce::MemoryBlock bytes;
    stream->readIntoMemoryBlock (bytes, maxEntryBytes);

    // Nested deeper than a state document or cut short: not parsed at all.
    auto document = UntrustedXml::parse (bytes.toString(), ZelQuintara2AudioProcessor::stateDocumentDepth);

    // Another program's XML (a rack preset, an image) is not a state.
    if (document == nullptr || ! document->hasTagName (stateRootTag))
        return nullptr;

    return document;
}

Target targetForChosenFile (const juce::File& chosen)
{
    auto file = chosen;

    if (file.getFileExtension() == archiveExtension)
        file = file.withFileExtension ({});

    if (! file.getFileExtension().equalsIgnoreCase (entryExtension))
        file = file.getSiblingFile (file.getFileName() + entryExtension);

    return { file.withFileExtension ("zip"), file.getFileName() };
}

int stepId (const juce::StringArray& list, const juce::String& currentPath, bool forward) noexcept
{
    const int size = list.size();

    if (size == 0)
        return 0;

    const int current = currentPath.isEmpty() ? -1 : list.indexOf (currentPath) + 1; // 0: not listed

    if (forward)
        return current <= 0 || current == size ? 1 : current + 1;

    if (current < 0)
        return size;

    if (current == 0)
        return 1;

    return current == 1 ? size : current - 1;
}
} // namespace PresetArchive
