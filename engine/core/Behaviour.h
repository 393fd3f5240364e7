#pragma once
// Behaviour: a component with an enabled flag and the steps the world calls.
//
// Order: Awake once, when its object is first active in a live world (at Instantiate or scene
// load, after the whole tree is built); OnEnable whenever it becomes active and enabled; Start
// once, before its first Update; Update and LateUpdate every frame while active and enabled;
// OnDisable when it stops being so; OnDestroy at the end of the frame of its object's Destroy.
// Routines and delayed calls it starts belong to it (see Scheduler).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Operations.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"

namespace engine {

class Collider;
class Collider2D;

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const;
    // Its place in the order behaviours were created in, in its world (later ones are larger).
    std::uint64_t creationOrder() const { return creationOrder_; }

    // Steps; all optional.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults tell the world that the class has no such step, so it stops calling it.
    virtual void Update() { hasUpdate_ = false; }
    virtual void LateUpdate() { hasLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // The class's named operations (empty by default).
    virtual const Operations& operations() const;
    // Runs the named operation; an unknown name logs an error and does nothing. Returns whether
    // the operation exists.
    bool call(std::string_view operation);
    bool hasOperation(std::string_view operation) const { return operations().find(operation); }

    // Starts a routine owned by this behaviour; it runs at once up to its first wait. A behaviour
    // whose object is inactive starts nothing (a warning is logged).
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    // Runs the named operation after `seconds` (zero or less: in the next frame).
    void Invoke(std::string_view operation, double seconds);
    void CancelInvoke(std::string_view operation = {});
    bool IsInvoking(std::string_view operation = {}) const;

    const Time& time() const;
    Random& random() const;
    Random& ambientRandom() const;
    // The class name, for messages.
    std::string typeName() const;

private:
    friend class World;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    std::size_t slot_ = 0;  // index in the world's behaviour list
    std::uint64_t creationOrder_ = 0;
};

}  // namespace engine
