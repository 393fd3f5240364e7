#pragma once
// LegacyAnimation: the legacy clip player: named clips on its object, one playing at a time.
//
// Play(name) starts a clip from its beginning (again, if it is already playing). A looping clip
// plays until stopped or replaced; any other stops after its end, holding its last pose. Only the
// playing clip's properties are written. Each clip's properties are bound to the object tree the
// first time it plays, and missing targets are looked up again at every Play.
// The animation system advances it in step 6 of every frame while it is enabled and its object
// active; advance(seconds) does so by hand. Events behave as an Animator's.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BoundPose.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AnimationSystem;

class LegacyAnimation : public Behaviour {
public:
    LegacyAnimation() = default;
    ~LegacyAnimation() override;

    // Adds a clip under a name (the clip's own when empty); a clip of the same name is replaced.
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    std::size_t GetClipCount() const { return clips_.size(); }

    // The default clip, played when the player is first enabled if playAutomatically.
    std::shared_ptr<const AnimationClip> clip;
    bool playAutomatically = true;
    // Off (an object out of sight): clips play on and their events fire, but only a clip's last
    // pose, as it ends, is written; on again, the next advance writes the pose of the moment.
    bool writePose = true;

    // Returns false (with a warning) when there is no clip of that name.
    bool Play(std::string_view name);
    bool Play();  // the default clip
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const { return playing_ >= 0; }
    const std::string& playingName() const;
    // Stops; the pose stays as it is.
    void Stop() { playing_ = -1; }

    void advance(double seconds);

protected:
    void attached() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    struct Entry {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        BoundPose pose;
    };
    int find(std::string_view name) const;
    void start(int index);
    void sample(Entry& entry, bool loop);
    void fire();

    std::vector<Entry> clips_;
    int playing_ = -1;
    double time_ = 0.0;  // seconds since the clip started, every loop counted
    bool fresh_ = true;
    bool autoPlayed_ = false;
    std::vector<const AnimationEvent*> pending_;
    AnimationSystem* system_ = nullptr;
};

}  // namespace engine
