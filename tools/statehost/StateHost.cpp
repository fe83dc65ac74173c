// statehost: loads the built plug-in straight through its VST3 or VST2
// interface, with nothing of JUCE in the host, and loads a state into it as
// hosts do, watching what the plug-in tells the host meanwhile.
//
//   statehost vst3 FILE   the component's setState, then the controller's
//                         setComponentState, while the host holds the lock its
//                         component handler takes (a host's preset load)
//   statehost vst2 FILE   effSetChunk, as a host opening a session
//
// The state loaded is another instance's, saved after the host set some
// parameters; after the load the host sets every parameter again to the
// value its session kept as text (a host restoring its parameter list). A
// plug-in that calls the host back inside the load while the host holds its
// lock would hang a real host; here it fails the run. A load
// is no edit: neither call, nor what the plug-in does after it, may tell the
// host of a parameter edit (a host marks its session changed), nor leave the
// preset name marked modified; an edit after it still marks the name. The
// host must still hear that the values changed (VST3: restartComponent).
// Exits 0 when every check passes; prints each failure.

// Every interface ID the SDK headers declare is defined in this file.
#define INIT_CLASS_IID
#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Steinberg;


namespace
{
int failures = 0;

void fail (const std::string& what)
{
    std::printf ("FAIL: %s\n", what.c_str());
    ++failures;
}

// A state just loaded is unmodified: its document names the preset unmarked.
// An edit after it marks the name.
void checkPresetName (const std::vector<char>& state, bool edited)
{
    const std::string text (state.begin(), state.end());
    const auto at = text.find ("presetName=\"");
    const auto end = at == std::string::npos ? at : text.find ('"', at + 12);

    if (end == std::string::npos)
        return fail ("no preset name in the state saved after the load");

    const auto name = text.substr (at + 12, end - at - 12);

    if (! edited && name.find ('*') != std::string::npos)
        fail ("the preset is marked modified right after the load: " + name);
    else if (edited && name.find ('*') == std::string::npos)
        fail ("an edit after the load left the preset unmarked: " + name);
}

// A value of many digits, as a host's generic editor or a drawn curve leaves it.
float drawnValue (int i) { return (float) std::fmod (0.1234567 + i * 0.6180339887, 1.0); }

// A value after a host kept it as text of six significant digits.
float asHostText (float v)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.6g", (double) v);
    return std::strtof (text, nullptr);
}

void waitMs (int ms) { std::this_thread::sleep_for (std::chrono::milliseconds (ms)); }

// What the plug-in told the host, from whichever thread.
struct HostLog
{
    std::atomic<int> edits { 0 };           // beginEdit, performEdit, endEdit; audioMasterAutomate, Begin/EndEdit
    std::atomic<int> restarts { 0 };        // restartComponent with kParamValuesChanged, but for those above
    std::atomic<int> reentered { 0 };       // a call back while the loading thread held the host's lock
    std::atomic<std::thread::id> lockHolder {};

    // The host's lock, as a host's handler takes it: a call on the thread
    // that holds it would wait for ever in a real host.
    bool takeLockInCallback()
    {
        if (lockHolder.load() != std::this_thread::get_id())
            return false;

        ++reentered;
        return true;
    }
};

HostLog logged;

//==============================================================================
// VST3
template <class Interface>
struct NoRefCount : Interface
{
    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (FUnknownPrivate::iidEqual (iid, Interface::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
        {
            *obj = this;
            return kResultOk;
        }

        *obj = nullptr;
        return kNoInterface;
    }

    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

struct Application : NoRefCount<Vst::IHostApplication>
{
    tresult PLUGIN_API getName (Vst::String128 name) override
    {
        const char* text = "statehost";
        for (int i = 0; i < 128; ++i)
            if ((name[i] = (Vst::TChar) text[i]) == 0)
                break;
        return kResultOk;
    }

    tresult PLUGIN_API createInstance (TUID, TUID, void** obj) override
    {
        *obj = nullptr;
        return kResultFalse;
    }
};

struct Handler : NoRefCount<Vst::IComponentHandler>
{
    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return edit(); }
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { return edit(); }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return edit(); }

    tresult PLUGIN_API restartComponent (int32 flags) override
    {
        // Another thread's call waits for the lock, then goes on.
        if (! logged.takeLockInCallback() && (flags & Vst::kParamValuesChanged) != 0)
            ++logged.restarts;

        return kResultOk;
    }

    tresult edit()
    {
        logged.takeLockInCallback();
        ++logged.edits;
        return kResultOk;
    }
};

struct Stream : NoRefCount<IBStream>
{
    std::vector<char> bytes;
    size_t at = 0;

    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        const auto n = std::min ((size_t) std::max (numBytes, 0), bytes.size() - at);
        std::memcpy (buffer, bytes.data() + at, n);
        at += n;
        if (numBytesRead != nullptr)
            *numBytesRead = (int32) n;
        return kResultOk;
    }

    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        const auto* data = static_cast<const char*> (buffer);
        bytes.resize (std::max (bytes.size(), at + (size_t) numBytes));
        std::memcpy (bytes.data() + at, data, (size_t) numBytes);
        at += (size_t) numBytes;
        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;
        return kResultOk;
    }

    tresult PLUGIN_API seek (int64 pos, int32 mode, int64* result) override
    {
        const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? (int64) at : (int64) bytes.size();
        at = (size_t) std::clamp<int64> (base + pos, 0, (int64) bytes.size());
        if (result != nullptr)
            *result = (int64) at;
        return kResultOk;
    }

    tresult PLUGIN_API tell (int64* pos) override
    {
        *pos = (int64) at;
        return kResultOk;
    }
};

Application application;
Handler handler;

struct Vst3Instance
{
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;

    Vst3Instance (IPluginFactory& factory)
    {
        for (int32 i = 0; i < factory.countClasses(); ++i)
        {
            PClassInfo info;
            factory.getClassInfo (i, &info);

            if (std::strcmp (info.category, kVstAudioEffectClass) == 0)
                factory.createInstance (info.cid, Vst::IComponent::iid, (void**) &component);
        }

        if (component == nullptr || component->initialize (&application) != kResultOk)
            return;

        TUID controllerId;
        if (component->getControllerClassId (controllerId) != kResultOk
            || factory.createInstance (controllerId, Vst::IEditController::iid, (void**) &controller) != kResultOk
            || controller->initialize (&application) != kResultOk)
            return;

        Vst::IConnectionPoint *a = nullptr, *b = nullptr;
        component->queryInterface (Vst::IConnectionPoint::iid, (void**) &a);
        controller->queryInterface (Vst::IConnectionPoint::iid, (void**) &b);

        if (a != nullptr && b != nullptr)
        {
            a->connect (b);
            b->connect (a);
        }

        controller->setComponentHandler (&handler);
    }

    ~Vst3Instance()
    {
        if (controller != nullptr)
        {
            controller->setComponentHandler (nullptr);
            controller->terminate();
            controller->release();
        }

        if (component != nullptr)
        {
            component->terminate();
            component->release();
        }
    }
};

int runVst3 (void* library)
{
    using Entry = bool (*) (void*);
    using GetFactory = IPluginFactory* (*) ();

    auto entry = reinterpret_cast<Entry> (dlsym (library, "ModuleEntry"));
    auto getFactory = reinterpret_cast<GetFactory> (dlsym (library, "GetPluginFactory"));

    if (entry == nullptr || getFactory == nullptr || ! entry (library))
        return (fail ("not a VST3 module"), 2);

    auto* factory = getFactory();
    Stream state;
    std::vector<std::pair<Vst::ParamID, Vst::ParamValue>> stored; // the host's parameter list

    {
        Vst3Instance source (*factory);

        if (source.controller == nullptr)
            return (fail ("no component and controller"), 2);

        // A state that is not the default, set as a host's generic editor sets it.
        for (Vst::ParamID i = 0; i < (Vst::ParamID) source.controller->getParameterCount() && i < 400; i += 7)
        {
            Vst::ParameterInfo info;
            source.controller->getParameterInfo ((int32) i, info);
            source.controller->setParamNormalized (info.id, drawnValue ((int) i));
        }

        waitMs (200);
        source.component->getState (&state);

        for (int32 i = 0; i < source.controller->getParameterCount(); ++i)
        {
            Vst::ParameterInfo info;
            source.controller->getParameterInfo (i, info);
            stored.push_back ({ info.id, source.controller->getParamNormalized (info.id) });
        }
    }

    Vst3Instance target (*factory);
    waitMs (500);
    logged.edits = 0;
    logged.restarts = 0;

    // The host's preset load: its lock held across both calls.
    logged.lockHolder = std::this_thread::get_id();
    state.seek (0, IBStream::kIBSeekSet, nullptr);
    target.component->setState (&state);
    state.seek (0, IBStream::kIBSeekSet, nullptr);
    target.controller->setComponentState (&state);
    logged.lockHolder = std::thread::id();

    // The plug-in's own work after the load, on its message thread.
    for (int i = 0; i < 100 && logged.restarts.load() == 0; ++i)
        waitMs (10);

    // Then the host sets each parameter to the value its session holds.
    for (auto [id, value] : stored)
        target.controller->setParamNormalized (id, asHostText ((float) value));

    waitMs (1000);

    if (logged.reentered.load() != 0)
        fail ("the plug-in called the host back " + std::to_string (logged.reentered.load())
              + " times inside the load, with the host's lock held");

    if (logged.restarts.load() == 0)
        fail ("the host never heard that the values changed (restartComponent)");

    if (logged.edits.load() != 0)
        fail ("the load told the host of " + std::to_string (logged.edits.load()) + " edits");

    Stream after;
    target.component->getState (&after);
    checkPresetName (after.bytes, false);

    // A user's edit, as the host's generic editor makes it.
    target.controller->setParamNormalized (stored[7].first, std::fmod (stored[7].second + 0.5, 1.0));
    waitMs (600);
    Stream edited;
    target.component->getState (&edited);
    checkPresetName (edited.bytes, true);
    return failures == 0 ? 0 : 1;
}

//==============================================================================
// VST2
intptr_t VSTCALLBACK hostCallback (AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    switch (opcode)
    {
        case audioMasterVersion: return 2400;
        case audioMasterAutomate:
        case audioMasterBeginEdit:
        case audioMasterEndEdit:
            ++logged.edits;
            return 0;
        default: return 0;
    }
}

int runVst2 (void* library)
{
    using Main = AEffect* (*) (audioMasterCallback);
    auto main = reinterpret_cast<Main> (dlsym (library, "VSTPluginMain"));

    if (main == nullptr)
        return (fail ("not a VST2 plug-in"), 2);

    auto open = [main]
    {
        auto* effect = main (hostCallback);
        if (effect != nullptr)
            effect->dispatcher (effect, effOpen, 0, 0, nullptr, 0.0f);
        return effect;
    };

    auto close = [] (AEffect* effect) { effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f); };

    std::vector<char> state;
    std::vector<float> stored; // the host's parameter list, as its session keeps it

    {
        auto* source = open();

        if (source == nullptr)
            return (fail ("no effect"), 2);

        for (int i = 0; i < source->numParams && i < 400; i += 7)
            source->setParameter (source, i, drawnValue (i));

        waitMs (200);

        for (int i = 0; i < source->numParams; ++i)
            stored.push_back (source->getParameter (source, i));

        void* chunk = nullptr;
        const auto size = source->dispatcher (source, effGetChunk, 0, 0, &chunk, 0.0f);
        state.assign (static_cast<const char*> (chunk), static_cast<const char*> (chunk) + size);
        close (source);
    }

    auto* target = open();
    waitMs (500);
    logged.edits = 0;

    target->dispatcher (target, effSetChunk, 0, (intptr_t) state.size(), state.data(), 0.0f);

    // Then the host sets each parameter to the value its session holds, as
    // text of six digits.
    for (int i = 0; i < target->numParams; ++i)
        target->setParameter (target, i, asHostText (stored[(size_t) i]));

    waitMs (1000);

    if (logged.edits.load() != 0)
        fail ("the chunk load told the host of " + std::to_string (logged.edits.load()) + " edits");

    auto savedState = [target]
    {
        void* chunk = nullptr;
        const auto size = target->dispatcher (target, effGetChunk, 0, 0, &chunk, 0.0f);
        return std::vector<char> (static_cast<const char*> (chunk), static_cast<const char*> (chunk) + size);
    };

    checkPresetName (savedState(), false);

    // A user's edit, as the host's generic editor makes it.
    target->setParameter (target, 7, std::fmod (stored[7] + 0.5f, 1.0f));
    waitMs (600);
    checkPresetName (savedState(), true);

    close (target);
    return failures == 0 ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3 || (std::strcmp (argv[1], "vst3") != 0 && std::strcmp (argv[1], "vst2") != 0))
    {
        std::fprintf (stderr, "usage: statehost vst3|vst2 FILE\n");
        return 2;
    }

    std::string path = argv[2];

    // A bundle: its Linux module.
    if (std::strcmp (argv[1], "vst3") == 0 && path.size() > 5 && path.compare (path.size() - 5, 5, ".vst3") == 0)
    {
        const auto slash = path.find_last_of ('/');
        const auto name = path.substr (slash + 1, path.size() - slash - 6);
        path += "/Contents/x86_64-linux/" + name + ".so";
    }

    void* library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
    {
        std::fprintf (stderr, "%s\n", dlerror());
        return 2;
    }

    const int result = std::strcmp (argv[1], "vst3") == 0 ? runVst3 (library) : runVst2 (library);
    std::printf (result == 0 ? "ok\n" : "");
    return result;
}
