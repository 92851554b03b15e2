// JNI side of the bridge. Every entry point opens a local frame, resolves the class and member
// through caches of global references and ids, and turns any pending Java exception into an
// error text before returning.
#ifdef BR_HAVE_JNI
#include "engine/platform/jni/java_bridge.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unordered_map>

#include "engine/platform/jni/java_natives.h"
#include "engine/platform/jni/jni_support.h"

namespace engine::platform {

namespace {

constexpr const char* kStringDescriptor = "Ljava/lang/String;";

#if !defined(__ANDROID__) && !defined(BR_JNI_NO_VM)
// A plain global because the JVM's hook passes no user data along; it is shared by the whole
// process.
void (*gVmOutput)(std::string_view) = nullptr;

// The JVM's "vfprintf" hook: its warnings and reports go to the chosen receiver.
jint JNICALL ForwardVmOutput(FILE*, const char* format, va_list args) {
    // The first vsnprintf uses up its va_list, so measuring works on a copy and args stays fresh
    // for the real formatting.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return length;
    // The extra character is room for the terminating zero that vsnprintf writes; the resize below
    // drops it again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(length));
    if (gVmOutput) gVmOutput(text);
    return length;
}
#endif

// JNI looks methods up by exact signature, so a text argument matches only a parameter declared as
// String, not Object or CharSequence. An object counts as the type its descriptor names, whatever
// its runtime class is.
std::string DescriptorOf(const JavaArg& arg) {
    if (std::holds_alternative<std::string>(arg)) return kStringDescriptor;
    return std::get<JavaObject>(arg).Descriptor();
}

// Class.getName() to a descriptor: "a.b.C" -> "La/b/C;", "[Ljava.lang.String;" -> "[Ljava/lang/String;".
// Primitive types give the empty text: they are not objects.
std::string DescriptorFromClassName(const std::string& name) {
    if (name.empty()) return {};
    std::string slashed = jni::SlashedName(name);
    // Class.getName() already gives arrays in descriptor form, so only the separators had to
    // change.
    if (slashed[0] == '[') return slashed;
    // A name without a slash may also be a class in the default package: "Foo" becomes "LFoo;",
    // while "int" is refused.
    if (slashed.find('/') == std::string::npos &&
        (slashed == "int" || slashed == "long" || slashed == "boolean" || slashed == "byte" ||
         slashed == "char" || slashed == "short" || slashed == "float" || slashed == "double")) {
        return {};
    }
    return "L" + slashed + ";";
}

// Chooses both the return type in the signature and the JNI function that makes the call. The two
// must agree, so a new value needs a branch in Call and in Invoke.
enum class Returns { Void, String, Int };

// Text is filled for Returns::String and number for Returns::Int; both mean something only when ok
// is true, and error only when it is false.
struct CallResult {
    bool ok = false;
    std::string error;
    std::string text;
    int number = 0;
};

CallResult Failure(std::string error) {
    return CallResult{false, std::move(error), {}, 0};
}

}  // namespace

// State behind one bridge, shared by the threads that call through it. The members above the
// caches are written while Attach runs, before anyone else can hold the bridge, and are only read
// afterwards, so they need no lock.
struct JavaBridge::Impl {
    ~Impl();
    std::string Init(JNIEnv* env);
    jclass FindClass(JNIEnv* env, std::string_view className, std::string& error);
    jmethodID StaticMethod(JNIEnv* env, jclass cls, std::string_view className, std::string_view method,
                           const std::string& signature, std::string& error);
    CallResult Call(std::string_view className, std::string_view method, const std::vector<JavaArg>& args,
                    Returns returns);
    CallResult Invoke(JNIEnv* env, jclass cls, jmethodID id, const jvalue* values, Returns returns);
    std::string CheckDeclaredType(JNIEnv* env, const JavaObject& object, size_t index);

    JavaVM* vm = nullptr;
    // Looked up once at start and checked together.
    jclass stringClass = nullptr;
    jmethodID classGetName = nullptr;
    jmethodID classGetField = nullptr;
    jmethodID fieldGetType = nullptr;
    jmethodID loaderLoadClass = nullptr;
    jobject appClassLoader = nullptr;  // sees the app's classes from threads that FindClass cannot

    struct FieldInfo {
        jfieldID id;
        std::string descriptor;
    };
    // Guards the three maps below. It is not held while Java code can run (class loading, static
    // initialisers, the calls themselves), so Java that calls back into the bridge on the same
    // thread does not deadlock.
    std::mutex cacheMutex;
    // Owns one global reference per class, keyed by slashed name. Entries stay until the bridge
    // goes, which keeps the classes loaded and so the cached method and field ids valid.
    std::unordered_map<std::string, jclass> classes;
    // Keys look like "a/b/C.name(Ljava/lang/String;)V"; the signature in the key keeps overloads
    // apart.
    std::unordered_map<std::string, jmethodID> methods;
    std::unordered_map<std::string, FieldInfo> fields;
};

// Global references can be deleted only through the current thread's env, which is why the
// destructor asks for one first. Method and field ids are not references and need no release. The
// JVM itself keeps running.
JavaBridge::Impl::~Impl() {
    JNIEnv* env = jni::ThreadEnv(vm);
    if (!env) return;
    for (auto& [name, cls] : classes) env->DeleteGlobalRef(cls);
    if (stringClass) env->DeleteGlobalRef(stringClass);
    if (appClassLoader) env->DeleteGlobalRef(appClassLoader);
}

// Returns an empty text on success and the reason otherwise. It must run on a thread whose own
// FindClass can see the app's classes: appClassLoader is still null here, so loading kMessageClass
// has no fallback.
std::string JavaBridge::Impl::Init(JNIEnv* env) {
    jni::LocalFrame frame(env, 16);
    if (!frame.IsOpen()) return "no room for JNI references: " + jni::TakeException(env);
    if (!jni::InitExceptionText(env)) return "java.lang.Throwable.toString not found";

    jclass string = env->FindClass("java/lang/String");
    jclass classClass = env->FindClass("java/lang/Class");
    jclass fieldClass = env->FindClass("java/lang/reflect/Field");
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (string && classClass && fieldClass && loaderClass) {
        classGetName = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
        classGetField =
            env->GetMethodID(classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
        fieldGetType = env->GetMethodID(fieldClass, "getType", "()Ljava/lang/Class;");
        loaderLoadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    }
    jmethodID getClassLoader =
        classClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
    // The ids start as null, so a class that was not found above shows up here as well as a
    // missing member.
    if (!classGetName || !classGetField || !fieldGetType || !loaderLoadClass || !getClassLoader) {
        return "core Java reflection members not found: " + jni::TakeException(env);
    }
    // The local reference dies with this frame, while CallStaticWithArray needs the class later
    // and possibly on another thread.
    stringClass = static_cast<jclass>(env->NewGlobalRef(string));

    std::string error;
    jclass bridge = FindClass(env, kMessageClass, error);
    if (!bridge) return error + "; add engine/platform/java to the app's Java sources or class path";
    // A host's JNI_OnLoad registered them already; binding them again is harmless.
    if (!jni::RegisterBridgeNatives(env, bridge, error)) return error;
    jobject loader = env->CallObjectMethod(bridge, getClassLoader);
    if (env->ExceptionCheck()) return "no class loader for the bridge: " + jni::TakeException(env);
    // Java reports the bootstrap loader as null; FindClass then works without its second attempt.
    if (loader) appClassLoader = env->NewGlobalRef(loader);
    return {};
}

// Looks in the cache, then asks JNI, then the app's class loader. The result is a global reference
// owned by the cache: callers must not delete it and may use it on any thread. On failure it
// returns null and fills error.
jclass JavaBridge::Impl::FindClass(JNIEnv* env, std::string_view className, std::string& error) {
    const std::string slashed = jni::SlashedName(className);
    {
        std::lock_guard lock(cacheMutex);
        if (auto it = classes.find(slashed); it != classes.end()) return it->second;
    }
    jclass local = env->FindClass(slashed.c_str());
    // Taken at once because calling into the class loader below is not allowed while an exception
    // is pending.
    std::string why = jni::TakeException(env);
    // Only a missing class is worth a second attempt. Other failures, such as an error thrown
    // while the class loads, keep their own text for the message.
    const bool notFound = why.rfind("java.lang.NoClassDefFoundError", 0) == 0 ||
                          why.rfind("java.lang.ClassNotFoundException", 0) == 0;
    if (!local && notFound && appClassLoader) {
        // Threads started natively only see system classes through FindClass.
        std::string dotted = slashed;
        // ClassLoader.loadClass expects "a.b.C", whereas JNI's FindClass expects "a/b/C".
        std::replace(dotted.begin(), dotted.end(), '/', '.');
        if (jstring name = jni::ToJavaString(env, dotted)) {
            local = static_cast<jclass>(env->CallObjectMethod(appClassLoader, loaderLoadClass, name));
        }
        // The loader's reason replaces the first one when there is one, since that was the last
        // attempt made.
        if (std::string again = jni::TakeException(env); !again.empty()) why = again;
    }
    if (!local) {
        error = "cannot load class " + std::string(className) + ": " + why;
        return nullptr;
    }
    // The local reference would end with the caller's frame, so the cache gets a global one. The
    // lock is taken only afterwards, which lets two threads reach this point for the same class.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    std::lock_guard lock(cacheMutex);
    auto [it, inserted] = classes.emplace(slashed, global);
    if (!inserted) env->DeleteGlobalRef(global);  // another thread was first
    return it->second;
}

jmethodID JavaBridge::Impl::StaticMethod(JNIEnv* env, jclass cls, std::string_view className,
                                         std::string_view method, const std::string& signature,
                                         std::string& error) {
    std::string key = jni::SlashedName(className);
    key += '.';
    key += method;
    key += signature;
    {
        std::lock_guard lock(cacheMutex);
        if (auto it = methods.find(key); it != methods.end()) return it->second;
    }
    const std::string name(method);
    jmethodID id = env->GetStaticMethodID(cls, name.c_str(), signature.c_str());
    if (!id) {
        // The lookup also initialises the class, so it can fail for reasons other than a missing
        // method. The exception's type decides which of the two messages is true.
        const std::string why = jni::TakeException(env);
        error = why.rfind("java.lang.NoSuchMethodError", 0) == 0
                    ? "no static method " + name + signature + " in " + std::string(className)
                    : "cannot use class " + std::string(className) + ": " + why;
        return nullptr;
    }
    std::lock_guard lock(cacheMutex);
    // Two threads may both have looked the method up; they got the same id, so it does not matter
    // whose entry stays.
    methods.emplace(std::move(key), id);
    return id;
}

// Makes the call with arguments already converted and checked. The caller must hold an open local
// frame, because a returned string is a local reference that is released with it.
CallResult JavaBridge::Impl::Invoke(JNIEnv* env, jclass cls, jmethodID id, const jvalue* values,
                                    Returns returns) {
    CallResult result;
    switch (returns) {
        case Returns::Void:
            env->CallStaticVoidMethodA(cls, id, values);
            break;
        case Returns::String: {
            auto text = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, values));
            // With an exception pending there is no usable result, and reading a string is not
            // allowed.
            if (!env->ExceptionCheck()) result.text = jni::FromJavaString(env, text);
            break;
        }
        case Returns::Int:
            result.number = env->CallStaticIntMethodA(cls, id, values);
            break;
    }
    // Covers all three kinds of call; the number or text of a call that threw means nothing and is
    // discarded with the result.
    if (env->ExceptionCheck()) return Failure(jni::TakeException(env));
    result.ok = true;
    return result;
}

// JNI does not check argument types: an object passed as a type it is not an instance of would reach
// Java as that type and corrupt the VM, so it is refused here.
std::string JavaBridge::Impl::CheckDeclaredType(JNIEnv* env, const JavaObject& object, size_t index) {
    // Java's null fits every reference type, so there is nothing to compare.
    if (object.IsNull()) return {};
    const std::string& descriptor = object.Descriptor();
    std::string className = descriptor;
    // FindClass wants the bare name: "Landroid/app/Activity;" has 22 characters, and the 20
    // between L and the semicolon remain. Array descriptors such as "[Ljava/lang/String;" are
    // passed whole.
    if (descriptor.size() > 2 && descriptor.front() == 'L' && descriptor.back() == ';')
        className = descriptor.substr(1, descriptor.size() - 2);
    std::string error;
    jclass declared = FindClass(env, className, error);
    if (!declared)
        return "argument " + std::to_string(index + 1) + " is passed as " + descriptor + ": " + error;
    if (!env->IsInstanceOf(static_cast<jobject>(object.Handle()), declared))
        return "argument " + std::to_string(index + 1) + " is not an instance of " + descriptor;
    return {};
}

// Common path of the three CallStatic methods: attach the thread, open a frame, find class and
// method, convert the arguments, invoke. Each step returns its own error text, and Java runs the
// method only if all arguments passed their checks.
CallResult JavaBridge::Impl::Call(std::string_view className, std::string_view method,
                                  const std::vector<JavaArg>& args, Returns returns) {
    JNIEnv* env = jni::ThreadEnv(vm);
    if (!env) return Failure("this thread could not attach to the JVM");
    // One reference for each text argument plus 16 for the lookups; three arguments ask for 19.
    jni::LocalFrame frame(env, static_cast<int>(args.size()) + 16);
    if (!frame.IsOpen()) return Failure(jni::TakeException(env));

    std::string error;
    jclass cls = FindClass(env, className, error);
    if (!cls) return Failure(error);
    // An activity and two texts with no return value give
    // "(Landroid/app/Activity;Ljava/lang/String;Ljava/lang/String;)V". The order follows args and
    // must match the Java declaration.
    std::string signature = "(";
    for (const JavaArg& arg : args) signature += DescriptorOf(arg);
    signature += returns == Returns::Void ? ")V" : returns == Returns::Int ? ")I" : ")Ljava/lang/String;";
    jmethodID id = StaticMethod(env, cls, className, method, signature, error);
    if (!id) return Failure(error);

    // Holds borrowed references only: new strings belong to the frame, and objects stay alive
    // through args, which outlives the call.
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (const auto* text = std::get_if<std::string>(&args[i])) {
            values[i].l = jni::ToJavaString(env, *text);
            if (!values[i].l) return Failure(jni::TakeException(env));
        } else {
            const JavaObject& object = std::get<JavaObject>(args[i]);
            values[i].l = static_cast<jobject>(object.Handle());
            if (std::string wrong = CheckDeclaredType(env, object, i); !wrong.empty()) return Failure(wrong);
        }
    }
    return Invoke(env, cls, id, values.data(), returns);
}

std::unique_ptr<JavaBridge> JavaBridge::CreateVm(const JavaVmOptions& options, std::string& error) {
#if defined(__ANDROID__) || defined(BR_JNI_NO_VM)
    (void)options;
    error = "this build's JVM comes from its host: use Attach";
    return nullptr;
#else
    JavaVM* existing = nullptr;
    jsize count = 0;
    if (JNI_GetCreatedJavaVMs(&existing, 1, &count) == JNI_OK && count > 0) {
        error = "a JVM already runs in this process and a process can start only one: use Attach";
        return nullptr;
    }
    std::vector<std::string> texts{"-Djava.class.path=" + options.classPath};
    if (options.checkJni) texts.emplace_back("-Xcheck:jni");
    texts.insert(texts.end(), options.extraOptions.begin(), options.extraOptions.end());
    std::vector<JavaVMOption> vmOptions(texts.size());
    // The options point into texts, so it must not be changed from here on and has to live until
    // JNI_CreateJavaVM returns. The same goes for hookName.
    for (size_t i = 0; i < texts.size(); ++i) vmOptions[i].optionString = texts[i].data();
    std::string hookName = "vfprintf";
    if (options.output) {
        // Set before the JVM is created, because it may already print while starting.
        gVmOutput = options.output;
        vmOptions.push_back({hookName.data(), reinterpret_cast<void*>(&ForwardVmOutput)});
    }
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_8;
    init.nOptions = static_cast<jint>(vmOptions.size());
    init.options = vmOptions.data();
    // An option the JVM does not know makes the start fail instead of being skipped silently.
    init.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &init);
    if (rc != JNI_OK) {
        error = "could not start a JVM (JNI error " + std::to_string(rc) + ")";
        return nullptr;
    }
    // The creating thread is already attached. If Attach fails, the JVM keeps running, so another
    // attempt in this process has to use Attach and not CreateVm.
    return Attach(vm, error);
#endif
}

// Returns null and fills error on failure. The half-built Impl is then destroyed here and releases
// whatever references Init had already made global.
std::unique_ptr<JavaBridge> JavaBridge::Attach(void* javaVm, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->vm = static_cast<JavaVM*>(javaVm);
    JNIEnv* env = impl->vm ? jni::ThreadEnv(impl->vm) : nullptr;
    if (!env) {
        error = "no usable JVM to attach to";
        return nullptr;
    }
    if (std::string failed = impl->Init(env); !failed.empty()) {
        error = std::move(failed);
        return nullptr;
    }
    return std::unique_ptr<JavaBridge>(new JavaBridge(std::move(impl)));
}

JavaBridge::JavaBridge(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

JavaBridge::~JavaBridge() = default;

JavaStatus JavaBridge::CallStatic(std::string_view className, std::string_view method,
                                  const std::vector<JavaArg>& args) {
    CallResult r = impl_->Call(className, method, args, Returns::Void);
    return {r.ok, std::move(r.error)};
}

JavaResult<std::string> JavaBridge::CallStaticString(std::string_view className, std::string_view method,
                                                     const std::vector<JavaArg>& args) {
    CallResult r = impl_->Call(className, method, args, Returns::String);
    if (!r.ok) return {std::nullopt, std::move(r.error)};
    return {std::move(r.text), {}};
}

JavaResult<int> JavaBridge::CallStaticInt(std::string_view className, std::string_view method,
                                          const std::vector<JavaArg>& args) {
    CallResult r = impl_->Call(className, method, args, Returns::Int);
    if (!r.ok) return {std::nullopt, std::move(r.error)};
    return {r.number, {}};
}

// Passes all texts as one String[] parameter, the shape of a Java main method, where CallStatic
// would pass each as a parameter of its own. An empty list gives an array of length 0, not null.
JavaStatus JavaBridge::CallStaticWithArray(std::string_view className, std::string_view method,
                                           const std::vector<std::string>& args) {
    JNIEnv* env = jni::ThreadEnv(impl_->vm);
    if (!env) return {false, "this thread could not attach to the JVM"};
    jni::LocalFrame frame(env, 16);
    if (!frame.IsOpen()) return {false, jni::TakeException(env)};
    std::string error;
    jclass cls = impl_->FindClass(env, className, error);
    // When the class was not found, the method lookup is skipped so that error keeps the class
    // loading reason.
    jmethodID id =
        cls ? impl_->StaticMethod(env, cls, className, method, "([Ljava/lang/String;)V", error) : nullptr;
    if (!id) return {false, error};

    jobjectArray array = env->NewObjectArray(static_cast<jsize>(args.size()), impl_->stringClass, nullptr);
    if (!array) return {false, jni::TakeException(env)};
    for (size_t i = 0; i < args.size(); ++i) {
        jstring text = jni::ToJavaString(env, args[i]);
        if (!text) return {false, jni::TakeException(env)};
        env->SetObjectArrayElement(array, static_cast<jsize>(i), text);
        env->DeleteLocalRef(text);  // keeps the frame small however long the array is
    }
    // One value is enough because the method takes a single argument, the array.
    jvalue value;
    value.l = array;
    CallResult r = impl_->Invoke(env, cls, id, &value, Returns::Void);
    return {r.ok, std::move(r.error)};
}

JavaResult<std::string> JavaBridge::GetStaticStringField(std::string_view className, std::string_view field) {
    JNIEnv* env = jni::ThreadEnv(impl_->vm);
    if (!env) return {std::nullopt, "this thread could not attach to the JVM"};
    jni::LocalFrame frame(env, 8);
    if (!frame.IsOpen()) return {std::nullopt, jni::TakeException(env)};
    std::string error;
    jclass cls = impl_->FindClass(env, className, error);
    if (!cls) return {std::nullopt, error};
    const std::string name(field);
    // Looks the field up on each call without the cache. JNI ignores Java access rules, so private
    // fields are found too, unlike in GetStaticObjectField, where getField sees public ones only.
    jfieldID id = env->GetStaticFieldID(cls, name.c_str(), kStringDescriptor);
    if (!id) {
        // The exception's text is not used, but it must be cleared before the thread goes on using
        // JNI.
        jni::TakeException(env);
        return {std::nullopt, "no static String field " + name + " in " + std::string(className)};
    }
    auto text = static_cast<jstring>(env->GetStaticObjectField(cls, id));
    return {jni::FromJavaString(env, text), {}};
}

// Reads a field whose type the caller does not know. JNI needs the exact descriptor to find a
// field, so the first read learns it through reflection and caches it with the id; later reads go
// straight to the value, which is fetched anew each time.
JavaResult<JavaObject> JavaBridge::GetStaticObjectField(std::string_view className, std::string_view field) {
    JNIEnv* env = jni::ThreadEnv(impl_->vm);
    if (!env) return {std::nullopt, "this thread could not attach to the JVM"};
    jni::LocalFrame frame(env, 16);
    if (!frame.IsOpen()) return {std::nullopt, jni::TakeException(env)};
    std::string error;
    jclass cls = impl_->FindClass(env, className, error);
    if (!cls) return {std::nullopt, error};

    const std::string name(field);
    const std::string key = jni::SlashedName(className) + '#' + name;
    // A null id means the cache had no entry. The entry is copied out so that the lock is released
    // before any JNI call.
    Impl::FieldInfo info{nullptr, {}};
    {
        std::lock_guard lock(impl_->cacheMutex);
        if (auto it = impl_->fields.find(key); it != impl_->fields.end()) info = it->second;
    }
    if (!info.id) {
        const std::string missing = "no public static field " + name + " in " + std::string(className);
        // The declared type decides the descriptor the object is later passed as.
        jstring javaName = jni::ToJavaString(env, name);
        // getField also returns inherited and instance fields; an instance field is refused
        // further down, when GetStaticFieldID does not find it.
        jobject reflected = javaName ? env->CallObjectMethod(cls, impl_->classGetField, javaName) : nullptr;
        if (env->ExceptionCheck() || !reflected)
            return {std::nullopt, missing + ": " + jni::TakeException(env)};
        jobject type = env->CallObjectMethod(reflected, impl_->fieldGetType);
        if (env->ExceptionCheck() || !type) return {std::nullopt, missing + ": " + jni::TakeException(env)};
        auto typeName = static_cast<jstring>(env->CallObjectMethod(type, impl_->classGetName));
        if (env->ExceptionCheck()) return {std::nullopt, missing + ": " + jni::TakeException(env)};
        // A field declared as android.app.Activity gives "Landroid/app/Activity;" even if it holds
        // a subclass; an int field gives the empty text and is refused.
        info.descriptor = DescriptorFromClassName(jni::FromJavaString(env, typeName));
        if (info.descriptor.empty())
            return {std::nullopt, "field " + name + " of " + std::string(className) + " is not an object"};
        info.id = env->GetStaticFieldID(cls, name.c_str(), info.descriptor.c_str());
        if (!info.id) return {std::nullopt, missing + ": " + jni::TakeException(env)};
        std::lock_guard lock(impl_->cacheMutex);
        impl_->fields.emplace(key, info);
    }

    jobject value = env->GetStaticObjectField(cls, info.id);
    // A null field is a success, not an error: the object keeps its descriptor, so it can still be
    // passed on as a typed null argument.
    if (!value) return {MakeObject(nullptr, info.descriptor), {}};
    JavaVM* vm = impl_->vm;
    // The global reference lets the object outlive this frame. The deleter captures the JVM rather
    // than env, because an env belongs to one thread and the last copy may be dropped on another,
    // even after the bridge is gone.
    std::shared_ptr<void> ref(env->NewGlobalRef(value), [vm](void* global) {
        if (JNIEnv* e = jni::ThreadEnv(vm)) e->DeleteGlobalRef(static_cast<jobject>(global));
    });
    return {MakeObject(std::move(ref), info.descriptor), {}};
}

}  // namespace engine::platform
#endif
