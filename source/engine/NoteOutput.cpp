/*
 * Collects notes and silences in a fixed list, then sorts and writes them in flush, where holder
 * decides which messages really go out. beginBlock sets the message budget, and several rounds of
 * staging and flushing may share it. Sounding notes and tokens carry over between blocks, so a
 * note can end long after the flush that started it.
 */
#include "engine/NoteOutput.h"
#include "engine/BlockPath.h"

#include <algorithm>
#include <limits>

NoteOutput::NoteOutput() noexcept
{
    // Until a host block says otherwise, only the staging room bounds output.
    beginBlock (std::numeric_limits<int>::max() / 4);
}

void NoteOutput::beginBlock (int roomInMessages) noexcept
{
    // Only the budget restarts here; held keeps its count, so notes from earlier blocks still
    // reserve their Note Offs.
    storeIfChanged (budget, juce::jmax (0, roomInMessages));
    storeIfChanged (spent, 0);
}

void NoteOutput::stage (int position, Phase phase, int channelNibble, int key, int velocity, Token token) noexcept
{
    // A silence keeps 0xff for "no burst channel"; notes are masked by their callers.
    staged[(size_t) count] = { juce::jmax (0, position), count, token, phase, (uint8_t) channelNibble,
                               (uint8_t) (key & 0x7f), (uint8_t) juce::jlimit (0, 127, velocity) };
    ++count;
}

ZQ_BLOCK_PATH NoteOutput::Token NoteOutput::start (int channelNibble, int key, int velocity, int position, bool fromSequencer) noexcept
{
    // Room for this Note On, its Note Off, and a Note Off for everything that
    // sounds or started before it, in the staging list and in the block.
    const bool roomToStage = 2 * (onsStaged + 1) + held + silenceSlots <= capacity;
    // With budget 10, spent 4, held 2 and one Note On staged, 8 messages are committed: this note
    // brings them to 10 and is accepted, but the next would need 12 and is refused.
    if (velocity < 1 || ! roomToStage || committed() + 2 > budget)
        return 0;

    const Token token = nextToken;
    // Zero is skipped on wrap-around because it means no note, both to callers and in holder.
    nextToken = nextToken + 1 == 0 ? 1 : nextToken + 1;
    onIndex[(size_t) onsStaged++] = count;
    stage (position, fromSequencer ? stepNoteOn : addedNoteOn, channelNibble & 0x0f, key, velocity, token);
    return token;
}

ZQ_BLOCK_PATH void NoteOutput::end (int channelNibble, int key, int position, Token token) noexcept
{
    if (token == 0 || count >= capacity)
        return;

    channelNibble &= 0x0f;
    // Tokens of this sub-block's Note Ons run on from firstToken.
    const Token relative = token - firstToken;
    // The subtraction is unsigned: with firstToken 10, token 11 gives 1, while the older token 8
    // gives a huge number and falls through to the holder check.
    if (relative < (Token) onsStaged)
    {
        const auto& on = staged[(size_t) onIndex[(size_t) relative]];
        // A plain noteOff would sort ahead of its Note On at the same sample, find no match in
        // holder and be dropped, leaving the note sounding. An end before the start is moved to
        // the start.
        if (position <= on.position)
            stage (on.position, noteOffAfterItsOn, channelNibble, key, 0, token);
        else
            stage (position, noteOff, channelNibble, key, 0, token);
    }
    else if (holder[slot (channelNibble, key)] == token)
    {
        stage (position, noteOff, channelNibble, key, 0, token);
    }
    // Otherwise the note was already ended by a newer one or a silence.
}

void NoteOutput::silence (int position, int burstChannelNibble) noexcept
{
    // start keeps these slots free in the staging list, so Note Ons cannot crowd out a silence; a
    // ninth one before a flush is ignored.
    if (silences >= silenceSlots || count >= capacity)
        return;
    ++silences;
    stage (position, silenceAll, burstChannelNibble < 0 ? 0xff : burstChannelNibble, 0, 0, 0);
}

bool NoteOutput::claimRoom (int messages) noexcept
{
    // All or nothing: a refused claim leaves spent unchanged, and the caller must then write none
    // of its messages.
    if (committed() + messages > budget)
        return false;
    spent += messages;
    return true;
}

ZQ_BLOCK_PATH void NoteOutput::flush (juce::MidiBuffer& out) noexcept
{
    // Phase order decides ties at one sample, and staging order decides the rest, since std::sort
    // does not keep equal elements in order.
    std::sort (staged.begin(), staged.begin() + count, [] (const Staged& a, const Staged& b)
    {
        if (a.position != b.position)
            return a.position < b.position;
        if (a.phase != b.phase)
            return a.phase < b.phase;
        return a.order < b.order;
    });

    int written = 0;
    auto write = [&out, &written] (int status, int key, int velocity, int position)
    {
        const juce::uint8 bytes[3] = { (juce::uint8) status, (juce::uint8) key, (juce::uint8) velocity };
        out.addEvent (bytes, 3, position);
        ++written;
    };

    bool silenced = false;
    for (int i = 0; i < count; ++i)
    {
        const auto& s = staged[(size_t) i];
        // slot masks the 0xff of a silence to channel 15, so the index stays in range; that case
        // does not use h.
        auto& h = holder[slot (s.channel, s.key)];

        switch (s.phase)
        {
            case noteOff:
            case noteOffAfterItsOn:
                // A mismatch means a newer note took the key, or a silence ended or blocked this
                // one, so its Note Off is dropped.
                if (h == s.token)
                {
                    write (0x80 | s.channel, s.key, 0, s.position);
                    h = 0;
                    --held;
                }
                break;

            case silenceAll:
                for (size_t k = 0; k < holder.size() && held > 0; ++k)
                {
                    if (holder[k] == 0)
                        continue;
                    const int channel = (int) (k / 128);
                    // Index 300 is channel 2, key 44. On the burst channel the note is only
                    // forgotten here, as the caller's burst ends it.
                    if (channel != s.channel)
                        write (0x80 | channel, (int) (k % 128), 0, s.position);
                    holder[k] = 0;
                    --held;
                }
                silenced = true;
                break;

            case addedNoteOn:
            case stepNoteOn:
                // Sorting puts Note Ons at the silence's own sample after it, so they are skipped
                // too. Their tokens never enter holder, so their Note Offs write nothing.
                if (silenced)
                    break;
                // A replaced note hands its key over, so held stays the number of occupied slots.
                if (h != 0)
                    write (0x80 | s.channel, s.key, 0, s.position);
                else
                    ++held;
                write (0x90 | s.channel, s.key, s.velocity, s.position);
                h = s.token;
                break;

            default:
                break;
        }
    }

    // Most sub-blocks stage nothing: their flush leaves the line as it was.
    if (written != 0)
        spent += written;
    // Reserved room now becomes spent and held: one started note counted 2 as staged, and counts 1
    // written plus 1 sounding afterwards.
    storeIfChanged (count, 0);
    storeIfChanged (onsStaged, 0);
    storeIfChanged (silences, 0);
    // The next Note On then has relative number 0, matching the restarted onIndex.
    storeIfChanged (firstToken, nextToken);
}
