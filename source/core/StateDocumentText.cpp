/*
 * Writes value trees and single elements as XML text straight to a stream, with no document object
 * in between. writeTree() recurses through the children, and properties go out by type: numbers
 * are formatted in a local buffer and trimmed, other text is escaped character by character.
 * Nothing is kept between calls except what is in the stream, so the caller must make them in
 * document order. Tag and attribute names are written unescaped and must already be legal XML
 * names.
 */
#include "core/StateDocumentText.h"

#include <charconv>
#include <cmath>

namespace
{
bool isLegalXmlChar (juce::juce_wchar c) noexcept
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;

    // Quotes, ampersands and angle brackets are left out of the list so that writeEscaped()
    // replaces them. Control characters and those from 128 up fail too and become numeric
    // references: a line break is written as &#10;, which an XML reader would otherwise turn into
    // a space inside an attribute.
    return c < 128 && c != 0 && juce::CharPointer_ASCII (" .,;:-()_+=?!$#@[]/|*%~{}'\\").indexOf (c) >= 0;
}

void writeEscaped (juce::OutputStream& out, const juce::String& text)
{
    for (auto t = text.getCharPointer();;)
    {
        const auto c = t.getAndAdvance();

        if (c == 0)
            return;

        if (isLegalXmlChar (c))
        {
            out.writeByte ((char) c);
            continue;
        }

        switch (c)
        {
            case '&': out << "&amp;"; break;
            case '"': out << "&quot;"; break;
            case '>': out << "&gt;"; break;
            case '<': out << "&lt;"; break;
            default:  out << "&#" << (int) c << ';'; break;
        }
    }
}
// Ample for numberText(): its longest results, such as a sign, "0." and 20 decimals, take 23
// characters. The text has no terminator, so its length must travel with it.
constexpr size_t numberTextSize = 64;

// JUCE's trimming of a number's text: trailing zeros of the fraction (keeping
// one after the point) and of an exponent's leading zeros and plus sign; an
// exponent of zero goes altogether. Written into out; returns the length.
size_t reduceNumberText (const char* in, size_t length, char* out) noexcept
{
    // Two ranges to cut, fraction zeros and exponent padding, both empty at first. The length must
    // be at least 1, or end - 1 below wraps round.
    const size_t start = 0, end = length;
    size_t trimStart = end, trimEnd = trimStart, exponentTrimStart = end, exponentTrimEnd = exponentTrimStart;
    char currentChar = '\0';

    for (size_t c = end - 1; c > start; --c)
    {
        currentChar = in[c];

        if (currentChar == '0' && c + 1 == trimStart)
        {
            --trimStart;
        }
        else if (currentChar == '.')
        {
            // Steps past one zero so that "1.000" keeps "1.0". The test against end prevents a
            // read beyond the text when no zero was found.
            if (trimStart == c + 1 && trimStart != end && in[trimStart] == '0')
                ++trimStart;
            break;
        }
        else if (currentChar == 'e' || currentChar == 'E')
        {
            auto next = c + 1;
            if (next != end)
            {
                if (in[next] == '-')
                    ++next;
                // Set after a minus sign but before a plus, so "e-07" becomes "e-7" and "e+06"
                // becomes "e6".
                exponentTrimStart = next;
                if (next != end && in[next] == '+')
                    ++next;
                exponentTrimEnd = next;
            }

            while (next != end && in[next++] == '0')
                exponentTrimEnd = next;

            if (exponentTrimEnd == end)
                exponentTrimStart = c;

            // Restarts the zero search in front of the exponent. The last digit of "e+10" had
            // already moved trimStart, and that zero must stay.
            trimStart = c;
            trimEnd = trimStart;
        }
    }

    size_t written = 0;
    auto copy = [&] (size_t from, size_t to)
    {
        for (size_t i = from; i < to; ++i)
            out[written++] = in[i];
    };

    // For 1.5e6 the input is "1.500000000000000e+06": the cuts are 3 to 17 and 18 to 20, and the
    // last branch joins "1.5", "e" and "6". Zero arrives with "e+00", whose cut starts at the e
    // itself, so the two cuts meet and "0.0" remains.
    if ((trimStart != trimEnd && currentChar == '.') || exponentTrimStart != exponentTrimEnd)
    {
        if (trimStart == trimEnd)
        {
            copy (start, exponentTrimStart);
            copy (exponentTrimEnd, end);
        }
        else if (exponentTrimStart == exponentTrimEnd)
        {
            copy (start, trimStart);
            copy (trimEnd, end);
        }
        else if (trimEnd == exponentTrimStart)
        {
            copy (start, trimStart);
            copy (exponentTrimEnd, end);
        }
        else
        {
            copy (start, trimStart);
            copy (trimEnd, exponentTrimStart);
            copy (exponentTrimEnd, end);
        }
        return written;
    }

    copy (start, end);
    return written;
}

// The text juce::var gives a finite double (scientific with 15 decimals far
// from 1, one decimal for whole numbers, else a number of decimals that
// falls with the magnitude, then trimmed), without going through a stream.
// Returns 0 for a value that is not finite.
size_t numberText (double input, char* out) noexcept
{
    if (! std::isfinite (input))
        return 0;

    char raw[numberTextSize];
    const auto absInput = std::abs (input);

    if (absInput >= 1.0e6 || absInput <= 1.0e-5)
    {
        const auto r = std::to_chars (raw, raw + numberTextSize, input, std::chars_format::scientific, 15);
        return reduceNumberText (raw, (size_t) (r.ptr - raw), out);
    }

    // The cast cannot overflow, since values from a million up have returned above.
    if ((double) (int) input == input)
    {
        const auto r = std::to_chars (out, out + numberTextSize, input, std::chars_format::fixed, 1);
        return (size_t) (r.ptr - out);
    }

    // The count gives 16 significant digits in each range, like the scientific form: 12.5 gets 14
    // decimals after its two whole digits, then trims back to "12.5".
    const int decimals = [absInput]
    {
        if (absInput < 1.0)
        {
            if (absInput >= 1.0e-3)
            {
                if (absInput >= 1.0e-1) return 16;
                if (absInput >= 1.0e-2) return 17;
                return 18;
            }
            if (absInput >= 1.0e-4) return 19;
            return 20;
        }
        if (absInput < 1.0e3)
        {
            if (absInput < 1.0e1) return 15;
            if (absInput < 1.0e2) return 14;
            return 13;
        }
        if (absInput < 1.0e4) return 12;
        if (absInput < 1.0e5) return 11;
        return 10;
    }();

    const auto r = std::to_chars (raw, raw + numberTextSize, input, std::chars_format::fixed, decimals);
    return reduceNumberText (raw, (size_t) (r.ptr - raw), out);
}

// A number as formatNumber gives it, straight to the stream.
void writeNumber (juce::OutputStream& out, double value)
{
    char text[numberTextSize];
    // Length 0 means infinity or NaN, which falls back to JUCE's own text. Finite numbers hold
    // only digits, signs, a point and an e, so they need no escaping.
    if (const auto length = numberText (value, text))
        out.write (text, length);
    else
        writeEscaped (out, juce::var (value).toString());
}

// " name=\"", the value's text as writeText writes it, and the closing quote.
template <typename WriteText>
void writeAttributeWith (juce::OutputStream& out, juce::StringRef name, WriteText&& writeText)
{
    out.writeByte (' ');
    out << name;
    out.write ("=\"", 2);
    writeText();
    out.writeByte ('"');
}
} // namespace

namespace StateDocumentText
{
void writeDeclaration (juce::OutputStream& out)
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
}

void writeAttribute (juce::OutputStream& out, juce::StringRef name, const juce::String& value)
{
    writeAttributeWith (out, name, [&] { writeEscaped (out, value); });
}

juce::String formatNumber (double value)
{
    char text[numberTextSize];
    if (const auto length = numberText (value, text))
        return juce::String (text, length);
    return juce::var (value).toString();
}

void writeNumberAttribute (juce::OutputStream& out, juce::StringRef name, double value)
{
    writeAttributeWith (out, name, [&] { writeNumber (out, value); });
}

// One property as createXml writes it: binary data in base64 under a
// "base64:" name, doubles as formatNumber gives them, the rest as var text.
static void writeProperty (juce::OutputStream& out, const juce::Identifier& name, const juce::var& value)
{
    // This is JUCE's own base64 form, with the byte count and a dot in front, so a standard
    // decoder cannot read it. Integers take the last branch: 5 is written as "5", but the double
    // 5.0 as "5.0".
    if (auto* binary = value.getBinaryData())
        writeAttribute (out, "base64:" + name.toString(), binary->toBase64Encoding());
    else if (value.isDouble())
        writeNumberAttribute (out, name, (double) value);
    else
        writeAttribute (out, name, value.toString());
}

void writeOpening (juce::OutputStream& out, const juce::ValueTree& tree)
{
    // The tag is left open, so the caller can add attributes and must then end it with ">" or
    // "/>".
    out.writeByte ('<');
    out << tree.getType().toString();

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        writeProperty (out, name, tree[name]);
    }
}

void writeElement (juce::OutputStream& out, const juce::String& tag,
                   const std::vector<juce::NamedValueSet::NamedValue>& properties)
{
    out.writeByte ('<');
    out << tag;
    for (const auto& p : properties)
        writeProperty (out, p.name, p.value);
    out.write ("/>", 2);
}

void writeTree (juce::OutputStream& out, const juce::ValueTree& tree)
{
    // An invalid tree has no type name to write, so it leaves no output.
    if (! tree.isValid())
        return;

    writeOpening (out, tree);

    if (tree.getNumChildren() == 0)
    {
        out.write ("/>", 2);
        return;
    }

    out.writeByte ('>');

    for (const auto& child : tree)
        writeTree (out, child);

    out.write ("</", 2);
    out << tree.getType().toString();
    out.writeByte ('>');
}
} // namespace StateDocumentText
