/*
 * Points the seven sequencer links at members of one SequencerBlocks, which must outlive them;
 * other links stay untouched.
 */
#include "engine/MainEngineLinks.h"

#include "core/SequencerBlocks.h"

void linkSequencerBlocks (MainEngineLinks& links, SequencerBlocks& blocks)
{
    links.seqCtrl = &blocks.seqCtrl;
    links.acid = &blocks.acid;
    links.dark = &blocks.dark;
    links.m5816 = &blocks.m5816;
    links.step16 = &blocks.step16;
    links.hexa = &blocks.hexa;
    links.euclid = &blocks.euclid;
}
