/*
 * Forwards the static preference calls to a single process-wide PrefStore, which holds the values,
 * the folder lock and the database. Open fills that store and Close empties it; calls in between
 * read its memory or pass sets on to be written. Debug builds also remember the thread that called
 * Open and assert that reads, sets and most other calls come from it.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <cassert>
#include <cstdlib>
#include <thread>

#include <pwd.h>
#include <unistd.h>

#include "engine/prefs/PrefStore.h"

namespace engine {
namespace {

PrefStore& store() {
    static PrefStore instance;
    return instance;
}

#ifndef NDEBUG
// The thread that opened the store; every later call must come from it.
std::thread::id owner;
// A default-constructed id matches no running thread, so calls made before the first Open, such as
// SetSchema, pass from any thread.
void checkThread() {
    assert(owner == std::thread::id() || owner == std::this_thread::get_id());
}
#else
inline void checkThread() {}
#endif

}  // namespace

void PlayerPrefs::SetSchema(PrefSchema schema) {
    checkThread();
    store().setSchema(std::move(schema));
}

bool PlayerPrefs::InUse() {
    return store().inUse();
}

const std::string& PlayerPrefs::SaveError() {
    return store().saveError();
}

void PlayerPrefs::RetryOwed() {
    checkThread();
    store().retryIfDue();
}

bool PlayerPrefs::Open(const std::filesystem::path& dir) {
#ifndef NDEBUG
    owner = std::this_thread::get_id();
#endif
    return store().open(dir);
}

// Closing the store does not reset its path, so IsOpen() decides whether there is a folder to
// report.
std::filesystem::path PlayerPrefs::Directory() {
    return IsOpen() ? store().file().parent_path() : std::filesystem::path();
}

// Closing inside a transaction does not drop its sets: the store zeroes the nesting depth and
// tries to write what is pending first.
void PlayerPrefs::Close() {
    checkThread();
    store().close();
}

void PlayerPrefs::BeginTransaction() {
    checkThread();
    store().begin();
}

// Only the outermost commit writes: at depth 2 the first call just lowers it to 1, the second
// writes everything pending. A commit without a begin is ignored.
void PlayerPrefs::CommitTransaction() {
    checkThread();
    store().commit();
}

bool PlayerPrefs::IsOpen() {
    return store().isOpen();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    checkThread();
    return store().getInt(key, defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    checkThread();
    return store().getString(key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    checkThread();
    return store().hasKey(key);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    checkThread();
    store().setInt(key, value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    checkThread();
    store().setString(key, value);
}

// The default must be passed here: GetInt("TileObject", 7) picks the other overload and reads the
// key "TileObject" with default 7.
int PlayerPrefs::GetInt(std::string_view prefix, int number, int defaultValue) {
    checkThread();
    return store().getInt(prefix, number, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view prefix, int number) {
    checkThread();
    return store().hasKey(prefix, number);
}

void PlayerPrefs::SetInt(std::string_view prefix, int number, int value) {
    checkThread();
    store().setInt(prefix, number, value);
}

void PlayerPrefs::Checkpoint() {
    checkThread();
    store().checkpoint();
}

std::filesystem::path PlayerPrefs::DefaultDirectory() {
    // The XDG rule: a relative or empty XDG_DATA_HOME is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "tilewild";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = getpwuid(getuid());
        home = pw && pw->pw_dir ? pw->pw_dir : nullptr;
    }
    // With no home from either source the path is relative to the working directory:
    // ./.local/share/tilewild.
    std::filesystem::path base = home && home[0] ? std::filesystem::path(home) : ".";
    return base / ".local" / "share" / "tilewild";
}

}  // namespace engine
