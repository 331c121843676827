// The record screens' state that their draws once moved, stepped in the
// update instead (where the draw follows, drawn or not): the stage result's
// clock and TOTAL pulse, the ranking view's arrow pulse, the replay select's
// list window and prompt pulse, the REPLAY label's pulse and the save
// dialog's states. The draws read what these leave. None runs in the
// transition scene.
#pragma once

// At the end of UpdateScene, for the scene current then: the result (21, and
// 28 where its draw shows the result behind the menu), the ranking view (23),
// the replay select (25).
void RunRecordScreenSteps();

// The select screen: the window follows the cursor (11 rows), then the pulse.
void StepReplaySelect();
// The pulse the select screen's prompt and the REPLAY label share: reversed
// at alpha 1 or 0.5, then each of its four parts moved by 0.01.
void StepReplayPulse();
// The save dialog one frame on by its state: 1 fades in (to 2 when the words
// are opaque), 3 collapses the words (to 4), 4 grows COMPLETE (to 5), 5 fades
// out (to 0, with SceneCursor, SceneMode and ReplayPlaying 0).
void StepReplaySaveDialog();
// The ranking view's arrows: their colour pulses between 0.5 and 1.
void StepRankingView();
