/*
 * Runs a frame as a fixed sequence in which scene passes, coroutine steps and registered hooks
 * alternate. Stage hooks sit in one sorted list per stage, while pause listeners have their own
 * list that SetPaused calls. Both kinds draw ids from nextHook_, so RemoveHook can search all
 * lists with one id.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/core/time.h"

namespace engine {
namespace {
Engine* gEngine = nullptr;
}

Engine::Engine() : scene_(std::make_unique<Scene>()) {
    if (gEngine)
        Log::Error("Engine: a second engine was created; Get() keeps the first");
    else
        gEngine = this;
    Scene::SetCurrent(scene_.get());
    Time::Reset();
}

Engine::~Engine() {
    // Coroutines go before the scene because they may refer to its objects; the second Clear drops
    // any started during the teardown.
    Tasks::Clear();
    scene_.reset();
    Tasks::Clear();
    if (gEngine == this) gEngine = nullptr;
}

Engine* Engine::Get() {
    return gEngine;
}

HookId Engine::AddHook(Stage stage, std::function<void()> fn, int order) {
    auto& list = hooks_[int(stage)];
    HookId id = nextHook_++;
    // upper_bound lands after equal orders, so hooks with the same order run in the order they
    // were added.
    auto it =
        std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& x) { return o < x.order; });
    list.insert(it, Hook{id, order, std::move(fn)});
    return id;
}

void Engine::RemoveHook(HookId id) {
    for (auto& list : hooks_) std::erase_if(list, [id](const Hook& h) { return h.id == id; });
    std::erase_if(pauseHooks_, [id](auto& p) { return p.first == id; });
}

HookId Engine::OnPause(std::function<void(bool)> fn) {
    pauseHooks_.emplace_back(nextHook_, std::move(fn));
    return nextHook_++;
}

void Engine::RunStage(Stage s) {
    auto& list = hooks_[int(s)];
    for (size_t i = 0; i < list.size(); ++i) list[i].fn();
}

void Engine::RunFrame() {
    Scene::SetCurrent(scene_.get());
    Time::BeginFrame();
    scene_->SetTime(Time::time());
    RunStage(Stage::Events);
    RunStage(Stage::Pointer);

    float fixed = Time::fixedDeltaTime();
    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    // Fixed steps follow scaled time, so a time scale of 0 also stops physics.
    while (fixedAccumulator_ + 1e-9 >= fixed && steps < maxFixedStepsPerFrame) {
        // With a fixed step of 0.02 and 0.05 accumulated, two steps run and about 0.01 carries
        // over.
        fixedAccumulator_ -= fixed;
        Time::EnterFixedStep();
        scene_->RunFixedUpdate();
        RunStage(Stage::FixedStep);
        Time::LeaveFixedStep();
        ++steps;
    }
    // Reaching the cap discards the backlog: with 0.5 accumulated and steps of 0.02, five run and
    // the remaining 0.4 is dropped.
    if (steps == maxFixedStepsPerFrame) fixedAccumulator_ = 0;

    scene_->RunUpdate();
    RunStage(Stage::Update);
    RunStage(Stage::Tasks);
    Tasks::Step(Time::time(), Time::realtimeSinceStartup());
    scene_->RunLateUpdate();
    RunStage(Stage::LateUpdate);
    RunStage(Stage::Animate);
    scene_->FlushDestroys(Time::time());
    RunStage(Stage::Layout);
    RunStage(Stage::Render);
    Tasks::StepEndOfFrame();
    RunStage(Stage::EndOfFrame);
}

void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    scene_->SendApplicationPause(paused);
    // The copy lets a listener add or remove pause hooks while the loop runs.
    auto snapshot = pauseHooks_;
    for (auto& p : snapshot) p.second(paused);
}

}  // namespace engine
