#pragma once
// Operations: a behaviour class's table of named operations. The one table serves delayed calls
// (Invoke), animation events and control bindings, so a name the designer binds resolves to the
// same method everywhere. Build it once per class, as a function-local static:
//
//   const Operations& operations() const override {
//       static const Operations table = Operations::of<Tile>({{"markAnimEnd",
//       &Tile::markAnimEnd}}); return table;
//   }
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;

class Operations {
public:
    using Function = std::function<void(Behaviour&)>;

    Operations() = default;

    template <class T>
    static Operations of(std::initializer_list<std::pair<const char*, void (T::*)()>> methods) {
        Operations table;
        for (const auto& [name, method] : methods)
            table.entries_.push_back(
                {name, [m = method](Behaviour& b) { (static_cast<T&>(b).*m)(); }});
        return table;
    }

    // Adds the entries of a base class's table (the derived class's names win).
    Operations& inherit(const Operations& base) {
        for (const auto& e : base.entries_)
            if (!find(e.first)) entries_.push_back(e);
        return *this;
    }

    const Function* find(std::string_view name) const {
        for (const auto& [n, f] : entries_)
            if (n == name) return &f;
        return nullptr;
    }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<std::pair<std::string, Function>> entries_;
};

}  // namespace engine
