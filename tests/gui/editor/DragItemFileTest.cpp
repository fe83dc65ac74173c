/*
 * Writes takes through DdMidiFileItem::writeTake and compares the files byte for byte with MIDI
 * files spelled out by hand. A case fills a MidiMessageSequence, smf() puts a fixed header before
 * the expected track bytes, and bytesOf() reads back what landed on disk. The later tests cover
 * writing over an existing file and the choice of folder for an item's take.
 */
#include "EditorTestSupport.h"

#include "gui/editor/DdMidiFileItem.h"

namespace
{
// A file that cannot be read gives an empty vector, which cannot equal a result of smf(), since
// that has at least its 22 header bytes.
std::vector<juce::uint8> bytesOf (const juce::File& f)
{
    juce::MemoryBlock block;
    f.loadFileAsData (block);
    const auto* data = static_cast<const juce::uint8*> (block.getData());
    return { data, data + block.getSize() };
}

// The header says format 1, one track and 0x03C0 = 960 ticks per quarter note. Only the lowest
// byte of the track length is filled in, so an expected track must stay below 256 bytes; the empty
// take's is 1 + 10 + 4 = 15.
std::vector<juce::uint8> smf (std::vector<juce::uint8> track)
{
    std::vector<juce::uint8> out { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xC0, 'M', 'T', 'r', 'k', 0, 0, 0,
                                   (juce::uint8) track.size() };
    out.insert (out.end(), track.begin(), track.end());
    return out;
}

// A meta event without its delta time, so the cases put a 0x00 in front of it; 0x07 is the length
// of the text.
const std::vector<juce::uint8> trackName { 0xFF, 0x03, 0x07, 'M', 'i', 'd', 'i', 'R', 'e', 'c' };
} // namespace

TEST (DragItemFile, GoldenBytes)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::MidiMessageSequence&)> fill;
        std::vector<juce::uint8> track;
    };

    auto concat = [] (std::initializer_list<std::vector<juce::uint8>> parts)
    {
        std::vector<juce::uint8> out;
        for (auto& p : parts)
            out.insert (out.end(), p.begin(), p.end());
        return out;
    };

    const Case cases[] = {
        { "empty take", [] (juce::MidiMessageSequence&) {}, concat ({ { 0x00 }, trackName, { 0x00, 0xFF, 0x2F, 0x00 } }) },
        { "notes at tick 0 go between the tempo and the name",
          [] (juce::MidiMessageSequence& t)
          {
              t.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);
              t.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0.0);
              t.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 0.0);
              // A delta of 480 takes two bytes, 0x83 0x60, as 3 * 128 + 96.
              t.addEvent (juce::MidiMessage::noteOff (1, 60), 480.0);
              // Tick 480.4 must round to 480: the expected delta is 0, and running status drops
              // the second 0x80.
              t.addEvent (juce::MidiMessage::noteOff (1, 64), 480.4);
          },
          concat ({ { 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20 },
                    { 0x00, 0x90, 0x3C, 0x64 },
                    { 0x00, 0x40, 0x64 }, // running status
                    { 0x00 }, trackName,
                    { 0x83, 0x60, 0x80, 0x3C, 0x00 },
                    { 0x00, 0x40, 0x00 },
                    { 0x00, 0xFF, 0x2F, 0x00 } }) },
        { "a take that ends itself gets no second end",
          [] (juce::MidiMessageSequence& t)
          {
              t.addEvent (juce::MidiMessage::tempoMetaEvent (600000), 0.0);
              t.addEvent (juce::MidiMessage::noteOn (2, 48, (juce::uint8) 1), 960.0);
              // The end lies 960 ticks after the note (0x87 0x40 = 7 * 128 + 64), and that gap
              // must survive in the file.
              t.addEvent (juce::MidiMessage::endOfTrack(), 1920.0);
          },
          concat ({ { 0x00, 0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0 },
                    { 0x00 }, trackName,
                    { 0x87, 0x40, 0x91, 0x30, 0x01 },
                    { 0x87, 0x40, 0xFF, 0x2F, 0x00 } }) },
    };

    const juce::ScopedJuceInitialiser_GUI gui;
    zqtest::ScratchFolder folder;

    for (const auto& c : cases)
    {
        juce::MidiMessageSequence take;
        c.fill (take);
        // The cases share one file name, so the third track (28 bytes) replaces the longer second
        // (37), and a leftover tail would fail the comparison.
        const auto file = folder / "file.mid";
        ASSERT_TRUE (DdMidiFileItem::writeTake (take, file)) << c.name;
        EXPECT_EQ (bytesOf (file), smf (c.track)) << c.name;
    }
}

TEST (DragItemFile, AnOlderFileIsReplacedWholeNeverAppendedTo)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    zqtest::ScratchFolder folder;
    const auto file = folder / "file.mid";

    juce::MidiMessageSequence take;
    take.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0.0);
    ASSERT_TRUE (DdMidiFileItem::writeTake (take, file));
    const auto once = bytesOf (file);

    // A longer file of anything, then two presses in a row: the same file.
    file.replaceWithText (juce::String::repeatedString ("old take ", 500));
    // The filler is 9 * 500 = 4500 bytes, so writing over its start without truncating would leave
    // text behind the take.
    ASSERT_TRUE (DdMidiFileItem::writeTake (take, file));
    ASSERT_TRUE (DdMidiFileItem::writeTake (take, file));
    EXPECT_EQ (bytesOf (file), once);
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles), 1) << "nothing left beside it";
}

TEST (DragItemFile, TakeFolderIsTheItemsOwn)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    zqtest::ScratchFolder folder;

    // A shared temporary folder may already hold another user's "file.mid".
    (folder / "file.mid").replaceWithText ("someone else's");
    const auto a = DdMidiFileItem::takeFolderIn (folder.get());
    // The same parent is passed twice, and the two answers must still differ.
    const auto b = DdMidiFileItem::takeFolderIn (folder.get());
    EXPECT_EQ (a.getParentDirectory(), folder.get());
    EXPECT_NE (a, b);
    EXPECT_TRUE (a.getFileName().startsWith ("Zel-Quintara2-"));

    DdMidiFileItem item ("midifile", juce::Colour (0xffdddddd));
    const auto target = item.takeFile();
    EXPECT_EQ (target.getFileName(), "file.mid");
    EXPECT_EQ (item.takeFile(), target) << "one folder for the item's life";
    EXPECT_NE (target.getParentDirectory(), juce::File::getSpecialLocation (juce::File::tempDirectory));
    // Exactly one level below the temporary directory, not deeper.
    EXPECT_EQ (target.getParentDirectory().getParentDirectory(), juce::File::getSpecialLocation (juce::File::tempDirectory));
}
