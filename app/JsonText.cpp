// Json's text: reading it, and writing it indented for files people read and diff.
#include <cctype>
#include <charconv>
#include <string>

#include "app/Json.h"

namespace app {
namespace {

// A part this short is written on one line.
constexpr std::size_t kOneLine = 96;

// Recursive descent over one string: value() looks at the next character and hands over to the
// method for that kind, which leaves at_ just past what it read. Methods return false on failure,
// and every caller passes that straight up to document().
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Reads one value and then insists that only white space follows. "true x" reads true, skips
    // the space and fails with "unexpected text at offset 5". On failure out may already hold the
    // part that was read, so callers must go by the result.
    bool document(Json& out, std::string& error) {
        if (!value(out, 0) || (skipSpace(), at_ != text_.size())) {
            if (error_.empty()) error_ = "unexpected text";
            error = error_ + " at offset " + std::to_string(at_);
            return false;
        }
        return true;
    }

private:
    // Nesting deeper than this is refused rather than followed down the stack.
    static constexpr int kMaxDepth = 64;

    // Keeps the first message only, since the innermost method knows best what went wrong and its
    // callers may call fail() again on the way out. It returns false so that a caller can fail and
    // return in one statement.
    bool fail(const char* what) {
        if (error_.empty()) error_ = what;
        return false;
    }
    // The cast matters: isspace on a negative char, as bytes above 127 are where char is signed,
    // is undefined.
    void skipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    // Moves at_ only on a match, so a misspelt word is reported at its first letter.
    bool literal(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return fail("unknown word");
        at_ += word.size();
        return true;
    }

    // The outermost value has depth 0 and each container adds one, so a value at depth 64 is read
    // and one at depth 65 is refused.
    bool value(Json& out, int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        skipSpace();
        if (at_ >= text_.size()) return fail("unexpected end");
        const char c = text_[at_];
        if (c == '{') return object(out, depth);
        if (c == '[') return array(out, depth);
        if (c == '"') {
            std::string s;
            if (!string(s)) return false;
            out = Json(std::move(s));
            return true;
        }
        // The comma expression assigns out and yields true, and && keeps out untouched when the
        // word does not match.
        if (c == 't') return literal("true") && (out = Json(true), true);
        if (c == 'f') return literal("false") && (out = Json(false), true);
        if (c == 'n') return literal("null") && (out = Json(), true);
        // Whatever starts no other kind is tried as a number, so a stray character, such as the
        // ']' in "[1,]", is reported as "not a number".
        return number(out);
    }

    // Gathers the run of characters a number may hold, then lets from_chars judge it; the whole
    // run must be used up, so "1-2" is refused. at_ moves only on success, which puts the error's
    // offset at the start of the number.
    bool number(Json& out) {
        std::size_t end = at_;
        bool integer = true;
        while (end < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[end])) ||
                std::string_view("+-.eE").find(text_[end]) != std::string_view::npos)) {
            // A point or an exponent makes the number a double: "12" is kept as an integer, "12.0"
            // and "1e3" are not.
            if (std::string_view(".eE").find(text_[end]) != std::string_view::npos) integer = false;
            ++end;
        }
        const char* first = text_.data() + at_;
        const char* last = text_.data() + end;
        if (integer) {
            std::int64_t n = 0;
            const auto [ptr, ec] = std::from_chars(first, last, n);
            if (ec == std::errc() && ptr == last && end > at_) {
                at_ = end;
                out = Json(n);
                return true;
            }
        }
        // Also reached by whole numbers too large for 64 bits: 9223372036854775808 is one past the
        // limit, so it is kept as a double, with a double's precision.
        double d = 0;
        const auto [ptr, ec] = std::from_chars(first, last, d);
        if (ec != std::errc() || ptr != last || end == at_) return fail("not a number");
        at_ = end;
        out = Json(d);
        return true;
    }

    // Appends the decoded text to out, which the callers pass in empty. The caller must have seen
    // the opening quote, because it is skipped here without a look.
    bool string(std::string& out) {
        ++at_;  // the opening quote
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            // Raw control characters, line breaks among them, must be written as escapes. The cast
            // keeps UTF-8 bytes above 127 from counting as negative and so as below 0x20.
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            // A backslash as the last character has nothing to escape, so it ends as an
            // unterminated string.
            if (at_ >= text_.size()) break;
            const char e = text_[at_++];
            switch (e) {
                case '"':
                    out.push_back('"');
                    break;
                case '\\':
                    out.push_back('\\');
                    break;
                case '/':
                    out.push_back('/');
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'u':
                    if (!codePoint(out)) return false;
                    break;
                default:
                    return fail("unknown escape");
            }
        }
        return fail("unterminated string");
    }

    // \uXXXX, written as UTF-8; a surrogate pair makes one character.
    bool codePoint(std::string& out) {
        unsigned code = 0;
        if (!hex4(code)) return false;
        if (code >= 0xD800 && code < 0xDC00) {
            unsigned low = 0;
            if (text_.substr(at_, 2) != "\\u") return fail("lone surrogate");
            at_ += 2;
            if (!hex4(low) || low < 0xDC00 || low >= 0xE000) return fail("lone surrogate");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            // Two bytes, five bits and then six: 0xE9 becomes C3 A9.
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            // Three bytes, with four, six and six bits: 0x20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            // Four bytes, which only a surrogate pair can lead to: 0x1F600 becomes F0 9F 98 80.
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
        return true;
    }

    // Reads exactly four hex digits. from_chars stops quietly at the first character that is not
    // one, so "00g1" is caught only by comparing ptr with the end.
    bool hex4(unsigned& code) {
        if (at_ + 4 > text_.size()) return fail("short \\u escape");
        const auto [ptr, ec] =
            std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
        if (ec != std::errc() || ptr != text_.data() + at_ + 4) return fail("bad \\u escape");
        at_ += 4;
        return true;
    }

    // Called with at_ on the '{'. An empty object is settled before the loop, so inside the loop a
    // key must come first, and "{"a":1,}" fails with "expected a key".
    bool object(Json& out, int depth) {
        ++at_;
        out = Json::object();
        skipSpace();
        if (at_ < text_.size() && text_[at_] == '}') return ++at_, true;
        while (true) {
            skipSpace();
            // string() skips the opening quote unseen, so it has to be checked for here.
            if (at_ >= text_.size() || text_[at_] != '"') return fail("expected a key");
            std::string key;
            if (!string(key)) return false;
            skipSpace();
            if (at_ >= text_.size() || text_[at_] != ':') return fail("expected ':'");
            ++at_;
            Json member;
            if (!value(member, depth + 1)) return false;
            out.set(std::move(key), std::move(member));
            skipSpace();
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            if (at_ < text_.size() && text_[at_] == '}') return ++at_, true;
            return fail("expected ',' or '}'");
        }
    }

    // Called with at_ on the '['. As in object(), only the check before the loop accepts an empty
    // list; after a comma another value must follow.
    bool array(Json& out, int depth) {
        ++at_;
        out = Json::array();
        skipSpace();
        if (at_ < text_.size() && text_[at_] == ']') return ++at_, true;
        while (true) {
            Json element;
            if (!value(element, depth + 1)) return false;
            out.push(std::move(element));
            skipSpace();
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            if (at_ < text_.size() && text_[at_] == ']') return ++at_, true;
            return fail("expected ',' or ']'");
        }
    }

    // A view of the caller's text, not a copy: the text must outlive the Reader.
    std::string_view text_;
    // The offset of the next unread character, at most text_.size(), which keeps the substr calls
    // from throwing.
    std::size_t at_ = 0;
    std::string error_;
};

}  // namespace

// The Reader lives for this one expression, so its view never outlasts text.
bool Json::Parse(std::string_view text, Json& out, std::string& error) {
    return Reader(text).document(out, error);
}

std::string Json::pretty() const {
    std::string out;
    prettyTo(out, 0, 0);
    out.push_back('\n');
    return out;
}

// Writes the value flat if it fits, otherwise one element a line, each by a recursive call. indent
// is where the closing bracket goes; column is where the value's own text starts, after any key.
// Numbers, strings and empty containers stay flat at any length, having nothing to break.
void Json::prettyTo(std::string& out, int indent, int column) const {
    const std::string flat = dump();
    const bool empty = (isArray() && asArray().empty()) || (isObject() && asObject().empty());
    if ((!isArray() && !isObject()) || empty ||
        flat.size() + static_cast<std::size_t>(column) <= kOneLine) {
        out += flat;
        return;
    }
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    out.push_back(isArray() ? '[' : '{');
    bool first = true;
    // Puts the separator before each element rather than after, so no comma trails the last one.
    auto next = [&] {
        out += first ? "\n" : ",\n";
        first = false;
        out += inner;
    };
    if (isArray()) {
        for (const Json& element : asArray()) {
            next();
            element.prettyTo(out, indent + 2, indent + 2);
        }
    } else {
        for (const auto& [key, member] : asObject()) {
            next();
            out += Json(key).dump() + ": ";
            // The column counts the new indent of two, two quotes and ": ". At indent 0 the key
            // "tiles" takes 2 + 7 + 2 = 11 columns, which is 0 + 6 + 5.
            member.prettyTo(out, indent + 2, indent + 6 + static_cast<int>(key.size()));
        }
    }
    out += "\n" + std::string(static_cast<std::size_t>(indent), ' ');
    out.push_back(isArray() ? ']' : '}');
}

}  // namespace app
