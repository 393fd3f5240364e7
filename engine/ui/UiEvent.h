#pragma once
// UiEvent: what a control calls when it acts (a click, a new value, a new selection): functions,
// and bindings by operation name on a target behaviour, run in the order they were added. A
// binding runs through the target's named-operation table (Behaviour::call): an unknown name logs
// an error and does nothing; a target that has been destroyed logs an error too. Arguments go to
// functions only; named operations take none.
//
// Lifetime: a listener may capture Refs and values, never raw pointers to objects (they may be
// gone when it runs). Listeners may add or remove listeners while the event runs: the run goes
// over the listeners as they were when it began.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        entries_.push_back({nextId_, std::move(listener), {}, {}});
        return nextId_++;
    }
    int AddBinding(Behaviour& target, std::string operation) {
        entries_.push_back({nextId_, {}, Ref<Behaviour>(target), std::move(operation)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    std::size_t listenerCount() const { return entries_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> run = entries_;
        for (const Entry& e : run) {
            if (e.function) {
                e.function(args...);
            } else if (Behaviour* target = e.target.get()) {
                target->call(e.operation);
            } else {
                Log::error("a control's binding to '" + e.operation + "' has lost its target");
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener function;
        Ref<Behaviour> target;
        std::string operation;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine
