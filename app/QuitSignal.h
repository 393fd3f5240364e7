#pragma once
// QuitSignal: SIGINT and SIGTERM end every mode as a quit of the app (the quit handlers run, the
// stamps are written, the store is closed), whatever the game is doing when they come: the
// handler only raises a flag, which the game reads at the start of each frame.
namespace app {

// Installs the handlers; call once, before the store opens.
void InstallQuitSignals();
// Whether SIGINT or SIGTERM has come since.
bool QuitSignalled();

}  // namespace app
