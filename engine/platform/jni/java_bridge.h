// Calls from the game into Java (static methods and fields of named classes) and messages from
// Java back to named scene objects. Free of jni.h so any layer may include it.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/jni/java_message_queue.h"

namespace engine::platform {

/// A value read from Java, or the reason there is none.
template <class T>
struct JavaResult {
    std::optional<T> value;
    std::string error;  // the Java exception's text, or which class or member is missing
    explicit operator bool() const { return value.has_value(); }
};

/// Outcome of a call that returns nothing.
struct JavaStatus {
    bool ok = false;
    std::string error;
    explicit operator bool() const { return ok; }
};

/// A Java object held by a global reference; copies share it, the last one releases it.
class JavaObject {
public:
    JavaObject() = default;
    bool IsNull() const { return !ref_; }
    /// The JNI type descriptor it is passed as, e.g. "Landroid/app/Activity;".
    const std::string& Descriptor() const { return descriptor_; }
    /// The same object passed as another declared type, such as a base class; a call refuses an
    /// object that is not an instance of it.
    JavaObject As(std::string descriptor) const;
    /// As, with a class name ("android/app/Activity" or "android.app.Activity") for the descriptor.
    JavaObject AsClass(std::string_view className) const;
    /// The global reference (a jobject) for code that speaks JNI itself.
    void* Handle() const { return ref_.get(); }

private:
    friend class JavaBridge;
    std::shared_ptr<void> ref_;
    std::string descriptor_ = "Ljava/lang/Object;";
};

/// One argument of a static call: a text (java.lang.String) or an object of its descriptor's type.
using JavaArg = std::variant<std::string, JavaObject>;

/// How to start a JVM in a process without one (desktop tests and tools).
struct JavaVmOptions {
    std::string classPath;
    bool checkJni = false;  // -Xcheck:jni: the JVM reports misuse of JNI
    std::vector<std::string> extraOptions;
    void (*output)(std::string_view text) = nullptr;  // gets the JVM's own output; null: its stdout
};

/// Receives one drained message.
using JavaMessageHandler =
    std::function<void(const std::string& object, const std::string& method, const std::string& message)>;

/// The game's side of the Java bridge. Calls may come from any thread (each attaches itself); class
/// names may be dotted ("com.studio.Helper") or slashed. A Java exception never escapes: it is
/// cleared and comes back as the error text.
class JavaBridge {
public:
    /// Java class whose native `sendMessage(String object, String method, String message)` feeds
    /// DrainMessages; it must be on the class path.
    static constexpr std::string_view kMessageClass = "com.studio.bridge.NativeBridge";

    /// Starts a JVM (desktop). A process can start only one, ever; it runs until the process ends.
    static std::unique_ptr<JavaBridge> CreateVm(const JavaVmOptions& options, std::string& error);
    /// Uses a host's running JVM (a JavaVM*, e.g. from JNI_OnLoad); call on a thread that sees the
    /// app's classes, so later lookups from other threads can use the same class loader.
    static std::unique_ptr<JavaBridge> Attach(void* javaVm, std::string& error);
    /// Attaches to the JVM that loaded this library (its JNI_OnLoad kept it); call on a thread the
    /// host started from Java, such as SDL's main thread.
    static std::unique_ptr<JavaBridge> AttachHost(std::string& error);
    ~JavaBridge();
    JavaBridge(const JavaBridge&) = delete;
    JavaBridge& operator=(const JavaBridge&) = delete;

    /// Calls `static void method(...)`, one parameter per argument in order.
    JavaStatus CallStatic(std::string_view className, std::string_view method,
                          const std::vector<JavaArg>& args);
    /// Calls `static void method(String[])` with the texts as one array.
    JavaStatus CallStaticWithArray(std::string_view className, std::string_view method,
                                   const std::vector<std::string>& args);
    /// Calls `static String method(...)`; a Java null comes back as the empty text.
    JavaResult<std::string> CallStaticString(std::string_view className, std::string_view method,
                                             const std::vector<JavaArg>& args);
    /// Calls `static int method(...)`.
    JavaResult<int> CallStaticInt(std::string_view className, std::string_view method,
                                  const std::vector<JavaArg>& args);
    /// Reads a static String field; null reads as the empty text.
    JavaResult<std::string> GetStaticStringField(std::string_view className, std::string_view field);
    /// Reads a static object field; the object is passed on as the field's declared type.
    JavaResult<JavaObject> GetStaticObjectField(std::string_view className, std::string_view field);

    /// Hands every message Java sent since the last drain to `handler`, oldest first, on this thread.
    size_t DrainMessages(const JavaMessageHandler& handler);

private:
    struct Impl;
    explicit JavaBridge(std::unique_ptr<Impl> impl);
    static JavaObject MakeObject(std::shared_ptr<void> ref, std::string descriptor);
    std::unique_ptr<Impl> impl_;
    std::vector<JavaMessage> draining_;
};

}  // namespace engine::platform
