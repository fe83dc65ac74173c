#include "HostedPlugin.h"
#include "RenderMidiIO.h"
#include "RenderOptions.h"
#include "SimulatedTransport.h"

#include <gtest/gtest.h>

using namespace zqrender;

namespace
{
// 120 bpm at 48 kHz: a quarter note is 24000 samples, a bar 96000.
SimulatedTransport::Settings settingsAt120()
{
    SimulatedTransport::Settings s;
    s.bpm = 120.0;
    s.sampleRate = 48000.0;
    return s;
}

struct Snapshot
{
    double ppq;
    bool playing;
    juce::int64 timeInSamples;
    double lastBarStart;

    bool operator== (const Snapshot& o) const
    {
        return ppq == o.ppq && playing == o.playing && timeInSamples == o.timeInSamples && lastBarStart == o.lastBarStart;
    }
};

Snapshot snapshot (const SimulatedTransport& t)
{
    const auto info = *t.getPosition();
    return { *info.getPpqPosition(), info.getIsPlaying(), *info.getTimeInSamples(), *info.getPpqPositionOfLastBarStart() };
}

// The positions seen at every step start when the timeline is walked in steps of `step`.
std::vector<std::pair<juce::int64, Snapshot>> walk (SimulatedTransport::Settings s, juce::int64 total, juce::int64 step)
{
    SimulatedTransport t (std::move (s));
    std::vector<std::pair<juce::int64, Snapshot>> seen;

    while (t.getRenderSample() < total)
    {
        seen.emplace_back (t.getRenderSample(), snapshot (t));
        t.advance (std::min ({ step, total - t.getRenderSample(), t.samplesToNextChange() }));
    }

    return seen;
}
}

TEST (SimulatedTransport, ReportsTempoMeterAndPositionAtTheStart)
{
    auto s = settingsAt120();
    s.startPpq = 5.5;
    SimulatedTransport t (s);
    const auto info = *t.getPosition();

    EXPECT_EQ (*info.getBpm(), 120.0);
    EXPECT_EQ (info.getTimeSignature()->numerator, 4);
    EXPECT_EQ (info.getTimeSignature()->denominator, 4);
    EXPECT_EQ (*info.getPpqPosition(), 5.5);
    EXPECT_EQ (*info.getPpqPositionOfLastBarStart(), 4.0);
    EXPECT_EQ (*info.getTimeInSamples(), 132000);
    EXPECT_DOUBLE_EQ (*info.getTimeInSeconds(), 2.75);
    EXPECT_TRUE (info.getIsPlaying());
    EXPECT_FALSE (info.getIsLooping());
    EXPECT_EQ (t.samplesForBars (1), 96000);
}

TEST (SimulatedTransport, NegativePositionsHaveTheBarBeforeZero)
{
    auto s = settingsAt120();
    s.startPpq = -1.0;
    EXPECT_EQ (snapshot (SimulatedTransport (s)).lastBarStart, -4.0);
}

TEST (SimulatedTransport, LoopJumpsBackAtTheFirstSampleThatReachesTheEnd)
{
    auto s = settingsAt120();
    s.startPpq = 2.0;
    s.loop = SimulatedTransport::LoopRange { 1.0, 3.0 };
    SimulatedTransport t (s);

    EXPECT_TRUE (t.getPosition()->getIsLooping());
    EXPECT_EQ (t.getPosition()->getLoopPoints()->ppqEnd, 3.0);
    ASSERT_EQ (t.samplesToNextChange(), 24000);

    t.advance (23999);
    EXPECT_NEAR (t.getPpq(), 3.0 - 1.0 / 24000.0, 1.0e-12);
    t.advance (1);
    EXPECT_EQ (t.getPpq(), 1.0);
    EXPECT_EQ (t.samplesToNextChange(), 48000);

    // A long step is taken through the jump, never over it.
    t.advance (48000 + 12000);
    EXPECT_EQ (t.getPpq(), 1.5);
}

TEST (SimulatedTransport, PlayingFromBehindTheLoopNeverJumps)
{
    auto s = settingsAt120();
    s.startPpq = 8.0;
    s.loop = SimulatedTransport::LoopRange { 0.0, 4.0 };
    SimulatedTransport t (s);

    t.advance (96000);
    EXPECT_EQ (t.getPpq(), 12.0);
}

TEST (SimulatedTransport, StopHoldsThePositionAndRestartPlaysFromTheStart)
{
    auto s = settingsAt120();
    s.startPpq = 4.0;
    s.events = { { 96000 * 2, SimulatedTransport::EventKind::restart },
                 { 48000, SimulatedTransport::EventKind::stop } };
    SimulatedTransport t (s);

    EXPECT_EQ (t.samplesToNextChange(), 48000);
    t.advance (48000);
    EXPECT_FALSE (t.isPlaying());
    EXPECT_EQ (t.getPpq(), 6.0);

    t.advance (1000);
    EXPECT_EQ (t.getPpq(), 6.0);
    EXPECT_EQ (t.samplesToNextChange(), 96000 * 2 - 49000);

    t.advance (96000 * 2 - 49000);
    EXPECT_TRUE (t.isPlaying());
    EXPECT_EQ (t.getPpq(), 4.0);
}

TEST (SimulatedTransport, AStopAtTheFirstSampleStartsStopped)
{
    auto s = settingsAt120();
    s.events = { { 0, SimulatedTransport::EventKind::stop } };
    EXPECT_FALSE (SimulatedTransport (s).isPlaying());
}

TEST (SimulatedTransport, PositionAtEachSampleDoesNotDependOnTheStepSize)
{
    auto s = settingsAt120();
    s.bpm = 133.0;
    s.sampleRate = 44100.0;
    s.startPpq = 0.25;
    s.loop = SimulatedTransport::LoopRange { 0.5, 3.75 };
    s.events = { { 150000, SimulatedTransport::EventKind::stop }, { 170001, SimulatedTransport::EventKind::restart } };
    const juce::int64 total = 250000;

    const auto reference = walk (s, total, 1);

    for (juce::int64 step : { 64, 441, 8192 })
    {
        for (const auto& [sample, seen] : walk (s, total, step))
        {
            ASSERT_LT (sample, (juce::int64) reference.size());
            EXPECT_EQ (reference[(size_t) sample].first, sample);
            EXPECT_TRUE (reference[(size_t) sample].second == seen) << "step " << step << " sample " << sample;
        }
    }
}

TEST (RenderOptions, ReadsAFullCommandLine)
{
    const auto parsed = parseArguments (juce::StringArray {
        "--plugin", "x.vst3", "--set", "seq_mode=3", "--set", "fx_vel_onoff = 0", "--tempo", "96.5",
        "--rate", "44100", "--block", "441", "--bars", "2", "--start-ppq", "-2", "--loop", "0:8",
        "--stop-at-bar", "2", "--restart-at-bar", "3", "--midi-in", "in.mid", "--out", "out.mid",
        "--text", "-", "--state", "s.bin", "--save-state", "t.bin" });

    ASSERT_TRUE (parsed.error.isEmpty()) << parsed.error;
    const auto& o = parsed.options;
    EXPECT_EQ (o.pluginPath, "x.vst3");
    ASSERT_EQ (o.parameterSets.size(), 2u);
    EXPECT_EQ (o.parameterSets[1].first, "fx_vel_onoff");
    EXPECT_EQ (o.parameterSets[1].second, "0");
    EXPECT_EQ (o.bpm, 96.5);
    EXPECT_EQ (o.sampleRate, 44100.0);
    EXPECT_EQ (o.blockSize, 441);
    EXPECT_EQ (o.bars, 2.0);
    EXPECT_EQ (o.startPpq, -2.0);
    ASSERT_TRUE (o.loop.has_value());
    EXPECT_EQ (o.loop->endPpq, 8.0);
    EXPECT_EQ (o.stopAtBars, std::vector<int> { 2 });
    EXPECT_EQ (o.restartAtBars, std::vector<int> { 3 });
    EXPECT_EQ (o.textOutPath, "-");
    EXPECT_EQ (o.effectiveSettleMs(), 600);

    const auto events = o.transportSettings().events;
    ASSERT_EQ (events.size(), 2u);
    EXPECT_EQ (events[0].renderSample, (juce::int64) std::llround (4 * 60.0 * 44100.0 / 96.5));
}

TEST (RenderOptions, RejectsWhatCannotBeUsed)
{
    const std::vector<juce::StringArray> bad {
        { "--plugin", "p", "--tempo", "0" },
        { "--plugin", "p", "--tempo", "nan" },
        { "--plugin", "p", "--tempo", "120x" },
        { "--plugin", "p", "--rate", "inf" },
        { "--plugin", "p", "--block", "0" },
        { "--plugin", "p", "--block", "1.5" },
        { "--plugin", "p", "--bars", "-1" },
        { "--plugin", "p", "--loop", "4:2" },
        { "--plugin", "p", "--loop", "4" },
        { "--plugin", "p", "--loop", "0:0.00001" },
        { "--plugin", "p", "--set", "seq_mode" },
        { "--plugin", "p", "--set", "=1" },
        { "--plugin", "p", "--set", "seq_mode=fast" },
        { "--plugin", "p", "--stop-at-bar", "0" },
        { "--plugin", "p", "--wobble" },
        { "--plugin", "p", "--out" },
        { "--tempo", "120" },
    };

    for (const auto& args : bad)
        EXPECT_FALSE (parseArguments (args).error.isEmpty()) << args.joinIntoString (" ");
}

TEST (RenderOptions, SettlesOnlyWhenSomethingWasLoadedOrSet)
{
    EXPECT_EQ (parseArguments ({ "--plugin", "p" }).options.effectiveSettleMs(), 0);
    EXPECT_EQ (parseArguments ({ "--plugin", "p", "--set", "a=1" }).options.effectiveSettleMs(), 600);
    EXPECT_EQ (parseArguments ({ "--plugin", "p", "--state", "s", "--settle", "0" }).options.effectiveSettleMs(), 0);
}

TEST (RenderMidiIO, OutputFileHasOneTrackAt960TicksWithTempoAndMeter)
{
    const std::vector<TimedMidi> events {
        { 0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) },
        { 24000, juce::MidiMessage::noteOff (1, 60, (juce::uint8) 0) },
        { 24000, juce::MidiMessage::noteOn (1, 62, (juce::uint8) 90) },
        { 24001, juce::MidiMessage::controllerEvent (2, 7, 64) },
    };

    juce::MemoryOutputStream bytes;
    ASSERT_TRUE (buildOutputFile (events, 120.0, 48000.0).writeTo (bytes, 0));
    const auto* raw = static_cast<const juce::uint8*> (bytes.getData());
    ASSERT_GT (bytes.getDataSize(), 14u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) raw, 4), "MThd");
    EXPECT_EQ (raw[9], 0);                    // format 0
    EXPECT_EQ (raw[11], 1);                   // one track
    EXPECT_EQ ((raw[12] << 8) | raw[13], 960);

    juce::MemoryInputStream in (bytes.getData(), bytes.getDataSize(), false);
    juce::MidiFile back;
    ASSERT_TRUE (back.readFrom (in));
    ASSERT_EQ (back.getNumTracks(), 1);
    const auto& track = *back.getTrack (0);

    std::vector<std::pair<double, int>> noteEvents;
    bool sawTempo = false, sawMeter = false;

    for (const auto* e : track)
    {
        sawTempo |= e->message.isTempoMetaEvent() && e->message.getTimeStamp() == 0.0
                    && e->message.getTempoSecondsPerQuarterNote() == 0.5;
        sawMeter |= e->message.isTimeSignatureMetaEvent() && e->message.getTimeStamp() == 0.0;

        if (! e->message.isMetaEvent())
            noteEvents.emplace_back (e->message.getTimeStamp(), e->message.getRawData()[1]);
    }

    EXPECT_TRUE (sawTempo);
    EXPECT_TRUE (sawMeter);
    // The tie at tick 960 keeps the plug-in's order: the Note Off before the Note On.
    const std::vector<std::pair<double, int>> expected { { 0.0, 60 }, { 960.0, 60 }, { 960.0, 62 }, { 960.0, 7 } };
    EXPECT_EQ (noteEvents, expected);
}

TEST (RenderMidiIO, InputTracksArePlacedByBeatAtTheRenderTempo)
{
    juce::MidiMessageSequence first, second;
    first.addEvent (juce::MidiMessage::tempoMetaEvent (1000000), 0.0);   // ignored: the render's tempo holds
    first.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 480.0);
    second.addEvent (juce::MidiMessage::noteOn (2, 64, (juce::uint8) 80), 480.0);
    second.addEvent (juce::MidiMessage::noteOff (2, 64), 240.0);

    juce::MidiFile file;
    file.setTicksPerQuarterNote (480);
    file.addTrack (first);
    file.addTrack (second);

    juce::TemporaryFile temp (".mid");
    {
        juce::FileOutputStream out (temp.getFile());
        ASSERT_TRUE (file.writeTo (out, 1));
    }

    std::vector<TimedMidi> events;
    juce::String error;
    ASSERT_TRUE (readMidiInput (temp.getFile(), 120.0, 48000.0, events, error)) << error;
    ASSERT_EQ (events.size(), 3u);
    EXPECT_EQ (events[0].sample, 12000);
    EXPECT_TRUE (events[0].message.isNoteOff());
    EXPECT_EQ (events[1].sample, 24000);
    EXPECT_EQ (events[1].message.getChannel(), 1);
    EXPECT_EQ (events[2].message.getChannel(), 2);

    EXPECT_EQ (formatTextLine (events[1]), "24000 144 60 100");
}

TEST (RenderMidiIO, RejectsAFileThatIsNotMidi)
{
    juce::TemporaryFile temp (".mid");
    temp.getFile().replaceWithText ("MThd but not really");
    std::vector<TimedMidi> events;
    juce::String error;
    EXPECT_FALSE (readMidiInput (temp.getFile(), 120.0, 48000.0, events, error));
    EXPECT_FALSE (error.isEmpty());
}

TEST (HostedPluginState, WrapperTrailerIsStrippedOnlyWhenWellFormed)
{
    const juce::String own ("VC2!plug-in bytes");
    juce::MemoryOutputStream withTrailer;
    withTrailer << own;
    withTrailer.writeInt64 (0);
    withTrailer.write ("private", 7);
    withTrailer.writeInt64 (7);
    withTrailer << "JUCEPrivateData";

    const auto stripped = withoutWrapperTrailer (withTrailer.getMemoryBlock());
    EXPECT_EQ (stripped.toString(), own);

    const juce::MemoryBlock plain (own.toRawUTF8(), own.getNumBytesAsUTF8());
    EXPECT_EQ (withoutWrapperTrailer (plain), plain);

    // A size field that points before the start leaves the bytes as they are.
    juce::MemoryOutputStream broken;
    broken << "ab";
    broken.writeInt64 (1000);
    broken << "JUCEPrivateData";
    EXPECT_EQ (withoutWrapperTrailer (broken.getMemoryBlock()), broken.getMemoryBlock());
}

TEST (HostedPluginState, Vst3IdsFollowTheWrapperDerivation)
{
    const auto full = vst3ParamIdFor ("seq_mode", false);
    EXPECT_EQ (full, static_cast<juce::uint32> (juce::String ("seq_mode").hashCode()));
    EXPECT_EQ (vst3ParamIdFor ("seq_mode", true), full & 0x7fffffffu);
}

TEST (HostedPluginState, StateFilesAreBytesOrAnXmlDocument)
{
    juce::MemoryBlock state;
    juce::String error;

    const juce::MemoryBlock raw ("VC2!\x03\0\0\0<a/\0", 12);
    ASSERT_TRUE (stateFromFileContents (raw, state, error));
    EXPECT_EQ (state, raw);

    const juce::String preset ("\r\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ZELQUINTARA2 presetName=\"Init\"/>\r\n");
    ASSERT_TRUE (stateFromFileContents (juce::MemoryBlock (preset.toRawUTF8(), preset.getNumBytesAsUTF8()), state, error));
    ASSERT_GT (state.getSize(), 9u);
    EXPECT_EQ (juce::String::fromUTF8 (static_cast<const char*> (state.getData()), 4), "VC2!");
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (state.getData()) + 4), state.getSize() - 9);
    EXPECT_EQ (state[state.getSize() - 1], 0);
    const auto back = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (back, nullptr);
    EXPECT_EQ (back->getStringAttribute ("presetName"), "Init");

    const juce::String broken ("<>");
    EXPECT_FALSE (stateFromFileContents (juce::MemoryBlock (broken.toRawUTF8(), broken.getNumBytesAsUTF8()), state, error));
    EXPECT_FALSE (error.isEmpty());
}
