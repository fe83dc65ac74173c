/*
 * Checks how the processor's state is written and how a load takes it back: framing, names and
 * their order, round trips, refused chunks, odd numbers, locks, undo, host notifications and the
 * first block played afterwards. Most tests build a processor, take its chunk with stateOf or its
 * XML with createStateXml, change the text or tree, and hand it to loadState. The result is judged
 * by comparing parameter values and a freshly written document with what was there before. A load
 * depends on what the instance has already seen: the first one ignores the locks, so tests take a
 * new processor where that matters, or close the first-load window by hand.
 */
#include "ProcessorTestSupport.h"
#include "../support/XmlNames.h"

#include "core/EffectAndModulationModels.h"
#include "core/SequencerBlocks.h"

#include <cmath>
#include <random>
#include <set>

using namespace zqtest;
using P = ZelQuintara2AudioProcessor;

namespace
{
// Goes through the binary chunk instead of asking the processor for its XML, so a test sees what
// would really be stored. The result is null if the chunk cannot be parsed.
std::unique_ptr<juce::XmlElement> documentOf (P& p)
{
    const auto chunk = stateOf (p);
    return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
}

juce::StringArray childTags (const juce::XmlElement& e)
{
    juce::StringArray tags;

    for (auto* child : e.getChildIterator())
        tags.add (child->getTagName());

    return tags;
}

// A null element gives an empty array, so a missing block shows up as a failed comparison and not
// as a crash. Pairs keep the document's order, which makes comparisons check the order as well.
juce::StringArray attributePairs (const juce::XmlElement* e)
{
    juce::StringArray pairs;

    for (int i = 0; e != nullptr && i < e->getNumAttributes(); ++i)
        pairs.add (e->getAttributeName (i) + "=" + e->getAttributeValue (i));

    return pairs;
}

// Entry i is scale * i / size, so the curve starts at 0 and stops just short of scale. With 1,024
// entries and a scale of 0.5, entry 512 is 0.25 and the last is about 0.4995. Callers use
// different scales so that two curves that got swapped would not compare equal.
CurveText::Curve rampCurve (float scale)
{
    CurveText::Curve curve {};

    for (size_t i = 0; i < curve.size(); ++i)
        curve[i] = scale * (float) i / (float) curve.size();

    return curve;
}

// An instance whose state differs from a fresh one everywhere it can.
void giveEverythingAValue (P& p, juce::int64 seed)
{
    randomiseEveryParameter (p, seed);
    // The snapshot number is read after the randomising, which may have moved it. Adding 5 modulo
    // 12 stays within 0 to 11 and never lands on the source itself: 9 copies to 2.
    p.copySnapshot (p.currentSnapshot.load(), (p.currentSnapshot.load() + 5) % 12);
    // Holds the characters XML has to escape, and one letter that takes two bytes in UTF-8, so
    // both escaping and byte counts are exercised.
    p.presetNameValue = "Bass & <Lead> \"1\" \xc3\xa9";

    auto& ui = p.getUiStateTree();
    // Each value is the opposite of what a fresh instance writes: 1 where that has 0, and 0 for
    // the bottom panel, where that has 1. A value lost on the way would otherwise go unnoticed.
    ui.setProperty ("modsnapwndw", 1, nullptr);
    ui.setProperty ("midithru", 1, nullptr);
    ui.setProperty ("macrobutton_mode3", 1, nullptr);
    ui.setProperty ("recpanel_fulmin", 1, nullptr);
    ui.setProperty ("bottompanel", 0, nullptr);

    auto& fx = p.getMidiFxTree();
    fx.setProperty ("midifx_order", "MIDIFX:40 20 70", nullptr);
    fx.setProperty ("viewposfactorx", 0.25, nullptr);
    fx.setProperty ("midifx_scalelabel", "Dorian", nullptr);
    fx.setProperty ("midifx_lock", 1, nullptr);

    p.getScaleTree().setProperty ("scale_map", "SCALE:0 0 2 2 4 5 5 7 7 9 9 11", nullptr);
    p.getScale2Tree().setProperty ("scale_type1_wkey3", 0, nullptr);
    p.getScale2Tree().setProperty ("scale_type1_presetname", "Mine", nullptr);

    p.getMidiFx().velo.setCurve (rampCurve (0.5f));
    p.getModulation().mpe[1].writeCurve (rampCurve (0.75f));

    // The point goes to another MPE unit than the curve written above, so a round trip must carry
    // curve text and point children separately.
    juce::ValueTree point ("point");
    point.setProperty ("xfactor", 0.5, nullptr);
    point.setProperty ("yfactor", 0.125, nullptr);
    p.getModulation().mpe[2].mpePointsTree.appendChild (point, nullptr);
}
} // namespace

// The layout checked here is four magic bytes, a four-byte little-endian length, the text and one
// zero byte. That is 9 bytes around the text, so a chunk of 1,009 bytes must state a length of
// 1,000.
TEST (StateDocument, ChunkIsJuceFramingOfOneLineOfXml)
{
    auto p = makeProcessor();
    giveEverythingAValue (*p, 7);
    // Adds a learned controller, whose attribute a fresh instance does not write, so that the byte
    // comparison below covers it too.
    p->setCcMapEntry (5, "seq_shuffle");

    const auto chunk = stateOf (*p);
    const auto* bytes = static_cast<const juce::uint8*> (chunk.getData());
    const auto size = chunk.getSize();

    // Must stop the test on failure: the lines below read the header at fixed offsets and subtract
    // 9 from an unsigned size, which would wrap for a shorter chunk.
    ASSERT_GT (size, 9u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) bytes, 4), "VC2!");
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) (size - 9));
    EXPECT_EQ (bytes[size - 1], 0);

    const auto text = juce::String::fromUTF8 ((const char*) bytes + 8, (int) size - 9);
    // One space stands between the XML declaration and the root, where the text form has line
    // breaks.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <ZELQUINTARA2 pluginVersion=\"1.4\" presetName=\""));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    // Byte for byte what JUCE's own writer makes of the same document,
    // escaped preset name and non-ASCII text included.
    const auto document = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) size);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (chunkOf (*document), chunk);
    EXPECT_EQ (document->getStringAttribute ("presetName"), p->presetNameValue.toString());
}

// Pins the exact names and order of the written document: version and preset name, the parameters
// by index, then the four MPE curves. No midimap attribute appears because nothing has been
// learned. A zero curve is 4,096 bytes, or 32,768 bits; at six bits a character that takes 5,462
// characters.
TEST (StateDocument, FreshInstanceWritesTheNamesInTheirOrder)
{
    auto p = makeProcessor();
    const auto document = documentOf (*p);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "ZELQUINTARA2");

    juce::StringArray expected { "pluginVersion", "presetName" };

    for (int i = 0; i < P::numParameters; ++i)
        expected.add (p->getParameterId (i));

    for (int u = 1; u <= 4; ++u)
        expected.add ("mpetblstr" + juce::String (u));

    EXPECT_EQ (attributeNames (*document), expected);
    EXPECT_EQ (document->getStringAttribute ("presetName"), "Preset");
    // Whole numbers keep a decimal point in the text, so "15" would not match here.
    EXPECT_EQ (document->getStringAttribute ("seq_size"), "15.0");
    EXPECT_EQ (document->getStringAttribute ("fx_harm_vel1"), "1.0");

    // 1,024 zero floats: the byte count, then JUCE's base-64 characters.
    for (int u = 1; u <= 4; ++u)
        EXPECT_EQ (document->getStringAttribute ("mpetblstr" + juce::String (u)), "4096." + juce::String::repeatedString (".", 5462));

    // The order of the blocks is part of the check: scale2 comes last, after the MPE blocks, and
    // not next to scale.
    EXPECT_EQ (childTags (*document),
               juce::StringArray ({ "SeqCtrl_Snapshot", "Acid_Snapshot", "Dark_Snapshot", "M5816_Snapshot", "Step16_Snapshot",
                                    "Hexa_Snapshot", "Euclid_Snapshot", "uistate", "midifx", "velocurve", "scale",
                                    "mpe1", "mpe2", "mpe3", "mpe4", "scale2" }));

    // A row still at its defaults is not written, which leaves these blocks without children in a
    // fresh instance. The blocks themselves are still there.
    for (auto* tag : { "Acid_Snapshot", "Dark_Snapshot", "Hexa_Snapshot", "Euclid_Snapshot" })
        EXPECT_EQ (document->getChildByName (tag)->getNumChildElements(), 0) << tag;

    // Step16's row 0 took the parameters' velocity 0.625, not the row default 0.63.
    EXPECT_EQ (childTags (*document->getChildByName ("Step16_Snapshot")), juce::StringArray ({ "snap1" }));

    EXPECT_EQ (attributePairs (document->getChildByName ("uistate")),
               juce::StringArray ({ "modsnapwndw=0", "bottompanel=1", "midithru=0", "macrobutton_mode1=0", "macrobutton_mode2=0",
                                    "macrobutton_mode3=0", "macrobutton_mode4=0", "recpanel_fulmin=0" }));
    EXPECT_EQ (attributePairs (document->getChildByName ("midifx")),
               juce::StringArray ({ "midifx_order=MIDIFX:20 10 40", "viewposfactorx=0.0", "midifx_lock=0", "midifx_scalelabel=Scale" }));
    EXPECT_EQ (attributePairs (document->getChildByName ("scale")), juce::StringArray ({ "scale_map=" }));
    EXPECT_EQ (attributePairs (document->getChildByName ("scale2")),
               juce::StringArray ({ "scale_type1_presetname=", "scale_type1_wkey1=1", "scale_type1_wkey2=1", "scale_type1_wkey3=1",
                                    "scale_type1_wkey4=1", "scale_type1_wkey5=1", "scale_type1_wkey6=1", "scale_type1_wkey7=1",
                                    "scale_type1_bkey1=1", "scale_type1_bkey2=1", "scale_type1_bkey3=1", "scale_type1_bkey4=1",
                                    "scale_type1_bkey5=1" }));

    auto* velocurve = document->getChildByName ("velocurve");
    ASSERT_NE (velocurve, nullptr);
    EXPECT_TRUE (velocurve->getStringAttribute ("tablestr").startsWith ("4096."));
    // Stops the test unless both points exist, since the next lines dereference them by position.
    ASSERT_EQ (velocurve->getNumChildElements(), 2);
    EXPECT_EQ (attributePairs (velocurve->getChildElement (0)), juce::StringArray ({ "xfactor=0.0", "yfactor=1.0", "breakflag=1" }));
    EXPECT_EQ (attributePairs (velocurve->getChildElement (1)), juce::StringArray ({ "xfactor=1.0", "yfactor=0.0", "breakflag=1" }));

    // Writing the curve text into the document leaves the live tree alone.
    EXPECT_EQ (p->getVeloCurveTree()["tablestr"].toString(), "");
}

// Uses the lowest and the highest controller number to show that the attribute carries the number
// as it is, without adding 1. Names are looked up from the end of the list, so the check does not
// depend on how many attributes come before.
TEST (StateDocument, LearnedControllersAreWrittenLastAndZeroBased)
{
    auto p = makeProcessor();
    p->setCcMapEntry (0, "seq_shuffle");
    p->setCcMapEntry (127, "fx_tp");

    const auto document = documentOf (*p);
    const auto names = attributeNames (*document);

    EXPECT_EQ (names[names.size() - 2], "midimap0");
    EXPECT_EQ (names[names.size() - 1], "midimap127");
    EXPECT_EQ (document->getStringAttribute ("midimap127"), "fx_tp");
}

TEST (StateDocument, TextFormIsJucesDefaultAndParsesToTheSameDocument)
{
    auto p = makeProcessor();
    const auto text = p->getStateAsText();

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<ZELQUINTARA2 "));
    EXPECT_TRUE (text.contains ("\r\n"));

    const auto parsed = juce::parseXML (text);
    ASSERT_NE (parsed, nullptr);
    // The false argument makes the order of attributes count. Line breaks and indentation are the
    // difference allowed between the two forms.
    EXPECT_TRUE (parsed->isEquivalentTo (documentOf (*p).get(), false));
}

TEST (StateDocument, RoundTripIntoANewInstanceReproducesEverything)
{
    auto a = makeProcessor();
    giveEverythingAValue (*a, 11);
    const auto chunk = stateOf (*a);

    auto b = makeProcessor();
    loadState (*b, chunk);

    // An assertion, so that one broken load stops at the first parameter that differs and names
    // it, instead of reporting thousands.
    for (int i = 0; i < P::numParameters; ++i)
        ASSERT_EQ (a->getParameterByIndex (i), b->getParameterByIndex (i)) << a->getParameterId (i);

    // The rows, trees and curves: B's document is A's, but for the two UI
    // values a load never takes.
    auto expected = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    // A wrote 0 for the panel and 1 for the lock. B never takes them and keeps its fresh 1 and 0,
    // so the expected document is altered to match before comparing.
    expected->getChildByName ("uistate")->setAttribute ("bottompanel", 1);
    expected->getChildByName ("midifx")->setAttribute ("midifx_lock", 0);

    const auto loaded = documentOf (*b);
    ASSERT_NE (loaded, nullptr);

    // Goes block by block first, so that a failure names the block. The comparison of the whole
    // document afterwards also covers the root's own attributes and any extra block.
    for (int i = 0; i < expected->getNumChildElements(); ++i)
        EXPECT_TRUE (loaded->getChildElement (i)->isEquivalentTo (expected->getChildElement (i), false))
            << expected->getChildElement (i)->getTagName();

    EXPECT_TRUE (loaded->isEquivalentTo (expected.get(), false));
    EXPECT_EQ (b->presetNameValue.toString(), a->presetNameValue.toString());
    EXPECT_EQ (b->getRackOrderValue().toString(), "MIDIFX:40 20 70");
    // Thru is switched on here only because this is B's first load; a later load would leave it as
    // it was.
    EXPECT_TRUE (b->midiThruEnabled.load());
    EXPECT_EQ (b->getMidiFx().velo.getSavedCurve(), a->getMidiFx().velo.getSavedCurve());
    EXPECT_EQ (b->getModulation().mpe[1].getSavedCurve(), a->getModulation().mpe[1].getSavedCurve());
    // A load that succeeds ends the first-load state itself, without waiting for the window to
    // close.
    EXPECT_FALSE (b->firstLoadPending.load());
    EXPECT_FALSE (b->applyingState.load());
}

// Covers what a load does with things left out: a missing parameter, preset name or snapshot block
// each has its own rule. Only the missing block leaves the current content standing.
TEST (StateDocument, MissingValuesFollowTheirRules)
{
    auto p = makeProcessor();
    auto document = p->createStateXml();
    document.removeAttribute ("fx_vel_onoff");
    document.removeAttribute ("presetName");
    document.setAttribute ("seq_velo", "0.75abc");
    document.removeChildElement (document.getChildByName ("Acid_Snapshot"), true);

    // The live rows must be written into the tree before it is read, or the copy would hold older
    // rows. createCopy detaches the result, because the same tree is written again after the load.
    const auto acidRowsBefore = [&] { p->getSequencers().acid.writeToValueTree(); return p->getSequencers().acid.snapshotTree.createCopy(); }();
    loadState (*p, chunkOf (document));

    // A missing parameter means 0, not its default.
    EXPECT_EQ (p->getParameterByIndex (indexOf (*p, "fx_vel_onoff")), 0.0f);
    EXPECT_EQ (p->presetNameValue.toString(), "--------");
    // Text that is not a number reads as its leading number.
    EXPECT_EQ (p->getParameterByIndex (indexOf (*p, "seq_velo")), 0.75f);

    // Brings the tree up to date once more, so that the comparison sees the rows as they are after
    // the load.
    p->getSequencers().acid.writeToValueTree();
    EXPECT_TRUE (p->getSequencers().acid.snapshotTree.isEquivalentTo (acidRowsBefore));
}

// Feeds one instance a series of chunks that must all be refused, and checks after each that
// parameters, document, flags and undo history are as before. The last part shows the opposite
// case: a wrong length alone does not spoil a complete document.
TEST (StateDocument, ForeignTruncatedAndGarbageChunksChangeNothing)
{
    auto p = makeProcessor();
    giveEverythingAValue (*p, 3);
    // Randomising leaves undo steps behind; without clearing them, the canUndo check below could
    // not tell whether a load added one. Stopping the jobs likewise means that the window job seen
    // pending later was started by a load.
    p->getUndoManager().clearUndoHistory();
    p->getJobs().stopAll();

    const auto good = stateOf (*p);
    const auto* goodBytes = static_cast<const char*> (good.getData());

    // Magic, length and text are given separately so that a case can state a length that does not
    // fit its text. No zero byte is added at the end.
    auto framed = [] (juce::uint32 magic, juce::int32 length, const juce::MemoryBlock& text)
    {
        juce::MemoryOutputStream out;
        out.writeInt ((int) magic);
        out.writeInt (length);
        out << text;
        return out.getMemoryBlock();
    };

    auto textBlock = [] (const char* s) { return juce::MemoryBlock (s, strlen (s)); };

    auto framedText = [&framed] (const juce::String& text)
    {
        const juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
        // Written as a little-endian integer, 0x21324356 gives the bytes 56 43 32 21, which are
        // the "VC2!" at the start of a saved chunk.
        return framed (0x21324356, (int) bytes.getSize(), bytes);
    };

    // Skips the 8 header bytes and leaves out the closing zero: 8 + 1 = 9.
    const auto goodText = juce::String::fromUTF8 (goodBytes + 8, (int) good.getSize() - 9);

    // JUCE's parser returns the root read so far when the text stops right
    // after a complete attribute; the parameters behind it would become 0.
    const auto cutAttribute = goodText.indexOf (" " + p->getParameterId (2100) + "=\"");
    // Working outwards from the name: the inner search finds the quote that opens the value, the
    // outer one the quote that closes it, and the last + 1 keeps that quote in the text.
    const auto cutAfterAttribute = goodText.substring (0, goodText.indexOfChar (goodText.indexOfChar (cutAttribute, '"') + 1, '"') + 1);
    // Proves that JUCE's parser alone accepts the cut text. If it returned null, the case would no
    // longer show that the load itself has to notice the missing end.
    ASSERT_NE (juce::parseXML (cutAfterAttribute), nullptr);

    // A curve point with a child: one level deeper than the document goes.
    auto tooDeepText = goodText;
    // The name breakflag has 9 characters and ="1" has 4, so adding 13 lands on the slash. The two
    // characters "/>" found there are replaced by an open tag, a child and the closing tag.
    const auto pointEnd = tooDeepText.indexOf ("breakflag=\"1\"/>") + 13;
    tooDeepText = tooDeepText.substring (0, pointEnd) + "><deeper/></point1>" + tooDeepText.substring (pointEnd + 2);
    ASSERT_NE (juce::parseXML (tooDeepText), nullptr);

    // 30,000 nested elements, 210 KB: enough to overflow the stack inside JUCE's parser.
    const auto deeplyNested = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <ZELQUINTARA2 seq_mode=\"3\">"
                            + juce::String::repeatedString ("<a>", 30000) + juce::String::repeatedString ("</a>", 30000)
                            + "</ZELQUINTARA2>";

    // The state with its preset name in a form a strict reader refuses.
    auto withNameBytes = [&goodText, &framed] (const char* bytes)
    {
        // The searched text, with its equals sign and quote, is 12 characters long, so this is the
        // position of the first character of the name. The given bytes go in front of it.
        const auto at = goodText.indexOf ("presetName=\"") + 12;
        juce::MemoryOutputStream out;
        out << goodText.substring (0, at);
        // Written as raw bytes, because these sequences are not valid UTF-8 and should reach the
        // chunk exactly as given, not by way of a juce::String.
        out.write (bytes, strlen (bytes));
        out << goodText.substring (at);
        return framed (0x21324356, (int) out.getDataSize(), out.getMemoryBlock());
    };

    // 1,000,000 different attribute names, 1,000 to an element: seconds in JUCE's parser.
    auto manyNames = [] (int count)
    {
        juce::MemoryOutputStream out;
        out << "<ZELQUINTARA2 seq_mode=\"3\">";

        // Each multiple of 1,000 starts a new element and, except at 0, first closes the one
        // before: number 1000 writes "/><a n1000=...". The last element is closed after the loop.
        for (int i = 0; i < count; ++i)
            out << (i % 1000 == 0 ? (i == 0 ? "<a" : "/><a") : "") << " n" << i << "=\"1\"";

        out << "/></ZELQUINTARA2>";
        return out.toString();
    };

    // The state with an attribute added to the first element whose tag starts so.
    auto withAttribute = [&goodText] (const char* tagStart, const char* attribute)
    {
        // Finds the first tag that begins this way, so "<snap" matches whichever row comes first.
        // The search for the end of the name starts one character on, and the new attribute goes
        // directly behind the name, ahead of the existing ones.
        const auto at = goodText.indexOf (tagStart);
        const auto nameEnd = goodText.indexOfAnyOf (" />", at + 1);
        return goodText.substring (0, nameEnd) + " " + attribute + goodText.substring (nameEnd);
    };

    // Carries real parameter names under another root, so a load that ignored the root's name
    // would set those parameters.
    juce::XmlElement foreign ("RACKPRESET");
    foreign.setAttribute ("seq_mode", 3);
    foreign.setAttribute ("seq_size", 2);

    struct Case { const char* what; juce::MemoryBlock chunk; };
    // Cases that test one field keep the rest well formed: the zero and negative lengths come with
    // text that would parse, and the wrong magic differs by one in its lowest byte. The one cut
    // inside a character states 40 bytes but has 27, the last being the first half of a two-byte
    // character.
    const std::vector<Case> cases {
        { "empty", {} },
        { "header only", juce::MemoryBlock (goodBytes, 8) },
        { "wrong magic", framed (0x21324357, 20, textBlock ("<ZELQUINTARA2/>     ")) },
        { "zero length", framed (0x21324356, 0, textBlock ("<ZELQUINTARA2 seq_size=\"2\"/>")) },
        { "negative length", framed (0x21324356, -5, textBlock ("<ZELQUINTARA2 seq_size=\"2\"/>")) },
        { "not XML", framed (0x21324356, 12, textBlock ("hello there!")) },
        { "truncated", juce::MemoryBlock (goodBytes, good.getSize() / 2) },
        { "cut inside a character", framed (0x21324356, 40, textBlock ("<ZELQUINTARA2 presetName=\"\xc3")) },
        { "foreign root", chunkOf (foreign) },
        { "cut after a complete attribute", framedText (cutAfterAttribute) },
        { "nested deeper than the document", framedText (tooDeepText) },
        { "nested 30,000 deep", framedText (deeplyNested) },
        { "overlong UTF-8 for '/'", withNameBytes ("\xc0\xaf") },
        { "a UTF-16 surrogate in UTF-8", withNameBytes ("\xed\xa0\x80") },
        { "1,000,000 different attribute names", framedText (manyNames (1'000'000)) },
        { "more attributes on one element than any state", framedText ("<ZELQUINTARA2" + juce::String::repeatedString (" seq_mode=\"3\"", 9000) + "/>") },
        { "larger than any state", framedText ("<ZELQUINTARA2 presetName=\"" + juce::String::repeatedString ("x", 17 * 1024 * 1024) + "\"/>") },
        // A tree reads these as bytes, allocating the count first: it threw, or took a gigabyte.
        { "a parameter in bytes of a negative count", framedText (withAttribute ("<ZELQUINTARA2", "base64:seq_velo=\"-1.A\"")) },
        { "a row key in bytes of a negative count", framedText (withAttribute ("<snap", "base64:seq_pitch1=\"-5.AA\"")) },
        { "a setting in a gigabyte of bytes", framedText (withAttribute ("<uistate", "base64:midithru=\"1000000000.A\"")) },
    };

    const auto before = parameterValues (*p);
    const auto documentBefore = p->getStateAsText();

    // The cases share one instance and are compared with the same values from before the loop, so
    // a change that one of them caused would show in those after it as well.
    for (const auto& c : cases)
    {
        loadState (*p, c.chunk);
        EXPECT_EQ (parameterValues (*p), before) << c.what;
        EXPECT_EQ (p->getStateAsText(), documentBefore) << c.what;
        EXPECT_FALSE (p->applyingState.load()) << c.what;
        // A refused chunk does not count as the first load. A good chunk arriving while this is
        // still set is treated as the initial one and ignores the locks.
        EXPECT_TRUE (p->firstLoadPending.load()) << c.what;
        EXPECT_FALSE (p->getUndoManager().canUndo()) << c.what;
        // The engine must not be silenced for a chunk that changes nothing, whereas a load that is
        // applied does request silence.
        EXPECT_FALSE (p->getMainEngine().silenceRequest.load()) << c.what;
        // The first-load window closes 500 ms after any chunk.
        EXPECT_TRUE (p->getJobs().isPending (P::firstLoadWindowJob)) << c.what;
    }

    // A presets' foreign document goes the same way.
    p->applyStateXml (&foreign);
    EXPECT_EQ (parameterValues (*p), before);

    // A length field beyond the bytes reads what there is.
    auto longer = good;
    // The length is the second 32-bit word of the chunk and is stored little-endian, hence the
    // swap on big-endian machines. Unlike the truncated case, the full text is present here.
    static_cast<juce::uint32*> (longer.getData())[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) good.getSize() + 1000);
    // The instance used so far already holds these values, so only a new one can show that the
    // chunk was really read.
    auto fresh = makeProcessor();
    loadState (*fresh, longer);
    EXPECT_EQ (parameterValues (*fresh), before);
}

// A saved state's text changed as another writer might write it: the names
// and numbers are read as JUCE's trees read them.
TEST (StateDocument, NamesAndNumbersInEveryFormAreReadAsJucesTreesReadThem)
{
    // The indices come from throwaway processors and are used on others below, which relies on
    // every instance having the same parameter order.
    const int velo = indexOf (*makeProcessor(), "seq_velo");
    const int pitch = indexOf (*makeProcessor(), "seq_pitch1");

    // The two values are chosen to differ from the 0.25 and 3 that the cases put in. The pitch
    // also reaches Acid's first row when the state is written, which is where the row cases edit
    // it.
    auto savedText = []
    {
        auto p = makeProcessor();
        p->setParameterByIndex (indexOf (*p, "seq_velo"), 0.75f);
        p->setParameterByIndex (indexOf (*p, "seq_pitch1"), 6.0f);
        return p->getStateAsText();
    }();

    // An attribute added at the end of the root's start tag, or of Acid's first row's.
    auto withAttribute = [&savedText] (const char* tag, const char* attribute)
    {
        // Several blocks can have a snap1, so the search for a row starts at Acid's block.
        const auto from = juce::String (tag) == "snap1" ? savedText.indexOf ("<Acid_Snapshot>") : 0;
        const auto end = savedText.indexOfChar (savedText.indexOf (from, juce::String ("<") + tag + " "), '>');
        // A start tag may end in "/>"; the attribute then has to go before the slash. Being added
        // at the end, it is the later of two with the same name.
        const auto at = savedText[end - 1] == '/' ? end - 1 : end;
        return savedText.substring (0, at) + " " + attribute + savedText.substring (at);
    };

    // The text with Acid's rows edited.
    auto inAcidRows = [] (const juce::String& text, const char* from, const char* to)
    {
        const auto begin = text.indexOf ("<Acid_Snapshot>"), end = text.indexOf ("</Acid_Snapshot>");
        return text.substring (0, begin) + text.substring (begin, end).replace (from, to) + text.substring (end);
    };

    // Reads the key from a newly written document. A row at its defaults is not written, and that
    // comes back as "no row".
    auto rowKey = [] (P& p, const char* key)
    {
        const auto document = documentOf (p);
        const auto* row = document->getChildByName ("Acid_Snapshot")->getChildByName ("snap1");
        return row != nullptr ? row->getStringAttribute (key) : juce::String ("no row");
    };

    const auto veloAttribute = juce::String ("seq_velo=\"0.75\"");

    // velo and pitch are the parameter values expected after the load, while pitchInRow is the
    // text expected in Acid's first row. The two pitches differ where only the row was edited.
    struct Case { const char* what; juce::String text; float velo; const char* pitchInRow; float pitch; };

    // In the case with references, &#48; is the character 0 and &#x32; is 2, so the value reads
    // 0.25. The duplicates follow opposite rules: for a parameter the later attribute wins, for a
    // row key the earlier one.
    for (const auto& c : std::vector<Case> {
             { "as saved", savedText, 0.75f, "6.0", 6.0f },
             { "a parameter given twice: the last counts", withAttribute ("ZELQUINTARA2", "seq_velo=\"0.25\""), 0.25f, "6.0", 6.0f },
             { "a parameter out of its order", withAttribute ("ZELQUINTARA2", "seq_velo=\"0.25\"").replace (veloAttribute, "x=\"1\""),
               0.25f, "6.0", 6.0f },
             { "a number in references", savedText.replace (veloAttribute, "seq_velo=\"&#48;.&#x32;5\""), 0.25f, "6.0", 6.0f },
             { "a number after white space and before text", savedText.replace (veloAttribute, "seq_velo=\" \t0.25abc\""), 0.25f, "6.0", 6.0f },
             { "a base-64 parameter: its bytes' text", withAttribute ("ZELQUINTARA2", "base64:seq_velo=\"1.AA\""), 1.0f, "6.0", 6.0f },
             { "a base-64 name that is no base-64: unknown", withAttribute ("ZELQUINTARA2", "base64:seq_velo=\"AA\""), 0.75f, "6.0", 6.0f },
             { "the root and a block in other cases",
               savedText.replace ("ZELQUINTARA2", "zelQuintara2").replace ("Acid_Snapshot", "ACID_snapshot"), 0.75f, "6.0", 6.0f },
             { "a row key given twice: the first counts", withAttribute ("snap1", "seq_pitch1=\"3\""), 0.75f, "6.0", 6.0f },
             { "a row key out of its order", inAcidRows (withAttribute ("snap1", "seq_pitch1=\"3\""), "seq_pitch1=\"6.0\"", "x=\"1\""),
               0.75f, "3.0", 6.0f },
             { "a row of another case is no row: the defaults",
               inAcidRows (inAcidRows (savedText, "<snap1 ", "<SNAP1 "), "</snap1>", "</SNAP1>"), 0.75f, "no row", 6.0f } })
    {
        // Each text gets its own instance, so no value can be left over from the case before.
        auto p = makeProcessor();
        const juce::MemoryBlock bytes (c.text.toRawUTF8(), c.text.getNumBytesAsUTF8());
        juce::MemoryOutputStream chunk;
        chunk.writeInt (0x21324356);
        chunk.writeInt ((int) bytes.getSize());
        chunk << bytes;
        chunk.writeByte (0);
        loadState (*p, chunk.getMemoryBlock());

        EXPECT_EQ (p->getParameterByIndex (velo), c.velo) << c.what;
        EXPECT_EQ (rowKey (*p, "seq_pitch1"), c.pitchInRow) << c.what;
        // The rows are read after the parameters: the parameter keeps the document's value.
        EXPECT_EQ (p->getParameterByIndex (pitch), c.pitch) << c.what;
    }
}

TEST (StateDocument, NumbersAreClampedAndNonFiniteOnesRejected)
{
    auto p = makeProcessor();
    const int pitchShift = indexOf (*p, "seq_pshift");
    // Set to something other than the default, so that a rejected number can be told from a reset:
    // the 5 has to survive the load.
    p->setParameterByIndex (pitchShift, 5.0f);

    auto document = p->createStateXml();
    document.setAttribute ("seq_shuffle", "nan");
    document.setAttribute ("seq_pshift", "-inf");
    document.setAttribute ("seq_size", "1e9");
    document.setAttribute ("seq_reset", "-5");
    // 1e300 is finite as a double but beyond any float. It has to be limited to the range, giving
    // 11, and not be turned into infinity and refused. 1e999 on the next line is too large even
    // for a double, so the parameter keeps its value.
    document.setAttribute ("snapshot_snap", "1e300");
    document.setAttribute ("mod1_lfo_rate", "1e999");
    document.getChildByName ("midifx")->setAttribute ("viewposfactorx", "nan");
    document.getChildByName ("velocurve")->getChildElement (0)->setAttribute ("xfactor", "-inf");
    document.getChildByName ("uistate")->setAttribute ("midithru", "inf");

    auto* acid = document.getChildByName ("Acid_Snapshot");
    // A fresh Acid block has no rows, so one is made to carry bad numbers into the row reader as
    // well.
    auto* row = acid->createNewChildElement ("snap3");
    row->setAttribute ("seq_pitch1", "nan");
    row->setAttribute ("seq_oct2", "1e30");
    row->setAttribute ("seq_prob3", "-inf");

    loadState (*p, chunkOf (document));

    EXPECT_EQ (p->getParameterByIndex (indexOf (*p, "seq_shuffle")), 0.5f);
    EXPECT_EQ (p->getParameterByIndex (pitchShift), 5.0f);
    EXPECT_EQ (p->getParameterByIndex (indexOf (*p, "seq_size")), 15.0f);
    EXPECT_EQ (p->getParameterByIndex (indexOf (*p, "seq_reset")), 0.0f);
    EXPECT_EQ (p->getParameterByIndex (indexOf (*p, "snapshot_snap")), 11.0f);
    EXPECT_EQ (p->getParameterByIndex (indexOf (*p, "mod1_lfo_rate")), p->getParameterTable().getDefault (indexOf (*p, "mod1_lfo_rate")));
    EXPECT_EQ ((double) p->getMidiFxTree()["viewposfactorx"], 0.0);

    // Nothing that is not finite survives anywhere in the state.
    EXPECT_FALSE (holdsNonFiniteNumber (*documentOf (*p)));
    // Confirms that the search does find the bad numbers in the document that was loaded;
    // otherwise the check above could pass without proving anything.
    EXPECT_TRUE (holdsNonFiniteNumber (document));
}

// An exponent or a digit run past any int reads as the number it writes, not
// as what an overflowing count makes of it: huge is not finite (the parameter
// stays), tiny is 0, and a flag's integer saturates instead of wrapping.
TEST (StateDocument, NumbersPastAnyIntReadAsTheirSize)
{
    auto p = makeProcessor();
    const int size = indexOf (*p, "seq_size");
    const float start = (float) p->getParameterTable().getRangeStart (size);
    // The fixed seed keeps the drawn texts repeatable, and a failure prints the text concerned.
    std::mt19937 rng (49);
    std::uniform_int_distribution<int> digit (0, 9), length (11, 40), coin (0, 1);

    for (int k = 0; k < 24; ++k)
    {
        // The remainder keeps the first digit between 1 and 9, so leading zeros cannot shrink the
        // exponent. The loop adds one digit fewer than the drawn length: 11 gives 10 more, 11 in
        // all, which is already past the largest 32-bit int.
        juce::String exponent (1 + digit (rng) % 9);
        for (int n = length (rng); --n > 0;)
            exponent << digit (rng);

        const bool tiny = coin (rng) == 1;
        const juce::String text = juce::String (coin (rng) == 1 ? "-" : "") + (coin (rng) == 1 ? "2.5" : "7") + (tiny ? "e-" : "E+")
                                  + (coin (rng) == 1 ? "000" : "") + exponent;

        // Set anew on each pass because a tiny number moves it. The 7 is what must remain when the
        // number is too large, while a tiny one reads as 0 and is raised to the start of the range
        // if that is higher.
        p->setParameterByIndex (size, 7.0f);
        auto document = p->createStateXml();
        document.setAttribute ("seq_size", text);
        loadState (*p, chunkOf (document));
        EXPECT_EQ (p->getParameterByIndex (size), tiny ? juce::jmax (start, 0.0f) : 7.0f) << text;
    }

    // Thru's integer on a first load: a wrapped "-4294967295" would be 1.
    for (const auto& [text, thru] : { std::pair<const char*, bool> { "-4294967295", false }, { "4294967297", true },
                                      { "-2147483648", false }, { "1", true } })
    {
        // Needs a new instance for each text, since only a first load takes thru from the
        // document.
        auto fresh = makeProcessor();
        auto document = fresh->createStateXml();
        document.getChildByName ("uistate")->setAttribute ("midithru", text);
        loadState (*fresh, chunkOf (document));
        EXPECT_EQ (fresh->midiThruEnabled.load(), thru) << text;
    }
}

TEST (StateDocument, InitialAndLaterLoadsFollowTheLocks)
{
    // These indices are plain numbers, so they have to be adjusted if the order of the parameters
    // ever changes.
    const int midiChannel = 4, recordLength = 2530, triggerLock = 2566, octaveOn = 2250, scale2Root = 2563;
    const std::array<int, 4> triggerSettings { 2248, 2249, 2537, 2538 };

    // The document: every locked value differs from a fresh instance.
    auto source = makeProcessor();
    for (auto [index, value] : std::initializer_list<std::pair<int, float>> {
             { midiChannel, 5.0f }, { recordLength, 7.0f }, { triggerLock, 1.0f }, { octaveOn, 0.0f }, { scale2Root, 3.0f },
             { 2248, 1.0f }, { 2249, 1.0f }, { 2537, 1.0f }, { 2538, 70.0f } })
        source->setParameterByIndex (index, value);

    source->getUiStateTree().setProperty ("midithru", 1, nullptr);
    source->getUiStateTree().setProperty ("recpanel_fulmin", 1, nullptr);
    source->getUiStateTree().setProperty ("bottompanel", 0, nullptr);
    source->getMidiFxTree().setProperty ("midifx_order", "MIDIFX:70", nullptr);
    source->getScaleTree().setProperty ("scale_map", "SCALE:0 0 2 2 4 5 5 7 7 9 9 11", nullptr);
    source->getScale2Tree().setProperty ("scale_type1_bkey2", 0, nullptr);
    source->getMidiFx().velo.setCurve (rampCurve (0.25f));
    const auto chunk = stateOf (*source);
    const auto documentCurve = source->getMidiFx().velo.getSavedCurve();

    // The three flags after the name set up the instance; the three keeps flags say which groups
    // must hold their old values after the load.
    struct Case
    {
        const char* what;
        bool initial, midiFxLock, triggerLocked;
        bool keepsChannelAndRecorder, keepsMidiFx, keepsTrigger;
    };

    for (const auto& c : std::vector<Case> {
             { "initial load ignores every lock", true, true, true, false, false, false },
             { "later load, no lock", false, false, false, true, false, false },
             { "later load, MIDI FX locked", false, true, false, true, true, false },
             { "later load, trigger locked", false, false, true, true, false, true } })
    {
        auto p = makeProcessor();
        // The unlocked cases use "0.5" rather than 0: it has to count as not locked, and must
        // still read "0.5" after the load, which shows that the property was not rewritten.
        p->getMidiFxTree().setProperty ("midifx_lock", c.midiFxLock ? "1" : "0.5", nullptr);
        p->setParameterByIndex (triggerLock, c.triggerLocked ? 1.0f : 0.0f);
        const auto freshCurve = p->getMidiFx().velo.getSavedCurve();
        const auto before = parameterValues (*p);

        // Ends the first-load state beforehand, which turns the coming load into a later one that
        // respects the locks.
        if (! c.initial)
            closeFirstLoadWindow (*p);

        loadState (*p, chunk);

        // Compares with the value from before the load if the setting should be kept, otherwise
        // with the source's value.
        auto expectFrom = [&] (bool kept, int index)
        {
            EXPECT_EQ (p->getParameterByIndex (index), kept ? before[(size_t) index] : source->getParameterByIndex (index))
                << c.what << ": " << p->getParameterId (index);
        };

        expectFrom (c.keepsChannelAndRecorder, midiChannel);
        expectFrom (c.keepsChannelAndRecorder, recordLength);
        // The lock itself is taken only by the initial load. In the later load without a lock, the
        // source has 1 and the instance must stay at 0.
        expectFrom (! c.initial, triggerLock);
        expectFrom (c.keepsMidiFx, octaveOn);
        expectFrom (c.keepsMidiFx, scale2Root);

        for (auto index : triggerSettings)
            expectFrom (c.keepsTrigger, index);

        EXPECT_EQ (p->getRackOrderValue().toString(), c.keepsMidiFx ? "MIDIFX:20 10 40" : "MIDIFX:70") << c.what;
        EXPECT_EQ (p->getMidiFxTree()["midifx_order"].toString(), c.keepsMidiFx ? "MIDIFX:20 10 40" : "MIDIFX:70") << c.what;
        EXPECT_EQ (p->getScaleTree()["scale_map"].toString().isEmpty(), c.keepsMidiFx) << c.what;
        EXPECT_EQ ((int) p->getScale2Tree()["scale_type1_bkey2"], c.keepsMidiFx ? 1 : 0) << c.what;
        // Both comparisons together show that the curve is exactly the document's or exactly the
        // old one, not a mixture.
        EXPECT_EQ (p->getMidiFx().velo.getSavedCurve() == documentCurve, ! c.keepsMidiFx) << c.what;
        EXPECT_EQ (p->getMidiFx().velo.getSavedCurve() == freshCurve, c.keepsMidiFx) << c.what;

        // The lock and the bottom panel are never loaded; thru and the
        // recorder panel only by the initial load; "midithru" itself always.
        EXPECT_EQ (p->getMidiFxTree()["midifx_lock"].toString(), c.midiFxLock ? "1" : "0.5") << c.what;
        EXPECT_EQ ((int) p->getUiStateTree()["bottompanel"], 1) << c.what;
        EXPECT_EQ (p->midiThruEnabled.load(), c.initial) << c.what;
        EXPECT_EQ ((int) p->getUiStateTree()["recpanel_fulmin"], c.initial ? 1 : 0) << c.what;
        EXPECT_EQ ((int) p->getUiStateTree()["midithru"], 1) << c.what;
    }
}

TEST (StateDocument, ALoadSilencesTheEngineAtOnceAndClearsUndoAfterItsDelay)
{
    auto source = makeProcessor();
    randomiseEveryParameter (*source, 5);
    const auto chunk = stateOf (*source);

    auto p = makeProcessor();
    FakeEditor editor (*p);
    // Clears away jobs left from construction, so that what happens below comes from the load.
    p->getJobs().stopAll();
    loadState (*p, chunk);

    EXPECT_EQ (editor.commands, std::vector<int> { 1 });
    // Right after the load its undo step still exists; the history is cleared by a delayed job.
    EXPECT_TRUE (p->getUndoManager().canUndo());
    EXPECT_TRUE (p->getMainEngine().silenceRequest.load());
    EXPECT_TRUE (p->getSequencers().seqCtrl.resyncRequested.load());

    // Runs until the history is empty and the second command has arrived, since waiting for only
    // one of them could end the wait too soon.
    EXPECT_TRUE (pumpUntil ([&] { return ! p->getUndoManager().canUndo() && editor.commands.size() >= 2; }));
    EXPECT_FALSE (p->getUndoManager().canUndo());
    EXPECT_EQ (editor.commands, (std::vector<int> { 1, 10 }));

    // A null document does only the closing step.
    p->getMainEngine().silenceRequest = false;
    p->applyStateXml (nullptr);
    EXPECT_TRUE (p->getMainEngine().silenceRequest.load());
    EXPECT_TRUE (p->getJobs().isPending (P::clearUndoHistoryJob));
    EXPECT_EQ (editor.commands, (std::vector<int> { 1, 10 }));
}

namespace
{
// The parameters a host hears of, by index.
struct HostListener : juce::AudioProcessorListener
{
    // A set, so a parameter reported more than once counts once and the order of the reports does
    // not matter.
    std::set<int> changed;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { changed.insert (index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};
} // namespace

// Until its history is cleared, a load is one undo step of its own: undone,
// every parameter is back where it was; redone, where the load put it. The
// host hears of exactly the parameters the load changed.
TEST (StateDocument, ALoadIsOneUndoStepAndTellsTheHostWhatItChanged)
{
    for (const juce::int64 seed : { 21, 22, 23 })
    {
        auto source = makeProcessor();
        randomiseEveryParameter (*source, seed);
        const auto chunk = stateOf (*source);

        // The order of the preparation matters: jobs are stopped so none clears the history
        // midway, the values are randomised with another seed so that most will change, and the
        // history is emptied and a new transaction begun so the load's step does not join earlier
        // ones.
        auto p = makeProcessor();
        p->getJobs().stopAll();
        randomiseEveryParameter (*p, seed + 100);
        p->getUndoManager().clearUndoHistory();
        p->beginUndoTransaction();
        const auto before = parameterValues (*p);

        HostListener host;
        // The listener is attached only around the load, so it does not hear the undo and redo. It
        // must also be removed before the end of the pass, because it is destroyed before the
        // processor.
        p->addListener (&host);
        loadState (*p, chunk);
        p->removeListener (&host);
        const auto loaded = parameterValues (*p);

        std::set<int> changed;
        for (int i = 0; i < P::numParameters; ++i)
            if (loaded[(size_t) i] != before[(size_t) i])
                changed.insert (i);

        // Guards against an empty proof: if few parameters changed, the comparisons around it
        // would say little.
        EXPECT_GT (changed.size(), (size_t) P::numParameters / 2) << seed;
        EXPECT_EQ (host.changed, changed) << seed;
        EXPECT_EQ (loaded, parameterValues (*source)) << seed;

        p->undo();
        EXPECT_EQ (parameterValues (*p), before) << seed;
        // One undo must use up the history, which shows that the load was a single step.
        EXPECT_FALSE (p->getUndoManager().canUndo()) << seed;

        p->redo();
        EXPECT_EQ (parameterValues (*p), loaded) << seed;
    }
}

TEST (StateDocument, TheFirstPlayingBlockAfterALoadIsOneNoteOffPerKeyThenItsNotes)
{
    auto source = makeProcessor();
    // The channel appears as the low half of the status byte: 2 gives 0x82 for note-offs and 0x92
    // for the note.
    source->setParameterByIndex (ParameterIndex::seqMidiChannel, 2.0f);
    const auto chunk = stateOf (*source);

    auto p = makeProcessor();
    p->seam.replaceEngineOutput = false;
    p->prepareToPlay (48000.0, 512);
    auto head = FakePlayHead::playing (0.0, 120.0);
    p->setPlayHead (&head);

    loadState (*p, chunk);

    juce::MidiBuffer midi;
    runBlock (*p, midi, 512);

    // All events fall on sample 0, so their order decides what is heard. The note-off for key 48
    // has to come before its note-on, or the first step would be cut off as it starts.
    EventList expected;
    for (int key = 0; key < 128; ++key)
        expected.push_back ({ 0, { 0x82, (juce::uint8) key, 0 } });
    // The default step at position 0 still plays, after the silence.
    expected.push_back ({ 0, { 0x92, 48, 64 } });

    EXPECT_EQ (eventsOf (midi), expected);
    // The play head is a local object destroyed before the processor, so the pointer to it is
    // taken back first.
    p->setPlayHead (nullptr);
}
