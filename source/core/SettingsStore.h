#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

// One settings file in JUCE's XML properties form (root "PROPERTIES", one
// "VALUE" element per key with its text in "val"), read through the checked
// reader and written through OutsideFiles: a path that is not a regular file
// is never opened, a symbolic link is written through, and a file that cannot
// be read as settings is moved aside, never written over. Keys are
// case-sensitive; a key this file lacks is looked up in the fallback.
class SettingsStore
{
public:
    explicit SettingsStore (juce::File path) : file (std::move (path)) {}

    enum class Loaded
    {
        read,
        missing,
        notRegular, // not opened, and never written
        setAside,   // corrupt: moved to setAsidePath(); the keys are empty
        kept        // unreadable or corrupt and could not be moved: never written
    };

    // Reads the file again, replacing every key held. A corrupt file is set
    // aside only when asked (the all-users file is never touched).
    Loaded reload (bool setAsideWhenCorrupt);

    // Where the last corrupt file went, and why it was set aside.
    const juce::File& setAsidePath() const noexcept { return setAside; }
    const juce::String& problem() const noexcept { return lastProblem; }

    void setFallback (const SettingsStore* other) noexcept { fallback = other; }

    bool containsKey (const juce::String& key) const { return index.count (key) != 0; }
    juce::StringArray getAllKeys() const;

    // As juce::PropertySet reads: the text, or the fallback's, or the default;
    // a number is the text's leading one, as JUCE takes it, without overflow.
    juce::String getValue (const juce::String& key, const juce::String& defaultValue = {}) const;
    int getIntValue (const juce::String& key, int defaultValue) const;
    double getDoubleValue (const juce::String& key, double defaultValue) const;
    bool getBoolValue (const juce::String& key, bool defaultValue) const;

    // Marks the file as needing a write only when the text differs.
    void setValue (const juce::String& key, const juce::String& value);

    // Writes the file when a value changed and the file may be written; true
    // when nothing needed writing or the write succeeded.
    bool saveIfNeeded();

    // Whether the file has the modification time and size it had when this
    // store last read it whole or wrote it.
    bool unchangedSinceSeen() const;

    // The largest settings file read; a larger one is corrupt.
    static constexpr juce::int64 maxFileBytes = 1024 * 1024;

private:
    struct Stamp
    {
        juce::int64 time = 0, size = -1; // size -1: no file seen
        bool operator== (const Stamp& other) const noexcept { return time == other.time && size == other.size; }
    };

    Stamp stampOfFile() const;

    const juce::String* find (const juce::String& key) const;
    bool setAsideCorruptFile();

    juce::File file, setAside;
    juce::String lastProblem;
    const SettingsStore* fallback = nullptr;
    std::vector<std::pair<juce::String, juce::String>> values; // file order
    std::map<juce::String, size_t> index;
    bool needsWriting = false, writable = true;
    Stamp seen;

    JUCE_DECLARE_NON_COPYABLE (SettingsStore)
};
