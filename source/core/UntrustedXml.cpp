#include "core/UntrustedXml.h"

#include <cstring>

namespace
{
using Verdict = UntrustedXml::Verdict;

// JUCE's parser counts these as white space between tokens.
bool isSpace (char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Names as JUCE reads them, with every non-ASCII character allowed: where
// JUCE ends a name sooner, it nests no deeper than this scan counts.
bool isNameChar (char c) noexcept
{
    return (unsigned char) c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || c == '_' || c == ':' || c == '.' || c == '-';
}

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

class Scanner
{
public:
    Scanner (const char* text, int maxDepthToAllow) : p (text), maxDepth (maxDepthToAllow) {}

    Verdict run()
    {
        // Before the root: white space, comments and processing instructions
        // (the XML declaration is one); a DTD is refused with anything else.
        for (;;)
        {
            while (isSpace (*p))
                ++p;

            if (*p == 0)
                return Verdict::notClosed;

            if (! skipCommentOrInstruction())
                return Verdict::notClosed;

            if (skipped)
                continue;

            break;
        }

        if (*p != '<')
            return Verdict::malformed;

        if (auto v = startTag(); v != Verdict::accepted)
            return v;

        while (depth > 0)
        {
            if (*p == 0)
                return Verdict::notClosed;

            if (*p == '&')
            {
                if (auto v = reference(); v != Verdict::accepted)
                    return v;

                continue;
            }

            if (*p != '<')
            {
                ++p;
                continue;
            }

            if (! skipCommentOrInstruction())
                return Verdict::notClosed;

            if (skipped)
                continue;

            if (startsWith ("<![CDATA["))
            {
                if (! skipPast (9, "]]>"))
                    return Verdict::notClosed;
            }
            else if (p[1] == '/')
            {
                // JUCE takes everything up to the next '>' as the end tag.
                const auto* end = std::strchr (p, '>');

                if (end == nullptr)
                    return Verdict::notClosed;

                p = end + 1;
                --depth;
            }
            else if (auto v = startTag(); v != Verdict::accepted)
            {
                return v;
            }
        }

        return Verdict::accepted;
    }

private:
    bool startsWith (const char* prefix) const noexcept { return std::strncmp (p, prefix, std::strlen (prefix)) == 0; }

    // Moves past the opening of the given length and then past the terminator;
    // false when the text ends first.
    bool skipPast (size_t openingLength, const char* terminator) noexcept
    {
        const auto* found = std::strstr (p + openingLength, terminator);

        if (found == nullptr)
            return false;

        p = found + std::strlen (terminator);
        return true;
    }

    // Sets skipped when a comment or processing instruction was passed; false
    // when one is not ended.
    bool skipCommentOrInstruction() noexcept
    {
        skipped = false;

        if (startsWith ("<!--"))
            skipped = skipPast (4, "-->");
        else if (startsWith ("<?"))
            skipped = skipPast (2, "?>");
        else
            return true;

        return skipped;
    }

    // At the '<' of an element; passes its start tag, and the element too when it is empty.
    Verdict startTag()
    {
        ++p;

        if (! isNameChar (*p))
            return *p == 0 ? Verdict::notClosed : Verdict::malformed;

        if (depth + 1 > maxDepth)
            return Verdict::tooDeep;

        while (isNameChar (*p))
            ++p;

        for (;;)
        {
            while (isSpace (*p))
                ++p;

            if (*p == 0)
                return Verdict::notClosed;

            if (*p == '>')
            {
                ++p;
                ++depth;
                return Verdict::accepted;
            }

            if (*p == '/')
            {
                if (p[1] != '>')
                    return p[1] == 0 ? Verdict::notClosed : Verdict::malformed;

                p += 2;

                // An empty root is a whole document.
                return Verdict::accepted;
            }

            if (auto v = attribute(); v != Verdict::accepted)
                return v;
        }
    }

    Verdict attribute()
    {
        if (! isNameChar (*p))
            return Verdict::malformed;

        while (isNameChar (*p))
            ++p;

        while (isSpace (*p))
            ++p;

        if (*p != '=')
            return *p == 0 ? Verdict::notClosed : Verdict::malformed;

        ++p;

        while (isSpace (*p))
            ++p;

        if (*p != '"' && *p != '\'')
            return *p == 0 ? Verdict::notClosed : Verdict::malformed;

        const char quote = *p++;

        while (*p != quote)
        {
            if (*p == 0)
                return Verdict::notClosed;

            if (*p == '&')
            {
                if (auto v = reference(); v != Verdict::accepted)
                    return v;
            }
            else
            {
                ++p;
            }
        }

        ++p;
        return Verdict::accepted;
    }

    // At an '&': one of the five named references, or a character number JUCE
    // reads whole. Any other reference JUCE would look up in a DTD.
    Verdict reference()
    {
        ++p;

        for (const char* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            const auto length = std::strlen (name);

            if (strncasecmp (p, name, length) == 0)
            {
                p += length;
                return Verdict::accepted;
            }
        }

        if (*p != '#')
            return endsWithin (8) ? Verdict::notClosed : Verdict::malformed;

        ++p;
        const bool hex = *p == 'x' || *p == 'X';

        if (hex)
            ++p;

        const int maxDigits = hex ? 8 : 12;
        int digits = 0;
        juce::int64 code = 0;

        for (int d; (d = digitValue (*p, hex)) >= 0; ++p)
        {
            if (++digits > maxDigits)
                return Verdict::malformed;

            code = code * (hex ? 16 : 10) + d;
        }

        if (*p == 0)
            return Verdict::notClosed;

        if (*p != ';' || digits == 0 || code < 1 || code > 0x10ffff)
            return Verdict::malformed;

        ++p;
        return Verdict::accepted;
    }

    // Whether the text ends within the next few characters (a cut reference).
    bool endsWithin (int count) const noexcept
    {
        for (int i = 0; i < count; ++i)
            if (p[i] == 0)
                return true;

        return false;
    }

    const char* p;
    const int maxDepth;
    int depth = 0;
    bool skipped = false;
};
} // namespace

namespace UntrustedXml
{
Verdict check (const juce::String& text, int maxDepth)
{
    return Scanner (text.toRawUTF8(), maxDepth).run();
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text, int maxDepth)
{
    if (check (text, maxDepth) != Verdict::accepted)
        return {};

    return juce::parseXML (text);
}
} // namespace UntrustedXml
