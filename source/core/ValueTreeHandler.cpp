#include "core/ValueTreeHandler.h"

#include "core/NumberText.h"
#include "core/UntrustedXml.h"
#include "parameters/ParameterIndices.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <typeinfo>

namespace
{
// The value a host's typed text sets: the value as the editor reads its
// text, else the text's leading number (as JUCE reads a host's), clamped to
// the range. A text with neither, or whose number is not finite, sets the
// value there is (hosts set what this gives back).
// The host keeps it normalised, and the way there and back can land a hair
// outside the values that show the text (a band's lower edge): then the
// nearest float that comes back inside it.
float valueForHostText (ParameterText::Format format, const juce::NormalisableRange<float>& range,
                        const juce::String& text, ParameterText::Linked linked, float current)
{
    // The VST2 wrapper hands a host's bytes on as they are: bytes that are
    // no UTF-8 are no text. All of them up to the zero: JUCE's own count
    // decodes them and stops at a stray byte (so "1\x80" would read as "1"),
    // and its check lets overlong forms through (C0 80 reads as the end).
    const auto* bytes = text.toRawUTF8();
    if (! UntrustedXml::isWellFormedUtf8 (bytes, std::strlen (bytes)))
        return current;

    const auto read = ParameterText::fromText (format, text, linked);
    const auto number = read ? read : NumberText::readDouble (text, NumberText::Extent::leadingPart);
    const auto within = NumberText::withinRange (number, (double) range.start, (double) range.end);
    if (! within)
        return current;

    const float value = (float) *within;
    if (! read)
        return value;

    const auto wanted = ParameterText::toText (format, value, linked);
    const auto shownAfterHost = [&] (float v)
    { return ParameterText::toText (format, range.convertFrom0to1 (range.convertTo0to1 (v)), linked); };

    float up = value, down = value;
    for (int step = 0; step < 64; ++step)
    {
        if (shownAfterHost (up) == wanted)
            return up;
        if (shownAfterHost (down) == wanted)
            return down;
        up = std::nextafter (up, std::numeric_limits<float>::max());
        down = std::nextafter (down, std::numeric_limits<float>::lowest());
    }
    return value;
}
} // namespace

// A parameter as JUCE's value-tree state builds its own (the unsnapped
// default, the steps of its range, the discrete and boolean flags), that tells
// its owner of each change by index from inside setValue, before any listener
// hears of it: no ID is looked up and no listener lock is held. (The state's
// own parameter tells its listeners through a std::function, an ID and a
// listener list under a lock.)
class ZelParamBase::StateParameter final : public juce::AudioParameterFloat
{
public:
    StateParameter (ZelParamBase& owner, int index, const juce::ParameterID& id, const juce::String& name,
                    juce::NormalisableRange<float> range, float defaultValue,
                    const juce::AudioProcessorValueTreeStateParameterAttributes& attributes)
        : AudioParameterFloat (id, name, range, defaultValue, attributes.getAudioParameterFloatAttributes()),
          ownerBase (&owner),
          parameterIndex (index),
          unsnappedDefault (range.convertTo0to1 (defaultValue)),
          discrete (attributes.getDiscrete()),
          boolean (attributes.getBoolean()),
          exactRoundTrip (roundTripIsExact (range))
    {
        keepNormalised (get(), toNormalised (get()));
    }

    float getDefaultValue() const override { return unsnappedDefault; }
    int getNumSteps() const override { return RangedAudioParameter::getNumSteps(); }
    bool isDiscrete() const override { return discrete; }
    bool isBoolean() const override { return boolean; }

    // The owner is going: later changes tell no one.
    void detach() noexcept { ownerBase = nullptr; }

private:
    // The conversions of RangedAudioParameter, on this parameter's own range
    // without a virtual call.
    float toNormalised (float v) const noexcept { return range.convertTo0to1 (range.snapToLegalValue (v)); }
    float fromNormalised (float v) const noexcept { return range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, v))); }

    // Whether every value setValue leaves comes back bit for bit from its
    // normalised value: the unit range, or steps of one between whole numbers
    // small enough for a float to hold each exactly. For those a change needs
    // no way back (most parameters). The table's ranges have no functions of
    // their own.
    static bool roundTripIsExact (const juce::NormalisableRange<float>& r) noexcept
    {
        if (r.skew != 1.0f || r.symmetricSkew)
            return false;

        const auto whole = [] (float v) { return std::abs (v) <= 4194304.0f && v == std::floor (v); };

        if (r.interval == 0.0f)
            return r.start == 0.0f && r.end == 1.0f;

        return r.interval == 1.0f && whole (r.start) && whole (r.end) && r.start < r.end;
    }

    // The host's wrapper and the state's adapter each ask for the normalised
    // value of every change again: the one valueChanged found is kept with the
    // value it belongs to, in one word, and used only while that is the value.
    float getValue() const override
    {
        const auto plain = get();
        const auto kept = keptNormalised.load (std::memory_order_relaxed);

        if ((juce::uint32) (kept >> 32) == bitsOf (plain))
            return floatOf ((juce::uint32) kept);

        return toNormalised (plain);
    }

    static juce::uint32 bitsOf (float v) noexcept
    {
        juce::uint32 bits;
        std::memcpy (&bits, &v, sizeof (bits));
        return bits;
    }

    static float floatOf (juce::uint32 bits) noexcept
    {
        float v;
        std::memcpy (&v, &bits, sizeof (v));
        return v;
    }

    void keepNormalised (float plain, float normalised) noexcept
    {
        keptNormalised.store (((juce::uint64) bitsOf (plain) << 32) | bitsOf (normalised), std::memory_order_relaxed);
    }

    void valueChanged (float newValue) override
    {
        // newValue is already a legal value (setValue snapped it).
        const auto normalised = exactRoundTrip ? range.convertTo0to1 (newValue) : toNormalised (newValue);
        const auto before = floatOf ((juce::uint32) keptNormalised.load (std::memory_order_relaxed));
        keepNormalised (newValue, normalised);

        // The value the state hands its listeners: the normalised value
        // brought back into the range.
        if (ownerBase != nullptr)
            ownerBase->parameterSet (parameterIndex, exactRoundTrip ? newValue : fromNormalised (normalised),
                                     std::abs (normalised - before) > hostTextRounding);
    }

    // What a host loses of a normalised value when it keeps it as text of six
    // significant digits, with a float's rounding on top. A host that sets
    // its saved list again after a state load moves values by this much.
    static constexpr float hostTextRounding = 1.0e-6f;

    ZelParamBase* ownerBase;
    const int parameterIndex;
    const float unsnappedDefault;
    const bool discrete, boolean, exactRoundTrip;
    std::atomic<juce::uint64> keptNormalised { 0 };
};

ZelValueTreeHandler::ZelValueTreeHandler (juce::AudioProcessor& processor)
    : ownerProcessor (processor)
{
}

ZelValueTreeHandler::~ZelValueTreeHandler() = default;

ZelParamBase::ZelParamBase (juce::AudioProcessor& processor)
    : ZelValueTreeHandler (processor),
      jobs ([this] (int id) { timerCallback (id); })
{
    patternRandom.setSeedRandomly();
}

ZelParamBase::~ZelParamBase()
{
    holdMessageThreadForTeardown();
    jobs.shutdown();

    // The parameters outlive this object (the processor owns them): no change
    // reaches it any more. The class is final, so comparing the type finds
    // each one without a dynamic_cast's walk of the class tree.
    for (auto* parameter : ownerProcessor.getParameters())
        if (parameter != nullptr && typeid (*parameter) == typeid (StateParameter))
            static_cast<StateParameter*> (parameter)->detach();

    valueTreeState.reset();
}

void ZelParamBase::createParameters()
{
    const auto& table = parameterTable;

    std::vector<std::unique_ptr<StateParameter>> parameters;
    parameters.reserve ((size_t) numParameters);
    // Filled before any text function can read the values it follows.
    values = std::make_unique<HeardValue[]> ((size_t) numParameters);

    for (int i = 0; i < numParameters; ++i)
    {
        auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes().withAutomatable (table.isAutomatable (i));

        // The editor's text for the value, in both directions; plain numbers
        // show as a person reads them; every text is read back through the
        // same checks (JUCE's own reading gives NaN for "nan" and wraps a long
        // exponent). The functions hold only the index, small enough to be
        // kept without an allocation of their own.
        attributes = attributes.withStringFromValueFunction (
            [this, i] (float v, int) { return ParameterText::toText (parameterTable.getTextFormat (i), v, linkedValues (i)); });
        attributes = attributes.withValueFromStringFunction ([this, i] (const juce::String& text)
        {
            // The processor holds the parameters in the table's order.
            const auto& held = *static_cast<const StateParameter*> (ownerProcessor.getParameters()[i]);
            return valueForHostText (parameterTable.getTextFormat (i), parameterTable.getRange (i), text, linkedValues (i),
                                     held.get());
        });
        parameters.push_back (std::make_unique<StateParameter> (*this, i, juce::ParameterID { table.getId (i), 1 }, table.getName (i),
                                                                table.getRange (i), table.getDefault (i), attributes));

        // The value the state starts its parameter at, unsnapped.
        const auto& parameter = *parameters.back();
        values[(size_t) i].value.store (parameter.convertFrom0to1 (parameter.getDefaultValue()), std::memory_order_relaxed);
    }
    valuesReady = true;

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (parameters.begin(), parameters.end());

    // The state tree is typed and connected here, after every parameter exists;
    // no default has been delivered yet, and connecting delivers none.
    valueTreeState = std::make_unique<juce::AudioProcessorValueTreeState> (ownerProcessor, &undoManager,
                                                                           juce::Identifier (rootTag), std::move (layout));

    for (int i = 0; i < numParameters; ++i)
        parameterChanged (i, table.getDefault (i), true);

    buildUiStateTrees();
}

ParameterText::Linked ZelParamBase::linkedValues (int index) const noexcept
{
    const auto links = parameterTable.getTextLinks (index);
    // Hosts ask for texts on any thread: the values are read lock-free.
    const auto valueOf = [this] (int index)
    {
        if (index < 0)
            return 0.0;
        return (double) values[(size_t) index].value.load (std::memory_order_relaxed);
    };
    return { valueOf (links[0]), valueOf (links[1]) };
}

void ZelParamBase::buildUiStateTrees()
{
    veloCurveTree = juce::ValueTree ("velocurve");

    for (auto [x, y] : { std::pair { 0.0, 1.0 }, std::pair { 1.0, 0.0 } })
    {
        juce::ValueTree point ("point1");
        point.setProperty ("xfactor", x, nullptr);
        point.setProperty ("yfactor", y, nullptr);
        point.setProperty ("breakflag", true, nullptr);
        veloCurveTree.appendChild (point, nullptr);
    }

    veloCurveTree.setProperty ("tablestr", juce::String(), nullptr);

    scaleTree = juce::ValueTree ("scale");
    scaleTree.setProperty ("scale_map", juce::String(), nullptr);

    scale2Tree = juce::ValueTree ("scale2");
    scale2Tree.setProperty ("scale_type1_presetname", juce::String(), nullptr);

    for (int k = 1; k <= 7; ++k)
        scale2Tree.setProperty ("scale_type1_wkey" + juce::String (k), 1, nullptr);

    for (int k = 1; k <= 5; ++k)
        scale2Tree.setProperty ("scale_type1_bkey" + juce::String (k), 1, nullptr);

    midiFxTree = juce::ValueTree ("midifx");
    midiFxTree.setProperty ("midifx_order", "MIDIFX:20 10 40", nullptr);
    midiFxTree.setProperty ("viewposfactorx", 0.0, nullptr);
    midiFxTree.setProperty ("midifx_lock", 0, nullptr);
    midiFxTree.setProperty ("midifx_scalelabel", "Scale", nullptr);

    uiStateTree = juce::ValueTree ("uistate");
    uiStateTree.setProperty ("modsnapwndw", 0, nullptr);
    uiStateTree.setProperty ("bottompanel", 1, nullptr);
    uiStateTree.setProperty ("midithru", 0, nullptr);

    for (int k = 1; k <= 4; ++k)
        uiStateTree.setProperty ("macrobutton_mode" + juce::String (k), 0, nullptr);

    uiStateTree.setProperty ("recpanel_fulmin", 0, nullptr);
}

void ZelParamBase::setParameterByIndex (int index, float value)
{
    if (valueTreeState == nullptr || ! juce::isPositiveAndBelow (index, numParameters))
        return;

    // The tree and the undo history are the message thread's; JUCE's timer writes them there.
    const MessageThreadExclusion exclusion;

    // A parameter not yet connected to its tree child changes nothing.
    auto& target = parameterTree (index);

    if (! target.isValid())
        return;

    // The tree's copy lags behind a change from the host or a control until
    // JUCE's timer copies it over, and the write below is compared with that
    // copy. Bring it up to date first, as the timer would (undoable), so the
    // write is compared with the value that plays.
    static const juce::Identifier valueProperty ("value");
    const float own = values[(size_t) index].value.load();

    if ((float) (double) target[valueProperty] != own)
        target.setProperty (valueProperty, (double) own, &undoManager);

    target.setProperty (valueProperty, (double) value, &undoManager);
}

juce::ValueTree& ZelParamBase::parameterTree (int index)
{
    // The state's children, by index: found by ID once, on the first write,
    // and again only if the state has other children since.
    const auto& state = valueTreeState->state;
    auto& tree = parameterTrees[(size_t) index];

    if (tree.isValid() && tree.getParent() == state)
        return tree;

    static const juce::Identifier idProperty ("id");
    parameterTrees.assign ((size_t) numParameters, {});

    for (const auto& child : state)
    {
        const int at = parameterTable.indexOfId (child[idProperty].toString());

        // The last of an ID, as the state connects its parameter to it.
        if (at >= 0)
            parameterTrees[(size_t) at] = child;
    }

    return parameterTrees[(size_t) index];
}

float ZelParamBase::getParameterByIndex (int index) const noexcept
{
    if (! valuesReady || ! juce::isPositiveAndBelow (index, numParameters))
        return 0.0f;

    return values[(size_t) index].value.load();
}

void ZelParamBase::parameterSet (int index, float value, bool beyondTextRounding)
{
    // Told as the state tells its listeners: only a value that differs from
    // the one told last, and the first whatever it is. The parameter tells
    // of every set, the same value again included.
    auto& heard = values[(size_t) index];

    if (heard.told.load (std::memory_order_relaxed) && heard.value.load (std::memory_order_relaxed) == value)
        return;

    heard.value.store (value, std::memory_order_release);
    heard.told.store (true, std::memory_order_relaxed);
    parameterChanged (index, value, beyondTextRounding);
}

bool ZelParamBase::isMidiFxLocked() const
{
    return NumberText::leadingInt (midiFxTree.getProperty ("midifx_lock", 0).toString()) > 0;
}

void ZelParamBase::resetToDefaults()
{
    const juce::ScopedLock sl (resetLock);

    const bool midiFxLocked = isMidiFxLocked();

    // Resetting "snapshot_snap" or "seq_mode" would otherwise load the old rows
    // back over the parameters just reset; the rows are reset below instead.
    suppressSnapshotSelection.store (true);

    for (int i = 0; i < numParameters; ++i)
    {
        if (i == ParameterIndex::seqMidiChannel)
            continue;

        if (midiFxLocked && i >= ParameterIndex::midiFxFirst && i < ParameterIndex::midiFxEnd)
            continue;

        setParameterByIndex (i, parameterTable.getDefault (i));
    }

    resetAllPatternData();
    suppressSnapshotSelection.store (false);
}

void ZelParamBase::flushChangesToTree()
{
    // A change from a control or the host reaches the tree, and with it the
    // undo history, only when JUCE's timer copies it over, up to half a second
    // later; copying the state copies it over now.
    if (valueTreeState != nullptr)
        valueTreeState->copyState();
}

void ZelParamBase::undo()
{
    flushChangesToTree();

    if (undoManager.canUndo())
        undoManager.undo();
}

void ZelParamBase::redo()
{
    flushChangesToTree();

    if (undoManager.canRedo())
        undoManager.redo();
}

void ZelParamBase::beginUndoTransaction()
{
    flushChangesToTree();
    undoManager.beginNewTransaction (juce::String());
}
