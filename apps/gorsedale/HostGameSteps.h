#pragma once

class HostStepKinds;

// The step kinds that play the game through what it shows (fields in README.md). They read the game
// through HostGameWatch and feed input only through the platform input, as a finger would.
// A condition is one of: "screen": the top screen's object name; "popUp": the pop-up on top, by type
// name ("none" for no pop-up); "event": a game event (or a list of them, any of which) raised since
// the previous step finished; "stageEnd": true, a stage completed, a level completed or the game
// was over since then; "element": an object that a press could hit now; "levelsDone": a count, or
// "all", of levels completed in the run.
// - "await": waits (up to "timeout" frames) for the condition in its own fields.
// - "if": tests its condition, for up to "within" frames (default 1), and plays "then" when it
//   holds, else "else" (both lists of steps, either may be absent).
// - "repeat": plays "steps" again and again until the condition in "until" holds (tested before
//   each round) or "times" rounds were played; "timeout" bounds the whole loop.
// - "drive": holds the throttle with finger 0 (down on the steering wheel when it shows, else at
//   "at") and steers by moving it sideways "steer" pixels to and fro every "steerSeconds", until
//   the condition in "until" holds (default: the stage ends) or a pop-up comes up; then lifts it.
//   Under a first-time hint that slows the game while held, the finger comes up for a moment.
// - "quit": ends the run; the host quits the app through its quit path.
void RegisterGameSteps(HostStepKinds& kinds);
