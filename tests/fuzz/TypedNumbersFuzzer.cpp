#include "FuzzSupport.h"

#include "core/NumberText.h"
#include "core/UntrustedXml.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/RecorderPanel.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/sequencers/ResetKnob.h"
#include "parameters/ParameterTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

// Numbers as typed text. The fuzzer's first two bytes pick a parameter, the
// rest is the text: entered as a host's generic editor or automation lane
// enters it (the VST3 and VST2 wrappers read it with getValueForText and set
// what that gives), then typed into each number field of the editor through
// the functions the editor calls (the record length's and the reset count's
// boxes). Every value taken is finite and inside its range, a text whose
// leading number is not finite, or a host's bytes that are no UTF-8, change
// nothing, and no slider of the open editor holds a value that is not finite
// afterwards.
namespace
{
zqfuzz::OpenEditor* open = nullptr;

bool leadsWithNoFiniteNumber (const juce::String& text)
{
    const auto leading = NumberText::readDouble (text, NumberText::Extent::leadingPart);
    return leading.has_value() && ! std::isfinite (*leading);
}

void checkSliders (juce::Component& component)
{
    if (auto* slider = dynamic_cast<juce::Slider*> (&component))
        zqfuzz::check (std::isfinite (slider->getValue()), "the slider \"" + slider->getName() + "\" holds "
                                                              + juce::String (slider->getValue()));

    for (auto* child : component.getChildren())
        checkSliders (*child);
}

void enterAsAHost (juce::RangedAudioParameter& parameter, const juce::String& text, bool utf8)
{
    const auto before = parameter.getValue();
    const auto taken = parameter.getValueForText (text);
    const auto* bytes = text.toRawUTF8();
    const auto what = parameter.getParameterID()
                      + (utf8 ? " \"" + text + "\"" : " " + juce::String::toHexString (bytes, (int) std::strlen (bytes)));

    zqfuzz::check (taken >= 0.0f && taken <= 1.0f, "a host's text gives " + juce::String (taken) + " for " + what);
    zqfuzz::check (! leadsWithNoFiniteNumber (text) || taken == before, "a text without a finite number changed " + what);
    zqfuzz::check (utf8 || taken == before, "a text that is no UTF-8 changed " + what);

    // As the VST2 wrapper sets it: only a value that differs.
    if (taken != before)
        parameter.setValueNotifyingHost (taken);

    const auto plain = parameter.convertFrom0to1 (parameter.getValue());
    const auto& range = parameter.getNormalisableRange();
    zqfuzz::check (plain >= range.start && plain <= range.end, "the value of " + what + " is " + juce::String (plain));
}

// A typed field: Return sets the knob to what the field's reading gives,
// or leaves what it held.
template <typename ReturnKey>
void typeInto (juce::Slider& knob, ReturnKey&& returnKey, std::optional<double> read, const char* field)
{
    const auto before = knob.getValue();
    returnKey();
    const auto after = knob.getValue();
    zqfuzz::check (std::isfinite (after) && after >= knob.getMinimum() && after <= knob.getMaximum(),
                   juce::String (field) + " set " + juce::String (after));
    zqfuzz::check (read.has_value() || after == before, juce::String (field) + " changed without a finite number");
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    zqfuzz::initialise();
    open = &zqfuzz::sharedEditor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 2 || size > 4096)
        return 0;

    auto& processor = *open->processor;
    auto& editor = *open->editor;
    const int index = ((int) data[0] << 8 | data[1]) % ParameterTable::numParameters;

    // The text up to a zero byte, zero-ended as a VST2 host hands it over and
    // taken as its wrapper takes it, whatever the bytes. A field of the editor
    // holds only what can be typed: there bytes that are no UTF-8 are each the
    // character of its number (Latin-1).
    const auto* chars = reinterpret_cast<const char*> (data + 2);
    const std::string bytes (chars, std::find (chars, chars + size - 2, 0));
    const auto hostText = juce::String::fromUTF8 (bytes.c_str());
    const bool utf8 = UntrustedXml::isWellFormedUtf8 (bytes.data(), bytes.size());
    juce::String text;
    if (utf8)
        text = hostText;
    else
        for (const auto c : bytes)
            text += juce::String::charToString ((juce::juce_wchar) (juce::uint8) c);

    auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
    zqfuzz::check (parameter != nullptr, "no parameter " + juce::String (index));
    enterAsAHost (*parameter, hostText, utf8);

    auto* main = editor.getMainPanel();
    auto& lengthKnob = main->getRackPanel().getRecorderPanel().lengthKnob;
    ZelRecLengCountWndw lengthBox ("Enter the record length (0~128)", juce::Colours::black, juce::Colours::white, &lengthKnob);
    lengthBox.editor.setText (text, false);
    typeInto (lengthKnob, [&] { lengthBox.applyTypedLength(); }, ZelRecLengCountWndw::lengthFromText (lengthBox.editor.getText()),
              "the record length");

    auto& resetKnob = main->getSeqModePanel()->getCtrlStrip().acid.reset;
    ZelResetCountWndw resetBox ("Enter the reset count (0~1024)", juce::Colours::black, juce::Colours::white, &resetKnob);
    resetBox.editor.setText (text, false);
    typeInto (resetKnob.knob, [&] { resetBox.returnPressed(); }, ZelResetCountWndw::parseCount (resetBox.editor.getText()),
              "the reset count");

    zqfuzz::settle (processor);
    ParameterPoll::followAll();
    checkSliders (editor);
    return 0;
}
