#pragma once

#include "engine/SeqCtrlSnapshotData.h"
#include "sequencers/AcidSeqData.h"
#include "sequencers/DarkSeqData.h"
#include "sequencers/EuclidSeqData.h"
#include "sequencers/HexaSeqData.h"
#include "sequencers/M5816SeqData.h"
#include "sequencers/Step16SeqData.h"

// The pattern data blocks the processor owns, each with twelve snapshot rows.
struct SequencerBlocks
{
    AcidSeqData acid;
    DarkSeqData dark;
    M5816SeqData m5816;
    Step16SeqData step16;
    HexaSeqData hexa;
    EuclidSeqData euclid;
    SeqCtrlSnapshotData seqCtrl;
};
