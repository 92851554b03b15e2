// The Animation component: named clips played on its object, one at a time.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/effects/animation_clip.h"

namespace engine {

/// Plays named clips on its object (tracks address children by path). Clips advance in the
/// engine's Animate stage; a clip that is not looping stops at its end and keeps its last frame.
class Animation : public Component {
public:
    const char* TypeName() const override { return "Animation"; }

    /// The clip Play() starts; also played when the object is enabled if playAutomatically.
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;
    /// Multiplies the clip time.
    float speed = 1;

    /// Makes a clip playable by its name (or by the name given).
    void AddClip(std::shared_ptr<AnimationClip> c, std::string name = {});
    AnimationClip* GetClip(std::string_view name) const;
    /// Makes a named clip the default one; false when there is no such clip.
    bool SetDefaultClip(std::string_view name);
    int clipCount() const { return int(clips_.size()); }

    /// Plays the default clip from its start; false when there is none.
    bool Play();
    /// Plays a named clip from its start; false (logged) when there is no such clip.
    bool Play(std::string_view name);
    /// Stops whatever plays; the objects keep the values last applied.
    void Stop();
    /// Stops the named clip if it is the one playing.
    void Stop(std::string_view name);
    bool isPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const;
    /// The clip playing (or last played), or null.
    AnimationClip* current() const { return current_.get(); }
    /// Seconds since the current clip started, scaled by speed.
    float time() const { return time_; }
    /// Jumps within the current clip and applies it.
    void SetTime(float seconds);
    /// Applies the current clip at its current time now.
    void Sample();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EffectsSystem;
    void Advance(float dt);
    void StartClip(std::shared_ptr<AnimationClip> c);

    std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> clips_;
    std::shared_ptr<AnimationClip> current_;
    ClipBinding binding_;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace engine
