/*
 * Keeps the process's Java VM pointer and gets each thread its own environment from it, attaching
 * threads on demand. A call looks up its class and method in StaticMethod, then converts its
 * parameters through Arguments; the destructors of both delete the local references made on the
 * way.
 */
#include "engine/services/JniSupport.h"

#include <atomic>
#include <cstddef>
#include <limits>

#include "engine/base/Utf8.h"

namespace engine {

namespace {

// Atomic because one thread may store the VM while others read it.
std::atomic<JavaVM*> gJavaVM{nullptr};

// Detaches its thread from the VM when the thread ends, if getEnv attached it.
class AttachedThread {
public:
    // Runs at thread exit, as the object is thread-local. vm_ stays null on threads that were
    // already attached by someone else, so those are left attached.
    ~AttachedThread() {
        if (vm_) vm_->DetachCurrentThread();
    }
    void attachedTo(JavaVM* vm) { vm_ = vm; }

private:
    JavaVM* vm_ = nullptr;
};

thread_local AttachedThread tAttachedThread;

JNIEnv* attachCurrentThread(JavaVM* vm) {
    JNIEnv* env = nullptr;
    // Android's jni.h types the out-parameter as JNIEnv**, the JDK's as void**.
#ifdef __ANDROID__
    const jint status = vm->AttachCurrentThread(&env, nullptr);
#else
    const jint status = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (status != JNI_OK) return nullptr;
    // Recorded only after success, so a thread that failed to attach is not detached later.
    tAttachedThread.attachedTo(vm);
    return env;
}

}  // namespace

void JniSupport::setJavaVM(JavaVM* vm) { gJavaVM.store(vm); }

JavaVM* JniSupport::getJavaVM() { return gJavaVM.load(); }

JNIEnv* JniSupport::getEnv() {
    JavaVM* vm = gJavaVM.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    // GetEnv only asks and does not attach. The result belongs to the calling thread and must not
    // be handed to another.
    switch (vm->GetEnv(&env, JNI_VERSION_1_4)) {
        case JNI_OK:
            return static_cast<JNIEnv*>(env);
        case JNI_EDETACHED:
            return attachCurrentThread(vm);
        default:
            return nullptr;
    }
}

bool JniSupport::clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

std::u16string JniSupport::utf8ToUtf16(const std::string& utf8) { return utf8::toUtf16(utf8); }

std::string JniSupport::toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return std::string();
    // The length counts UTF-16 units, so U+1F600 counts as 2. The region call copies into our own
    // buffer, leaving nothing to release.
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 code unit");
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf8::fromUtf16(units);
}

jstring JniSupport::newString(JNIEnv* env, const std::string& utf8) {
    const std::u16string text = utf8ToUtf16(utf8);
    // jsize is signed, so a longer text would not survive the cast below.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) return nullptr;
    jstring string = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (!string) clearPendingException(env);
    return string;
}

// ---- StaticMethod ------------------------------------------------------------

JniSupport::StaticMethod::StaticMethod(const char* classPath, const char* name, const char* signature)
    : env_(getEnv()) {
    // Each failure leaves id_ null, which is what found() reports. The class may still be held
    // when only the method is missing.
    if (!env_) return;
    class_ = env_->FindClass(classPath);
    if (!class_) {
        clearPendingException(env_);  // NoClassDefFoundError
        return;
    }
    id_ = env_->GetStaticMethodID(class_, name, signature);
    if (!id_) clearPendingException(env_);  // NoSuchMethodError
}

JniSupport::StaticMethod::~StaticMethod() {
    if (class_) env_->DeleteLocalRef(class_);
}

// ---- Arguments ---------------------------------------------------------------

JniSupport::Arguments::~Arguments() {
    // The strings live as long as this object, so it must outlast the Java call that uses them.
    for (jstring string : strings_) env_->DeleteLocalRef(string);
}

jvalue JniSupport::Arguments::toJava(const std::string& text) {
    jvalue value;
    value.l = nullptr;
    // A failure sticks: later texts make no further JNI calls. The caller must check failed(), as
    // the null returned here would otherwise reach Java as a null String.
    if (failed_) return value;
    jstring string = newString(env_, text);
    if (!string) {
        failed_ = true;
        return value;
    }
    strings_.push_back(string);
    value.l = string;
    return value;
}

// A null pointer is sent as an empty String, not as a Java null.
jvalue JniSupport::Arguments::toJava(const char* text) { return toJava(std::string(text ? text : "")); }

}  // namespace engine
