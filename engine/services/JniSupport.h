#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace engine {

// The engine's way into the Java VM that hosts it.
//
// The VM is handed over once, by the library's load hook. Any thread may then call
// into Java: a thread the VM does not know yet is attached on its first call and
// detached when it ends. Classes are looked up by the class loader of the Java code
// that called into the library; on a thread attached here there is none, and only
// the system's classes are found (on Android, not the application's). The game calls
// the host from its rendering thread, whose frames the host's Java code runs.
//
// Calls never leave a Java exception pending: a class or method that cannot be
// found, and a host method that throws, are cleared without a word, so the next
// call works as if nothing had happened. Every local reference made here is deleted
// before the call returns, which matters on threads that never return to Java.
class JniSupport {
public:
    // Null forgets the VM: calls then do nothing.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread when needed. Null
    // without a VM or when the VM refuses to attach the thread.
    static JNIEnv* getEnv();

    // Calls the static void method `name` with `signature` of the class at
    // `classPath` ("com/example/Host"). Arguments are ints (jint), bools (jboolean),
    // floats (jfloat) and texts (std::string or const char*, passed as
    // java.lang.String); other types do not compile. False when nothing was called
    // (no VM, no such class or method, no memory for a text) or when the method threw.
    template <typename... Args>
    static bool callStaticVoidMethod(const char* classPath, const char* name, const char* signature,
                                     const Args&... args);

    // A new local java.lang.String with the text. It is decoded from UTF-8 here, not
    // by the VM, whose decoder expects modified UTF-8: each ill-formed sequence
    // becomes U+FFFD and a zero byte stays a character. Null when the VM is out of
    // memory (the exception is cleared).
    static jstring newString(JNIEnv* env, const std::string& utf8);
    // UTF-8 to UTF-16, each maximal ill-formed subsequence replaced by U+FFFD.
    static std::u16string utf8ToUtf16(const std::string& utf8);
    // A java.lang.String's text in UTF-8 (not the VM's modified UTF-8), each lone
    // surrogate replaced by U+FFFD; empty for a null string.
    static std::string toUtf8(JNIEnv* env, jstring text);

    // Clears a pending Java exception; true when there was one.
    static bool clearPendingException(JNIEnv* env);

private:
    // A static method looked up by class path, name and signature; holds a local
    // reference to the class while it lives.
    class StaticMethod {
    public:
        StaticMethod(const char* classPath, const char* name, const char* signature);
        ~StaticMethod();
        StaticMethod(const StaticMethod&) = delete;
        StaticMethod& operator=(const StaticMethod&) = delete;

        bool found() const { return id_ != nullptr; }
        JNIEnv* env() const { return env_; }
        jclass owner() const { return class_; }
        jmethodID id() const { return id_; }

    private:
        JNIEnv* env_ = nullptr;
        jclass class_ = nullptr;
        jmethodID id_ = nullptr;
    };

    // Turns a call's arguments into JNI values; owns the strings it makes.
    class Arguments {
    public:
        explicit Arguments(JNIEnv* env) : env_(env) {}
        ~Arguments();
        Arguments(const Arguments&) = delete;
        Arguments& operator=(const Arguments&) = delete;

        jvalue toJava(int value) {
            jvalue v;
            v.i = value;
            return v;
        }
        jvalue toJava(bool value) {
            jvalue v;
            v.z = value ? JNI_TRUE : JNI_FALSE;
            return v;
        }
        jvalue toJava(float value) {
            jvalue v;
            v.f = value;
            return v;
        }
        jvalue toJava(const std::string& text);
        jvalue toJava(const char* text);
        // No silent conversions (a double passed for a float, an unsigned for an int).
        template <typename T>
        jvalue toJava(const T&) = delete;

        // A string could not be made; the call must not go ahead.
        bool failed() const { return failed_; }

    private:
        JNIEnv* env_;
        std::vector<jstring> strings_;
        bool failed_ = false;
    };
};

template <typename... Args>
bool JniSupport::callStaticVoidMethod(const char* classPath, const char* name, const char* signature,
                                      const Args&... args) {
    StaticMethod method(classPath, name, signature);
    if (!method.found()) return false;
    JNIEnv* env = method.env();
    Arguments converted(env);
    // One more element than there are arguments: a method without any still gets an array.
    const jvalue values[sizeof...(Args) + 1] = {converted.toJava(args)..., jvalue{}};
    if (converted.failed()) return false;
    env->CallStaticVoidMethodA(method.owner(), method.id(), values);
    return !clearPendingException(env);
}

}  // namespace engine
