// Builds without a JDK: the bridge exists but can never be created, so callers take their
// failure path instead of failing to link.
#ifndef BR_HAVE_JNI
#include "engine/platform/jni/java_bridge.h"

namespace engine::platform {

// Empty, but it has to be a complete type here, because the destructor below destroys a unique_ptr
// to it.
struct JavaBridge::Impl {};

namespace {
constexpr const char* kUnavailable = "Java bridge unavailable: built without a JDK";
}

// Ignores the options and returns null with the reason in `error`, as the two other factories here
// do.
std::unique_ptr<JavaBridge> JavaBridge::CreateVm(const JavaVmOptions&, std::string& error) {
    error = kUnavailable;
    return nullptr;
}
std::unique_ptr<JavaBridge> JavaBridge::Attach(void*, std::string& error) {
    error = kUnavailable;
    return nullptr;
}
// The JVM-backed definition is compiled only with BR_HAVE_JNI and this one only without it, so the
// two never clash at link time.
std::unique_ptr<JavaBridge> JavaBridge::AttachHost(std::string& error) {
    error = kUnavailable;
    return nullptr;
}
// None of the factories here gets this far; the constructor and the member calls below exist so
// that code using the bridge still links.
JavaBridge::JavaBridge(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
JavaBridge::~JavaBridge() = default;
// The result tests as false and carries the same text as a failed creation, so callers need no
// separate check for this build.
JavaStatus JavaBridge::CallStatic(std::string_view, std::string_view, const std::vector<JavaArg>&) {
    return {false, kUnavailable};
}
JavaStatus JavaBridge::CallStaticWithArray(std::string_view, std::string_view,
                                           const std::vector<std::string>&) {
    return {false, kUnavailable};
}
JavaResult<std::string> JavaBridge::CallStaticString(std::string_view, std::string_view,
                                                     const std::vector<JavaArg>&) {
    return {std::nullopt, kUnavailable};
}
JavaResult<int> JavaBridge::CallStaticInt(std::string_view, std::string_view, const std::vector<JavaArg>&) {
    return {std::nullopt, kUnavailable};
}
JavaResult<std::string> JavaBridge::GetStaticStringField(std::string_view, std::string_view) {
    return {std::nullopt, kUnavailable};
}
JavaResult<JavaObject> JavaBridge::GetStaticObjectField(std::string_view, std::string_view) {
    return {std::nullopt, kUnavailable};
}

}  // namespace engine::platform
#endif
