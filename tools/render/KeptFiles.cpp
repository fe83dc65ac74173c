/*
 * Takes a copy of files, their times and the state of their folders on construction, and undoes
 * later changes in putBack, which the destructor also runs. Each distinct pair of folder and stem
 * becomes one entry. Within an entry new files are removed first, then old contents and times are
 * restored, then new folders go, and the surviving folder's time comes last because the earlier
 * steps change it. A failure is reported and makes the result false, but the other files and
 * entries are still handled.
 */
#include "KeptFiles.h"

#include "Platform.h"

#include <algorithm>
#include <utility>

namespace zqrender
{

namespace
{
// Compares without regard to case and does not look into subfolders: the stem "settings" also
// takes in "Settings.xml" and "settings2.bak".
juce::Array<juce::File> filesBeside (const juce::File& folder, const juce::String& stem)
{
    juce::Array<juce::File> found;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
        if (file.getFileName().startsWithIgnoreCase (stem))
            found.add (file);

    return found;
}

// Written over in place rather than replaced, so a link stays a link.
bool writeInPlace (const juce::File& file, const juce::MemoryBlock& bytes)
{
    // JUCE opens an existing file at its end, so the position goes to 0 before truncate cuts the
    // file there.
    juce::FileOutputStream out (file);

    // Writes are buffered, so the status is read only after the flush.
    return out.openedOk() && out.setPosition (0) && out.truncate().wasOk()
        && out.write (bytes.getData(), bytes.getSize()) && (out.flush(), out.getStatus().wasOk());
}
} // namespace

KeptFiles::KeptFiles (const std::vector<juce::File>& files, std::ostream* reportTo) : report (reportTo)
{
    for (const auto& file : files)
    {
        auto kept = remember (file);
        const auto same = [&kept] (const Folder& f)
        { return f.folder == kept.folder && f.stem.equalsIgnoreCase (kept.stem); };

        // "a.xml" and "a.bak" in one folder share a stem, and the first entry already covers both.
        if (std::none_of (folders.begin(), folders.end(), same))
            folders.push_back (std::move (kept));
    }
}

KeptFiles::~KeptFiles()
{
    putBack();
}

KeptFiles::Folder KeptFiles::remember (const juce::File& file)
{
    Folder kept;
    kept.folder = file.getParentDirectory();
    kept.stem = file.getFileNameWithoutExtension();
    kept.existing = kept.folder;

    // Climbs to the nearest folder that exists. For /a/b/c/x.xml with only /a there, firstMissing
    // ends as /a/b and existing as /a. The root is its own parent, which ends the loop.
    while (! kept.existing.isDirectory() && kept.existing.getParentDirectory() != kept.existing)
    {
        kept.firstMissing = kept.existing;
        kept.existing = kept.existing.getParentDirectory();
    }

    kept.existingTime = platform::modificationTime (kept.existing);

    if (kept.firstMissing == juce::File())
        for (const auto& beside : filesBeside (kept.folder, kept.stem))
        {
            juce::MemoryBlock bytes;
            const bool read = beside.loadFileAsData (bytes);
            // An unreadable file is still listed, without bytes, so that putBack does not take it
            // for a new one and delete it.
            kept.files.push_back ({ beside, read ? std::optional (std::move (bytes)) : std::nullopt,
                                    platform::modificationTime (beside) });
        }

    return kept;
}

bool KeptFiles::putBack()
{
    // Runs once: after an explicit call the destructor does nothing more.
    if (std::exchange (putBackDone, true))
        return true;

    bool all = true;

    for (const auto& folder : folders)
        all = putBack (folder) && all;

    return all;
}

bool KeptFiles::putBack (const Folder& kept)
{
    bool all = true;
    const auto problem = [this, &all] (const juce::String& message)
    {
        fail (message);
        all = false;
    };

    for (const auto& file : filesBeside (kept.folder, kept.stem))
    {
        const auto wasThere = [&file] (const Kept& k) { return k.file == file; };

        if (std::none_of (kept.files.begin(), kept.files.end(), wasThere) && ! file.deleteFile())
            problem ("cannot remove " + file.getFullPathName() + ", which the plug-in wrote");
    }

    for (const auto& [file, bytes, time] : kept.files)
    {
        if (! bytes.has_value())
            continue;

        juce::MemoryBlock now;

        // A file that still has its old contents is not written to. One that was deleted fails to
        // load and is created again.
        if ((! file.loadFileAsData (now) || now != *bytes) && ! writeInPlace (file, *bytes))
        {
            problem ("cannot put back " + file.getFullPathName() + " as it was before the plug-in loaded");
            continue;
        }

        // Comes after the write, which itself changes the time.
        if (time.has_value() && platform::modificationTime (file) != time
            && ! platform::setModificationTime (file, *time))
            problem ("cannot put back the time of " + file.getFullPathName());
    }

    // Folders the plug-in made go, innermost first, unless something else is in them.
    if (kept.firstMissing != juce::File())
        for (auto folder = kept.folder; folder.isAChildOf (kept.existing); folder = folder.getParentDirectory())
        {
            // The plug-in may have made only some of the outer folders.
            if (! folder.isDirectory())
                continue;

            if (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories) > 0)
            {
                problem ("left " + folder.getFullPathName() + ", made while the plug-in loaded, in place: it is not empty");
                // The folders further out contain this one, so they cannot be empty either.
                break;
            }

            if (! folder.deleteFile())
                problem ("cannot remove " + folder.getFullPathName() + ", which the plug-in made");
        }

    if (kept.existingTime.has_value() && platform::modificationTime (kept.existing) != kept.existingTime
        && ! platform::setModificationTime (kept.existing, *kept.existingTime))
        problem ("cannot put back the time of " + kept.existing.getFullPathName());

    return all;
}

void KeptFiles::fail (const juce::String& message)
{
    if (report != nullptr)
        *report << "render: " << message << std::endl;
}

} // namespace zqrender
