#pragma once

// Fixed positions in the parameter table that code addresses without the ID.
// A "first" index names the first member of a step family; the members follow
// in step order. An "End" index is one past the last member.
namespace ParameterIndex
{
// Global sequencer controls; the modulatable ones each carry four slot entries behind them.
constexpr int seqMode = 0;
constexpr int seqClock = 1;
constexpr int seqClockType = 2;
constexpr int seqClockStartHostSync = 3;
constexpr int seqMidiChannel = 4;
constexpr int seqDir = 5;
constexpr int seqClockMul = 10;
constexpr int seqShuffle = 15;
constexpr int seqStart = 20;
constexpr int seqSize = 25;
constexpr int seqVelo = 30;
constexpr int seqGate = 35;
constexpr int seqAcc = 40;
constexpr int seqReset = 45;
constexpr int darkDir1 = 50;
constexpr int darkDir2 = 55;
constexpr int darkOct1 = 60;
constexpr int darkOct2 = 65;
constexpr int darkKnobRange = 70;
constexpr int veloGlobalStep = 75;
constexpr int gateGlobalStep = 76;
constexpr int seqPitchShift = 77;

// Acid pattern.
constexpr int acidPitch1 = 82;
constexpr int acidPitchSlots1 = 98;
constexpr int acidOct1 = 162;
constexpr int acidOctSlots1 = 178;
constexpr int acidAcc1 = 242;
constexpr int acidAccSlots1 = 258;
constexpr int acidSlide1 = 322;
constexpr int acidSlideSlots1 = 338;
constexpr int acidOn1 = 402;
constexpr int acidProbSlots1 = 418; // the probability's slots, under IDs formed from "seq_on"
constexpr int acidLock1 = 482;
constexpr int acidProb1 = 498;

// Dark pattern.
constexpr int darkPitch1 = 514;
constexpr int darkPitchSlots1 = 530;
constexpr int darkButtonA1 = 594;
constexpr int darkButtonB1 = 610;
constexpr int darkLock1 = 626;

// M5816 pattern.
constexpr int m5816Pitch1 = 642;
constexpr int m5816PitchSlots1 = 658;
constexpr int m5816Oct1 = 722;
constexpr int m5816OctSlots1 = 738;
constexpr int m5816Velo1 = 770;
constexpr int m5816VeloSlots1 = 786;
constexpr int m5816Gate1 = 818;
constexpr int m5816GateSlots1 = 834;
constexpr int m5816StepCount1 = 866;
constexpr int m5816SubOnOff1 = 882;   // four per step
constexpr int m5816SubConnect1 = 946; // three per step
constexpr int m5816Slide1 = 994;
constexpr int m5816Skip1 = 1010;
constexpr int m5816On1 = 1026;
constexpr int m5816Lock1 = 1042;
constexpr int m5816Prob1 = 1058;

// Step16 pattern.
constexpr int step16Pitch1 = 1074;
constexpr int step16PitchSlots1 = 1090;
constexpr int step16Oct1 = 1154;
constexpr int step16OctSlots1 = 1170;
constexpr int step16Velo1 = 1202;
constexpr int step16VeloSlots1 = 1218;
constexpr int step16Gate1 = 1250;
constexpr int step16GateSlots1 = 1266;
constexpr int step16StepAct1 = 1298;
constexpr int step16StepActDivMul1 = 1314;
constexpr int step16Lock1 = 1330;
constexpr int step16Prob1 = 1346;

// Hexa sequencer.
constexpr int hexaPitch1 = 1362;
constexpr int hexaPitchSlots1 = 1369;
constexpr int hexaStepAct1 = 1397;
constexpr int hexaStepActSlots1 = 1402;
constexpr int hexaCenterStepAct1 = 1412;
constexpr int hexaCenterStepActSlots1 = 1419;
constexpr int hexaStepOct1 = 1433;
constexpr int hexaStepOctSlots1 = 1438;
constexpr int hexaTrigProb = 1448;
constexpr int hexaSlurProb = 1453;
constexpr int hexaAccProb = 1458;

// Euclid sequencer: track t (1-4) begins at euclidTrack1 + euclidTrackStride * (t - 1).
constexpr int euclidTrack1 = 1463;
constexpr int euclidTrackStride = 44;
constexpr int euclidTrack1Steps = 1466;
constexpr int euclidTrack1Pulse = 1471;
constexpr int euclidTrack1Rotate = 1476;
constexpr int euclidTrack1Prob = 1506;

// Modulation: unit u (1-4) begins at modUnit1 + modUnitStride * (u - 1).
constexpr int modUnit1 = 1639;
constexpr int modUnitStride = 145;
constexpr int macro1 = 2219;

// Snapshots, chainer and MIDI trigger.
constexpr int snapshotSnap = 2227;
constexpr int snapshotSnapMidi = 2228;
constexpr int chainerOnOff = 2229;
constexpr int chainerSize = 2230;
constexpr int chainerStepInc = 2231;
constexpr int chainerStep1 = 2232;
constexpr int midiTrigOnOff = 2248;
constexpr int midiTrigMode = 2249;

// The MIDI effects block, kept by a locked rack on reset and on later loads.
constexpr int midiFxFirst = 2250;
constexpr int midiFxEnd = 2520;
constexpr int fxTranspose = 2258;

// Remaining controls.
constexpr int randomButton1 = 2520;
constexpr int recordLength = 2530;
constexpr int seqRestart = 2531;
constexpr int seqResync = 2532;
constexpr int midiTrigGlobalLocal = 2537;
constexpr int midiTrigLocalNote = 2538;
constexpr int randomTrigger1 = 2539; // "rndtrig1" to "rndtrig9"
constexpr int randomTriggerEnd = 2548;
constexpr int recArm = 2548;
constexpr int stepArrowLeft = 2549;
constexpr int stepArrowRight = 2550;
constexpr int stepArrowEnd = 2551;
constexpr int step16RevSkip = 2551;
constexpr int rowLock1 = 2552; // "paramhorilock1" to "paramhorilock9"
constexpr int randomTriggerAll = 2561;
constexpr int scale2OnOff = 2562;
constexpr int scale2Root = 2563;
constexpr int scale2RootShift = 2564;
constexpr int darkModWheelSnap = 2565;
constexpr int midiTrigLock = 2566;
} // namespace ParameterIndex
