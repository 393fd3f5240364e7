#pragma once
// PrefSchema: what a program knows about its keys, declared before the store opens. The store
// reads every value of a known key as the kind its rule names; a value that cannot be read so (a
// text where a number belongs, a number past 32 bits, a text its rule refuses) means the file is
// damaged, and it is moved aside like any other damaged file. Keys without a rule are kept as
// found. The store stays free of the program's own meaning: the rules come from the program.
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

enum class PrefKind { Int, Text };

struct PrefRule {
    PrefKind kind = PrefKind::Int;
    // For text: whether the text is one the key can hold. Null: any text.
    bool (*accepts)(std::string_view text) = nullptr;
};

// The rule of a key, or nothing for a key the program does not know. Called while the store
// opens, once a key; it must not use the store.
using PrefSchema = std::function<std::optional<PrefRule>(std::string_view key)>;

}  // namespace engine
