#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <ostream>
#include <vector>

namespace zqrender
{

// Files as they are when this object is made, put back as they were when it
// goes: for a read-only command on a system where a loaded plug-in cannot be
// given folders of its own. Each file is kept with those beside it whose
// names begin with its stem (what a writer leaves beside a file: its
// temporaries, a damaged copy moved aside). A file that was not there is
// removed, and a folder that was not there once it is empty; a file that
// was is written back in place (through a symbolic link) with its
// modification time, and its folder's time is put back last.
class KeptFiles
{
public:
    // What cannot be put back is reported on `report` (when given), one line each.
    KeptFiles (const std::vector<juce::File>& files, std::ostream* report);
    ~KeptFiles();

    // Puts everything back now (the destructor does it otherwise); false when
    // something could not be.
    bool putBack();

private:
    struct Kept
    {
        juce::File file;
        std::optional<juce::MemoryBlock> bytes; // empty: unreadable, left alone
        std::optional<juce::int64> time;
    };

    struct Folder
    {
        juce::File folder, firstMissing; // firstMissing: the outermost folder created since, if any
        juce::File existing;             // the innermost folder that was there
        std::optional<juce::int64> existingTime;
        juce::String stem;
        std::vector<Kept> files;
    };

    static Folder remember (const juce::File& file);
    bool putBack (const Folder& folder);
    void fail (const juce::String& message);

    std::vector<Folder> folders;
    std::ostream* report;
    bool putBackDone = false;

    JUCE_DECLARE_NON_COPYABLE (KeptFiles)
};

} // namespace zqrender
