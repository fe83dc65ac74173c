/*
 * Checks XML text before JUCE's parser is handed it, and can turn a refusal into a readable
 * sentence. parseBytes goes through checkedCopy, which takes a NUL-terminated copy, and
 * examineBytes, which tests size and UTF-8 before a Scanner walks the text once. The first problem
 * met stops the walk and lands in a Report, from which verdictOf derives the coarse Verdict and
 * describe the message. An Outline, when asked for, collects byte offsets of elements and
 * attributes during the same walk. It is left empty unless the text is accepted.
 */
#include "core/UntrustedXml.h"

#include "core/NumberText.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_set>
#include <vector>

namespace
{
using UntrustedXml::Problem;
using UntrustedXml::Verdict;

// JUCE's parser counts these as white space between tokens.
bool isSpace (char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Names as JUCE reads them. JUCE takes a non-ASCII letter into a name only
// where the C library's locale calls it one, so such a name is refused.
bool isNameChar (char c) noexcept
{
    // Ranges are spelled out instead of asking the C library, so the answer does not change with
    // the locale.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':'
        || c == '.' || c == '-';
}

// The cast matters where char is signed: a byte such as 0xc3 would otherwise be negative and
// compare below 0x80.
bool isNonAscii (char c) noexcept { return (unsigned char) c >= 0x80; }

constexpr const char* byteOrderMark = "\xef\xbb\xbf";

// Gives -1 for anything that is not a digit of the base, which is what ends the digit loop in
// Scanner::reference.
int digitValue (char c, bool hex) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';

    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;

    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;

    return -1;
}

// Appends one code point in one to four bytes: the lead byte carries the length and the top bits,
// each later byte six more bits. For example 0x20ac falls in the three-byte range and gives 0xe2
// (0xe0 | 2), 0x82 (0x80 | 2), 0xac (0x80 | 0x2c). Surrogates are not filtered here, as
// Scanner::reference has already refused them.
void appendUtf8 (std::string& out, juce::uint32 code)
{
    if (code < 0x80)
    {
        out += (char) code;
    }
    else if (code < 0x800)
    {
        out += (char) (0xc0 | (code >> 6));
        out += (char) (0x80 | (code & 0x3f));
    }
    else if (code < 0x10000)
    {
        out += (char) (0xe0 | (code >> 12));
        out += (char) (0x80 | ((code >> 6) & 0x3f));
        out += (char) (0x80 | (code & 0x3f));
    }
    else
    {
        out += (char) (0xf0 | (code >> 18));
        out += (char) (0x80 | ((code >> 12) & 0x3f));
        out += (char) (0x80 | ((code >> 6) & 0x3f));
        out += (char) (0x80 | (code & 0x3f));
    }
}

constexpr std::string_view base64Prefix = "base64:";

// JUCE reads a "base64:" attribute of a tree as a block of bytes whose count
// leads its text ("12.xyz"), and allocates that count before it reads a
// character: a count the text cannot hold is refused (a negative one throws,
// a huge one takes gigabytes). JUCE writes 6 bits per character. An empty
// block is refused too: JUCE compares two empty blocks (a tree setting such a
// value over another) by handing memcmp null pointers. Nothing of ours writes
// bytes.
bool holdsItsByteCount (const std::string& value)
{
    const auto dot = value.find ('.');

    if (dot == std::string::npos)
        return true; // JUCE keeps it as text

    // JUCE reads the count with an int that a longer text overflows.
    if (dot > 9)
        return false;

    // At most nine characters are read, so the count times 8 cannot overflow below. Text without a
    // leading number becomes 0 and is refused with the empty block.
    const auto count = NumberText::readInteger<juce::int64> (juce::String::fromUTF8 (value.data(), (int) dot),
                                                             NumberText::Extent::leadingPart).value_or (0);
    const auto characters = (juce::uint64) juce::CharPointer_UTF8 (value.c_str() + dot + 1).length();
    // Compares bits needed with bits present. A count of 12 needs 96 bits, so 16 characters after
    // the dot (96 bits) pass and 15 (90 bits) do not.
    return count > 0 && (juce::uint64) count * 8 <= characters * 6;
}

// Groups the detailed problems by what a caller can tell a user: too deep, too large, cut short,
// or plain malformed. A new Problem falls into malformed unless it is given a case here.
Verdict verdictOf (Problem problem) noexcept
{
    switch (problem)
    {
        case Problem::none:              return Verdict::accepted;
        case Problem::tooDeep:           return Verdict::tooDeep;
        case Problem::tooManyElements:
        case Problem::tooManyAttributes:
        case Problem::tooManyAttributesInElement:
        case Problem::tooManyNames:
        case Problem::tooManyBytes:      return Verdict::tooLarge;
        case Problem::noRoot:
        case Problem::cutInsideTag:
        case Problem::cutInsideEndTag:
        case Problem::rootNotClosed:
        case Problem::commentNotClosed:
        case Problem::instructionNotClosed:
        case Problem::cdataNotClosed:    return Verdict::notClosed;
        default:                         return Verdict::malformed;
    }
}

// Walks the text with one pointer, p, and keeps the open elements on its own stack instead of
// recursing, so deep nesting cannot exhaust the call stack. Each parsing step expects p at a known
// character and leaves it past what it accepted. The text must end in a NUL and outlive the
// Scanner, which stores pointers and views into it. Nothing is reset between runs, so one Scanner
// serves one run.
class Scanner
{
public:
    Scanner (const char* text, const UntrustedXml::Limits& l, UntrustedXml::Report& r, UntrustedXml::Outline* o)
        : start (text), p (text), limits (l), report (r), outline (o)
    {
        // The reserve is capped so that a very large depth limit does not allocate up front. The
        // stack still grows past 256 when the limit allows it.
        open.reserve ((size_t) juce::jlimit (1, 256, limits.maxDepth));
    }

    // Returns true when the text is accepted; on false the report already holds the problem and
    // its position.
    bool run()
    {
        // A UTF-8 byte order mark may open a file.
        if (std::strncmp (p, byteOrderMark, 3) == 0)
            p += 3;

        // Before the root: white space, comments and processing instructions
        // (the XML declaration is one); a DTD is refused with anything else.
        if (! skipOutsideRoot())
            return false;

        if (*p == 0)
            return fail (Problem::noRoot);

        // Comments have been passed by now, so "<!" can only open a CDATA section or a
        // declaration. This has to come before startTag, which would call both a missing name.
        if (startsWith ("<!"))
            return fail (startsWith ("<![CDATA[") ? Problem::cdataOutsideRoot : Problem::declaration);

        if (*p != '<')
            return fail (Problem::textOutsideRoot);

        if (startsWith ("</"))
            return fail (Problem::endTagMismatch);

        if (! startTag())
            return false;

        // A root written as <a/> never enters the stack, so the loop is skipped for it. Otherwise
        // it runs until the root's end tag empties the stack.
        while (! open.empty())
        {
            if (*p == 0)
                return fail (Problem::rootNotClosed, rootName());

            // References in element text are held to the same rules as those in attribute values;
            // false says this one is not inside a tag, which changes how a cut is reported.
            if (*p == '&')
            {
                if (! reference (false))
                    return false;

                continue;
            }

            if (*p != '<')
            {
                ++p;
                continue;
            }

            // Noted before the skip below, which moves p past the opening and so loses what kind
            // of markup it was.
            const bool instruction = startsWith ("<?");

            if (! skipCommentOrInstruction())
                return false;

            if (skipped)
            {
                if (instruction && textFollows())
                    return fail (Problem::textAfterInstruction, nameAt (open.back()));

                continue;
            }

            // The content of a CDATA section is passed unread, so an '&' or '<' in it is plain
            // text. Any other "<!" inside the root falls through to startTag, where '!' is no name
            // character and fails as a missing name.
            if (startsWith ("<![CDATA["))
            {
                if (! skipPast (9, "]]>"))
                    return fail (Problem::cdataNotClosed);
            }
            else if (p[1] == '/')
            {
                if (! endTag())
                    return false;
            }
            else if (! startTag())
            {
                return false;
            }
        }

        // Without this option the scan ends at the root's last byte and whatever follows goes
        // unexamined.
        if (limits.refuseContentAfterRoot)
        {
            if (! skipOutsideRoot())
                return false;

            // Only a '<' followed by a name character counts as a second element; other leftovers,
            // a stray end tag or declaration among them, are reported as text.
            if (*p != 0)
                return fail (*p == '<' && isNameChar (p[1]) ? Problem::secondElement : Problem::textOutsideRoot);
        }

        return true;
    }

private:
    // strncmp stops at the text's NUL, so a prefix longer than what remains is compared without
    // reading past the end.
    bool startsWith (const char* prefix) const noexcept { return std::strncmp (p, prefix, std::strlen (prefix)) == 0; }

    // Returns false so that callers can fail and return in one statement. The position comes from
    // p, which is why some callers move p back to where the trouble starts first. A later call
    // overwrites an earlier one, which attribute uses to add the element's name.
    bool fail (Problem problem, const juce::String& element = {})
    {
        report.problem = problem;
        report.position = (size_t) (p - start);
        report.element = element;
        return false;
    }

    // Finds a name's end again from its start, so the stack of open elements needs one pointer for
    // each and no length.
    juce::String nameAt (const char* name) const
    {
        const auto* end = name;
        while (isNameChar (*end))
            ++end;
        return juce::String::fromUTF8 (name, (int) (end - name));
    }

    juce::String rootName() const { return open.empty() ? report.rootTag : nameAt (open.front()); }

    // On success p stands at the first byte that is neither white space, comment nor instruction,
    // which may be the closing NUL. Callers test for that themselves.
    bool skipOutsideRoot()
    {
        for (;;)
        {
            while (isSpace (*p))
                ++p;

            if (! skipCommentOrInstruction())
                return false;

            if (! skipped)
                return true;
        }
    }

    // Whether text comes next, past white space, comments and instructions:
    // JUCE's parser, once past an instruction inside an element, goes back to
    // read text from it and never gets past it.
    bool textFollows() const
    {
        // Looks ahead with its own pointer, so p stays put and the main loop still checks
        // everything passed here. After an instruction, " <!-- x --> b" gives true and " </a>"
        // gives false.
        for (const auto* q = p;;)
        {
            while (isSpace (*q))
                ++q;

            const char* end = nullptr;

            if (std::strncmp (q, "<!--", 4) == 0)
                end = std::strstr (q + 4, "-->");
            else if (std::strncmp (q, "<?", 2) == 0)
                end = std::strstr (q + 2, "?>");
            else
                return *q != '<' && *q != 0;

            // An unclosed comment or instruction is no text. The main loop reaches it next and
            // reports it under its own problem.
            if (end == nullptr)
                return false;

            // "-->" is three bytes and "?>" two; the character after '<' tells which one was being
            // read.
            q = end + (q[1] == '!' ? 3 : 2);
        }
    }

    // Moves past the opening of the given length and then past the terminator;
    // false when the text ends first.
    bool skipPast (size_t openingLength, const char* terminator) noexcept
    {
        // The search starts behind the opening so that the two cannot share characters: in "<!-->"
        // the dashes belong to the opening and do not close the comment.
        const auto* found = std::strstr (p + openingLength, terminator);

        if (found == nullptr)
            return false;

        p = found + std::strlen (terminator);
        return true;
    }

    // Sets skipped when a comment or processing instruction was passed; false
    // when one is not ended.
    bool skipCommentOrInstruction()
    {
        skipped = false;

        if (startsWith ("<!--"))
        {
            if (! skipPast (4, "-->"))
                return fail (Problem::commentNotClosed);
        }
        else if (startsWith ("<?"))
        {
            const auto* opening = p;

            if (! skipPast (2, "?>"))
                return fail (Problem::instructionNotClosed);

            // No element counted yet means the scan is still before the root, where an XML
            // declaration can name an encoding. By now p is past "?>" and serves as the end of the
            // range.
            if (report.elements == 0 && ! declaresUtf8 (opening, p))
            {
                // Goes back so that the reported byte is the start of the declaration and not its
                // end.
                p = opening;
                return fail (Problem::otherEncoding);
            }
        }
        else
        {
            return true;
        }

        skipped = true;
        return true;
    }

    // Whether an XML declaration between begin and end names no encoding or
    // UTF-8: the text is read as UTF-8 whatever it says.
    static bool declaresUtf8 (const char* begin, const char* end)
    {
        // The white space test keeps other instructions whose name merely begins with xml, such as
        // <?xml-stylesheet, from being read as a declaration.
        if (std::strncmp (begin, "<?xml", 5) != 0 || ! isSpace (begin[5]))
            return true;

        // The view ends with the instruction, so the word "encoding" later in the document is not
        // found.
        const std::string_view declaration (begin, (size_t) (end - begin));
        const auto at = declaration.find ("encoding");

        if (at == std::string_view::npos)
            return true;

        // Steps over the eight letters of "encoding"; the loop below then passes the equals sign
        // and the blanks around it.
        auto q = begin + at + 8;

        while (isSpace (*q) || *q == '=')
            ++q;

        if (*q != '"' && *q != '\'')
            return false;

        const auto* value = q + 1;
        const auto* close = value;

        while (close < end && *close != *q)
            ++close;

        // The length is compared as well as the letters, in either case: "UTF-8" passes, while
        // "UTF-16" with six characters and "utf8" with four do not.
        return close - value == 5 && strncasecmp (value, "utf-8", 5) == 0;
    }

    // At the '<' of an element; passes its start tag, and the element too when it is empty.
    bool startTag()
    {
        ++p;

        if (isNonAscii (*p))
            return fail (Problem::nonAsciiName);

        if (! isNameChar (*p))
            return fail (*p == 0 ? Problem::cutInsideTag : Problem::missingName);

        // The stack holds the ancestors, so this element would sit one level deeper. With a limit
        // of 1 the root passes and any child is refused. Testing here keeps the stack within the
        // limit.
        if ((int) open.size() + 1 > limits.maxDepth)
            return fail (Problem::tooDeep);

        if (++report.elements > limits.maxElements)
            return fail (Problem::tooManyElements);

        const auto* name = p;
        report.depth = juce::jmax (report.depth, (int) open.size() + 1);

        if (report.elements == 1)
            report.rootTag = nameAt (name);

        while (isNameChar (*p))
            ++p;

        if (isNonAscii (*p))
            return fail (Problem::nonAsciiName, nameAt (name));

        // countName takes p as the end of the name, so this must come before p moves on.
        if (! countName (name))
            return false;

        // One counter is enough for all elements, because an element's attributes are read in full
        // before a child can start.
        attributesHere = 0;

        if (outline != nullptr)
        {
            UntrustedXml::Outline::Element e;
            e.name = offsetOf (name);
            e.nameLength = (juce::uint32) (p - name);
            // The '<' is the byte just before the name, since no blank is allowed between them.
            e.begin = e.name - 1;
            // This element's attributes will be added from this index on without a gap, so a start
            // and a count describe them.
            e.firstAttribute = (juce::uint32) outline->attributes.size();
            e.depth = (int) open.size() + 1;
            outline->elements.push_back (e);
        }

        for (;;)
        {
            while (isSpace (*p))
                ++p;

            if (*p == 0)
                return fail (Problem::cutInsideTag, nameAt (name));

            if (*p == '>')
            {
                // p moves first because endOutlinedStartTag records it as the end of the start
                // tag.
                ++p;
                open.push_back (name);
                endOutlinedStartTag (false);
                return true;
            }

            if (*p == '/')
            {
                if (p[1] != '>')
                    return fail (p[1] == 0 ? Problem::cutInsideTag : Problem::unexpectedCharacter, nameAt (name));

                p += 2;
                // An empty element has no end tag to wait for, so it does not go on the stack and
                // its outline entry is finished at once.
                endOutlinedStartTag (true);
                return true;
            }

            // Each round either passes a whole attribute or fails, so the loop cannot stand still.
            if (! attribute (name))
                return false;
        }
    }

    // Reads one name="value" pair, with blanks allowed around the equals sign and either kind of
    // quote. The element's name is passed in for error messages alone.
    bool attribute (const char* element)
    {
        if (! isNameChar (*p))
            return fail (isNonAscii (*p) ? Problem::nonAsciiName : Problem::unexpectedCharacter, nameAt (element));

        const auto* name = p;

        while (isNameChar (*p))
            ++p;

        if (isNonAscii (*p))
            return fail (Problem::nonAsciiName, nameAt (element));

        if (! countName (name))
            return false;

        // Kept because p goes on past blanks, and the name's length is needed again after the
        // value.
        const auto* nameEnd = p;

        while (isSpace (*p))
            ++p;

        if (*p != '=')
            return fail (*p == 0 ? Problem::cutInsideTag : Problem::attributeWithoutValue, nameAt (element));

        ++p;

        while (isSpace (*p))
            ++p;

        if (*p != '"' && *p != '\'')
            return fail (*p == 0 ? Problem::cutInsideTag : Problem::attributeWithoutQuotes, nameAt (element));

        // The value runs to the same kind of quote that opened it, so the other kind may appear
        // inside.
        const char quote = *p++;
        const auto* value = p;
        bool hasReference = false;

        while (*p != quote)
        {
            if (*p == 0)
                return fail (Problem::cutInsideTag, nameAt (element));

            if (*p == '&')
            {
                hasReference = true;

                // reference reports a problem without naming the element; failing again with the
                // same problem adds the name and keeps the position.
                if (! reference (true))
                    return fail (report.problem, nameAt (element));
            }
            else
            {
                ++p;
            }
        }

        if (std::string_view (name, (size_t) (nameEnd - name)).substr (0, base64Prefix.size()) == base64Prefix)
        {
            // The count is judged on decoded text, since a digit may be written as a reference:
            // "&#49;2." reads as "12.".
            std::string text;
            UntrustedXml::appendAttributeText (text, std::string_view (value, (size_t) (p - value)));

            if (! holdsItsByteCount (text))
            {
                // Points the report at the start of the value, as p has already reached its
                // closing quote.
                p = value;
                return fail (Problem::badByteCount, nameAt (element));
            }
        }

        // Recorded while p is still on the closing quote, so the length covers the value alone.
        // The value is stored as written, and hasReference tells whether it needs decoding.
        if (outline != nullptr)
            outline->attributes.push_back ({ offsetOf (name), (juce::uint32) (nameEnd - name), offsetOf (value),
                                             (juce::uint32) (p - value), hasReference });

        ++p;

        if (++report.attributes > limits.maxAttributes)
            return fail (Problem::tooManyAttributes);

        if (++attributesHere > limits.maxAttributesPerElement)
            return fail (Problem::tooManyAttributesInElement, nameAt (element));

        return true;
    }

    // Counts a name ending at p when it is new; the set is kept only while
    // there is a limit to keep.
    bool countName (const char* name)
    {
        // The largest int64 stands for no limit. Names are then not collected, and
        // report.distinctNames is not updated.
        if (limits.maxDistinctNames == std::numeric_limits<juce::int64>::max())
            return true;

        // Element and attribute names share one set. The size is compared only after a new name
        // went in, so repeats cost a lookup and cannot fail.
        if (names.insert (std::string_view (name, (size_t) (p - name))).second
            && (report.distinctNames = (juce::int64) names.size()) > limits.maxDistinctNames)
            return fail (Problem::tooManyNames);

        return true;
    }

    // At "</": the end tag must name the innermost open element.
    bool endTag()
    {
        p += 2;
        const auto* name = p;

        while (isNameChar (*p))
            ++p;

        const auto length = (size_t) (p - name);

        while (isSpace (*p))
            ++p;

        if (*p == 0)
            return fail (Problem::cutInsideEndTag);

        // The stack is not empty here, because endTag is called from within the loop that runs
        // while elements are open.
        const auto* innermost = open.back();

        // Comparing the end tag's letters is not enough: </a> matches the first letter of an open
        // <ab>, so the open name must also end there. The same test refuses "</>", whose length is
        // 0.
        if (*p != '>' || std::strncmp (name, innermost, length) != 0 || isNameChar (innermost[length]))
        {
            report.endTag = juce::String::fromUTF8 (name, (int) length);
            return fail (Problem::endTagMismatch, nameAt (innermost));
        }

        ++p;
        open.pop_back();

        if (outline != nullptr)
        {
            // openElements is pushed and popped together with the stack of names, so its last
            // entry is the element being closed.
            auto& e = outline->elements[openElements.back()];
            e.end = offsetOf (p);
            // Elements are listed in document order, so the descendants of element i are those
            // from i + 1 up to afterLast, not included.
            e.afterLast = (juce::uint32) outline->elements.size();
            openElements.pop_back();
        }

        return true;
    }

    // Called only when there is an outline, for which examineBytes has refused text whose offsets
    // exceed 32 bits.
    juce::uint32 offsetOf (const char* at) const noexcept { return (juce::uint32) (at - start); }

    // At the byte past a start tag: an empty element ends there, any other
    // stays open until its end tag.
    void endOutlinedStartTag (bool empty)
    {
        if (outline == nullptr)
            return;

        // The last entry is still the element whose tag just ended, since no child has been added
        // yet.
        auto& e = outline->elements.back();
        e.numAttributes = (juce::uint32) outline->attributes.size() - e.firstAttribute;
        e.startTagEnd = offsetOf (p);

        if (empty)
        {
            e.end = e.startTagEnd;
            e.afterLast = (juce::uint32) outline->elements.size();
        }
        else
        {
            // An index is stored and not a pointer, because the vector may move its elements as it
            // grows.
            openElements.push_back (outline->elements.size() - 1);
        }
    }

    // At an '&': one of the five named references, or a character number JUCE
    // reads whole. Any other reference JUCE would look up in a DTD.
    bool reference (bool inTag)
    {
        ++p;

        for (const char* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            const auto length = std::strlen (name);

            // Case is ignored, so "&AMP;" passes too; appendAttributeText compares the same way
            // and must stay in step with this.
            if (strncasecmp (p, name, length) == 0)
            {
                p += length;
                return true;
            }
        }

        // A text that stops in the middle of a reference is reported as cut short, under the
        // problem that fits where the reference stands.
        const auto cut = inTag ? Problem::cutInsideTag : Problem::rootNotClosed;
        const auto where = inTag ? juce::String() : rootName();

        // Refused either way; a text that ends within eight characters is taken for a cut
        // reference and not a wrong one.
        if (*p != '#')
            return endsWithin (8) ? fail (cut, where) : fail (Problem::badReference);

        ++p;
        const bool hex = *p == 'x' || *p == 'X';

        if (hex)
            ++p;

        // Leading zeros count as digits. Eight hexadecimal or twelve decimal digits stay far
        // inside an int64, so the sum cannot overflow before the range test.
        const int maxDigits = hex ? 8 : 12;
        int digits = 0;
        juce::int64 code = 0;

        for (int d; (d = digitValue (*p, hex)) >= 0; ++p)
        {
            if (++digits > maxDigits)
                return fail (Problem::badReference);

            code = code * (hex ? 16 : 10) + d;
        }

        // Tested before the missing ';' so that "&#12" at the end of the text counts as cut short.
        if (*p == 0)
            return fail (cut, where);

        // JUCE writes any number into its UTF-8 text, a surrogate too.
        if (*p != ';' || digits == 0 || code < 1 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return fail (Problem::badReference);

        ++p;
        return true;
    }

    // Whether the text ends within the next few characters (a cut reference).
    bool endsWithin (int count) const noexcept
    {
        // The loop returns at the NUL, so nothing past the end of the text is read.
        for (int i = 0; i < count; ++i)
            if (p[i] == 0)
                return true;

        return false;
    }

    // Base of the reported position and of the outline's offsets; a byte order mark counts towards
    // both.
    const char* const start;
    const char* p;
    const UntrustedXml::Limits& limits;
    UntrustedXml::Report& report;
    std::vector<const char*> open; // where each open element's name starts; no deeper than the limit
    // Views into the scanned text, not copies.
    std::unordered_set<std::string_view> names;
    UntrustedXml::Outline* const outline;
    std::vector<size_t> openElements; // the outline's open elements, innermost last
    juce::int64 attributesHere = 0;
    // Second result of skipCommentOrInstruction, whose return value tells only whether the scan
    // may go on. It holds until the next call.
    bool skipped = false;
};
} // namespace

namespace UntrustedXml
{
// Bytes within the size limit, well-formed UTF-8, then scanned; a NUL ends
// them at size.
Report examineBytes (const char* text, size_t size, const Limits& limits, Outline* outline)
{
    Report report;

    if (outline != nullptr)
        *outline = {};

    // The cheap size test comes first, so an oversized text is not walked at all. The Scanner then
    // relies on the text being well-formed UTF-8.
    if ((juce::int64) size > limits.maxBytes)
        report.problem = Problem::tooManyBytes;
    else if (! isWellFormedUtf8 (text, size))
        report.problem = Problem::notUtf8;
    else if (outline != nullptr && size > std::numeric_limits<juce::uint32>::max())
        report.problem = Problem::tooManyBytes; // offsets into the text are 32-bit
    else
        Scanner (text, limits, report, outline).run();

    report.verdict = verdictOf (report.problem);

    // A refused scan leaves half-filled entries behind, such as elements without an end, so they
    // are dropped.
    if (outline != nullptr && report.verdict != Verdict::accepted)
        *outline = {};

    return report;
}

Report examine (const juce::String& text, const Limits& limits)
{
    // A String holds whatever bytes it was made from, well-formed or not.
    const auto* raw = text.toRawUTF8();
    return examineBytes (raw, std::strlen (raw), limits);
}

Limits documentLimits (int maxDepth)
{
    Limits limits;
    limits.maxDepth = maxDepth;
    limits.maxElements = maxDocumentElements;
    limits.maxAttributes = maxDocumentAttributes;
    limits.maxAttributesPerElement = maxDocumentAttributesPerElement;
    limits.maxDistinctNames = maxDocumentNames;
    limits.maxBytes = maxDocumentBytes;
    return limits;
}

// Decodes the references in an attribute value as written. The value must come from text the
// Scanner accepted: each '&' then has its ';' and each number is valid, and neither is checked
// again here. Without a ';' the loop would not move forward.
void appendAttributeText (std::string& out, std::string_view raw)
{
    for (size_t i = 0; i < raw.size();)
    {
        if (raw[i] != '&')
        {
            // Copies the whole run up to the next '&', or to the end when there is none.
            const auto next = std::min (raw.find ('&', i), raw.size());
            out.append (raw.data() + i, next - i);
            i = next;
            continue;
        }

        const auto end = raw.find (';', i);
        const auto name = raw.substr (i + 1, end - i - 1);
        i = end + 1;

        if (name.size() > 1 && name[0] == '#')
        {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            juce::uint32 code = 0;

            // No overflow here: the scan has limited the number to 0x10ffff. "#x41" skips two
            // characters and gives 0x41, "#65" skips one and gives the same.
            for (auto c : name.substr (hex ? 2 : 1))
                code = code * (hex ? 16u : 10u) + (juce::uint32) digitValue (c, hex);

            appendUtf8 (out, code);
            continue;
        }

        static constexpr std::pair<const char*, char> named[] { { "amp", '&' }, { "quot", '"' }, { "apos", '\'' },
                                                                { "lt", '<' }, { "gt", '>' } };

        for (const auto& [entity, character] : named)
            if (name.size() == std::strlen (entity) && strncasecmp (name.data(), entity, name.size()) == 0)
                out += character;
    }
}

// Checks whole sequences by their lead byte; an empty text is well-formed.
bool isWellFormedUtf8 (const char* bytes, size_t size) noexcept
{
    const auto* s = reinterpret_cast<const unsigned char*> (bytes);

    for (size_t i = 0; i < size;)
    {
        const unsigned c = s[i];

        if (c < 0x80)
        {
            ++i;
            continue;
        }

        // The lead byte gives the length and the range of the second byte,
        // which is where overlong forms, surrogates and values past U+10FFFF show.
        size_t length = 0;
        // The usual range of a second byte, narrowed for four lead bytes. After 0xe0 it starts at
        // 0xa0, so e0 80 80, an overlong form, is refused; after 0xed it ends at 0x9f, which shuts
        // out surrogates.
        unsigned low = 0x80, high = 0xbf;

        if (c >= 0xc2 && c <= 0xdf)      length = 2;
        else if (c == 0xe0)              { length = 3; low = 0xa0; }
        else if (c == 0xed)              { length = 3; high = 0x9f; }
        else if (c >= 0xe1 && c <= 0xef) length = 3;
        else if (c == 0xf0)              { length = 4; low = 0x90; }
        else if (c == 0xf4)              { length = 4; high = 0x8f; }
        else if (c >= 0xf1 && c <= 0xf3) length = 4;
        else                             return false;

        // The length test stands first so that a sequence cut off at the end is refused before its
        // missing bytes are read.
        if (size - i < length || s[i + 1] < low || s[i + 1] > high)
            return false;

        for (size_t k = 2; k < length; ++k)
            if ((s[i + k] & 0xc0) != 0x80)
                return false;

        i += length;
    }

    return true;
}

// Returns the copy that was scanned, so the outline's offsets fit the returned string. A refusal
// gives an empty string, and the report tells why.
juce::String checkedCopy (const void* bytes, size_t size, const Limits& limits, Report& report, Outline* outline)
{
    const auto* text = static_cast<const char*> (bytes);
    // Bytes from the first NUL on are ignored. Null bytes count as an empty text, which the scan
    // refuses for having no root.
    const auto length = text != nullptr ? strnlen (text, size) : 0;

    // Decided before the copy is made, so an oversized input costs no memory. The report is reset
    // because examineBytes, which otherwise fills it, is not reached.
    if ((juce::int64) length > limits.maxBytes)
    {
        report = {};
        report.problem = Problem::tooManyBytes;
        report.verdict = verdictOf (report.problem);

        if (outline != nullptr)
            *outline = {};

        return {};
    }

    // Copied first: the scan reads up to a NUL, which the host's bytes need not hold.
    auto string = juce::String::fromUTF8 (text, (int) length);
    report = examineBytes (string.toRawUTF8(), length, limits, outline);
    return report.verdict == Verdict::accepted ? string : juce::String();
}

// Gives null when the check refuses the text; a caller who needs the reason passes a report.
std::unique_ptr<juce::XmlElement> parseBytes (const void* bytes, size_t size, const Limits& limits, Report* report)
{
    Report local;
    // checkedCopy needs somewhere to write, so a local report stands in when the caller wants
    // none.
    auto& r = report != nullptr ? *report : local;
    const auto string = checkedCopy (bytes, size, limits, r, nullptr);

    if (r.verdict != Verdict::accepted)
        return {};

    // JUCE's parser, given a String, takes a byte order mark for text.
    const auto* copy = string.toRawUTF8();
    const auto length = string.getNumBytesAsUTF8();

    // The scan passes a byte order mark, so it has to be taken off here before parsing.
    if (length >= 3 && std::strncmp (copy, byteOrderMark, 3) == 0)
        return juce::parseXML (juce::String::fromUTF8 (copy + 3, (int) length - 3));

    return juce::parseXML (string);
}

// Gives an empty string when there was no problem. The limits must be those of the scan, as the
// messages quote their values and not the counts reached.
juce::String describe (const Report& r, const Limits& limits)
{
    // Built for every problem but used only in cases where the scan names an element; those that
    // may lack one test for it.
    const auto in = " in <" + r.element + ">";
    juce::String what;

    switch (r.problem)
    {
        case Problem::none:                   return {};
        case Problem::noRoot:                 what = "no document element"; break;
        case Problem::textOutsideRoot:        what = "text outside the document element"; break;
        case Problem::secondElement:          what = "a second element after the document element"; break;
        case Problem::declaration:            what = "a DTD or other declaration, which is not accepted"; break;
        case Problem::missingName:            what = "a tag name is missing"; break;
        case Problem::unexpectedCharacter:    what = "an unexpected character" + in; break;
        case Problem::attributeWithoutValue:  what = "an attribute without a value" + in; break;
        case Problem::attributeWithoutQuotes: what = "an attribute value without quotes" + in; break;
        case Problem::badReference:           what = "a character reference that is neither named nor a valid number"; break;
        case Problem::nonAsciiName:
            what = "a name with a character other than an ASCII letter, digit or _ : . -"
                 + (r.element.isEmpty() ? juce::String() : in);
            break;
        case Problem::otherEncoding:          what = "an XML declaration naming an encoding other than UTF-8"; break;
        case Problem::textAfterInstruction:   what = "text after a processing instruction" + in; break;
        case Problem::endTagMismatch:
            what = "closing tag </" + r.endTag + "> does not match "
                 + (r.element.isEmpty() ? juce::String ("any open element") : "<" + r.element + ">");
            break;
        case Problem::cutInsideTag:
            what = r.element.isEmpty() ? juce::String ("the document ends inside a tag: it is cut short")
                                       : "the document ends inside <" + r.element + ">: it is cut short";
            break;
        case Problem::cutInsideEndTag:        what = "the document ends inside a closing tag: it is cut short"; break;
        case Problem::rootNotClosed:          what = "the document ends before <" + r.element + "> is closed: it is cut short"; break;
        case Problem::commentNotClosed:       what = "a comment is not closed"; break;
        case Problem::instructionNotClosed:   what = "a processing instruction is not closed"; break;
        case Problem::cdataNotClosed:         what = "a CDATA section is not closed"; break;
        case Problem::cdataOutsideRoot:       what = "character data outside the document element"; break;
        case Problem::tooDeep:                what = "elements are nested deeper than " + juce::String (limits.maxDepth) + " levels"; break;
        case Problem::tooManyElements:        what = "more than " + juce::String (limits.maxElements) + " elements"; break;
        case Problem::tooManyAttributes:      what = "more than " + juce::String (limits.maxAttributes) + " attributes"; break;
        case Problem::tooManyAttributesInElement:
            what = "more than " + juce::String (limits.maxAttributesPerElement) + " attributes" + in;
            break;
        case Problem::tooManyNames:           what = "more than " + juce::String (limits.maxDistinctNames) + " different names"; break;
        // Returns at once, as does the UTF-8 case below: the scan did not run, so there is no byte
        // position to add. The size is rounded down to whole megabytes.
        case Problem::tooManyBytes:           return "larger than " + juce::String (limits.maxBytes / (1024 * 1024)) + " MB";
        case Problem::notUtf8:                return "not UTF-8 text";
        case Problem::badByteCount:           what = "a base-64 value counting no bytes or more bytes than its text holds" + in; break;
    }

    return what + " (byte " + juce::String ((juce::int64) r.position) + ")";
}

Verdict check (const juce::String& text, int maxDepth)
{
    return examine (text, documentLimits (maxDepth)).verdict;
}

// The length is measured up to the first NUL, and the limits are the document ones with the
// caller's depth.
std::unique_ptr<juce::XmlElement> parse (const juce::String& text, int maxDepth)
{
    const auto* raw = text.toRawUTF8();
    return parseBytes (raw, std::strlen (raw), documentLimits (maxDepth));
}

juce::String toOneLine (const juce::XmlElement& element, bool withDeclaration)
{
    juce::XmlElement::TextFormat format;
    format.newLineChars = "";
    // The largest int keeps a long attribute list from being wrapped, which the empty line ending
    // alone does not decide.
    format.lineWrapLength = std::numeric_limits<int>::max();
    format.addDefaultHeader = withDeclaration;
    return element.toString (format);
}
} // namespace UntrustedXml
