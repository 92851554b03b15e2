// Small JNI helpers shared by the bridge: per-thread environments, local frames, strings, exceptions.
#pragma once
#ifdef BR_HAVE_JNI
#include <jni.h>

#include <string>
#include <string_view>

namespace engine::platform::jni {

/// This thread's environment, attaching the thread (and detaching it when it ends) if needed.
JNIEnv* ThreadEnv(JavaVM* vm);

/// Opens a local reference frame for its lifetime, so no call leaks local references.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, int capacity) : env_(env), open_(env->PushLocalFrame(capacity) == 0) {}
    ~LocalFrame() {
        if (open_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool IsOpen() const { return open_; }

private:
    JNIEnv* env_;
    bool open_;
};

/// Caches the members TakeException needs; call once with a working environment.
bool InitExceptionText(JNIEnv* env);
/// If an exception is pending: clears it and returns its text (Throwable.toString); else empty.
std::string TakeException(JNIEnv* env);

/// A new local java.lang.String holding the UTF-8 text; null (with an exception pending) on failure.
jstring ToJavaString(JNIEnv* env, std::string_view utf8);
/// The UTF-8 text of a Java string; null reads as empty.
std::string FromJavaString(JNIEnv* env, jstring text);

/// "com.studio.Helper" -> "com/studio/Helper".
std::string SlashedName(std::string_view className);

}  // namespace engine::platform::jni
#endif
