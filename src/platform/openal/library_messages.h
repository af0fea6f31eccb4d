// Inside the sound backend only: the sound libraries' own messages kept off standard error.
#pragma once

namespace openal {

// Before the first OpenAL call. A machine with no sound card or no sound server is an ordinary
// one, and the backend says so in one line of its own; a player reads a screenful of library
// diagnostics before it as a crash.
void silenceLibraryMessages();

}  // namespace openal
