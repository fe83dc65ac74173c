/*
 * Checks an XML text in one walk from front to back, counting elements, attributes and depth
 * without building a tree. run() passes over character data and gives every '<' to readMarkup(),
 * which picks the reader for what follows. A start tag pushes its name on a stack and an end tag
 * must match the name on top, so an empty stack after the root was seen means the document is
 * complete. The first failure sets the message, and its false return ends the walk.
 */
#include "XmlOutline.h"

#include <string_view>
#include <vector>

namespace zqrender
{

namespace
{
bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isNameChar (char c) noexcept
{
    // Where char is signed, bytes from 0x80 up would be negative and fail the last test. They all
    // count as name characters, so names outside ASCII pass without being decoded.
    const auto u = (unsigned char) c;
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
        || u == '_' || u == '-' || u == ':' || u == '.' || u >= 0x80;
}

class Scanner
{
public:
    Scanner (std::string_view t, const XmlLimits& l, XmlOutline& o, juce::String& e)
        : text (t), limits (l), outline (o), error (e) {}

    bool run()
    {
        // A UTF-8 byte order mark may open the file.
        if (text.substr (0, 3) == "\xef\xbb\xbf")
            pos = 3;

        while (pos < text.size())
        {
            if (text[pos] != '<')
            {
                // Inside an element other characters are passed over unread; outside the root only
                // white space may stand.
                if (open.empty() && ! isSpace (text[pos]))
                    return fail ("text outside the document element");

                ++pos;
                continue;
            }

            if (! readMarkup())
                return false;
        }

        if (! rootSeen)
            return fail ("no document element");

        // The bottom of the stack is the root, so the message names the outermost element left
        // open.
        if (! open.empty())
            return fail ("the document ends before <" + juce::String (std::string (open.front())) + "> is closed: it is cut short");

        return true;
    }

private:
    bool readMarkup()
    {
        const auto rest = text.substr (pos);

        // The longer openings are tested before the plain declaration, which starts with the same
        // two characters and would otherwise swallow comments and CDATA sections.
        if (rest.substr (0, 4) == "<!--")              return skipPast ("-->", 4, "a comment is not closed");
        if (rest.substr (0, 2) == "<?")                return skipPast ("?>", 2, "a processing instruction is not closed");
        if (rest.substr (0, 9) == "<![CDATA[")
            return open.empty() ? fail ("character data outside the document element")
                                : skipPast ("]]>", 9, "a CDATA section is not closed");
        if (rest.substr (0, 2) == "<!")                return skipDeclaration();
        if (rest.substr (0, 2) == "</")                return readEndTag();
        return readStartTag();
    }

    bool skipPast (std::string_view terminator, size_t opening, const char* whatIfMissing)
    {
        // The search begins behind the opening, so the dashes that open a comment cannot also
        // serve to close it.
        const auto end = text.find (terminator, pos + opening);

        if (end == std::string_view::npos)
            return fail (whatIfMissing);

        pos = end + terminator.size();
        return true;
    }

    bool skipDeclaration()
    {
        if (rootSeen)
            return fail ("a declaration inside or after the document element");

        // A DOCTYPE may hold declarations in square brackets, each with its own '>'. Those are met
        // while brackets is 1 and passed over; the one met at 0 ends the whole. Quoted strings are
        // jumped, as they may contain any of these characters.
        int brackets = 0;

        for (pos += 2; pos < text.size(); ++pos)
        {
            const char c = text[pos];

            if (c == '"' || c == '\'')
            {
                const auto end = text.find (c, pos + 1);

                if (end == std::string_view::npos)
                    break;

                pos = end;
            }
            else if (c == '[') ++brackets;
            else if (c == ']') --brackets;
            else if (c == '>' && brackets <= 0)
            {
                ++pos;
                return true;
            }
        }

        return fail ("a declaration is not closed");
    }

    std::string_view readName()
    {
        const auto start = pos;

        while (pos < text.size() && isNameChar (text[pos]))
            ++pos;

        return text.substr (start, pos - start);
    }

    void skipSpace()
    {
        while (pos < text.size() && isSpace (text[pos]))
            ++pos;
    }

    bool readEndTag()
    {
        pos += 2;
        const auto name = readName();
        skipSpace();

        if (pos >= text.size())
            return fail ("the document ends inside a closing tag: it is cut short");

        // The empty test stands before back(), which needs an element. A space ahead of the name
        // makes the name empty, and that matches nothing, because start tags without a name are
        // refused.
        if (text[pos] != '>' || open.empty() || open.back() != name)
            return fail ("closing tag </" + juce::String (std::string (name)) + "> does not match "
                         + (open.empty() ? juce::String ("any open element")
                                         : "<" + juce::String (std::string (open.back())) + ">"));

        ++pos;
        open.pop_back();
        return true;
    }

    bool enter (std::string_view name)
    {
        // The new element is not on the stack yet, hence the 1: the root gets depth 1. With a
        // limit of 64 the 65th level is refused before it is pushed, which bounds the stack.
        const auto depth = (int) open.size() + 1;

        if (depth > limits.maxDepth)
            return fail ("elements are nested deeper than " + juce::String (limits.maxDepth) + " levels");

        outline.depth = std::max (outline.depth, depth);

        // Counted first, then compared, so a limit of 10,000 accepts exactly that many and fails
        // on the next.
        if (++outline.elements > limits.maxElements)
            return fail ("more than " + juce::String (limits.maxElements) + " elements");

        if (! rootSeen)
        {
            rootSeen = true;
            outline.rootTag = juce::String (std::string (name));
        }

        return true;
    }

    bool readStartTag()
    {
        // The root has been seen and nothing is open, so the root is already closed.
        if (rootSeen && open.empty())
            return fail ("a second element after the document element");

        ++pos;
        const auto name = readName();

        if (name.empty())
            return fail ("a tag name is missing");

        if (! enter (name))
            return false;

        const auto cutShort = "the document ends inside <" + juce::String (std::string (name)) + ">: it is cut short";

        // One turn reads either the end of the tag or one attribute with its value.
        for (;;)
        {
            skipSpace();

            if (pos >= text.size())
                return fail (cutShort);

            if (text[pos] == '>')
            {
                ++pos;
                // Only a tag that leaves its element open is pushed; one that closes itself has
                // been counted by enter() and needs no end tag.
                open.push_back (name);
                return true;
            }

            if (text.substr (pos, 2) == "/>")
            {
                pos += 2;
                return true;
            }

            if (readName().empty())
                return fail ("an unexpected character in <" + juce::String (std::string (name)) + ">");

            skipSpace();

            if (pos >= text.size())
                return fail (cutShort);

            if (text[pos] != '=')
                return fail ("an attribute without a value in <" + juce::String (std::string (name)) + ">");

            ++pos;
            skipSpace();

            if (pos >= text.size())
                return fail (cutShort);

            const char quote = text[pos];

            if (quote != '"' && quote != '\'')
                return fail ("an attribute value without quotes in <" + juce::String (std::string (name)) + ">");

            // The value runs to the next quote of the same kind, so a '>' or the other quote
            // inside it does not end the tag.
            const auto end = text.find (quote, pos + 1);

            if (end == std::string_view::npos)
                return fail (cutShort);

            pos = end + 1;

            // The count runs over the whole document, not per element.
            if (++outline.attributes > limits.maxAttributes)
                return fail ("more than " + juce::String (limits.maxAttributes) + " attributes");
        }
    }

    bool fail (const juce::String& message)
    {
        // The position is where the scan stands, counted from 0 with any byte order mark included.
        // For a value that is never closed that is its opening quote, not the end of the text.
        error = message + " (byte " + juce::String ((juce::int64) pos) + ")";
        return false;
    }

    // The names on the stack are views into this text, so the caller's buffer must stay in place
    // during the scan.
    std::string_view text;
    const XmlLimits& limits;
    XmlOutline& outline;
    juce::String& error;
    size_t pos = 0;
    bool rootSeen = false;
    std::vector<std::string_view> open;   // never deeper than the limit
};
} // namespace

bool outlineXml (const char* text, size_t size, const XmlLimits& limits, XmlOutline& outline, juce::String& error)
{
    // Counts start from zero even if the caller reuses an outline; after a failure it holds what
    // was counted up to that point.
    outline = {};
    return Scanner (std::string_view (text, size), limits, outline, error).run();
}

} // namespace zqrender
