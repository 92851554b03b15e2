/*
 * Gives native code an environment for its thread, turns pending Java exceptions into text and
 * converts strings both ways. ThreadEnv attaches a thread on first need and leaves a thread-local
 * object behind to detach it. InitExceptionText fills the globals that TakeException reads, so it
 * has to run first; until then exceptions are still cleared, but reported only by a generic text.
 * String conversion goes through UTF-16 code units.
 */
#ifdef BR_HAVE_JNI
#include "engine/platform/jni/jni_support.h"

#include <algorithm>
#include <type_traits>

#include "engine/platform/jni/utf16.h"

namespace engine::platform::jni {

namespace {

// Detaches a thread the bridge attached, when that thread ends.
struct ThreadDetacher {
    JavaVM* vm = nullptr;
    // A native thread must detach before it exits; `vm` stays null unless ThreadEnv itself
    // attached the thread.
    ~ThreadDetacher() {
        if (vm) vm->DetachCurrentThread();
    }
};

// Android's jni.h takes JNIEnv** where the JDK's takes void**.
template <class Vm>
jint AttachThread(Vm* vm, JNIEnv** env, JavaVMAttachArgs* args) {
    // Being in a template, the branch not taken is never instantiated, so the call that does not
    // fit this jni.h cannot break the build.
    if constexpr (std::is_invocable_v<decltype(&Vm::AttachCurrentThread), Vm*, JNIEnv**, void*>)
        return vm->AttachCurrentThread(env, args);
    else
        return vm->AttachCurrentThread(reinterpret_cast<void**>(env), args);
}

// Method IDs stay valid only while their class is loaded, which this global reference ensures.
jclass gThrowable = nullptr;
jmethodID gThrowableToString = nullptr;
jmethodID gThrowableGetCause = nullptr;

// Throwable.toString, or empty if even that fails.
std::string Describe(JNIEnv* env, jthrowable thrown) {
    auto described = static_cast<jstring>(env->CallObjectMethod(thrown, gThrowableToString));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    std::string text = FromJavaString(env, described);
    if (described) env->DeleteLocalRef(described);
    return text;
}

}  // namespace

JNIEnv* ThreadEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // Already attached, for example a Java thread: returned without arming the detacher, since
    // detaching it is not the bridge's business.
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("engine-native"), nullptr};
    if (AttachThread(vm, &env, &args) != JNI_OK) return nullptr;
    // Constructed only on threads that reach this line; its destructor runs at thread exit.
    thread_local ThreadDetacher detacher;
    detacher.vm = vm;
    return env;
}

bool InitExceptionText(JNIEnv* env) {
    // A set toString ID means everything is cached, which is why a partial failure below resets it
    // to null.
    if (gThrowableToString) return true;
    jclass local = env->FindClass("java/lang/Throwable");
    if (!local) {
        env->ExceptionClear();
        return false;
    }
    gThrowable = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    gThrowableGetCause = env->GetMethodID(gThrowable, "getCause", "()Ljava/lang/Throwable;");
    gThrowableToString = env->GetMethodID(gThrowable, "toString", "()Ljava/lang/String;");
    if (!gThrowableToString || !gThrowableGetCause) {
        env->ExceptionClear();
        gThrowableToString = nullptr;
        return false;
    }
    return true;
}

// Joins up to four throwables, outermost first, as in "A; caused by B". An empty result means
// nothing was pending; an exception without usable text gives "Java exception".
std::string TakeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return {};
    jthrowable thrown = env->ExceptionOccurred();
    // Must come before the calls below, as JNI forbids calling Java methods with an exception
    // pending.
    env->ExceptionClear();
    std::string text;
    // The causes name the real fault, e.g. behind an ExceptionInInitializerError.
    for (int depth = 0; thrown && gThrowableToString && depth < 4; ++depth) {
        const std::string described = Describe(env, thrown);
        if (!described.empty()) text += (text.empty() ? "" : "; caused by ") + described;
        auto cause = static_cast<jthrowable>(env->CallObjectMethod(thrown, gThrowableGetCause));
        // A getCause that itself throws ends the chain, keeping the text gathered so far.
        if (env->ExceptionCheck()) env->ExceptionClear(), cause = nullptr;
        env->DeleteLocalRef(thrown);
        thrown = cause;
    }
    // Still set when the depth limit cut the chain short or the method IDs were not cached.
    if (thrown) env->DeleteLocalRef(thrown);
    return text.empty() ? "Java exception" : text;
}

jstring ToJavaString(JNIEnv* env, std::string_view utf8) {
    const std::u16string units = Utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // The length counts UTF-16 units, not bytes: an emoji of four UTF-8 bytes is passed as two
    // units.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string FromJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    // Copies into our buffer, so there is nothing to release afterwards.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Utf16ToUtf8(units);
}

std::string SlashedName(std::string_view className) {
    std::string name(className);
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

}  // namespace engine::platform::jni
#endif
