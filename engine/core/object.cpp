/*
 * Issues instance ids from an atomic counter and clears the lifeline at destruction.
 */
#include "engine/core/object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> gNextInstanceId{1};
}

Object::Object() : instanceId_(gNextInstanceId++), alive_(std::make_shared<bool>(true)) {}

Object::~Object() {
    *alive_ = false;
}

}  // namespace engine
