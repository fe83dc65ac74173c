#include "HostedEditorSession.h"
#include "ProcessUsage.h"
#include "core/NumberText.h"

#include <chrono>

namespace zqeditorhost
{

namespace
{
struct StoppedPlayHead : juce::AudioPlayHead
{
    double ppq = 0.0, bpm = 120.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (false);
        info.setPpqPosition (ppq);
        info.setBpm (bpm);
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
        return info;
    }
};
} // namespace

class HostedEditorSession::Window : public juce::DocumentWindow
{
public:
    Window (juce::AudioProcessorEditor* editor, juce::Point<int> topLeft, const juce::String& title)
        : juce::DocumentWindow (title, juce::Colours::black, juce::DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar (true);
        setContentOwned (editor, true);
        setResizable (false, false);
        setTopLeftPosition (topLeft);
        Component::addChildComponent (keys);
        setVisible (true);

        // As a toolkit's window: the server fills new parts with the host's
        // grey before the host or the editor paints them.
        if (auto* peer = getPeer())
            peer->setNativeBackgroundColour (juce::Colour (hostGrey));
    }

    static constexpr juce::uint32 hostGrey = 0xff808080;

    // The test ends the host through its standard input.
    void closeButtonPressed() override {}

    // The host takes the keyboard as a host's window does when it is made
    // active: into a focus window of its own, beside the editor's windows
    // (JUCE's key window here, as a toolkit's focus window in a real host).
    void takeKeys()
    {
        toFront (true);
        keys.setVisible (true);
        keys.grabKeyboardFocus();
    }

    // The keys the host has been given since the last ask, one description a line.
    juce::StringArray takeKeysHeard()
    {
        auto heard = keys.heard;
        keys.heard.clear();
        return heard;
    }

private:
    // Hears every key the host's window gets, as a host's shortcuts would.
    struct KeyCatcher : juce::Component
    {
        KeyCatcher() { setWantsKeyboardFocus (true); }

        bool keyPressed (const juce::KeyPress& key) override
        {
            heard.add (key.getTextDescription());
            return true;
        }

        juce::StringArray heard;
    };

    KeyCatcher keys;
};

HostedEditorSession::HostedEditorSession (std::unique_ptr<zqrender::HostedPlugin> p, Options o)
    : juce::Thread ("editorhost audio"), hosted (std::move (p)), options (o)
{
    auto& instance = hosted->instance();
    instance.prepareToPlay (options.sampleRate, options.blockSize);
    openEditor();
    transportRunning.store (options.playing);
    startThread();
}

HostedEditorSession::~HostedEditorSession()
{
    stopThread (2000);

    for (auto& other : others)
    {
        other.window.reset();
        other.plugin.reset();
    }

    window.reset();
}

void HostedEditorSession::run()
{
    auto& processor = hosted->instance();
    zqrender::SimulatedTransport::Settings settings;
    settings.bpm = options.bpm;
    settings.sampleRate = options.sampleRate;
    zqrender::SimulatedTransport transport (settings);

    juce::AudioBuffer<float> audio (juce::jmax (2, processor.getTotalNumOutputChannels()), options.blockSize);
    juce::MidiBuffer midi;
    juce::int64 played = 0;

    // While stopped the blocks go on, as in a host: the plug-in sees the
    // transport stopped at the position where it stopped.
    StoppedPlayHead stopped;

    while (! threadShouldExit())
    {
        const bool running = transportRunning.load();
        stopped.ppq = transport.getPpq();
        stopped.bpm = options.bpm;
        processor.setPlayHead (running ? static_cast<juce::AudioPlayHead*> (&transport) : &stopped);
        midi.clear();
        audio.clear();

        {
            const std::lock_guard<std::mutex> sl (midiLock);

            for (const auto& m : pendingInput)
                midi.addEvent (m, 0);

            pendingInput.clear();
        }

        processor.processBlock (audio, midi);

        {
            const std::lock_guard<std::mutex> sl (midiLock);

            for (const auto m : midi)
            {
                juce::String text (played + m.samplePosition);

                for (int i = 0; i < m.numBytes; ++i)
                    text << " " << (int) m.data[i];

                playedMidi.push_back (text);
            }
        }

        if (running)
            transport.advance (options.blockSize);

        played += options.blockSize;
        wait ((int) (1000.0 * options.blockSize / options.sampleRate));
    }

    processor.setPlayHead (nullptr);
}

void HostedEditorSession::openEditor()
{
    if (window != nullptr)
        return;

    editorOpened = std::chrono::duration<double> (std::chrono::steady_clock::now().time_since_epoch()).count();
    window = std::make_unique<Window> (hosted->instance().createEditorIfNeeded(), juce::Point<int> (40, 40),
                                       "Zel-Quintara2 editor host");
}

HostedEditorSession::Window* HostedEditorSession::windowOf (int number) const
{
    if (number == 0)
        return window.get();

    return number > 0 && number <= (int) others.size() ? others[(size_t) number - 1].window.get() : nullptr;
}

juce::AudioPluginInstance* HostedEditorSession::instanceOf (int number)
{
    if (number == 0)
        return &hosted->instance();

    auto* plugin = number > 0 && number <= (int) others.size() ? others[(size_t) number - 1].plugin.get() : nullptr;
    return plugin != nullptr ? &plugin->instance() : nullptr;
}

juce::String HostedEditorSession::openInstance (juce::Point<int> topLeft)
{
    juce::String error;
    auto plugin = zqrender::HostedPlugin::load (options.pluginFile, options.sampleRate, options.blockSize, error);

    if (plugin == nullptr)
        return "error " + error;

    const auto number = (int) others.size() + 1;
    auto* editor = plugin->instance().createEditorIfNeeded();
    others.push_back ({ std::move (plugin), std::make_unique<Window> (editor, topLeft,
                                                                      "Zel-Quintara2 editor host (instance "
                                                                          + juce::String (number) + ")") });
    return "open " + juce::String (number);
}

juce::String HostedEditorSession::instancesCommand (const juce::String& command, const juce::String& argument)
{
    juce::StringArray words;
    words.addTokens (argument, " ", "");
    words.removeEmptyStrings();
    const auto number = words.isEmpty() ? -1 : words[0].getIntValue();
    auto* numbered = words.isEmpty() || ! words[0].containsOnly ("0123456789") ? nullptr : windowOf (number);

    if (command == "open")
    {
        if (words.size() != 2)
            return "error open takes X Y";

        return openInstance ({ words[0].getIntValue(), words[1].getIntValue() });
    }

    if (command == "values")
    {
        // The host's view of one parameter, named as "params" names it, in
        // every instance: "-" for a closed one.
        juce::String line ("values");

        for (int n = 0; n <= (int) others.size(); ++n)
        {
            juce::String value ("-");

            if (auto* instance = instanceOf (n))
                for (auto* p : instance->getParameters())
                    if (p->getName (1024) == argument)
                        value = juce::String (p->getValue(), 6);

            line << " " << value;
        }

        return line;
    }

    if (numbered == nullptr)
        return "error no open instance " + (words.isEmpty() ? juce::String() : words[0]);

    if (command == "close" && words.size() == 1 && number > 0)
    {
        // The window, then the instance, as a host removes a track.
        auto& slot = others[(size_t) number - 1];
        slot.window.reset();
        slot.plugin.reset();
        return "close " + juce::String (number);
    }

    if (command == "place" && words.size() == 3)
    {
        numbered->setTopLeftPosition (words[1].getIntValue(), words[2].getIntValue());
        return "place " + argument;
    }

    if (command == "shown" && words.size() == 2 && (words[1] == "0" || words[1] == "1"))
    {
        // Only the host's window is unmapped or mapped again: the editor in
        // it is neither told nor detached, as Ardour hides a plug-in window.
        if (auto* peer = numbered->getPeer())
            peer->setVisible (words[1] == "1");

        return "shown " + argument;
    }

    return "error " + command + " does not take " + argument;
}

juce::String HostedEditorSession::windowLine (int number) const
{
    auto* numbered = windowOf (number);

    if (numbered == nullptr)
        return "window none";

    // The window manager decides where the window is: the test asks the X
    // server for that by the window's id (a Windows handle under Wine, where
    // the test finds the X window by its title); the editor view is given
    // within it.
    auto* content = numbered->getContentComponent();
    const auto view = content != nullptr ? numbered->getLocalArea (content, content->getLocalBounds())
                                         : juce::Rectangle<int>();
    const auto id = (juce::pointer_sized_uint) numbered->getWindowHandle();
    return "window " + juce::String ((juce::int64) id) + " " + juce::String (numbered->getWidth()) + " "
           + juce::String (numbered->getHeight()) + " editor " + juce::String (view.getX()) + " "
           + juce::String (view.getY()) + " " + juce::String (view.getWidth()) + " " + juce::String (view.getHeight());
}

juce::String HostedEditorSession::takeMidi()
{
    const std::lock_guard<std::mutex> sl (midiLock);
    juce::String text ("midi " + juce::String ((int) playedMidi.size()));

    for (const auto& line : playedMidi)
        text << "\n" << line;

    playedMidi.clear();
    return text;
}

juce::String HostedEditorSession::handle (const juce::String& line)
{
    const auto command = line.upToFirstOccurrenceOf (" ", false, false).trim();
    const auto argument = line.fromFirstOccurrenceOf (" ", false, false).trim();

    if (command == "window")
        return windowLine (argument.isEmpty() ? 0 : argument.getIntValue());

    if (command == "params")
    {
        // The host's view: every parameter's index, name and current text.
        juce::StringArray lines;

        for (auto* p : hosted->instance().getParameters())
            if (! hosted->isWrapperParameter (*p))
                lines.add (juce::String (p->getParameterIndex()) + "\t" + p->getName (1024) + "\t"
                           + juce::String (p->getValue(), 6) + "\t" + p->getCurrentValueAsText());

        return "params " + juce::String (lines.size()) + "\n" + lines.joinIntoString ("\n");
    }

    if (command == "state")
    {
        // The plug-in's own state document, as a host would save it.
        const auto bytes = zqrender::withoutWrapperTrailer (hosted->saveState());
        const auto document = zqrender::parseFramedState (bytes);
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (argument);

        if (document == nullptr || argument.isEmpty() || ! document->writeTo (file))
            return "error cannot write the state";

        return "state " + file.getFullPathName();
    }

    if (command == "play")
    {
        transportRunning.store (argument != "0");
        return "play " + juce::String (transportRunning.load() ? 1 : 0);
    }

    if (command == "midi")
        return takeMidi();

    if (command == "opened")
        return "opened " + juce::String (editorOpened, 6);

    if (command == "editor")
    {
        // "editor 0" closes the window and deletes the editor, "editor 1"
        // opens a new one, as a host does when the user closes and reopens it.
        if (argument == "0")
            window.reset();
        else if (argument == "1")
            openEditor();
        else
            return "error editor takes 0 or 1";

        return "editor " + juce::String (window != nullptr ? 1 : 0);
    }

    if (command == "open" || command == "close" || command == "values" || command == "place" || command == "shown")
        return instancesCommand (command, argument);

    if (command == "hostkeys")
    {
        if (window == nullptr)
            return "error no window";

        if (argument == "take")
            window->takeKeys();
        else if (argument.isNotEmpty())
            return "error hostkeys takes nothing or \"take\"";

        const auto heard = window->takeKeysHeard();
        return "hostkeys " + juce::String (heard.size()) + (heard.isEmpty() ? "" : "\n" + heard.joinIntoString ("\n"));
    }

    if (command == "memory")
        return "memory " + juce::String (usage::residentBytes()) + " " + juce::String (usage::heapBytesInUse());

    if (command == "cpu")
    {
        // Commands run on the message thread, where the editor lives.
        return "cpu " + juce::String (usage::threadCpuSeconds(), 6) + " " + juce::String (usage::processCpuSeconds(), 6);
    }

    if (command == "set")
    {
        // "set ID VALUE": a value in the units the plug-in shows, as the render tool's --set takes it.
        juce::String warning, error;
        const auto id = argument.upToFirstOccurrenceOf (" ", false, false).trim();
        const auto value = argument.fromFirstOccurrenceOf (" ", false, false).trim();

        if (! hosted->setShownValue (id, value, warning, error))
            return "error " + error;

        return "set " + id + " " + value;
    }

    if (command == "send")
    {
        // Raw bytes of one short message, in decimal: "send 176 7 100".
        juce::StringArray words;
        words.addTokens (argument, " ", "");
        words.removeEmptyStrings();

        if (words.size() < 1 || words.size() > 3)
            return "error send takes one to three bytes";

        juce::uint8 bytes[3] {};

        for (int i = 0; i < words.size(); ++i)
        {
            // Digits alone, read without wrapping: "4294967296" is no byte.
            const auto b = NumberText::readInteger<int> (words[i]);

            if (! words[i].containsOnly ("0123456789") || ! b.has_value() || *b > 255)
                return "error not a byte: " + words[i];

            bytes[i] = (juce::uint8) *b;
        }

        const std::lock_guard<std::mutex> sl (midiLock);
        pendingInput.push_back (juce::MidiMessage (bytes, words.size()));
        return "send " + argument;
    }

    return {};
}

} // namespace zqeditorhost
