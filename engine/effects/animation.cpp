/*
 * Plays one of several named clips on a game object by moving a time value forward and applying
 * the clip through a ClipBinding. StartClip sets the clip, time and playing flag; Advance then
 * applies the wrapped time until a Once clip ends. Stopping clears just the flag, so current_ can
 * still be sampled.
 */
#include "engine/effects/animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/effects/effects_system.h"

namespace engine {

// A null clip is ignored, and a name already in use has its clip replaced in place.
void Animation::AddClip(std::shared_ptr<AnimationClip> c, std::string name) {
    if (!c) return;
    if (name.empty()) name = c->name;
    for (auto& [n, existing] : clips_)
        if (n == name) {
            existing = std::move(c);
            return;
        }
    // The first clip added becomes the default if none was set; this copy must come before c is
    // moved below.
    if (!clip) clip = c;
    clips_.emplace_back(std::move(name), std::move(c));
}

AnimationClip* Animation::GetClip(std::string_view name) const {
    for (auto& [n, c] : clips_)
        if (n == name) return c.get();
    return nullptr;
}

bool Animation::SetDefaultClip(std::string_view name) {
    for (auto& [n, c] : clips_)
        if (n == name) {
            clip = c;
            return true;
        }
    return false;
}

void Animation::OnEnable() {
    EffectsSystem::Add(this);
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    EffectsSystem::Remove(this);
    playing_ = false;
}

// The binding is reused when the same clip restarts, which saves looking up its paths again.
void Animation::StartClip(std::shared_ptr<AnimationClip> c) {
    current_ = std::move(c);
    time_ = 0;
    playing_ = true;
    if (!binding_.boundTo(current_.get(), gameObject())) binding_.Bind(current_.get(), gameObject());
}

bool Animation::Play() {
    if (!clip) return false;
    StartClip(clip);
    return true;
}

bool Animation::Play(std::string_view name) {
    for (auto& [n, c] : clips_)
        if (n == name) {
            StartClip(c);
            return true;
        }
    Log::Warning("Animation on " + gameObject()->name() + ": no clip named \"" + std::string(name) + "\"");
    return false;
}

void Animation::Stop() {
    playing_ = false;
}

void Animation::Stop(std::string_view name) {
    if (current_ && IsPlaying(name)) playing_ = false;
}

// Matches the registered name first, then the clip's own name, which covers a default clip that
// was never added.
bool Animation::IsPlaying(std::string_view name) const {
    if (!playing_ || !current_) return false;
    for (auto& [n, c] : clips_)
        if (c == current_ && n == name) return true;
    return current_->name == name;
}

void Animation::SetTime(float seconds) {
    time_ = seconds;
    Sample();
}

void Animation::Sample() {
    if (!current_) return;
    if (!binding_.boundTo(current_.get(), gameObject())) binding_.Bind(current_.get(), gameObject());
    binding_.Apply(current_->WrapTime(time_));
}

void Animation::Advance(float dt) {
    if (!playing_ || !current_) return;
    time_ += dt * speed;
    // Keep the clip alive while it is applied: a track may switch this object off.
    std::shared_ptr<AnimationClip> playingClip = current_;
    // With a 1 s Once clip at time 1.2, WrapTime gives 1, so the last frame is applied before
    // playback stops.
    bool ends = playingClip->wrapMode == WrapMode::Once && time_ >= playingClip->duration();
    binding_.Apply(playingClip->WrapTime(time_));
    if (ends) playing_ = false;
}

}  // namespace engine
