/*
 * Draws the drag icon and turns a mouse press into a file drag. The press copies the finished take
 * from the recorder, writes it to one fixed path in the temporary folder and starts the external
 * drag only if that write succeeded. Without a parent editor the take stays empty, and a file
 * holding just the track name is still written.
 */
#include "gui/editor/DdMidiFileItem.h"

#include "core/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"

namespace
{
// A sheet of paper with its top-left corner folded and an eighth note on it,
// in a 512-unit square.
juce::Path makeIcon()
{
    juce::Path p;
    p.startNewSubPath (160.0f, 0.0f);
    p.lineTo (464.0f, 0.0f);
    p.lineTo (464.0f, 512.0f);
    p.lineTo (48.0f, 512.0f);
    p.lineTo (48.0f, 112.0f);
    p.closeSubPath();
    p.startNewSubPath (48.0f, 112.0f);
    p.lineTo (160.0f, 112.0f);
    p.lineTo (160.0f, 0.0f);

    juce::Path outline;
    juce::PathStrokeType (24.0f, juce::PathStrokeType::mitered).createStrokedPath (outline, p);

    outline.addEllipse (176.0f, 320.0f, 96.0f, 72.0f);
    // The stem's right edge at 272 meets the note head's (176 + 96), and its foot at 356 is the
    // head's middle.
    outline.addRectangle (250.0f, 160.0f, 22.0f, 196.0f);
    juce::Path flag;
    flag.startNewSubPath (272.0f, 160.0f);
    flag.quadraticTo (300.0f, 220.0f, 352.0f, 232.0f);
    flag.lineTo (352.0f, 262.0f);
    flag.quadraticTo (300.0f, 250.0f, 272.0f, 205.0f);
    flag.closeSubPath();
    outline.addPath (flag);
    return outline;
}
} // namespace

DdMidiFileItem::DdMidiFileItem (const juce::String& name, juce::Colour colour) : iconColour (colour)
{
    setName (name);
}

void DdMidiFileItem::resized()
{
    const float w = (float) juce::jmax (0, getWidth()), h = (float) juce::jmax (0, getHeight());
    icon = makeIcon();
    // Keeps the proportions inside a margin of 2.5 % of the height: at 40 high, 1 pixel on each
    // side.
    icon.applyTransform (icon.getTransformToScaleToFit (0.025f * h, 0.025f * h, juce::jmax (0.0f, w - 0.05f * h),
                                                        juce::jmax (0.0f, h - 0.05f * h), true));
}

void DdMidiFileItem::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (iconColour.withAlpha ((juce::uint8) 0xe6));
    g.fillPath (icon);
}

juce::File DdMidiFileItem::takeFile()
{
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("file.mid");
}

bool DdMidiFileItem::writeTake (const juce::MidiMessageSequence& take, const juce::File& target)
{
    // The name event goes into a copy, so the caller's sequence stays unchanged.
    juce::MidiMessageSequence track (take);
    track.addEvent (juce::MidiMessage::textMetaEvent (3, "MidiRec"), 0.0);

    juce::MidiFile file;
    file.setTicksPerQuarterNote (960);
    file.addTrack (track);

    // An early return leaves the target untouched, and the destructor deletes the temporary file.
    juce::TemporaryFile temporary (target);
    {
        juce::FileOutputStream out (temporary.getFile(), 32768);

        if (! out.openedOk() || ! file.writeTo (out))
            return false;

        out.flush();

        // Buffered bytes may fail only when flushed, so the status is read after that; the scope
        // then closes the stream before the move.
        if (out.getStatus().failed())
            return false;
    }

    return temporary.overwriteTargetFileWithTemporary();
}

void DdMidiFileItem::mouseDown (const juce::MouseEvent&)
{
    juce::MidiMessageSequence take;

    if (auto* editor = findParentEditor (this))
        editor->getProcessor().getMainEngine().getRecorder().copyFinishedTake (take);

    const auto target = takeFile();

    if (writeTake (take, target))
        performExternalDragDropOfFiles ({ target.getFullPathName() }, false, this);
}
