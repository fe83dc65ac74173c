#pragma once

#include <juce_core/juce_core.h>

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
    struct Hash
    {
        size_t operator() (const juce::String& s) const noexcept { return (size_t) s.hash(); }
    };

    std::unordered_map<juce::String, int, Hash> map;
};
