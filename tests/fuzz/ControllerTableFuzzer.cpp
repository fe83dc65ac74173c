#include "FuzzSupport.h"

#include "gui/editor/CcTablePanel.h"

// A controller table file as the table's Load reads it: 128 entries, and
// written again they read back the same.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    zqfuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = zqfuzz::writeScratchFile (data, size, "table.quin2cc");
    juce::StringArray table;

    if (! CcTablePanel::readTable (file, table))
        return 0;

    zqfuzz::check (table.size() == CcTablePanel::numControllers, "a table read with another size");

    const auto again = zqfuzz::writeScratchFile (nullptr, 0, "again.quin2cc");
    zqfuzz::check (CcTablePanel::writeTable (table, again), "a table read could not be written");
    juce::StringArray back;
    zqfuzz::check (CcTablePanel::readTable (again, back) && back == table, "a table written does not read back");
    return 0;
}
