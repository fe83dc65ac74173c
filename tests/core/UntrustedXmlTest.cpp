#include <gtest/gtest.h>

#include "core/UntrustedXml.h"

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
