#pragma once
// PointerEvents: finds and calls pointer handlers on objects. A handler counts while its object
// is active and, when it is a behaviour, while it is enabled. Pointers in and out are transient:
// use them within the call.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

class PointerEvents {
public:
    template <class H>
    static bool HasHandler(const GameObject& object) {
        if (!object.activeInHierarchy()) return false;
        for (const auto& c : object.components())
            if (accepts<H>(*c)) return true;
        return false;
    }

    // The object itself or its nearest parent that has a handler of type H, or null.
    template <class H>
    static GameObject* HandlerObject(GameObject* from) {
        for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
            if (HasHandler<H>(t->gameObject())) return &t->gameObject();
        return nullptr;
    }

    // Calls call(handler) on every handler of type H on target; whether there was one.
    template <class H, class F>
    static bool Execute(GameObject* target, F&& call) {
        if (!target || !target->activeInHierarchy()) return false;
        std::vector<H*> handlers;
        for (const auto& c : target->components())
            if (accepts<H>(*c)) handlers.push_back(dynamic_cast<H*>(c.get()));
        // Each is checked again: an earlier handler may have hidden or disabled a later one.
        for (H* h : handlers)
            if (accepts<H>(dynamic_cast<Component&>(*h))) call(*h);
        return !handlers.empty();
    }

    // Execute on HandlerObject<H>(from); returns the object that took the event, or null.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* from, F&& call) {
        GameObject* target = HandlerObject<H>(from);
        if (target) Execute<H>(target, call);
        return target;
    }

private:
    template <class H>
    static bool accepts(const Component& c) {
        if (!dynamic_cast<const H*>(&c)) return false;
        if (const auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
        return c.gameObject().activeInHierarchy();
    }
};

}  // namespace engine
