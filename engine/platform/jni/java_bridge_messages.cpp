// The parts of the bridge that need no JVM: object retyping and message draining.
#include <SDL_log.h>
#include "engine/core/log.h"

#include "engine/platform/jni/java_bridge.h"

namespace engine::platform {

// The copy shares the same global reference and differs only in its descriptor, so no JNI call is
// made and nothing checks the type here; this object keeps its own descriptor.
JavaObject JavaObject::As(std::string descriptor) const {
    JavaObject copy = *this;
    copy.descriptor_ = std::move(descriptor);
    return copy;
}

// "android.app.Activity" becomes "Landroid/app/Activity;"; a name that already has slashes is only
// wrapped in "L" and ";".
JavaObject JavaObject::AsClass(std::string_view className) const {
    std::string descriptor = "L";
    for (char c : className) descriptor += c == '.' ? '/' : c;
    descriptor += ';';
    return As(std::move(descriptor));
}

JavaObject JavaBridge::MakeObject(std::shared_ptr<void> ref, std::string descriptor) {
    JavaObject object;
    object.ref_ = std::move(ref);
    object.descriptor_ = std::move(descriptor);
    return object;
}

// Takes the whole batch before the first handler call, so no lock is held while handlers run and a
// message pushed meanwhile waits for the next drain.
size_t JavaBridge::DrainMessages(const JavaMessageHandler& handler) {
    JavaMessageQueue::Process().TakeAll(draining_);
    for (const JavaMessage& m : draining_) {
        // Caught per message, so a handler that throws does not cost the messages after it; the
        // failed one still counts in the result.
        try {
            handler(m.object, m.method, m.message);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Java message handler threw: ") + e.what());
        } catch (...) {
            engine::Log::Error("Java message handler threw");
        }
    }
    const size_t count = draining_.size();
    draining_.clear();
    return count;
}

}  // namespace engine::platform
