#pragma once

#include "engine/SeqCtrlSnapshotData.h"
#include "sequencers/AcidSeqData.h"
#include "sequencers/DarkSeqData.h"
#include "sequencers/EuclidSeqData.h"
#include "sequencers/HexaSeqData.h"
#include "sequencers/M5816SeqData.h"
#include "sequencers/Step16SeqData.h"
#include "parameters/ParameterIndices.h"

// The pattern data blocks the processor owns, each with twelve snapshot rows.
struct SequencerBlocks
{
    // The sequencer each value of "seq_mode" plays.
    enum Mode { acidMode = 0, darkMode, m5816Mode, step16Mode, hexaMode, euclidMode };

    AcidSeqData acid;
    DarkSeqData dark;
    M5816SeqData m5816;
    Step16SeqData step16;
    HexaSeqData hexa;
    EuclidSeqData euclid;
    SeqCtrlSnapshotData seqCtrl;
};

// The blocks whose rows a snapshot selection shows and a snapshot copy
// copies: the sequencer controls', then the one of the sequencer the mode
// plays, each given to fn (block, leaveOutEuclidProbabilities).
template <typename Fn>
void forEachShownBlock (SequencerBlocks& seq, int mode, Fn&& fn)
{
    using S = SequencerBlocks;
    fn (seq.seqCtrl, false);

    switch (mode)
    {
        case S::acidMode: fn (seq.acid, false); break;
        case S::darkMode: fn (seq.dark, false); break;
        case S::m5816Mode: fn (seq.m5816, false); break;
        case S::step16Mode: fn (seq.step16, false); break;
        case S::hexaMode: fn (seq.hexa, false); break;
        case S::euclidMode: fn (seq.euclid, true); break;
        default: break;
    }
}

// The Euclid tracks' probabilities, which a selection leaves as they are.
inline bool isEuclidProbability (int index) noexcept
{
    const int offset = index - ParameterIndex::euclidTrack1Prob;
    return offset >= 0 && offset % ParameterIndex::euclidTrackStride == 0 && offset / ParameterIndex::euclidTrackStride < 4;
}
