#pragma once
// Json: a small ordered JSON value for the state report of scenario scripts and the bot's
// reports: built in code or read from text, written on one line or indented, and looked up by
// dotted paths.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace app {

class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : value_(b) {}
    Json(int n) : value_(static_cast<std::int64_t>(n)) {}
    Json(std::int64_t n) : value_(n) {}
    Json(double n) : value_(n) {}
    Json(float n) : value_(static_cast<double>(n)) {}
    Json(const char* s) : value_(std::string(s)) {}
    Json(std::string s) : value_(std::move(s)) {}
    Json(Array a) : value_(std::move(a)) {}
    Json(Object o) : value_(std::move(o)) {}

    static Json object() { return Json(Object{}); }
    static Json array() { return Json(Array{}); }

    // Adds a member to an object (kept in insertion order) and returns *this.
    Json& set(std::string key, Json value);
    // Appends to an array and returns *this.
    Json& push(Json value);

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isNumber() const { return isInteger() || std::holds_alternative<double>(value_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isObject() const { return std::holds_alternative<Object>(value_); }
    bool asBool() const { return std::get<bool>(value_); }
    double asNumber() const;
    std::int64_t asInteger() const { return std::get<std::int64_t>(value_); }
    const std::string& asString() const { return std::get<std::string>(value_); }
    const Array& asArray() const { return std::get<Array>(value_); }
    const Object& asObject() const { return std::get<Object>(value_); }

    const Json* member(std::string_view key) const;
    // Looks up "tiles.3.level". A number on an array picks the element whose "id", "level" or
    // "type" is that number, else the element at that index; "tile" also finds "tiles".
    const Json* find(std::string_view path) const;

    std::string dump() const;
    // Over several lines, indented by two; a part whose one-line form is short stays on one line.
    std::string pretty() const;
    // Reads JSON text into `out`; false, with the fault and its offset in `error`, when it is not
    // JSON.
    static bool Parse(std::string_view text, Json& out, std::string& error);

private:
    void dumpTo(std::string& out) const;
    void prettyTo(std::string& out, int indent, int column) const;
    const Json* step(std::string_view segment) const;
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> value_;
};

}  // namespace app
