// Pause and mute, the player's own keys beside the game's. P pauses and resumes on every screen;
// Enter (a pad's Start) does so in play, where it has no other use. M silences every sound and
// restores it. Neither changes what the game does, only whether it runs and what is heard.
// Lifetime: the process.
#pragma once

extern bool gamePaused;
extern bool soundMuted;

// Reads P, Enter and M once a frame, before the flow's pass: a key counts when it goes down.
void readPauseAndMuteKeys();

void setMuted(bool muted);

// Not paused, not muted, no key remembered.
void resetPauseAndMute();
