/*
 * Creates the modulation and MIDI effect models, lets them claim parameters, and passes each
 * routed change on to the model that owns it. The models must exist and have their ID lists before
 * addModelOwners runs, because claiming walks those lists to record an owner and a slot for each
 * parameter index. From then on parameterChanged looks up that pair and calls routeToModel, with
 * no search by ID. The last three methods carry settings kept in value trees over to the models.
 */
#include "core/PluginProcessor.h"

#include "core/EffectAndModulationModels.h"
#include "core/NumberText.h"

// Defined here because the models' header is included above: deleting through an incomplete type
// is undefined if the class has a non-trivial destructor.
void ModulationSettingsDeleter::operator() (ModulationSettings* p) const noexcept { delete p; }
void MidiFxModelsDeleter::operator() (MidiFxModels* p) const noexcept { delete p; }

namespace
{
// The MIDI effects in the order their lists are offered changes.
template <typename Fn>
void forEachEffect (MidiFxModels& fx, Fn&& fn)
{
    using O = ZelQuintara2AudioProcessor;
    // The first claim on an ID wins, so if two effects list the same ID, the one visited earlier
    // gets its changes. Reordering these calls can therefore change the routing.
    fn (O::octOwner, fx.oct);
    fn (O::harmonizerOwner, fx.harmonizer);
    fn (O::ccOwner, fx.cc);
    fn (O::midiCtrlOwner, fx.midiCtrl);
    fn (O::noteChanceOwner, fx.noteChance);
    fn (O::noteEchoOwner, fx.noteEcho);
    fn (O::scaleOwner, fx.scale);
    fn (O::transpOwner, fx.transp);
    fn (O::veloOwner, fx.velo);
    fn (O::scale2Owner, fx.scale2);
    fn (O::recOwner, fx.rec);
}

// Each unit's owner is its family's first enumerator plus the zero-based unit number, so every
// family needs numUnits consecutive values. Unit 2 of the LFOs is lfoOwner1 + 2, and routeToModel
// subtracts lfoOwner1 again to reach lfo[2].
template <typename Fn>
void forEachModulator (ModulationSettings& m, Fn&& fn)
{
    using O = ZelQuintara2AudioProcessor;

    for (int u = 0; u < ModulationSettings::numUnits; ++u) fn ((O::Owner) (O::lfoOwner1 + u), m.lfo[(size_t) u]);
    for (int u = 0; u < ModulationSettings::numUnits; ++u) fn ((O::Owner) (O::probLfoOwner1 + u), m.probLfo[(size_t) u]);
    for (int u = 0; u < ModulationSettings::numUnits; ++u) fn ((O::Owner) (O::stepLfoOwner1 + u), m.stepLfo[(size_t) u]);
    for (int u = 0; u < ModulationSettings::numUnits; ++u) fn ((O::Owner) (O::mpeOwner1 + u), m.mpe[(size_t) u]);
    for (int u = 0; u < ModulationSettings::numUnits; ++u) fn ((O::Owner) (O::sahOwner1 + u), m.sah[(size_t) u]);
    fn (O::macroOwner, m.macro);
    fn (O::unitOwner, m.unit);
}
} // namespace

void ZelQuintara2AudioProcessor::buildModels()
{
    modulation.reset (new ModulationSettings());
    midiFx.reset (new MidiFxModels());

    // Unit 0 gets the type "mpe1", the same one-based tag under which a state load looks up the
    // unit's points.
    for (int u = 0; u < ModulationSettings::numUnits; ++u)
        modulation->mpe[(size_t) u].mpePointsTree = juce::ValueTree ("mpe" + juce::String (u + 1));
}

// Has to run before buildOwnerTable: a list still empty at that point would claim nothing, and its
// parameters would stay without an owner.
void ZelQuintara2AudioProcessor::initModelParameterIds()
{
    modulation->unit.initParameterIds();

    for (int u = 0; u < ModulationSettings::numUnits; ++u)
    {
        modulation->lfo[(size_t) u].initParameterIds (u);
        modulation->probLfo[(size_t) u].initParameterIds (u);
        modulation->stepLfo[(size_t) u].initParameterIds (u);
        modulation->mpe[(size_t) u].initParameterIds (u);
        modulation->sah[(size_t) u].initParameterIds (u);
    }

    modulation->macro.initParameterIds();

    auto& fx = *midiFx;

    // The casts give the braced list a single element type, which the loop needs. This order has
    // no say in ownership; forEachEffect settles that.
    for (MidiFxDataModelBase* model : { (MidiFxDataModelBase*) &fx.oct, (MidiFxDataModelBase*) &fx.harmonizer,
                                        (MidiFxDataModelBase*) &fx.cc, (MidiFxDataModelBase*) &fx.midiCtrl,
                                        (MidiFxDataModelBase*) &fx.noteChance, (MidiFxDataModelBase*) &fx.noteEcho,
                                        (MidiFxDataModelBase*) &fx.scale, (MidiFxDataModelBase*) &fx.scale2,
                                        (MidiFxDataModelBase*) &fx.transp, (MidiFxDataModelBase*) &fx.velo,
                                        (MidiFxDataModelBase*) &fx.rec })
        model->initialise();
}

void ZelQuintara2AudioProcessor::addModelOwners()
{
    // The inner lambda holds r by reference, which is enough because claimParameters calls it only
    // before returning.
    const auto claimReceiver = [this] (Owner owner, ParameterReceiver& r)
    { claimParameters (owner, r.getParameterIds(), [&r] (const juce::String& id) { return r.parameterSlot (id); }); };

    // Modulators claim ahead of the chainer, the trigger and the effects, so they win any ID they
    // share with those.
    forEachModulator (*modulation, claimReceiver);

    // The chainer and the trigger sit between the modulators and the effects.
    claimParameters (chainerOwner, chainerData.parameterIds, [this] (const juce::String& id) { return chainerData.parameterSlot (id); });
    claimParameters (midiTrigOwner, midiTrigData.parameterIds, [this] (const juce::String& id) { return midiTrigData.parameterSlot (id); });

    forEachEffect (*midiFx, claimReceiver);
}

void ZelQuintara2AudioProcessor::routeToModel (Owner owner, int slot, float value)
{
    auto& m = *modulation;
    auto& fx = *midiFx;

    // These half-open ranges rely on the enumerators' order: lfo, probLfo, stepLfo, mpe, sah, then
    // macroOwner. For example, probLfoOwner1 + 1 fails the first test, passes the second and
    // reaches probLfo[1].
    if (owner >= lfoOwner1 && owner < probLfoOwner1) { m.lfo[(size_t) (owner - lfoOwner1)].storeParameter (slot, value); return; }
    if (owner >= probLfoOwner1 && owner < stepLfoOwner1) { m.probLfo[(size_t) (owner - probLfoOwner1)].storeParameter (slot, value); return; }
    if (owner >= stepLfoOwner1 && owner < mpeOwner1) { m.stepLfo[(size_t) (owner - stepLfoOwner1)].storeParameter (slot, value); return; }
    if (owner >= mpeOwner1 && owner < sahOwner1) { m.mpe[(size_t) (owner - mpeOwner1)].storeParameter (slot, value); return; }
    if (owner >= sahOwner1 && owner < macroOwner) { m.sah[(size_t) (owner - sahOwner1)].storeParameter (slot, value); return; }

    switch (owner)
    {
        case macroOwner: m.macro.storeParameter (slot, value); break;
        case unitOwner: m.unit.storeParameter (slot, value); break;
        case chainerOwner: chainerData.storeParameter (slot, (double) value); break;
        case midiTrigOwner: midiTrigData.storeParameter (slot, (double) value); break;
        case octOwner: fx.oct.storeParameter (slot, value); break;
        case harmonizerOwner: fx.harmonizer.storeParameter (slot, value); break;
        case ccOwner: fx.cc.storeParameter (slot, value); break;
        case midiCtrlOwner: fx.midiCtrl.storeParameter (slot, value); break;
        case noteChanceOwner: fx.noteChance.storeParameter (slot, value); break;
        case noteEchoOwner: fx.noteEcho.storeParameter (slot, value); break;
        case scaleOwner: fx.scale.storeParameter (slot, value); break;
        case transpOwner: fx.transp.storeParameter (slot, value); break;
        case veloOwner: fx.velo.storeParameter (slot, value); break;
        case scale2Owner: fx.scale2.storeParameter (slot, value); break;
        case recOwner: fx.rec.storeParameter (slot, value); break;
        // Sequencer owners never get this far, as parameterChanged stores their values itself,
        // together with a snapshot row.
        default: break;
    }
}

void ZelQuintara2AudioProcessor::parseScaleMapFromTree()
{
    // A missing property is parsed as empty text.
    midiFx->scale.parseScaleMap (scaleTree.getProperty ("scale_map", juce::String()).toString());
}

void ZelQuintara2AudioProcessor::loadMidiMapNotes()
{
    // Out-of-range keys match nothing either way; the bound keeps the sort's
    // range arithmetic from overflowing.
    auto key = [this] (const char* name, int fallback)
    {
        // A missing property takes the fallback, so "midimap_tp" gives 60, while a stored 5000 is
        // limited to 1000.
        return juce::jlimit (-1000, 1000, NumberText::intOf (midiMapTree.getProperty (name, fallback)));
    };

    midiFx->transp.keyRangeBase.store (key ("midimap_tp", 60));
    chainerData.snapshotKeyBase.store (key ("midimap_snap", 36));
    midiTrigData.globalNote.store (key ("midimap_trig", 48));
}

void ZelQuintara2AudioProcessor::assignScale2Tree()
{
    // A ValueTree is a handle to shared data, and state loads fill scale2Tree in place, so the
    // handle passed here still refers to the current content afterwards.
    midiFx->scale2.setKeyTree (scale2Tree);
}
