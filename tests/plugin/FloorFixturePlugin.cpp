// JUCE alone as a plug-in: the benchmarks' floor processor, a value-tree
// state with the product's 2,567 parameters and nothing else, for measuring
// in a host what any plug-in of that many parameters costs there.

#include "../../bench/FloorProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new FloorProcessor (ParameterTable::numParameters);
}
