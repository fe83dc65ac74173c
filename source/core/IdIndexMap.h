#pragma once

#include <juce_core/juce_core.h>

#include <cstring>
#include <unordered_map>

// Maps parameter IDs to positions in O(1). Built once on the message thread;
// lookups afterwards neither lock nor allocate, so the audio thread may use them.
class IdIndexMap
{
public:
    IdIndexMap() = default;

    void clear() { map.clear(); }

    void reserve (size_t n) { map.reserve (n); }

    // First insertion of an ID wins, like a first-match linear search.
    void add (const juce::String& id, int position) { map.emplace (id, position); }

    void assign (const juce::StringArray& ids)
    {
        clear();
        reserve ((size_t) ids.size());
        for (int i = 0; i < ids.size(); ++i)
            add (ids[i], i);
    }

    int indexOf (const juce::String& id) const noexcept
    {
        auto it = map.find (id);
        return it == map.end() ? -1 : it->second;
    }

    bool contains (const juce::String& id) const noexcept { return indexOf (id) >= 0; }

    size_t size() const noexcept { return map.size(); }

private:
    // Over the bytes of the UTF-8 text, which stand for the same characters
    // exactly when they are the same bytes: cheaper than decoding each
    // character, as juce::String's own hash and comparison do.
    struct Hash
    {
        size_t operator() (const juce::String& s) const noexcept
        {
            size_t result = 0;
            for (auto* c = s.toRawUTF8(); *c != 0; ++c)
                result = result * 101 + (unsigned char) *c;
            return result;
        }
    };

    struct Equal
    {
        bool operator() (const juce::String& a, const juce::String& b) const noexcept
        {
            return std::strcmp (a.toRawUTF8(), b.toRawUTF8()) == 0;
        }
    };

    std::unordered_map<juce::String, int, Hash, Equal> map;
};
