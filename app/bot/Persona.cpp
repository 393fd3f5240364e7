/*
 * Builds a persona from a built-in name or a JSON file, and writes one back as JSON. Load tries
 * the built-in names first, then opens the text as a file path, parses it and hands the result to
 * FromJson. Both ways start from the struct's defaults, which are the active player, and change
 * only what differs. The small readers report a bad setting by returning false with the reason in
 * `error`. ToString gives the rules' words for reading and writing alike.
 */
#include "app/bot/Persona.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/Json.h"

namespace app {
namespace {

// Three sessions of five minutes a day: one every eight hours.
constexpr double kCasualSession = 5 * 60.0;
// From the end of one session to the start of the next: 28800 - 300 = 28500 seconds, so sessions
// start eight hours apart.
constexpr double kCasualGap = 8 * 3600.0 - kCasualSession;
// Half a minute of play every half hour, the app left open.
constexpr double kIdleSession = 30.0;
constexpr double kIdleGap = 30 * 60.0 - kIdleSession;

// A missing key leaves `out` as it was, so the default stands. Both bounds are allowed, and `out`
// is written only once the value has passed.
bool readNumber(const Json& json, const char* key, double& out, double low, double high,
                std::string& error) {
    const Json* value = json.member(key);
    if (!value) return true;
    // NaN compares false with both bounds, so only the finiteness test turns it away.
    if (!value->isNumber() || !std::isfinite(value->asNumber()) || value->asNumber() < low ||
        value->asNumber() > high) {
        error = std::string(key) + ": not a number from " + Json(low).dump() + " to " +
                Json(high).dump();
        return false;
    }
    out = value->asNumber();
    return true;
}

bool readBool(const Json& json, const char* key, bool& out, std::string& error) {
    const Json* value = json.member(key);
    if (!value) return true;
    if (!value->isBool()) {
        error = std::string(key) + ": not true or false";
        return false;
    }
    out = value->asBool();
    return true;
}

// Matches the text against ToString of each rule offered. Anything else, a value that is not text
// included, falls through to an error that lists the choices, such as "purchase: one of cheapest,
// best-value, none".
template <class Rule>
bool readRule(const Json& json, const char* key, Rule& out, std::initializer_list<Rule> rules,
              std::string& error) {
    const Json* value = json.member(key);
    if (!value) return true;
    if (value->isString())
        for (const Rule rule : rules)
            if (value->asString() == ToString(rule)) {
                out = rule;
                return true;
            }
    std::string names;
    for (const Rule rule : rules) names += std::string(names.empty() ? "" : ", ") + ToString(rule);
    error = std::string(key) + ": one of " + names;
    return false;
}

}  // namespace

const char* ToString(PurchaseRule rule) {
    switch (rule) {
        case PurchaseRule::cheapest:
            return "cheapest";
        case PurchaseRule::bestValue:
            return "best-value";
        case PurchaseRule::none:
            return "none";
    }
    return "";
}

const char* ToString(UpgradeRule rule) {
    return rule == UpgradeRule::bestReturn ? "best-return" : "none";
}

std::optional<Persona> Persona::Named(const std::string& name) {
    Persona p;
    if (name == "active") return p;
    if (name == "casual") {
        p.name = name;
        p.tapRate = 0.0;
        p.reactionDelay = 1.0;
        p.sessionLength = kCasualSession;
        p.sessionGap = kCasualGap;
        p.awayBetweenSessions = true;
        return p;
    }
    // Leaves awayBetweenSessions false, so the gap of 1770 seconds does not count as time away.
    if (name == "idle") {
        p.name = name;
        p.tapRate = 0.0;
        p.reactionDelay = 1.0;
        p.sessionLength = kIdleSession;
        p.sessionGap = kIdleGap;
        return p;
    }
    return std::nullopt;
}

std::optional<Persona> Persona::FromJson(const Json& json, std::string& error) {
    if (!json.isObject()) {
        error = "a persona is a JSON object";
        return std::nullopt;
    }
    Persona p;
    // Without this, an unnamed file would carry the default name, active.
    p.name = "custom";
    if (const Json* name = json.member("name")) {
        if (!name->isString() || name->asString().empty()) {
            error = "name: not a text";
            return std::nullopt;
        }
        p.name = name->asString();
    }
    constexpr double kDay = 24 * 3600.0;
    // The chain stops at the first setting that fails, so `error` tells of that one alone and the
    // half-filled p is dropped. Keys not asked for here are ignored.
    const bool ok =
        readNumber(json, "tapRate", p.tapRate, 0, 30, error) &&
        readNumber(json, "reactionDelay", p.reactionDelay, 0, 60, error) &&
        readNumber(json, "sessionLength", p.sessionLength, 0, 30 * kDay, error) &&
        readNumber(json, "sessionGap", p.sessionGap, 0, 30 * kDay, error) &&
        readBool(json, "awayBetweenSessions", p.awayBetweenSessions, error) &&
        readRule(json, "purchase", p.purchase,
                 {PurchaseRule::cheapest, PurchaseRule::bestValue, PurchaseRule::none}, error) &&
        readRule(json, "upgrades", p.upgrades, {UpgradeRule::bestReturn, UpgradeRule::none},
                 error) &&
        readBool(json, "unlockTiles", p.unlockTiles, error) &&
        readBool(json, "autoClicker", p.autoClicker, error) &&
        readBool(json, "gifts", p.gifts, error);
    if (!ok) return std::nullopt;
    return p;
}

std::optional<Persona> Persona::Load(const std::string& nameOrFile, std::string& error) {
    // A built-in name wins over a file called the same; a path such as ./casual still reaches the
    // file.
    if (auto named = Named(nameOrFile)) return named;
    std::ifstream in(nameOrFile, std::ios::binary);
    if (!in) {
        error = "not a persona (active, casual, idle) nor a readable file: '" + nameOrFile + "'";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json json;
    std::string why;
    if (!Json::Parse(text.str(), json, why)) {
        error = nameOrFile + ": not JSON: " + why;
        return std::nullopt;
    }
    auto persona = FromJson(json, why);
    if (!persona) error = nameOrFile + ": " + why;
    return persona;
}

// Writes every setting, defaults included, under the keys FromJson reads.
Json Persona::ToJson() const {
    Json json = Json::object();
    json.set("name", name)
        .set("tapRate", tapRate)
        .set("reactionDelay", reactionDelay)
        .set("sessionLength", sessionLength)
        .set("sessionGap", sessionGap)
        .set("awayBetweenSessions", awayBetweenSessions)
        .set("purchase", ToString(purchase))
        .set("upgrades", ToString(upgrades))
        .set("unlockTiles", unlockTiles)
        .set("autoClicker", autoClicker)
        .set("gifts", gifts);
    return json;
}

}  // namespace app
