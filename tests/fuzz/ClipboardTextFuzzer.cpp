#include "FuzzSupport.h"

#include "gui/editor/TextClipboard.h"
#include "ModulationPages.h"

// Text on the clipboard, any bytes at all, pasted into the pages that paste:
// the MPE envelope and the step LFO.
namespace
{
zqfuzz::ModulationPages* pages = nullptr;
juce::String clipboard;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    zqfuzz::initialise();
    pages = new zqfuzz::ModulationPages();
    TextClipboard::replace ({ [] (const juce::String& t) { clipboard = t; }, [] { return clipboard; } });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // A String holds the bytes as given, as one from the system clipboard can.
    clipboard = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) juce::jmin (size, (size_t) 1 << 24));
    pages->mpe.pastePresetText (clipboard);
    pages->stepLfo.pasteFromClipboard();
    return 0;
}
