#pragma once

#include <juce_data_structures/juce_data_structures.h>

// Writes XML straight into a stream, byte for byte as a juce::XmlElement in
// JUCE's single-line text format would be written. Building the element
// first costs a list search per attribute, which for 2,567 parameter values
// and snapshot rows of hundreds of values dominates the time of a save.
namespace StateDocumentText
{
    // The XML declaration and the blank that follows it.
    void writeDeclaration (juce::OutputStream& out);

    // " name=\"value\"", the value escaped as JUCE escapes attribute text.
    void writeAttribute (juce::OutputStream& out, juce::StringRef name, const juce::String& value);

    // A number as JUCE writes a double attribute.
    juce::String formatNumber (double value);

    // The tree as ValueTree::createXml would give it; an invalid tree writes nothing.
    void writeTree (juce::OutputStream& out, const juce::ValueTree& tree);
}
