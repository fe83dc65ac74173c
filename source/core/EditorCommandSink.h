#pragma once

// What the processor needs of an open editor: a place to post numbered
// commands, which the editor handles later on the message thread. A state
// load on a host thread posts from there, so posting must be thread-safe
// (Component::postCommandMessage is).
//   1 refresh after a state load        2, 3 shift the Acid steps left, right
//   6, 7 shift the M5816 steps          8, 9 shift the Step16 steps
//   10 refresh the Undo and Redo buttons  11 show the step-record target
class EditorCommandSink
{
public:
    virtual ~EditorCommandSink() = default;
    virtual void postEditorCommand (int command) = 0;
};
