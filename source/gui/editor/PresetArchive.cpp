/*
 * Turns the state document into archive bytes and back, and works out the names and list steps
 * that the editor's preset commands need. Both writers make their text with documentText and pass
 * a content callback to writePresetFile, so they share one replacing routine. Reading runs the
 * other way through a chain of checks, from the file's kind and size to the entry, its CRC, the
 * XML limits and the root tag, and a failure at any step gives null before the caller applies
 * anything.
 */
#include "gui/editor/PresetArchive.h"

#include "core/OutsideFiles.h"
#include "core/PluginProcessor.h"

#include <array>

namespace PresetArchive
{
namespace
{
bool writePresetFile (const juce::File& target, const std::function<bool (juce::OutputStream&)>& writeContent)
{
    return OutsideFiles::writeReplacing (target, OutsideFiles::NonRegular::refuse, writeContent);
}

juce::uint32 crc32Of (const void* data, size_t size) noexcept
{
    // Built once, on the first call: each slot holds the CRC-32 remainder of one byte value,
    // lowest bit first as zip uses it, so the loop below handles a byte per step.
    static const auto table = []
    {
        std::array<juce::uint32, 256> t {};

        for (juce::uint32 n = 0; n < 256; ++n)
        {
            auto c = n;

            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;

            t[n] = c;
        }

        return t;
    }();

    // The register starts as all ones and is inverted at the end, so no data at all gives 0.
    juce::uint32 crc = 0xffffffffu;
    const auto* p = static_cast<const juce::uint8*> (data);

    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);

    return crc ^ 0xffffffffu;
}

// The CRC the central directory gives its first entry, which is the entry
// JUCE's reader numbers 0. False when the directory cannot be found.
bool firstEntryCrc (const juce::MemoryBlock& archive, juce::uint32& crc)
{
    const auto* bytes = static_cast<const char*> (archive.getData());
    const auto size = (juce::int64) archive.getSize();
    constexpr juce::int64 endRecordSize = 22, directoryHeaderSize = 46;

    // The end record, searched from the back past a comment of up to 64 KB.
    for (auto pos = size - endRecordSize; pos >= juce::jmax ((juce::int64) 0, size - endRecordSize - 65535); --pos)
    {
        // Starting 22 bytes before the end keeps every field read here inside the block. An
        // archive shorter than 22 bytes never enters the loop and ends as false.
        if (juce::ByteOrder::littleEndianInt (bytes + pos) != 0x06054b50)
            continue;

        // The unsigned offset is widened to 64 bits before the sum, so a huge value cannot wrap
        // past the bounds check. With 100 bytes and an offset of 60, 60 + 46 exceeds 100 and the
        // header is not read.
        const auto directory = (juce::int64) juce::ByteOrder::littleEndianInt (bytes + pos + 16);

        if (directory < 0 || directory + directoryHeaderSize > size
            || juce::ByteOrder::littleEndianInt (bytes + directory) != 0x02014b50)
            return false;

        crc = juce::ByteOrder::littleEndianInt (bytes + directory + 16);
        return true;
    }

    return false;
}
} // namespace

juce::String documentText (const juce::XmlElement& document)
{
    return document.toString (juce::XmlElement::TextFormat());
}

bool writeDocumentFile (const juce::File& target, const juce::XmlElement& document)
{
    const auto text = documentText (document);
    // The callback holds the text by reference, so it must not be kept beyond this call.
    return writePresetFile (target, [&text] (juce::OutputStream& out)
                                  { return out.write (text.toRawUTF8(), text.getNumBytesAsUTF8()); });
}

bool write (const juce::File& archive, const juce::String& entryName, const juce::XmlElement& document)
{
    const auto text = documentText (document);

    juce::ZipFile::Builder builder;
    // The builder takes ownership of the stream, which has its own copy of the text; level 0
    // stores the bytes uncompressed.
    builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 0, entryName,
                      juce::Time::getCurrentTime());

    return writePresetFile (archive, [&builder] (juce::OutputStream& out)
                                  { return builder.writeToStream (out, nullptr); });
}

std::unique_ptr<juce::XmlElement> read (const juce::File& archive)
{
    // The archive as a whole: never a FIFO, never more than an entry's limit
    // and the archive's own records.
    juce::MemoryBlock file;

    if (OutsideFiles::readRegularFile (archive, maxEntryBytes + 1024 * 1024, file) != OutsideFiles::ReadResult::read)
        return nullptr;

    // Reads from the block without copying it, so the block has to outlive both the stream and the
    // zip reader.
    juce::MemoryInputStream in (file, false);
    juce::ZipFile zip (in);
    const auto* entry = zip.getEntry (0);
    juce::uint32 expectedCrc = 0;

    if (entry == nullptr || entry->isSymbolicLink || entry->uncompressedSize > maxEntryBytes
        || ! firstEntryCrc (file, expectedCrc))
        return nullptr;

    std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (0));

    if (stream == nullptr)
        return nullptr;

    juce::MemoryBlock bytes;
    // The cap bounds memory even when the size given in the directory is wrong.
    stream->readIntoMemoryBlock (bytes, maxEntryBytes + 1);

    // A cut or damaged entry is no preset, however much of it would parse.
    if ((juce::int64) bytes.getSize() != entry->uncompressedSize
        || crc32Of (bytes.getData(), bytes.getSize()) != expectedCrc)
        return nullptr;

    // Checked as a host's state is: UTF-8, depth, size, cut short.
    auto document = UntrustedXml::parseBytes (bytes.getData(), bytes.getSize(),
                                              UntrustedXml::documentLimits (ZelQuintara2AudioProcessor::stateDocumentDepth));

    // Another program's XML (a rack preset, an image) is not a state.
    if (document == nullptr || ! document->hasTagName (stateRootTag))
        return nullptr;

    return document;
}

Target targetForChosenFile (const juce::File& chosen)
{
    auto file = chosen;

    // "Bass.zelpreset.zip" loses only ".zip" and so keeps its entry name, while "Bass.v2" becomes
    // Bass.v2.zip holding "Bass.v2.zelpreset".
    if (file.getFileExtension() == archiveExtension)
        file = file.withFileExtension ({});

    if (! file.getFileExtension().equalsIgnoreCase (entryExtension))
        file = file.getSiblingFile (file.getFileName() + entryExtension);

    return { file.withFileExtension ("zip"), file.getFileName() };
}

bool mustAskBeforeReplacing (const juce::File& chosen, bool chooserConfirmedChosen, const juce::File& target)
{
    return target.exists() && ! (chooserConfirmedChosen && chosen == target);
}

int stepId (const juce::StringArray& list, const juce::String& currentPath, bool forward) noexcept
{
    const int size = list.size();

    if (size == 0)
        return 0;

    // An empty path gives -1 and an unlisted one 0. In a list of three, forward goes from 3, from
    // none or from an unlisted path to 1; back goes from 1 or from none to 3, but from an unlisted
    // path to 1.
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
