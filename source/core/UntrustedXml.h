#pragma once

#include <juce_core/juce_core.h>

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// XML text from outside (a host chunk, preset and settings files, pasted text,
// a state file given to a tool) is checked before JUCE's parser sees it. That
// parser recurses once per nested element, so deep nesting overflows the
// stack, and it returns a cut document's root element as if it were whole.
// The check walks the text once, without recursion, and accepts only a plain
// document that is complete: elements and quoted attributes with ASCII names,
// end tags that name the element they close, the five named character
// references and numeric ones of characters, comments, processing
// instructions (inside an element, not before text: JUCE's parser would never
// get past it) and CDATA sections, in UTF-8. A DTD is refused: its entities
// could expand into markup the text does not show. A "base64:" attribute,
// which JUCE's trees read as bytes, counts at least one byte and no more than
// its text holds.
// What it accepts, JUCE's parser reads whole.
namespace UntrustedXml
{
    enum class Verdict
    {
        accepted,
        tooDeep,   // an element nested deeper than allowed
        notClosed, // the text ends before the root element does
        tooLarge,  // more elements or attributes than allowed
        malformed  // anything else the plain form does not allow
    };

    // What exactly was wrong, for a message.
    enum class Problem
    {
        none,
        noRoot,
        textOutsideRoot,
        secondElement,
        declaration,
        missingName,
        unexpectedCharacter,
        attributeWithoutValue,
        attributeWithoutQuotes,
        badReference,
        nonAsciiName,
        otherEncoding,
        textAfterInstruction,
        endTagMismatch,
        cutInsideTag,
        cutInsideEndTag,
        rootNotClosed,
        commentNotClosed,
        instructionNotClosed,
        cdataNotClosed,
        cdataOutsideRoot,
        tooDeep,
        tooManyElements,
        tooManyAttributes,
        tooManyAttributesInElement,
        tooManyNames,
        tooManyBytes,
        notUtf8,
        badByteCount
    };

    struct Limits
    {
        int maxDepth = 3;   // the root element alone is depth 1
        juce::int64 maxElements = std::numeric_limits<juce::int64>::max();
        juce::int64 maxAttributes = std::numeric_limits<juce::int64>::max();
        juce::int64 maxAttributesPerElement = std::numeric_limits<juce::int64>::max();
        // Different element and attribute names: JUCE keeps each new one in a
        // process-wide sorted pool, so their cost grows with their square.
        juce::int64 maxDistinctNames = std::numeric_limits<juce::int64>::max();
        juce::int64 maxBytes = std::numeric_limits<juce::int64>::max();
        // JUCE's parser does not read past the root element's end; a reader
        // that wants one whole document refuses anything but comments,
        // instructions and white space there.
        bool refuseContentAfterRoot = false;
    };

    struct Report
    {
        Verdict verdict = Verdict::accepted;
        Problem problem = Problem::none;
        size_t position = 0;      // byte where the problem was found
        juce::String element;     // the element the problem concerns, if any
        juce::String endTag;      // the end tag that did not match
        juce::String rootTag;
        int depth = 0;            // the deepest element's level
        juce::int64 elements = 0, attributes = 0, distinctNames = 0;
    };

    // What any document from outside may hold (a host chunk, a preset archive,
    // a settings file, a state given to a tool), so that reading one takes
    // well under a second or it is refused. The plug-in's own state holds some
    // hundred elements, 2,700 attributes on its root, about 3,000 names and
    // under a megabyte.
    constexpr juce::int64 maxDocumentBytes = 16 * 1024 * 1024;
    constexpr juce::int64 maxDocumentElements = 10'000;
    constexpr juce::int64 maxDocumentAttributes = 100'000;
    constexpr juce::int64 maxDocumentAttributesPerElement = 8'192;
    constexpr juce::int64 maxDocumentNames = 16'384;

    // Those limits, with the given depth.
    Limits documentLimits (int maxDepth);

    // An attribute's value as the outline gives it, with its references
    // replaced as JUCE's parser replaces them, appended to out. Only for a
    // value of an accepted document: its references are the checked ones.
    void appendAttributeText (std::string& out, std::string_view raw);

    // UTF-8 as the standard defines it: no overlong form (C0 AF for "/"), no
    // surrogate, nothing above U+10FFFF, no cut or stray byte. JUCE's own
    // check lets the first two through.
    bool isWellFormedUtf8 (const char* bytes, size_t size) noexcept;

    // Where an accepted document's elements and attributes lie in its text, in
    // document order (each element before its children), as byte offsets from
    // the text's start: for a reader that takes what it needs straight from
    // the text. Text, comments and instructions are not outlined.
    struct Outline
    {
        struct Element
        {
            juce::uint32 name = 0, nameLength = 0;
            juce::uint32 firstAttribute = 0, numAttributes = 0;
            juce::uint32 begin = 0, end = 0; // its '<' and the byte past its end tag (or "/>")
            juce::uint32 startTagEnd = 0;    // the byte past its start tag
            juce::uint32 afterLast = 0;      // the index past its last descendant
            int depth = 1;
        };

        struct Attribute
        {
            juce::uint32 name = 0, nameLength = 0;
            juce::uint32 value = 0, valueLength = 0; // between the quotes, references not replaced
            bool hasReference = false;
        };

        std::vector<Element> elements;
        std::vector<Attribute> attributes;
    };

    // The checks of parseBytes on text that holds a NUL at size (which ends
    // it), without parsing; when accepted, outline (if given) holds the
    // document's outline.
    Report examineBytes (const char* text, size_t size, const Limits& limits, Outline* outline = nullptr);

    // Bytes from outside up to a NUL (or size), copied and checked as
    // parseBytes checks them; the copy when accepted, otherwise empty.
    juce::String checkedCopy (const void* bytes, size_t size, const Limits& limits, Report& report,
                              Outline* outline = nullptr);

    // Bytes from outside to a document: within maxBytes, well-formed UTF-8
    // (a NUL ends the text, as for JUCE), then examined with the limits and
    // parsed. nullptr when refused; the report says why.
    std::unique_ptr<juce::XmlElement> parseBytes (const void* bytes, size_t size, const Limits& limits,
                                                  Report* report = nullptr);

    // The same checks of a String's bytes: a String keeps whatever bytes it
    // was made from (a pasted text's), and JUCE reads past a cut sequence.
    Report examine (const juce::String& text, const Limits& limits);

    // One line saying what is wrong and at which byte; empty when accepted.
    juce::String describe (const Report& report, const Limits& limits);

    // maxDepth counts the root element as depth 1; the other limits are those
    // of documentLimits. Text after the root element's end is not looked at,
    // as JUCE's parser does not read it.
    Verdict check (const juce::String& text, int maxDepth);

    // The root element of text that passes the check and parses, as parseBytes
    // with documentLimits; nullptr otherwise. Pasted text comes this way.
    std::unique_ptr<juce::XmlElement> parse (const juce::String& text, int maxDepth);

    // An element as one line of text, with JUCE's declaration or without.
    // JUCE's own single-line mode writes through a null pointer where an
    // element follows text; this one breaks no line and indents instead,
    // white space that JUCE's reader leaves out.
    juce::String toOneLine (const juce::XmlElement& element, bool withDeclaration);
}
