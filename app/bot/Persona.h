#pragma once
// Persona: how a kind of player plays, as the bot follows it: how fast it taps and reacts, when
// it has the game in hand, and what it spends on. Three are built in (active, casual, idle); any
// other is read from a small JSON file of the same settings:
//
//   {"name": "commuter", "tapRate": 2, "reactionDelay": 0.5, "sessionLength": 600,
//    "sessionGap": 3000, "awayBetweenSessions": true, "purchase": "cheapest",
//    "upgrades": "best-return", "unlockTiles": true, "autoClicker": true, "gifts": true}
//
// Every key may be left out (the active player's value is taken).
#include <filesystem>
#include <optional>
#include <string>

namespace app {

class Json;

// Which piece a player buys when a tile is free: the lowest price, the lowest price for what the
// piece is worth (two pieces of a level make one of the next), or none.
enum class PurchaseRule { cheapest, bestValue, none };
// Which upgrade a player buys with gems: the one that adds the most coins a second per gem, or
// none.
enum class UpgradeRule { bestReturn, none };

struct Persona {
    std::string name = "active";
    double tapRate = 4.0;         // taps a second while nothing else is to do; 0: no taps
    double reactionDelay = 0.25;  // seconds between one action and the next
    // Sessions: play for sessionLength seconds, then sessionGap seconds without playing, in the
    // background (time away) or with the app left open. A length of 0 plays all the time.
    double sessionLength = 0.0;
    double sessionGap = 0.0;
    bool awayBetweenSessions = false;
    PurchaseRule purchase = PurchaseRule::cheapest;
    UpgradeRule upgrades = UpgradeRule::bestReturn;
    bool unlockTiles = true;
    bool autoClicker = true;
    bool gifts = true;

    // active, casual or idle; nothing for another name.
    static std::optional<Persona> Named(const std::string& name);
    // A persona of JSON text; nothing, with the reason in `error`, when a setting is wrong.
    static std::optional<Persona> FromJson(const Json& json, std::string& error);
    // A built-in name, or else a JSON file.
    static std::optional<Persona> Load(const std::string& nameOrFile, std::string& error);

    Json ToJson() const;
};

const char* ToString(PurchaseRule rule);
const char* ToString(UpgradeRule rule);

}  // namespace app
