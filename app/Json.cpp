/*
 * Builds, searches and writes JSON values held in one variant. Building calls change the value in
 * place and throw when it is of the wrong kind, while lookups answer a mismatch with null. A
 * dotted path is resolved one segment at a time, each step starting from the value the last one
 * found. Writing recurses through arrays and objects and appends to a single string.
 */
#include "app/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace app {
namespace {

void writeString(std::string& out, const std::string& s) {
    out.push_back('"');
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Without the cast, the bytes of a UTF-8 sequence would be negative where char is
                // signed and be escaped as control characters; they are copied unchanged instead.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

void writeNumber(std::string& out, double n) {
    // JSON has no form for infinity or NaN.
    if (!std::isfinite(n)) {
        out += "null";
        return;
    }
    // to_chars ignores the locale: JSON always uses a decimal point.
    char buf[32];
    // Gives the shortest text that reads back as the same double, which fits in 32 characters. A
    // whole value has no decimal point: 2.0 is written as 2.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, ec == std::errc() ? end : buf);
}

}  // namespace

double Json::asNumber() const {
    return isInteger() ? static_cast<double>(asInteger()) : std::get<double>(value_);
}

Json& Json::set(std::string key, Json value) {
    auto& members = std::get<Object>(value_);
    for (auto& [k, v] : members)
        if (k == key) {
            // A repeated key replaces the value but keeps its first position, so keys set this way
            // stay unique.
            v = std::move(value);
            return *this;
        }
    members.emplace_back(std::move(key), std::move(value));
    return *this;
}

Json& Json::push(Json value) {
    std::get<Array>(value_).push_back(std::move(value));
    return *this;
}

const Json* Json::member(std::string_view key) const {
    if (!isObject()) return nullptr;
    for (const auto& [k, v] : asObject())
        if (k == key) return &v;
    return nullptr;
}

const Json* Json::step(std::string_view segment) const {
    if (isObject()) {
        if (const Json* m = member(segment)) return m;
        // The exact name wins; the plural is tried only after it, so "tile" reaches "tiles".
        return member(std::string(segment) + "s");
    }
    if (!isArray()) return nullptr;
    double n = 0;
    const auto [end, ec] = std::from_chars(segment.data(), segment.data() + segment.size(), n);
    if (ec != std::errc() || end != segment.data() + segment.size()) return nullptr;
    // Tiles go by "id", shop cards by "level", upgrade cards by "type": the first of these keys
    // that the elements have decides.
    for (const char* key : {"id", "level", "type"}) {
        // The first element speaks for the whole array when the key is chosen.
        if (asArray().empty() || !asArray().front().member(key)) continue;
        for (const Json& element : asArray())
            if (const Json* k = element.member(key); k && k->isNumber() && k->asNumber() == n)
                return &element;
        // Once a key is chosen there is no falling back to the index: with ids 1 to 9, "0" finds
        // nothing.
        return nullptr;
    }
    if (n >= 0 && n < static_cast<double>(asArray().size()) && n == std::floor(n))
        return &asArray()[static_cast<std::size_t>(n)];
    return nullptr;
}

// "tiles.3.level" takes three steps, and an empty path gives this value itself. The result points
// into this tree, so a later set or push can leave it dangling.
const Json* Json::find(std::string_view path) const {
    const Json* at = this;
    while (at && !path.empty()) {
        const auto dot = path.find('.');
        at = at->step(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return at;
}

std::string Json::dump() const {
    std::string out;
    dumpTo(out);
    return out;
}

void Json::dumpTo(std::string& out) const {
    if (isNull()) {
        out += "null";
    } else if (isBool()) {
        out += asBool() ? "true" : "false";
    } else if (isInteger()) {
        out += std::to_string(asInteger());
    } else if (isNumber()) {
        writeNumber(out, asNumber());
    } else if (isString()) {
        writeString(out, asString());
    } else if (isArray()) {
        out.push_back('[');
        for (std::size_t i = 0; i < asArray().size(); ++i) {
            if (i) out.push_back(',');
            asArray()[i].dumpTo(out);
        }
        out.push_back(']');
    } else {
        out.push_back('{');
        bool first = true;
        for (const auto& [k, v] : asObject()) {
            if (!first) out.push_back(',');
            first = false;
            writeString(out, k);
            out.push_back(':');
            v.dumpTo(out);
        }
        out.push_back('}');
    }
}

}  // namespace app
