/*
 * Compares CheckedXmlDocument with JUCE's own XML parser, which serves as the reference. The first
 * test gives both readers the same bytes, from a saved state, hand-written cases and 3000 randomly
 * drawn documents, and sends each through expectSameReading. The second builds an element tree in
 * memory and checks the document made from it against that tree.
 */
#include <gtest/gtest.h>

#include "ProcessorTestSupport.h"
#include "../support/CheckedXmlAgreement.h"

#include "core/CheckedXmlDocument.h"

#include <functional>
#include <string>

namespace
{
const auto stateLimits = UntrustedXml::documentLimits (ZelQuintara2AudioProcessor::stateDocumentDepth);

// Both readers of the same bytes: both refuse, or the checked one reads what
// JUCE's parser reads. True when they read it.
bool expectSameReading (const std::string& text, const juce::String& what)
{
    const auto parsed = UntrustedXml::parseBytes (text.data(), text.size(), stateLimits);
    const auto checked = CheckedXmlDocument::read (text.data(), text.size(), stateLimits);
    // Agreement on refusal is checked first and does not stop the test; the null test below then
    // keeps a one-sided refusal from being dereferenced.
    EXPECT_EQ (parsed == nullptr, checked == nullptr) << what << "\n" << text;

    if (parsed == nullptr || checked == nullptr)
        return false;

    EXPECT_EQ (zqtest::checkedXmlDisagreement (*checked, *parsed), "") << what << "\n" << text;
    // True means both readers accepted the text, even if the comparison above failed, so callers
    // can count how many documents were really compared.
    return true;
}

// A document of the forms the check lets through (and some it refuses): names
// repeated in other cases and "base64:" ones, every kind of reference, quotes
// of both kinds, markup characters in values, text, comments, instructions
// and CDATA between elements, deeper than a state goes now and then.
std::string drawnDocument (juce::Random& random)
{
    static const char* const names[] { "a", "A", "snap1", "Snap1", "seq_velo", "base64:seq_velo", "base64:x", "x", "n.m-o:p_q" };
    static const char* const pieces[] { "0.5", "-1e3", "MTI=", "3.AAA", "&amp;", "&AMP;", "&lt;", "&Gt;", "&quot;", "&apos;",
                                        "&#48;", "&#x31;", "&#X1F600;", "&#233;", "\xc3\xa9", "\xe2\x82\xac", "<", ">", "/>",
                                        " ", "\t", "\n", "=", "'", "x" };
    static const char* const between[] { "", " ", "text", "&amp;", "<!-- c -->", "<?pi x?>", "<![CDATA[<a/>]]>", "\n  " };
    // Taking the list by reference keeps its array type, which std::size needs to find the number
    // of entries.
    auto pick = [&random] (const auto& list) { return list[random.nextInt ((int) std::size (list))]; };

    std::string out = random.nextInt (4) == 0 ? "\xef\xbb\xbf<?xml version=\"1.0\"?>" : "";
    // A std::function rather than a plain lambda, because the body calls itself by name for child
    // elements.
    std::function<void (int)> element = [&] (int depth)
    {
        const std::string tag = depth == 1 ? "ROOT" : pick (names);
        out += "<" + tag;

        // Zero to four attributes, with names drawn independently, so the same name can turn up
        // twice in one element.
        for (int n = random.nextInt (5); --n >= 0;)
        {
            const char quote = random.nextBool() ? '"' : '\'';
            out += std::string (random.nextBool() ? " " : "\n") + pick (names) + (random.nextInt (4) == 0 ? " = " : "=") + quote;

            for (int k = random.nextInt (4); --k >= 0;)
            {
                const std::string piece = pick (pieces);
                // A piece equal to the enclosing quote would end the value early, so it becomes x.
                // Among the pieces this affects only the single quote; in a double-quoted value it
                // stays.
                out += piece == std::string (1, quote) ? "x" : piece;
            }

            out += quote;
        }

        // Level 4 always closes itself, which ends the recursion; above it, one element in three
        // does.
        if (depth >= 4 || random.nextInt (3) == 0)
        {
            out += "/>";
            return;
        }

        out += ">";

        for (int n = random.nextInt (4); --n >= 0;)
        {
            out += pick (between);
            element (depth + 1);
        }

        out += pick (between);
        out += "</" + tag + ">";
    };

    element (1);
    return out;
}
} // namespace

TEST (CheckedXmlDocument, ReadsWhatJucesParserReads)
{
    auto p = zqtest::makeProcessor();
    // The fixed seed makes the saved state repeatable from run to run.
    zqtest::randomiseEveryParameter (*p, 7);
    const auto state = p->getStateAsText().toStdString();

    struct Case { const char* what; std::string text; };

    // The result is ignored here, since a case may also be one that both readers refuse, such as
    // the state cut in half.
    for (const auto& c : std::vector<Case> {
             { "a saved state", state },
             { "names given twice, in two cases", "<ROOT a=\"1\" A=\"2\" a=\"3\"><x a=\"1\"/><X a=\"2\"/><x a=\"3\"/></ROOT>" },
             { "base-64 names", "<ROOT base64:x=\"3.AAA\" x=\"5\" base64:y=\"not base 64\" base64:=\"1.A\"/>" },
             { "references", "<ROOT v=\"&amp;&AMP;&lT;&#65;&#x41;&#X1F600;&#0065;&quot;&apos;&gt;\"/>" },
             { "quotes, spaces and markup in values", "<ROOT a = '1\"' b\t=\t\"x>y<z/>\"\n c='&apos;'/>" },
             { "text of every kind between elements",
               "\xef\xbb\xbf<?xml version=\"1.0\"?><!-- c --><ROOT>t<a/>&lt;<![CDATA[<b/>]]><!-- c --><b k=\"1\"></b><?pi x?></ROOT><after/>" },
             { "nested deeper than a state", "<ROOT><a><b><c/></b></a></ROOT>" },
             { "cut short", state.substr (0, state.size() / 2) } })
        expectSameReading (c.text, c.what);

    // Most drawn documents are accepted, so most are compared.
    juce::Random random (53);
    int read = 0;

    // The generator has a fixed seed, so the number in a failure message stands for the same
    // document on the next run.
    for (int i = 0; i < 3000; ++i)
        read += expectSameReading (drawnDocument (random), "drawn document " + juce::String (i)) ? 1 : 0;

    // Two readers that refused everything would agree every time; this makes sure that more than
    // half of the drawn documents had their contents compared.
    EXPECT_GT (read, 1500);
}

TEST (CheckedXmlDocument, ReadsAnElementAsJucesWriterGivesIt)
{
    juce::XmlElement root ("ROOT");
    // One value mixes markup characters, both quotes, line and tab breaks, a control character and
    // non-ASCII bytes, the places where escaping could change what is read.
    root.setAttribute ("name", "Bass & <Lead> \"1\" 'x' \xc3\xa9\n\t\x01 end");
    root.setAttribute ("seq_velo", 0.25);
    auto* child = root.createNewChildElement ("uistate");
    child->setAttribute ("a", "1");
    root.addTextElement ("text < & >");
    // Each call returns the new child, so this nests d in c in b, four levels counting ROOT.
    root.createNewChildElement ("b")->createNewChildElement ("c")->createNewChildElement ("d")->setAttribute ("deep", 4);

    const auto checked = CheckedXmlDocument::of (root);
    // Has to be an ASSERT, as the next line dereferences the pointer.
    ASSERT_NE (checked, nullptr);
    EXPECT_EQ (zqtest::checkedXmlDisagreement (*checked, root), "");
}
