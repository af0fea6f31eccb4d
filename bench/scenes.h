// Scenes the benchmarks, the pacing run and the picture tests share. Each starts the flow afresh
// and steps it to a fixed frame of its screen; with the same seed the same scene comes out.
#pragma once

// Eight ships and every other free slot a live, drawn dust sprite that stays put.
void fillPool();

// One frame with the player's crew topped up, so a game never ends under a scripted run.
void stepScene(int frames);

void toTitleScene();
void toInstructionsScene();
// Ships sailing and firing, shots in the air, cannon smoke, and an enemy part way through sinking.
void toPlayScene();
void toGameOverScene();
// The full pool in play.
void toFullPoolScene();
