#include "FuzzSupport.h"

#include "gui/editor/TextClipboard.h"
#include "gui/modulation/MpePanel.h"
#include "gui/modulation/StepLfoPanel.h"

// Text on the clipboard, any bytes at all, pasted into the pages that paste:
// the MPE envelope and the step LFO.
namespace
{
struct Pages
{
    ModMpeData mpeData;
    ModStepLfoData stepLfoData;
    ZelMod2_MpePanel mpe { mpeData, 0 };
    ZelMod_StepLfoPanel stepLfo { stepLfoData, 0 };
    juce::String clipboard;
};

Pages* pages = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    zqfuzz::initialise();
    pages = new Pages();
    TextClipboard::replace ({ [] (const juce::String& t) { pages->clipboard = t; }, [] { return pages->clipboard; } });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // A String holds the bytes as given, as one from the system clipboard can.
    pages->clipboard = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) juce::jmin (size, (size_t) 1 << 24));
    pages->mpe.pastePresetText (pages->clipboard);
    pages->stepLfo.pasteFromClipboard();
    return 0;
}
