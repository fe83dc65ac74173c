/*
 * Gives read access to a checked XML text through integer indexes: an element or attribute number
 * picks an entry in the outline, whose offsets and lengths point into the text held here. Both
 * factories go through one private step that copies and checks the bytes, then decodes the
 * "base64:" attributes; after that nothing changes, and the lookups are const. The string views
 * returned point into the document's own text, so they must not outlive it. Element and attribute
 * numbers are used without a range check, so a caller must test for -1 before passing one on.
 */
#include "core/CheckedXmlDocument.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// Names are ASCII (the check refuses any other), so folding ASCII letters is
// JUCE's comparison ignoring case.
bool equalIgnoringAsciiCase (std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;

    for (size_t i = 0; i < a.size(); ++i)
    {
        auto x = a[i], y = b[i];

        // Folded by hand so that the result does not depend on the C locale.
        if (x >= 'a' && x <= 'z')
            x = (char) (x - 'a' + 'A');

        if (y >= 'a' && y <= 'z')
            y = (char) (y - 'a' + 'A');

        if (x != y)
            return false;
    }

    return true;
}

constexpr std::string_view base64Prefix = "base64:";
} // namespace

std::unique_ptr<CheckedXmlDocument> CheckedXmlDocument::checked (const void* bytes, size_t size,
                                                                 const UntrustedXml::Limits& limits,
                                                                 UntrustedXml::Report& report)
{
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<CheckedXmlDocument> document (new CheckedXmlDocument());
    document->text = UntrustedXml::checkedCopy (bytes, size, limits, report, &document->outline);

    if (report.verdict != UntrustedXml::Verdict::accepted)
        return {};

    // Taken only once text has its final value, since the pointer goes into that string's storage;
    // findBase64Properties already reads through it, so this order matters.
    document->bytes = document->text.toRawUTF8();
    document->findBase64Properties();
    return document;
}

std::unique_ptr<CheckedXmlDocument> CheckedXmlDocument::read (const void* bytes, size_t size,
                                                              const UntrustedXml::Limits& limits,
                                                              UntrustedXml::Report* report)
{
    UntrustedXml::Report local;
    // The verdict is read back from the report, so one is needed even when the caller wants none.
    return checked (bytes, size, limits, report != nullptr ? *report : local);
}

std::unique_ptr<CheckedXmlDocument> CheckedXmlDocument::of (const juce::XmlElement& element)
{
    // JUCE's own writer's text, read without the limits on outside documents.
    UntrustedXml::Limits anything;
    anything.maxDepth = std::numeric_limits<int>::max();
    const auto written = UntrustedXml::toOneLine (element, false);
    UntrustedXml::Report report;
    return checked (written.toRawUTF8(), written.getNumBytesAsUTF8(), anything, report);
}

void CheckedXmlDocument::findBase64Properties()
{
    std::string scratch;

    // Going up by attribute number leaves base64Properties sorted, which the binary search in
    // base64Text relies on.
    for (int a = 0; a < (int) outline.attributes.size(); ++a)
    {
        const auto name = attributeName (a);

        if (name.substr (0, base64Prefix.size()) != base64Prefix)
            continue;

        scratch.clear();
        const auto& at = outline.attributes[(size_t) a];
        UntrustedXml::appendAttributeText (scratch, slice (at.value, at.valueLength));

        juce::MemoryBlock block;

        // Encoding the decoded bytes again gives JUCE's own spelling of them. A value that does
        // not decode gets no entry, so that attribute keeps its full name and its text as written.
        if (block.fromBase64Encoding (juce::String::fromUTF8 (scratch.data(), (int) scratch.size())))
            base64Properties.emplace_back (a, block.toBase64Encoding().toStdString());
    }
}

const std::string* CheckedXmlDocument::base64Text (int attribute) const noexcept
{
    if (base64Properties.empty())
        return nullptr;

    const auto found = std::lower_bound (base64Properties.begin(), base64Properties.end(), attribute,
                                         [] (const auto& entry, int a) { return entry.first < a; });
    // The search stops at the first entry not below the number, which may belong to a later
    // attribute: with entries for 3 and 7, asking for 5 lands on 7 and must give nullptr.
    return found != base64Properties.end() && found->first == attribute ? &found->second : nullptr;
}

std::string_view CheckedXmlDocument::slice (juce::uint32 begin, juce::uint32 length) const noexcept
{
    return { bytes + begin, length };
}

std::string_view CheckedXmlDocument::tagName (int element) const noexcept
{
    const auto& e = outline.elements[(size_t) element];
    return slice (e.name, e.nameLength);
}

bool CheckedXmlDocument::hasTagName (int element, std::string_view tag) const noexcept
{
    return equalIgnoringAsciiCase (tagName (element), tag);
}

int CheckedXmlDocument::firstChild (int element) const noexcept
{
    const auto& e = outline.elements[(size_t) element];
    // afterLast is the number just past the element's last descendant. For element 4 without
    // children it is 5, so there is no child; with two descendants it is 7, and the first child is
    // 5.
    return e.afterLast > (juce::uint32) element + 1 ? element + 1 : -1;
}

int CheckedXmlDocument::nextSibling (int element) const noexcept
{
    const auto& e = outline.elements[(size_t) element];

    // The last elements of the document have nothing after them, so this also keeps the depth
    // lookup below within the vector.
    if (element == root || e.afterLast >= outline.elements.size())
        return -1;

    // The next element after this one's descendants is a sibling when it is as deep.
    return outline.elements[e.afterLast].depth == e.depth ? (int) e.afterLast : -1;
}

int CheckedXmlDocument::childByName (int element, std::string_view tag) const noexcept
{
    for (auto c = firstChild (element); c >= 0; c = nextSibling (c))
        if (hasTagName (c, tag))
            return c;

    return -1;
}

int CheckedXmlDocument::childOfType (int element, std::string_view type) const noexcept
{
    // Compares exactly, unlike childByName: "Row" does not match "row".
    for (auto c = firstChild (element); c >= 0; c = nextSibling (c))
        if (tagName (c) == type)
            return c;

    return -1;
}

std::string_view CheckedXmlDocument::attributeName (int attribute) const noexcept
{
    const auto& a = outline.attributes[(size_t) attribute];
    return slice (a.name, a.nameLength);
}

bool CheckedXmlDocument::hasAttribute (int element, std::string_view name) const noexcept
{
    for (int a = firstAttribute (element), end = a + numAttributes (element); a < end; ++a)
        if (attributeName (a) == name)
            return true;

    return false;
}

juce::String CheckedXmlDocument::getStringAttribute (int element, std::string_view name) const
{
    for (int a = firstAttribute (element), end = a + numAttributes (element); a < end; ++a)
    {
        if (attributeName (a) == name)
        {
            const auto& at = outline.attributes[(size_t) a];
            std::string value;
            // Works on the name as written, so a "base64:x" attribute is found only under that
            // full name and its value is not decoded.
            UntrustedXml::appendAttributeText (value, slice (at.value, at.valueLength));
            return juce::String::fromUTF8 (value.data(), (int) value.size());
        }
    }

    return {};
}

std::string_view CheckedXmlDocument::propertyName (int attribute) const noexcept
{
    const auto name = attributeName (attribute);
    // The prefix is dropped only when the value decoded.
    return base64Text (attribute) != nullptr ? name.substr (base64Prefix.size()) : name;
}

const char* CheckedXmlDocument::propertyText (int attribute, std::string& scratch) const
{
    if (const auto* decoded = base64Text (attribute))
        return decoded->c_str();

    const auto& a = outline.attributes[(size_t) attribute];
    scratch.clear();

    // Text without references needs no expanding and is copied as it stands. The copy is still
    // needed, because the slice in the document does not end in a NUL.
    if (a.hasReference)
        UntrustedXml::appendAttributeText (scratch, slice (a.value, a.valueLength));
    else
        scratch.append (bytes + a.value, a.valueLength);

    return scratch.c_str();
}

std::unique_ptr<juce::XmlElement> CheckedXmlDocument::parseElement (int element) const
{
    const auto& e = outline.elements[(size_t) element];
    return juce::parseXML (juce::String::fromUTF8 (bytes + e.begin, (int) (e.end - e.begin)));
}

std::unique_ptr<juce::XmlElement> CheckedXmlDocument::parseStartTag (int element) const
{
    const auto& e = outline.elements[(size_t) element];

    // Equal ends mean the element is its start tag alone, already closed by "/>". Otherwise the
    // final ">" is cut off before "/>" is added: the 7 bytes of <a b=""> without it become <a
    // b=""/>.
    if (e.end == e.startTagEnd)
        return parseElement (element);

    // "<tag ...>" closed as an empty element.
    return juce::parseXML (juce::String::fromUTF8 (bytes + e.begin, (int) (e.startTagEnd - 1 - e.begin)) + "/>");
}

//==============================================================================
CheckedXmlDocument::PropertyFinder::PropertyFinder (const CheckedXmlDocument& d, int element) noexcept
    : document (d), first (d.firstAttribute (element)), end (first + d.numAttributes (element)), next (first)
{
}

const char* CheckedXmlDocument::PropertyFinder::find (const juce::Identifier& key)
{
    const std::string_view name (key.getCharPointer().getAddress());

    // Only a hit moves next on, so keys asked for in document order cost one comparison each. With
    // attributes a, b, b, asking for a, b, b gives the second b on the third call.
    if (inOrder && next < end && document.propertyName (next) == name)
        return document.propertyText (next++, scratch);

    // One miss, even for a key that is absent, ends the fast path for this finder's lifetime; from
    // then on a repeated name gives its first attribute.
    inOrder = false;

    for (int a = first; a < end; ++a)
        if (document.propertyName (a) == name)
            return document.propertyText (a, scratch);

    return nullptr;
}
