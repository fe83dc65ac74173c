#include "core/StateDocumentText.h"

namespace
{
bool isLegalXmlChar (juce::juce_wchar c) noexcept
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;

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
} // namespace

namespace StateDocumentText
{
void writeDeclaration (juce::OutputStream& out)
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
}

void writeAttribute (juce::OutputStream& out, juce::StringRef name, const juce::String& value)
{
    out.writeByte (' ');
    out << name;
    out.write ("=\"", 2);
    writeEscaped (out, value);
    out.writeByte ('"');
}

juce::String formatNumber (double value)
{
    return juce::var (value).toString();
}

void writeTree (juce::OutputStream& out, const juce::ValueTree& tree)
{
    if (! tree.isValid())
        return;

    const auto tag = tree.getType().toString();
    out.writeByte ('<');
    out << tag;

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        const auto& value = tree[name];

        if (auto* binary = value.getBinaryData())
            writeAttribute (out, "base64:" + name.toString(), binary->toBase64Encoding());
        else
            writeAttribute (out, name, value.toString());
    }

    if (tree.getNumChildren() == 0)
    {
        out.write ("/>", 2);
        return;
    }

    out.writeByte ('>');

    for (const auto& child : tree)
        writeTree (out, child);

    out.write ("</", 2);
    out << tag;
    out.writeByte ('>');
}
} // namespace StateDocumentText
