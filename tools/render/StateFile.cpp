/*
 * Turns the contents of a state file into the bytes a plug-in reads, and compares or edits such
 * states. A framed state has to pass isFramedDocument() before framedText() may look at its
 * header; the text found there then goes to the check or to the parser, both under stateLimits().
 * What stateKindOf() learns from the plug-in's own state decides which root
 * stateFromFileContents() demands, or whether it lets other bytes through unchanged.
 */
#include "StateFile.h"

#include "core/UntrustedXml.h"

#include <cstring>

namespace zqrender
{

namespace
{
constexpr const char* documentMagic = "VC2!";   // JUCE's binary framing of an XML document
// Four bytes of magic and four of little-endian length; the text follows directly.
constexpr size_t headerSize = 8;

bool isFramedDocument (const juce::MemoryBlock& bytes)
{
    // The size test comes first so that memcmp has its four bytes and the subtraction in
    // framedText() cannot wrap below zero.
    return bytes.getSize() >= headerSize && std::memcmp (bytes.getData(), documentMagic, 4) == 0;
}

// The framed document's text, up to its length field or the first zero.
bool framedText (const juce::MemoryBlock& bytes, const char*& text, size_t& size, juce::String& error)
{
    const auto available = bytes.getSize() - headerSize;
    // Read as signed and then widened, so a field of 0xFFFFFFFF becomes -1 and is refused just
    // below.
    const auto length = (juce::int64) (juce::int32) juce::ByteOrder::littleEndianInt (static_cast<const char*> (bytes.getData()) + 4);

    if (length <= 0)
    {
        error = "its header gives no document length";
        return false;
    }

    // More bytes than the length may follow. A four-character document framed by frameDocument()
    // takes 13 bytes: its length says 4 and 5 are available, the fifth being the closing zero.
    if ((juce::uint64) length > available)
    {
        error = "it is cut short: its header gives " + juce::String (length) + " bytes of document and "
              + juce::String ((juce::int64) available) + " follow";
        return false;
    }

    text = static_cast<const char*> (bytes.getData()) + headerSize;
    size = strnlen (text, (size_t) length);
    return true;
}

UntrustedXml::Limits stateLimits()
{
    auto limits = UntrustedXml::documentLimits (maxStateDepth);
    limits.refuseContentAfterRoot = true;
    return limits;
}

// The one check of outside XML: one whole document within the limits. Fills
// the root's name, or a message saying what is wrong and where.
bool outlineDocument (const char* text, size_t size, juce::String& rootTag, juce::String& error)
{
    const auto limits = stateLimits();
    const auto report = UntrustedXml::examine (juce::String::fromUTF8 (text, (int) size), limits);

    if (report.verdict != UntrustedXml::Verdict::accepted)
    {
        error = UntrustedXml::describe (report, limits);
        return false;
    }

    rootTag = report.rootTag;
    return true;
}

bool checkDocument (const char* text, size_t size, const StateKind& expected, juce::String& error)
{
    // Tested on the raw bytes, because outlineDocument() makes a juce::String of them, which
    // expects valid UTF-8.
    if (! UntrustedXml::isWellFormedUtf8 (text, size))
    {
        error = "its document is not UTF-8 text";
        return false;
    }

    juce::String rootTag;

    if (! outlineDocument (text, size, rootTag, error))
    {
        error = "its document is not usable: " + error;
        return false;
    }

    // A plug-in that keeps bytes of its own has no root to compare, so a sound document with any
    // root passes.
    if (expected.isDocument && rootTag != expected.rootTag)
    {
        error = "its document's root is <" + rootTag + ">, the plug-in's is <" + expected.rootTag + ">";
        return false;
    }

    return true;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseStateDocument (const char* text, size_t size)
{
    return UntrustedXml::parseBytes (text, size, stateLimits());
}

std::unique_ptr<juce::XmlElement> parseFramedState (const juce::MemoryBlock& state)
{
    const char* text = nullptr;
    size_t size = 0;
    juce::String error;

    if (! isFramedDocument (state) || ! framedText (state, text, size, error))
        return {};

    return parseStateDocument (text, size);
}

// A framed state whose document fails the check is reported as no document, and the reason is
// dropped.
StateKind stateKindOf (const juce::MemoryBlock& ownState)
{
    StateKind kind;
    const char* text = nullptr;
    size_t size = 0;
    juce::String ignored;

    if (isFramedDocument (ownState) && framedText (ownState, text, size, ignored)
        && outlineDocument (text, size, kind.rootTag, ignored))
        kind.isDocument = true;

    return kind;
}

juce::MemoryBlock frameDocument (const char* text, size_t size)
{
    juce::MemoryOutputStream out;
    out.write (documentMagic, 4);
    // The length leaves out the closing zero, and writeInt() writes little-endian on every
    // machine, as framedText() reads it.
    out.writeInt ((int) size);
    out.write (text, size);
    out.writeByte (0);
    return out.getMemoryBlock();
}

bool stateFromFileContents (const juce::MemoryBlock& contents, const StateKind& expected,
                            juce::MemoryBlock& state, juce::String& error)
{
    if (contents.isEmpty())
    {
        error = "the file is empty";
        return false;
    }

    if (isFramedDocument (contents))
    {
        const char* text = nullptr;
        size_t size = 0;

        if (! framedText (contents, text, size, error) || ! checkDocument (text, size, expected, error))
            return false;

        // Taken over whole, so whatever follows the framed text is kept too.
        state = contents;
        return true;
    }

    const auto* bytes = static_cast<const char*> (contents.getData());
    size_t first = 0;

    // A byte order mark and leading white space are passed over to find the first '<', and they
    // are left out of the framed text: with a mark and one line break, first ends at 4.
    if (contents.getSize() >= 3 && std::memcmp (bytes, "\xef\xbb\xbf", 3) == 0)
        first = 3;

    while (first < contents.getSize() && juce::CharacterFunctions::isWhitespace (bytes[first]))
        ++first;

    if (first < contents.getSize() && bytes[first] == '<')
    {
        const auto size = strnlen (bytes + first, contents.getSize() - first);

        if (! checkDocument (bytes + first, size, expected, error))
            return false;

        state = frameDocument (bytes + first, size);
        return true;
    }

    // Bytes that are neither framed nor XML text can only be right for a plug-in that keeps no
    // document.
    if (expected.isDocument)
    {
        error = "it is neither a saved state of this plug-in nor an XML document (the plug-in's has the root <"
              + expected.rootTag + ">)";
        return false;
    }

    state = contents;
    return true;
}

bool statesAreEquivalent (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    // This settles states that are not framed documents: if their bytes differ, parsing gives
    // nullptr and they count as different.
    if (a == b)
        return true;

    const auto first = parseFramedState (a), second = parseFramedState (b);
    // The false makes attribute order count, so the same attributes written in another order are a
    // difference.
    return first != nullptr && second != nullptr && first->isEquivalentTo (second.get(), false);
}

// The state is replaced only at the very end, so a false return leaves it as it was.
bool setChildAttribute (juce::MemoryBlock& state, const juce::String& child, const juce::String& attribute,
                        const juce::String& value)
{
    const char* text = nullptr;
    size_t size = 0;
    juce::String error;

    if (! isFramedDocument (state) || ! framedText (state, text, size, error))
        return false;

    auto document = parseStateDocument (text, size);
    // The element belongs to the document, which must therefore live until it has been written out
    // as text.
    auto* element = document != nullptr ? document->getChildByName (child) : nullptr;

    if (element == nullptr)
        return false;

    element->setAttribute (attribute, value);
    const auto rewritten = UntrustedXml::toOneLine (*document, true);
    state = frameDocument (rewritten.toRawUTF8(), rewritten.getNumBytesAsUTF8());
    return true;
}

} // namespace zqrender
