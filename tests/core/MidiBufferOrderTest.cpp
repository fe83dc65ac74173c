// JUCE's MidiBuffer as the project carries it: an event not earlier than the
// last is appended without a search, and the buffer must still read exactly
// as one whose every event was placed by the search (after all events of the
// same or an earlier time), whatever was done to it in between, including the
// malformed-message filter's edits of its bytes in place.

#include "core/MalformedMidiFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace
{
struct Event
{
    int time;
    std::vector<juce::uint8> bytes;

    bool operator== (const Event& other) const { return time == other.time && bytes == other.bytes; }
};

void PrintTo (const Event& e, std::ostream* out)
{
    *out << e.time << ":";

    for (auto b : e.bytes)
        *out << " " << (int) b;
}

using Events = std::vector<Event>;

// Where the search from the start puts an event: after every event of the same or an earlier time.
void addTo (Events& model, const Event& e)
{
    auto at = model.begin();

    while (at != model.end() && at->time <= e.time)
        ++at;

    model.insert (at, e);
}

Events read (const juce::MidiBuffer& buffer)
{
    Events events;

    for (const auto m : buffer)
        events.push_back ({ m.samplePosition, std::vector<juce::uint8> (m.data, m.data + m.numBytes) });

    return events;
}

void add (juce::MidiBuffer& buffer, Events& model, const Event& e)
{
    ASSERT_TRUE (buffer.addEvent (e.bytes.data(), (int) e.bytes.size(), e.time));
    addTo (model, e);
}

// Messages of one to several bytes (the sizes decide where events start),
// now and then a channel message with a data byte of 128 or more.
Event drawEvent (juce::Random& random, int time)
{
    switch (random.nextInt (5))
    {
        case 0: return { time, { 0xf8 } };
        case 1: return { time, { 0xc0, (juce::uint8) random.nextInt (128) } };
        case 2:
        {
            std::vector<juce::uint8> sysex { 0xf0 };

            for (int i = random.nextInt (20); --i >= 0;)
                sysex.push_back ((juce::uint8) random.nextInt (128));

            sysex.push_back (0xf7);
            return { time, sysex };
        }
        case 3: return { time, { 0x90, (juce::uint8) random.nextInt (128), (juce::uint8) (128 + random.nextInt (128)) } };
        default: return { time, { 0x90, (juce::uint8) random.nextInt (128), (juce::uint8) (1 + random.nextInt (127)) } };
    }
}

bool malformed (const Event& e) { return isMalformedChannelMessage (e.bytes.data(), (int) e.bytes.size()); }
} // namespace

// The cases that decide where an event goes, each from the same three events.
TEST (MidiBufferOrder, PlacesEachEventAfterThoseOfItsTimeOrEarlier)
{
    const Events start { { 10, { 0xf8 } }, { 20, { 0xfa } }, { 20, { 0xfb } } };
    const struct { const char* what; Event added; } cases[] {
        { "later than the last", { 30, { 0xfc } } },
        { "at the last event's time", { 20, { 0xfc } } },
        { "between two", { 15, { 0xfc } } },
        { "at the first event's time", { 10, { 0xfc } } },
        { "before every event", { 0, { 0xfc } } },
        { "at a negative time", { -5, { 0xfc } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::MidiBuffer buffer;
        Events model;

        for (const auto& e : start)
            add (buffer, model, e);

        add (buffer, model, c.added);
        // Appending after an insertion before the end must find the new end.
        add (buffer, model, { 40, { 0xfe } });
        EXPECT_EQ (read (buffer), model);
    }
}

// Seeded runs of adds mostly in time order, mixed with everything else that
// changes a buffer: clearing all or a range, copies, swaps, merges and the
// filter rewriting the bytes itself.
TEST (MidiBufferOrder, ReadsAsTheSearchWouldHavePlacedEveryEvent)
{
    for (int seed = 1; seed <= 300; ++seed)
    {
        SCOPED_TRACE ("seed " + std::to_string (seed));
        juce::Random random (seed);
        juce::MidiBuffer buffer, other;
        Events model, otherModel;
        int now = 0;

        for (int step = 0; step < 200 && ! ::testing::Test::HasFatalFailure(); ++step)
        {
            const auto roll = random.nextInt (100);

            if (roll < 55)
            {
                now += random.nextInt (3);
                add (buffer, model, drawEvent (random, now));
            }
            else if (roll < 70)
            {
                add (buffer, model, drawEvent (random, random.nextInt (now + 2) - 1));
            }
            else if (roll < 75)
            {
                add (other, otherModel, drawEvent (random, random.nextInt (now + 2)));
            }
            else if (roll < 80)
            {
                const auto from = random.nextInt (now + 2), length = random.nextInt (6);
                buffer.clear (from, length);
                model.erase (std::remove_if (model.begin(), model.end(),
                                             [&] (const Event& e) { return e.time >= from && e.time < from + length; }),
                             model.end());
            }
            else if (roll < 84)
            {
                buffer.swapWith (other);
                std::swap (model, otherModel);
            }
            else if (roll < 87)
            {
                buffer = other;
                model = otherModel;
            }
            else if (roll < 90)
            {
                const auto delta = random.nextInt (4);
                buffer.addEvents (other, 0, -1, delta);

                // From sample 0 on: what lies before it stays out.
                for (auto e : otherModel)
                    if (e.time >= 0)
                        addTo (model, { e.time + delta, e.bytes });
            }
            else if (roll < 96)
            {
                dropMalformedChannelMessages (buffer);
                model.erase (std::remove_if (model.begin(), model.end(), malformed), model.end());
            }
            else if (roll < 98)
            {
                // The moved-from buffer is used on as it is: empty.
                other = std::move (buffer);
                otherModel = model;
                model.clear();
            }
            else
            {
                buffer.clear();
                model.clear();
                now = 0;
            }

            ASSERT_EQ (read (buffer), model) << "after step " << step << " (roll " << roll << ")";
            ASSERT_EQ (read (other), otherModel) << "after step " << step << " (roll " << roll << ")";
        }
    }
}
