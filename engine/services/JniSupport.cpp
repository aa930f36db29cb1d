#include "engine/services/JniSupport.h"

#include <atomic>
#include <cstddef>
#include <limits>

namespace engine {

namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;

std::atomic<JavaVM*> gJavaVM{nullptr};

// Detaches its thread from the VM when the thread ends, if getEnv attached it.
class AttachedThread {
public:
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
    tAttachedThread.attachedTo(vm);
    return env;
}

void appendCodePoint(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
        return;
    }
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

}  // namespace

void JniSupport::setJavaVM(JavaVM* vm) { gJavaVM.store(vm); }

JavaVM* JniSupport::getJavaVM() { return gJavaVM.load(); }

JNIEnv* JniSupport::getEnv() {
    JavaVM* vm = gJavaVM.load();
    if (!vm) return nullptr;
    void* env = nullptr;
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

// The well-formed sequences are those of the Unicode standard's table 3-7: the
// second byte's range depends on the first, which rules out overlong forms,
// surrogates and code points past U+10FFFF. A sequence that breaks off is replaced
// up to the byte that breaks it, which is then read afresh.
std::u16string JniSupport::utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int trailing = 0;
        char32_t code = 0;
        unsigned char low = 0x80;  // the range of the next byte
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trailing = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trailing = 2;
            code = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trailing = 3;
            code = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            out.push_back(kReplacementCharacter);
            ++i;
            continue;
        }
        std::size_t next = i + 1;
        bool complete = true;
        for (int k = 0; k < trailing; ++k, ++next) {
            if (next >= size || bytes[next] < low || bytes[next] > high) {
                complete = false;
                break;
            }
            code = (code << 6) | (bytes[next] & 0x3F);
            low = 0x80;
            high = 0xBF;
        }
        if (complete) {
            appendCodePoint(out, code);
        } else {
            out.push_back(kReplacementCharacter);
        }
        i = next;
    }
    return out;
}

jstring JniSupport::newString(JNIEnv* env, const std::string& utf8) {
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 code unit");
    const std::u16string text = utf8ToUtf16(utf8);
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) return nullptr;
    jstring string = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (!string) clearPendingException(env);
    return string;
}

// ---- StaticMethod ------------------------------------------------------------

JniSupport::StaticMethod::StaticMethod(const char* classPath, const char* name, const char* signature)
    : env_(getEnv()) {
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
    for (jstring string : strings_) env_->DeleteLocalRef(string);
}

jstring JniSupport::Arguments::toJava(const std::string& text) {
    if (failed_) return nullptr;
    jstring string = newString(env_, text);
    if (!string) {
        failed_ = true;
        return nullptr;
    }
    strings_.push_back(string);
    return string;
}

jstring JniSupport::Arguments::toJava(const char* text) { return toJava(std::string(text ? text : "")); }

}  // namespace engine
