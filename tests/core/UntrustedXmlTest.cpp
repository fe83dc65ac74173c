#include <gtest/gtest.h>

#include "core/UntrustedXml.h"

#include <juce_data_structures/juce_data_structures.h>

using UntrustedXml::Verdict;

namespace
{
juce::String nested (int depth, const char* tag = "a")
{
    juce::String open, close;

    for (int i = 0; i < depth; ++i)
    {
        open << "<" << tag << ">";
        close << "</" << tag << ">";
    }

    return open + close;
}

const char* const wholeDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- saved -->\r\n"
    "<ROOT name=\"Bass &amp; &quot;Lead&quot; &#233; &#x20AC;\" b = 'it&apos;s' c=\"a>b/>\">"
    "<rows><snap1 v=\"1.0\"/><snap2 v=\"&lt;2&gt;\"></snap2></rows>"
    "text &amp; more <![CDATA[ <x><x><x> ]]> <?note <y><y> ?>"
    "<empty/></ROOT>";
} // namespace

TEST (UntrustedXml, AcceptsWholePlainDocumentsAndParsesThemAsJuceDoes)
{
    struct Case { const char* what; juce::String text; int maxDepth; };

    for (const auto& c : std::vector<Case> {
             { "declaration, comment, references, CDATA, instruction", wholeDocument, 3 },
             { "an empty root", "<ROOT/>", 1 },
             { "text after the root is not read", "<ROOT></ROOT><<<", 1 },
             { "nested exactly to the limit", nested (40), 40 } })
    {
        EXPECT_EQ (UntrustedXml::check (c.text, c.maxDepth), Verdict::accepted) << c.what;

        const auto parsed = UntrustedXml::parse (c.text, c.maxDepth);
        const auto byJuce = juce::parseXML (c.text);
        ASSERT_NE (parsed, nullptr) << c.what;
        ASSERT_NE (byJuce, nullptr) << c.what;
        EXPECT_TRUE (parsed->isEquivalentTo (byJuce.get(), false)) << c.what;
    }
}

TEST (UntrustedXml, RejectsNestingBeyondTheLimitBeforeParsing)
{
    EXPECT_EQ (UntrustedXml::check (nested (41), 40), Verdict::tooDeep);
    EXPECT_EQ (UntrustedXml::check (wholeDocument, 2), Verdict::tooDeep);
    // An empty element one level too deep counts too.
    EXPECT_EQ (UntrustedXml::check ("<a><b><c/></b></a>", 2), Verdict::tooDeep);

    // Deep enough to overflow the stack inside JUCE's parser; never handed to it.
    const auto deep = "<ROOT>" + nested (30000) + "</ROOT>";
    EXPECT_EQ (UntrustedXml::check (deep, 3), Verdict::tooDeep);
    EXPECT_EQ (UntrustedXml::parse (deep, 3), nullptr);
}

TEST (UntrustedXml, RejectsEveryCutBeforeTheRootEnds)
{
    const juce::String text (wholeDocument);
    const int rootEnd = text.lastIndexOf ("</ROOT>") + 7;

    // JUCE's parser hands back the root read so far for some of these cuts,
    // for instance right after a complete attribute.
    EXPECT_NE (juce::parseXML (text.upToFirstOccurrenceOf ("' c=", true, false).dropLastCharacters (3)), nullptr);

    for (int length = 0; length < rootEnd; ++length)
    {
        const auto cut = text.substring (0, length);
        EXPECT_NE (UntrustedXml::check (cut, 3), Verdict::accepted) << cut;
        EXPECT_EQ (UntrustedXml::parse (cut, 3), nullptr) << cut;
    }

    EXPECT_EQ (UntrustedXml::check ("<ROOT a=\"1\" b=\"2\"", 3), Verdict::notClosed);
    EXPECT_EQ (UntrustedXml::check ("<ROOT><row>", 3), Verdict::notClosed);
    EXPECT_EQ (UntrustedXml::check (text.substring (0, rootEnd), 3), Verdict::accepted);
}

TEST (UntrustedXml, RejectsWhatCouldHideMarkupFromTheCount)
{
    struct Case { const char* what; const char* text; };

    for (const auto& c : std::vector<Case> {
             // A DTD's entities expand into elements the text does not show.
             { "DTD", "<!DOCTYPE r [<!ENTITY x \"<a><a><a>\">]><r>&x;</r>" },
             // JUCE parses an unknown reference that starts with '<' as elements.
             { "unknown reference in text", "<r>&<a><a><a>;</r>" },
             { "unknown reference in an attribute", "<r v=\"&x\"><a/>;\"/>" },
             { "reference without digits", "<r v=\"&#;\"/>" },
             { "reference out of range", "<r v=\"&#x110000;\"/>" },
             { "reference of zero", "<r v=\"&#0;\"/>" },
             // JUCE ends the tag at the quote and reads what follows as content.
             { "quote without a name", "<r><a \"><b><b><b>\"/></r>" },
             { "value without quotes", "<r a=1/>" },
             { "name without a value", "<r a/>" },
             { "comment inside a tag", "<r <!-- x -->/>" },
             { "gap after '<'", "< r/>" },
             { "text before the root", "x<r/>" },
             { "end tag before the root", "</r>" } })
    {
        EXPECT_EQ (UntrustedXml::check (c.text, 8), Verdict::malformed) << c.what;
        EXPECT_EQ (UntrustedXml::parse (c.text, 8), nullptr) << c.what;
    }
}

TEST (UntrustedXml, ReportsTheOutlineAndWhatALimitRefuses)
{
    UntrustedXml::Limits limits;
    limits.maxDepth = 4;
    limits.maxElements = 6;
    limits.maxAttributes = 5;

    const auto whole = UntrustedXml::examine (juce::String::fromUTF8 ("\xef\xbb\xbf") + wholeDocument, limits);
    EXPECT_EQ (whole.verdict, Verdict::accepted);
    EXPECT_EQ (whole.rootTag, "ROOT");
    EXPECT_EQ (whole.depth, 3);
    EXPECT_EQ (whole.elements, 5);
    EXPECT_EQ (whole.attributes, 5);

    struct Case { const char* what; juce::String text; Verdict verdict; const char* message; };
    for (const auto& c : std::vector<Case> {
             { "elements", "<r><a/><a/><a/><a/><a/><a/></r>", Verdict::tooLarge, "more than 6 elements (byte 24)" },
             { "attributes", "<r a='1' b='1' c='1' d='1' e='1' f='1'/>", Verdict::tooLarge, "more than 5 attributes" },
             { "an end tag that names another element", "<r><a></r></a>", Verdict::malformed,
               "closing tag </r> does not match <a>" },
             { "a cut end tag", "<r><a></a", Verdict::notClosed, "ends inside a closing tag" },
             { "an unclosed root", "<r><a/>", Verdict::notClosed, "before <r> is closed" } })
    {
        const auto report = UntrustedXml::examine (c.text, limits);
        EXPECT_EQ (report.verdict, c.verdict) << c.what;
        EXPECT_TRUE (UntrustedXml::describe (report, limits).contains (c.message))
            << c.what << ": " << UntrustedXml::describe (report, limits);
    }

    // What follows the root: JUCE's parser never reads it; a reader that
    // wants one whole document refuses all but comments and white space.
    EXPECT_EQ (UntrustedXml::examine ("<r/><r/>", limits).verdict, Verdict::accepted);
    limits.refuseContentAfterRoot = true;
    EXPECT_EQ (UntrustedXml::examine ("<r/> <!-- c -->\n", limits).verdict, Verdict::accepted);
    EXPECT_EQ (UntrustedXml::examine ("<r/><r/>", limits).problem, UntrustedXml::Problem::secondElement);
    EXPECT_EQ (UntrustedXml::examine ("<r/>x", limits).problem, UntrustedXml::Problem::textOutsideRoot);
}

TEST (UntrustedXml, AcceptsOnlyWellFormedUtf8)
{
    struct Case { const char* what; const char* bytes; bool wellFormed; };

    for (const auto& c : std::vector<Case> {
             { "ASCII", "<r a=\"/\"/>", true },
             { "two bytes", "\xc3\xa9", true },
             { "three bytes", "\xe2\x82\xac", true },
             { "four bytes", "\xf0\x9f\x8e\xb9", true },
             { "the last code point", "\xf4\x8f\xbf\xbf", true },
             { "the last before the surrogates", "\xed\x9f\xbf", true },
             { "overlong '/' in two bytes", "\xc0\xaf", false },
             { "overlong '/' in three bytes", "\xe0\x80\xaf", false },
             { "overlong in four bytes", "\xf0\x80\x80\xaf", false },
             { "overlong C1", "\xc1\xbf", false },
             { "high surrogate", "\xed\xa0\x80", false },
             { "low surrogate", "\xed\xbf\xbf", false },
             { "past U+10FFFF", "\xf4\x90\x80\x80", false },
             { "F5 lead byte", "\xf5\x80\x80\x80", false },
             { "stray continuation byte", "a\x80", false },
             { "cut two-byte form", "a\xc3", false },
             { "cut four-byte form", "\xf0\x9f\x8e", false },
             { "second byte not a continuation", "\xe2\x28\xa1", false } })
    {
        EXPECT_EQ (UntrustedXml::isWellFormedUtf8 (c.bytes, strlen (c.bytes)), c.wellFormed) << c.what;
    }

    // A document with an overlong form is refused before JUCE's decoder reads it as "/".
    const char document[] = "<r a=\"\xc0\xaf\"/>";
    UntrustedXml::Report report;
    EXPECT_EQ (UntrustedXml::parseBytes (document, sizeof (document) - 1, UntrustedXml::documentLimits (3), &report), nullptr);
    EXPECT_EQ (report.problem, UntrustedXml::Problem::notUtf8);
}

// The shared limits hold whatever a document spends them on; a document just
// within every one of them is read.
TEST (UntrustedXml, DocumentLimitsRefuseWhatWouldTakeLongToRead)
{
    using UntrustedXml::Problem;

    auto attributes = [] (juce::int64 count, bool distinct)
    {
        juce::MemoryOutputStream text;

        for (juce::int64 i = 0; i < count; ++i)
            text << " a" << (distinct ? juce::String (i) : juce::String()) << "=\"1\"";

        return text.toString();
    };

    // Children of up to 8,000 attributes each, of one name or all different
    // (with the elements' own two names).
    auto children = [] (juce::int64 count, bool distinct)
    {
        juce::MemoryOutputStream text;
        text << "<r>";

        for (juce::int64 first = 0; first < count; first += 8000)
        {
            text << "<c";

            for (auto i = first; i < juce::jmin (count, first + 8000); ++i)
                text << " a" << (distinct ? juce::String (i) : juce::String()) << "=\"1\"";

            text << "/>";
        }

        text << "</r>";
        return text.toString();
    };

    const auto limits = UntrustedXml::documentLimits (3);

    struct Case { const char* what; juce::String text; Problem problem; };

    for (const auto& c : std::vector<Case> {
             { "different names at the limit", children (UntrustedXml::maxDocumentNames - 2, true), Problem::none },
             { "a name past the limit", children (UntrustedXml::maxDocumentNames - 1, true), Problem::tooManyNames },
             { "1,000,000 different names", children (1'000'000, true), Problem::tooManyNames },
             { "attributes of one element at the limit", "<r" + attributes (8192, false) + "/>", Problem::none },
             { "one more on one element", "<r" + attributes (8193, false) + "/>", Problem::tooManyAttributesInElement },
             { "attributes at the limit", children (100'000, false), Problem::none },
             { "attributes past the limit", children (100'001, false), Problem::tooManyAttributes },
             { "elements past the limit", "<r>" + juce::String::repeatedString ("<c/>", 10'000) + "</r>", Problem::tooManyElements },
             { "bytes past the limit", "<r a=\"" + juce::String::repeatedString ("x", 16 * 1024 * 1024) + "\"/>", Problem::tooManyBytes } })
    {
        UntrustedXml::Report report;
        const auto parsed = UntrustedXml::parseBytes (c.text.toRawUTF8(), c.text.getNumBytesAsUTF8(), limits, &report);
        EXPECT_EQ (report.problem, c.problem) << c.what;
        EXPECT_EQ (parsed != nullptr, c.problem == Problem::none) << c.what;
        EXPECT_EQ (UntrustedXml::check (c.text, 3) == Verdict::accepted, c.problem == Problem::none) << c.what;
    }
}

// What the check lets through, JUCE's parser reads; what the parser would
// refuse, the check refuses first and says why.
TEST (UntrustedXml, RefusesWhatJucesParserRefusesAndSaysWhy)
{
    using UntrustedXml::Problem;
    struct Case { const char* what; const char* text; Problem problem; const char* message; };

    for (const auto& c : std::vector<Case> {
             { "a non-ASCII letter in an attribute name", "<ZELQUINTARA2 seq_mode=\"3\" caf\xc3\xa9=\"1\"/>",
               Problem::nonAsciiName, "a name with a character other than an ASCII letter" },
             { "an attribute name that starts with one", "<r \xc3\xa9=\"1\"/>", Problem::nonAsciiName, "in <r>" },
             { "an element name", "<r><caf\xc3\xa9/></r>", Problem::nonAsciiName, "in <caf>" },
             { "a root name", "<\xc3\xa9t\xc3\xa9/>", Problem::nonAsciiName, "ASCII letter" },
             { "a surrogate by number", "<r v=\"&#xD800;\"/>", Problem::badReference, "valid number" },
             { "a low surrogate in text", "<r>&#57343;</r>", Problem::badReference, "valid number" },
             { "another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>", Problem::otherEncoding,
               "encoding other than UTF-8" },
             { "UTF-16 named", "<?xml version='1.0' encoding='UTF-16'?>\n<r/>", Problem::otherEncoding, "UTF-8" },
             // JUCE's parser goes back to the instruction for the text and loops for ever.
             { "text after an instruction", "<r><?pi?>x</r>", Problem::textAfterInstruction,
               "text after a processing instruction in <r>" },
             { "text after an instruction, a space and a comment", "<r>a<?pi?> <!--c-->b</r>",
               Problem::textAfterInstruction, "in <r>" } })
    {
        const auto limits = UntrustedXml::documentLimits (3);
        const auto report = UntrustedXml::examine (juce::String::fromUTF8 (c.text), limits);
        EXPECT_EQ (report.problem, c.problem) << c.what;
        EXPECT_EQ (report.verdict, Verdict::malformed) << c.what;
        EXPECT_TRUE (UntrustedXml::describe (report, limits).contains (c.message))
            << c.what << ": " << UntrustedXml::describe (report, limits);
    }

    // Non-ASCII text and values, and UTF-8 named in any case, stay readable.
    for (const char* text : { "<r v=\"caf\xc3\xa9\">\xe2\x82\xac</r>", "<?xml version=\"1.0\" encoding=\"utf-8\"?><r/>",
                              "<?xml version=\"1.0\"?><r/>", "\xef\xbb\xbf<r a=\"1\"/>" })
    {
        const auto parsed = UntrustedXml::parseBytes (text, strlen (text), UntrustedXml::documentLimits (3));
        EXPECT_NE (parsed, nullptr) << text;
        EXPECT_NE (UntrustedXml::parse (juce::String::fromUTF8 (text), 3), nullptr) << text;
    }
}

// A tree reads a "base64:" attribute as bytes and allocates the count its
// text starts with before reading on: a negative count threw out of every
// reader that made a tree of an outside document, a large one took that much
// memory. An empty block is refused: JUCE compared two of them by handing
// memcmp null pointers, when a preset set one over another (a fuzzer found it
// through the velocity unit's curve). Whatever else JUCE writes passes.
TEST (UntrustedXml, ABase64ValueCountsNoMoreBytesThanItsTextHolds)
{
    const auto limits = UntrustedXml::documentLimits (3);
    juce::Random random (48);

    for (int size = 1; size <= 40; ++size)
    {
        juce::MemoryBlock bytes ((size_t) size);
        for (int i = 0; i < size; ++i)
            bytes[(size_t) i] = (char) random.nextInt (256);

        const auto text = "<r><a base64:data=\"" + bytes.toBase64Encoding() + "\"/></r>";
        const auto parsed = UntrustedXml::parse (text, 3);
        ASSERT_NE (parsed, nullptr) << text;
        const auto tree = juce::ValueTree::fromXml (*parsed).getChild (0);
        const auto* read = tree["data"].getBinaryData();
        ASSERT_NE (read, nullptr) << text;
        EXPECT_EQ (*read, bytes) << text;
    }

    struct Case { const char* what; const char* value; bool accepted; };

    for (const auto& c : std::vector<Case> {
             { "a negative count", "-1.A", false },
             { "a negative count in a reference", "&#45;1.AA", false },
             { "a byte more than the characters hold", "4.AAAAA", false },
             { "a gigabyte", "1000000000.AAAA", false },
             { "a count past an int, which JUCE's reading wraps to 1", "4294967297.AAAA", false },
             { "the count of a larger block, the characters of a smaller", "1.1.AA", true },
             { "no count", "AAAA", true },
             { "an empty block", "0.", false },
             { "an empty block with characters", "0.0", false },
             { "an empty block counted with a sign", "+0.AA", false } })
    {
        const auto text = juce::String ("<r><a base64:data=\"") + c.value + "\"/></r>";
        const auto report = UntrustedXml::examine (text, limits);
        EXPECT_EQ (report.verdict == Verdict::accepted, c.accepted) << c.what;

        if (c.accepted)
            EXPECT_TRUE (juce::ValueTree::fromXml (*UntrustedXml::parse (text, 3)).isValid()) << c.what;
        else
            EXPECT_TRUE (UntrustedXml::describe (report, limits).contains ("more bytes than its text holds in <a>"))
                << c.what << ": " << UntrustedXml::describe (report, limits);
    }
}

// Drawn documents, near the plug-in's own and full of markup, agree with
// JUCE's parser: whatever the check accepts parses to a document.
TEST (UntrustedXml, EveryDocumentTheCheckAcceptsParses)
{
    const juce::String base = wholeDocument;
    const char* const pieces[] = { "<", ">", "/", "\"", "'", "=", " ", "&", ";", "#", "x", "a", "!", "?", "-", "[",
                                   "]", "\xc3\xa9", "&#xD800;", "&amp;", "<!--", "-->", "<![CDATA[", "]]>", "<?", "?>",
                                   "\xef\xbb\xbf", "encoding=\"latin1\"", "</a>", "<a>", "\n" };
    juce::Random random (49);
    int accepted = 0;

    for (int i = 0; i < 20000; ++i)
    {
        auto text = base;

        for (int edits = 1 + random.nextInt (4); --edits >= 0;)
        {
            const int at = random.nextInt (text.length() + 1);
            const juce::String piece = juce::String::fromUTF8 (pieces[random.nextInt ((int) std::size (pieces))]);
            text = random.nextBool() ? text.substring (0, at) + piece + text.substring (at)
                                     : text.substring (0, at) + piece + text.substring (at + 1 + random.nextInt (3));
        }

        if (UntrustedXml::check (text, 8) != Verdict::accepted)
            continue;

        ++accepted;
        EXPECT_NE (UntrustedXml::parse (text, 8), nullptr) << text;
    }

    EXPECT_GT (accepted, 1000);
}

// A String keeps whatever bytes it was made from (a pasted text's); JUCE's
// parser reads past a cut sequence, so they get the checks a file's get.
TEST (UntrustedXml, TextNotInUtf8IsRefusedAsBytesFromAFileAre)
{
    for (const char* bytes : { "<r a=\"\xf0\"/>", "<r a=\"\xc0\xaf\"/>", "<r>\xed\xa0\x80</r>", "<r a=\"1\"/>\xff" })
    {
        const auto text = juce::String::fromUTF8 (bytes, (int) strlen (bytes));
        ASSERT_EQ (strlen (text.toRawUTF8()), strlen (bytes)) << "JUCE re-encoded the bytes";
        EXPECT_EQ (UntrustedXml::examine (text, UntrustedXml::documentLimits (3)).problem,
                   UntrustedXml::Problem::notUtf8) << bytes;
        EXPECT_EQ (UntrustedXml::check (text, 3), Verdict::malformed) << bytes;
        EXPECT_EQ (UntrustedXml::parse (text, 3), nullptr) << bytes;
    }

    const auto large = "<r>" + juce::String::repeatedString ("x", (int) UntrustedXml::maxDocumentBytes) + "</r>";
    EXPECT_EQ (UntrustedXml::check (large, 3), Verdict::tooLarge);
    EXPECT_EQ (UntrustedXml::parse (large, 3), nullptr);
}

// JUCE's own single-line writer crashes on an element after text; the one
// line written instead reads back as what JUCE's multi-line writer gives
// (which joins neighbouring texts, a CDATA section's too).
TEST (UntrustedXml, OneLineTextOfAnyAcceptedDocumentReadsBack)
{
    for (const char* text : { "<a>t<b><c/></b></a>", "<a>t<b x1=\"0123456789\" x2=\"0123456789\" x3=\"0123456789\" "
                                                      "x4=\"0123456789\" x5=\"0123456789\"><c/></b>u<d/></a>",
                              "<a><b/>t</a>", wholeDocument })
    {
        const auto document = UntrustedXml::parse (text, 8);
        ASSERT_NE (document, nullptr) << text;
        const auto written = juce::parseXML (document->toString());

        for (bool declaration : { false, true })
        {
            const auto line = UntrustedXml::toOneLine (*document, declaration);
            EXPECT_FALSE (line.containsAnyOf ("\r\n")) << line;
            EXPECT_EQ (line.startsWith ("<?xml"), declaration) << line;
            const auto again = UntrustedXml::parse (line, 8);
            ASSERT_NE (again, nullptr) << line;
            EXPECT_TRUE (again->isEquivalentTo (written.get(), false)) << line;
        }
    }
}
