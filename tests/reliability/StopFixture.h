#pragma once
// A player action played frame by frame, so the game can be stopped after any frame of it: killed
// (no handler runs), quit, or sent to the background and then killed. What the store file holds
// afterwards is read back with a connection of its own, exactly as the next start would find it.
#include <sqlite3.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "game/board/Gift.h"
#include "game/progress/GameManager.h"

// The saved progress as a restart finds it: key to value text.
using Store = std::map<std::string, std::string>;

enum class Stop { Kill, Quit, PauseThenKill };

inline const char* ToString(Stop stop) {
    return stop == Stop::Kill ? "kill" : stop == Stop::Quit ? "quit" : "pause then kill";
}

struct StopFixture : BoardFixture {
    // One frame's input; a step of the action expands into several of them.
    using FrameInput = std::function<void(StopFixture&)>;

    std::vector<FrameInput> script;
    // Which frames of the script carry the finger's input (a press, a move, a release).
    std::vector<bool> touches;
    // Keys that change by themselves while the game runs (the stamps of leaving and of the time
    // counted offline, the income of the pieces, the auto-clicker's countdown, the hints once
    // shown, settings written back with their defaults at their first read) and so say nothing
    // about an action.
    std::set<std::string> ignored{"LastOnlineDate",       "LastOnlineTime", "Coins",
                                  "isHapticEnabled",      "SoundEnabled",   "MusicEnabled",
                                  "OfflineCountedUntil",  "AutoClickTimer", "OfflineEarningCoins",
                                  "OfflineEarningSeconds"};
    static bool isHint(const std::string& key) { return key.rfind("Hint", 0) == 0; }
    glm::vec2 at{0.0f};

    // Hundreds of starts: the store goes to memory-backed files where the machine has them, so
    // the disk's syncs do not set the pace.
    void SetUp() override {
        BoardFixture::SetUp();
        if (std::filesystem::is_directory("/dev/shm")) dir = "/dev/shm" / dir.filename();
        std::filesystem::remove_all(dir);
    }

    // ---- the action, as the player's finger plays it ----
    void push(FrameInput input, bool touch = true) {
        script.push_back(std::move(input));
        touches.push_back(touch);
    }
    void down(int tile) {
        push([tile](StopFixture& f) {
            f.at = f.tilePoint(tile);
            f.events().QueuePointerDown(f.at);
        });
    }
    void downAt(std::function<glm::vec2(StopFixture&)> where) {
        push([where](StopFixture& f) {
            f.at = where(f);
            f.events().QueuePointerDown(f.at);
        });
    }
    void moveTo(std::function<glm::vec2(StopFixture&)> where) {
        auto from = std::make_shared<glm::vec2>();
        auto to = std::make_shared<glm::vec2>();
        for (int i = 1; i <= app::PointerDriver::kMoveSteps; ++i)
            push([=](StopFixture& f) {
                if (i == 1) *from = f.at, *to = where(f);
                const float u = static_cast<float>(i) / app::PointerDriver::kMoveSteps;
                f.at = *from + (*to - *from) * u;
                f.events().QueuePointerMove(f.at);
            });
    }
    void up() {
        push([](StopFixture& f) { f.events().QueuePointerUp(f.at); });
    }
    void dragTiles(int from, int to) {
        down(from);
        moveTo([to](StopFixture& f) { return f.pointOf(f.panel(to).gameObject()); });
        up();
    }
    void clickControl(const std::string& control) {
        downAt([control](StopFixture& f) {
            const engine::GameObject* object = f.controls().Find(control);
            return object ? f.pointOf(*object) : f.freePoint();
        });
        up();
    }
    void pressFree() {
        downAt([](StopFixture& f) { return f.freePoint(); });
        up();
    }
    void idle(int frames) {
        for (int i = 0; i < frames; ++i) push([](StopFixture&) {}, false);
    }

    // ---- playing it ----
    void play(std::size_t frames) {
        for (std::size_t i = 0; i < frames && i < script.size(); ++i) {
            script[i](*this);
            game->Frame(1.0 / 60.0);
        }
    }
    void stop(Stop how) {
        if (how == Stop::Quit) game->Quit();
        if (how == Stop::PauseThenKill) game->Pause();
        // A kill: the game is dropped where it stands, no quit handler runs.
        finger.reset();
        game.reset();
    }

    // What the store file holds now, without the keys that say nothing.
    Store saved() const {
        Store out;
        sqlite3* db = nullptr;
        const std::string file = (dir / "progress.db").string();
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
            while (select && sqlite3_step(select) == SQLITE_ROW) {
                const std::string key =
                    reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
                if (!ignored.count(key) && !isHint(key))
                    out[key] = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            }
            sqlite3_finalize(select);
        }
        sqlite3_close(db);
        return out;
    }
    static std::string describe(const Store& store) {
        std::string text;
        for (const auto& [key, value] : store) text += key + "=" + value + " ";
        return text;
    }
    static std::string get(const Store& store, const std::string& key) {
        const auto it = store.find(key);
        return it == store.end() ? "" : it->second;
    }
};
