#pragma once

class HostStepKinds;

// The host's own step kinds (fields in README.md):
// - "press": a tap at a target (an element once it is active and interactable, or a point): the
//   finger goes down, stays `holdFrames` frames and comes up, so the event system's hit test decides
//   what is pressed.
// - "hold" / "release": a finger goes down at a target / comes up (at a target, else where it is).
// - "drag": a finger goes down at "from", moves in a straight line one step a frame, and comes up at
//   "to" `frames` frames later.
// - "back": one press of the system back key.
// - "pause": the app goes to the background for `seconds` and comes back.
void RegisterBuiltInSteps(HostStepKinds& kinds);
