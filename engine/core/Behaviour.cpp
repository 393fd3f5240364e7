/*
 * Passes a behaviour's requests on to its world and the world's scheduler, naming itself as owner
 * so that routines and delayed calls can be found again by behaviour. Named operations go through
 * the virtual operations(), so a derived class supplies its own table. Nearly everything here
 * needs the behaviour to be attached to an object first.
 */
#include "engine/core/Behaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::enabled(bool value) {
    if (enabled_ == value) return;
    // Changed before the world is told, so code run from there already sees the new value.
    enabled_ = value;
    world().setBehaviourEnabled(*this, value);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

const Operations& Behaviour::operations() const {
    // One empty table shared by the classes that do not override this; static, because a reference
    // to it is returned.
    static const Operations none;
    return none;
}

bool Behaviour::call(std::string_view operation) {
    if (const Operations::Function* f = operations().find(operation)) {
        (*f)(*this);
        return true;
    }
    Log::error(typeName() + " on '" + gameObject().name + "' has no operation named '" +
               std::string(operation) + "'");
    return false;
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
    // Only the object's activity counts: a disabled behaviour on an active object can still start
    // a routine.
    if (!gameObject().activeInHierarchy()) {
        Log::warning(typeName() + " on '" + gameObject().name +
                     "' cannot start a routine while its object is inactive");
        return {};
    }
    return world().scheduler().start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) {
    world().scheduler().stop(id);
}
void Behaviour::StopAllCoroutines() {
    world().scheduler().killRoutinesOwnedBy(*this);
}

void Behaviour::Invoke(std::string_view operation, double seconds) {
    // Checked now, so a wrong name is reported at the call and not after the delay.
    if (!hasOperation(operation)) {
        Log::error(typeName() + " on '" + gameObject().name + "' has no operation named '" +
                   std::string(operation) + "' to invoke");
        return;
    }
    world().scheduler().invoke(*this, operation, seconds);
}

void Behaviour::CancelInvoke(std::string_view operation) {
    world().scheduler().cancelInvoke(*this, operation);
}
bool Behaviour::IsInvoking(std::string_view operation) const {
    return world().scheduler().isInvoking(*this, operation);
}

const Time& Behaviour::time() const {
    return world().time();
}
Random& Behaviour::random() const {
    return world().random();
}

Random& Behaviour::ambientRandom() const {
    return world().ambientRandom();
}

std::string Behaviour::typeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    // The demangled name is allocated with malloc, hence std::free. If demangling fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drops the namespaces: "engine::Behaviour" becomes "Behaviour".
    if (const auto colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

}  // namespace engine
