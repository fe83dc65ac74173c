#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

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

    // " name=\"number\"", the number as formatNumber writes it.
    void writeNumberAttribute (juce::OutputStream& out, juce::StringRef name, double value);

    // The tree as ValueTree::createXml would give it; an invalid tree writes nothing.
    void writeTree (juce::OutputStream& out, const juce::ValueTree& tree);

    // "<tag" and the tree's properties, as writeTree starts it.
    void writeOpening (juce::OutputStream& out, const juce::ValueTree& tree);

    // An element without children holding the given properties in their
    // order, as writeTree writes a tree of that type and those properties.
    void writeElement (juce::OutputStream& out, const juce::String& tag,
                       const std::vector<juce::NamedValueSet::NamedValue>& properties);
}
