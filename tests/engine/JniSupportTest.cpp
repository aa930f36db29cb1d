/*
 * Tests the JNI call bridge, the keyboard and sound classes that go through it, and the
 * conversions between UTF-8 and UTF-16, all without a real Java VM. A fake VM fills the JNI
 * function tables with its own functions, so a call made through its JavaVM pointer ends up there
 * and is recorded as readable text. The fixture registers the host's methods, gives the fake to
 * JniSupport before a test and takes it away afterwards, then checks that no local reference,
 * pending exception or misuse remains. The text conversion tests need no VM and run through tables
 * of input and expected output.
 */
#include "engine/services/JniSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Utf8.h"
#include "engine/services/JniAudioOutput.h"
#include "engine/services/JniKeyboard.h"

namespace {

using engine::JniSupport;

// A stand-in Java VM with just what JniSupport uses: classes with static void
// methods taking ints, booleans, floats and strings, pending exceptions, local references and thread
// attachment, each watched. Calling into it with an exception pending, which JNI
// forbids for all but a few functions, is counted as a misuse.
class FakeJavaVm {
public:
    // One callable method. Its address is what getStaticMethodId hands out as the method ID, so an
    // entry must stay where it is for as long as a caller may use that ID.
    struct Method {
        std::string className;
        std::string name;
        std::string signature;
        bool throws = false;
    };

    // JNI functions are plain function pointers with no room for a context, so the constructor
    // records the object in `gCurrent` for them to find. Table entries not filled in here stay
    // null, so code under test can use only the functions listed.
    FakeJavaVm() {
        gCurrent = this;
        functions_.FindClass = &FakeJavaVm::findClass;
        functions_.GetStaticMethodID = &FakeJavaVm::getStaticMethodId;
        functions_.CallStaticVoidMethodA = &FakeJavaVm::callStaticVoidMethodA;
        functions_.NewString = &FakeJavaVm::newString;
        functions_.DeleteLocalRef = &FakeJavaVm::deleteLocalRef;
        functions_.ExceptionCheck = &FakeJavaVm::exceptionCheck;
        functions_.ExceptionClear = &FakeJavaVm::exceptionClear;
        env_.functions = &functions_;
        invoke_.AttachCurrentThread = &FakeJavaVm::attachCurrentThread;
        invoke_.DetachCurrentThread = &FakeJavaVm::detachCurrentThread;
        invoke_.GetEnv = &FakeJavaVm::getEnv;
        vm_.functions = &invoke_;
        // Makes the constructing thread known to the VM from the start, so getEnv succeeds there
        // without an attach and the attach count stays at zero.
        attached_.insert(std::this_thread::get_id());  // the host's thread
    }
    ~FakeJavaVm() { gCurrent = nullptr; }

    JavaVM* vm() { return &vm_; }

    void addMethod(const std::string& className, const std::string& name, const std::string& signature,
                   bool throws = false) {
        // Held by pointer so that growth of the vector leaves the Method objects, and with them
        // the IDs already given out, in place.
        methods_.push_back(std::make_unique<Method>(Method{className, name, signature, throws}));
    }
    // The nth string made from now on (1 the next) fails as if memory ran out.
    void failString(int nth) { stringsUntilFailure_ = nth; }

    // What happened, read under the lock (threads call in).
    std::vector<std::string> calls() const {
        // The result is a copy, so a test can compare it after the lock is released.
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    // Counts string and class handles that were made and not yet deleted. Zero at the end of a
    // test means that each one handed out was given back.
    std::size_t liveLocalReferences() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return strings_.size() + classes_.size();
    }
    bool exceptionPending() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return exceptionPending_;
    }
    int misuses() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return misuses_;
    }
    int attaches() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return attaches_;
    }
    int detaches() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return detaches_;
    }

private:
    static FakeJavaVm& self() { return *gCurrent; }

    // Notes a call made with an exception pending. Called under the lock.
    void checkNoException() {
        if (exceptionPending_) ++misuses_;
    }

    // Makes a new handle on each successful lookup, even for the same class, and the caller has to
    // delete every one. A class exists here when at least one method is registered under its name.
    static jclass JNICALL findClass(JNIEnv*, const char* name) {
        FakeJavaVm& vm = self();
        std::lock_guard<std::mutex> lock(vm.mutex_);
        vm.checkNoException();
        for (const auto& method : vm.methods_) {
            if (method->className == name) {
                auto* handle = new _jclass();
                vm.classes_[handle] = name;
                return handle;
            }
        }
        // A miss shows itself as in JNI, by a null result together with a pending exception, so
        // the caller must both stop and clear.
        vm.exceptionPending_ = true;  // NoClassDefFoundError
        return nullptr;
    }

    static jmethodID JNICALL getStaticMethodId(JNIEnv*, jclass owner, const char* name, const char* signature) {
        FakeJavaVm& vm = self();
        std::lock_guard<std::mutex> lock(vm.mutex_);
        vm.checkNoException();
        // `at` throws for a handle that was deleted or never made, so a stale class reference does
        // not pass for an ordinary missing method.
        const std::string className = vm.classes_.at(owner);
        for (const auto& method : vm.methods_) {
            // All three must match, so a registered name asked for with another signature is a
            // miss as well.
            if (method->className == className && method->name == name && method->signature == signature) {
                return reinterpret_cast<jmethodID>(method.get());
            }
        }
        vm.exceptionPending_ = true;  // NoSuchMethodError
        return nullptr;
    }

    // Records "name(arguments)", booleans as true or false, floats as %g, strings
    // quoted, in UTF-16 code units as hex past ASCII.
    static void JNICALL callStaticVoidMethodA(JNIEnv*, jclass owner, jmethodID id, const jvalue* args) {
        FakeJavaVm& vm = self();
        std::lock_guard<std::mutex> lock(vm.mutex_);
        vm.checkNoException();
        EXPECT_EQ(vm.classes_.count(owner), 1u);
        // The ID is the address of a Method, so the signature found at lookup also tells how to
        // read the untyped `args`.
        const Method& method = *reinterpret_cast<const Method*>(id);
        std::string call = method.name + "(";
        // Walks the signature and the argument array in step, starting behind the opening
        // parenthesis. For "(ILjava/lang/String;ZF)V" with -2, "a.mp3", true and 0.25 it meets I,
        // L, Z and F and builds play(-2, "a.mp3", true, 0.25). With "()V" the loop ends at once
        // and `args` is not read, so it may be null.
        for (std::size_t i = 1; method.signature[i] != ')'; ++i, ++args) {
            // The text ends in a parenthesis only before the first argument. A string argument
            // can't confuse this, since it is closed by a quote.
            if (call.back() != '(') call += ", ";
            switch (method.signature[i]) {
                case 'I':
                    call += std::to_string(args->i);
                    break;
                case 'Z':
                    // A jboolean is a whole byte, so other values could get through; the bridge
                    // has to pass exactly one of the two constants.
                    EXPECT_TRUE(args->z == JNI_TRUE || args->z == JNI_FALSE);
                    call += args->z ? "true" : "false";
                    break;
                case 'F': {
                    char number[32];
                    // %g drops trailing zeros, so 1.f is recorded as 1 and 0.25f as 0.25, which is
                    // how the expected calls spell them.
                    std::snprintf(number, sizeof number, "%g", static_cast<double>(args->f));
                    call += number;
                    break;
                }
                default:
                    // Every other type letter is taken as a string object. `at` throws if the
                    // reference is null or already deleted, so strings must stay alive until the
                    // call is made.
                    call += "\"" + vm.describe(vm.strings_.at(static_cast<jstring>(args->l))) + "\"";
                    // Moves to the end of the class name; the loop's increment then lands on the
                    // next type letter. Without it the letters of the name would be read as types.
                    i = method.signature.find(';', i);
            }
        }
        // Recorded before the exception is raised, so a method that throws still appears among the
        // calls.
        vm.calls_.push_back(call + ")");
        if (method.throws) vm.exceptionPending_ = true;
    }

    static jstring JNICALL newString(JNIEnv*, const jchar* units, jsize length) {
        FakeJavaVm& vm = self();
        std::lock_guard<std::mutex> lock(vm.mutex_);
        vm.checkNoException();
        // A countdown that fails once. After failString(2) the first string takes it from 2 to 1
        // and is made, the second takes it to 0 and fails. At 0 the first condition stops further
        // counting, so later strings are made again.
        if (vm.stringsUntilFailure_ > 0 && --vm.stringsUntilFailure_ == 0) {
            vm.exceptionPending_ = true;  // OutOfMemoryError
            return nullptr;
        }
        auto* handle = new _jstring();
        // Copies by length and not up to a terminator, so a zero unit inside the text is kept.
        vm.strings_[handle] = std::u16string(units, units + length);
        return handle;
    }

    // Doesn't check for a pending exception, because DeleteLocalRef is one of the functions JNI
    // allows in that state; cleanup after a failure depends on it. The two maps tell what kind of
    // handle it is, and a second delete of the same handle fails the test.
    static void JNICALL deleteLocalRef(JNIEnv*, jobject reference) {
        FakeJavaVm& vm = self();
        std::lock_guard<std::mutex> lock(vm.mutex_);
        if (vm.strings_.erase(static_cast<jstring>(reference))) {
            delete static_cast<jstring>(reference);
        } else if (vm.classes_.erase(static_cast<jclass>(reference))) {
            delete static_cast<jclass>(reference);
        } else {
            ADD_FAILURE() << "deleting a reference that is not live";
        }
    }

    // Like exceptionClear, this is legal with an exception pending and so isn't counted as a
    // misuse.
    static jboolean JNICALL exceptionCheck(JNIEnv*) {
        std::lock_guard<std::mutex> lock(self().mutex_);
        return self().exceptionPending_ ? JNI_TRUE : JNI_FALSE;
    }

    static void JNICALL exceptionClear(JNIEnv*) {
        std::lock_guard<std::mutex> lock(self().mutex_);
        self().exceptionPending_ = false;
    }

    static jint JNICALL attachCurrentThread(JavaVM*, void** env, void*) {
        FakeJavaVm& vm = self();
        std::lock_guard<std::mutex> lock(vm.mutex_);
        vm.attached_.insert(std::this_thread::get_id());
        // Counts each attach, even of a thread that is already attached, so a bridge that attached
        // on every call would show up in the count.
        ++vm.attaches_;
        *env = &vm.env_;
        return JNI_OK;
    }

    static jint JNICALL detachCurrentThread(JavaVM*) {
        FakeJavaVm& vm = self();
        std::lock_guard<std::mutex> lock(vm.mutex_);
        vm.attached_.erase(std::this_thread::get_id());
        ++vm.detaches_;
        return JNI_OK;
    }

    static jint JNICALL getEnv(JavaVM*, void** env, jint version) {
        FakeJavaVm& vm = self();
        std::lock_guard<std::mutex> lock(vm.mutex_);
        EXPECT_EQ(version, JNI_VERSION_1_4);
        // Leaves `*env` untouched for an unknown thread. This result is what tells the bridge to
        // attach first.
        if (!vm.attached_.count(std::this_thread::get_id())) return JNI_EDETACHED;
        *env = &vm.env_;
        return JNI_OK;
    }

    static std::string describe(const std::u16string& text) {
        std::string out;
        for (char16_t unit : text) {
            if (unit >= 0x20 && unit < 0x7F) {
                out += static_cast<char>(unit);
            } else {
                char hex[8];
                // Needs seven bytes: backslash, u, four digits and the terminating zero. A 16-bit
                // unit can't need more digits.
                std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(unit));
                out += hex;
            }
        }
        return out;
    }

    // One pointer for the whole process, so only one FakeJavaVm may be in use at a time.
    static inline FakeJavaVm* gCurrent = nullptr;

    JNINativeInterface_ functions_{};
    // Shared by all threads, where a real VM has one per thread. This works here because the
    // functions ignore the env they are given and take the lock.
    JNIEnv env_{};
    JNIInvokeInterface_ invoke_{};
    JavaVM vm_{};

    // Guards the records below, which worker threads change through JNI calls; mutable so that the
    // const readers can take it. The methods are registered without it, so that has to happen
    // before other threads call in.
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Method>> methods_;
    // These two maps hold the live handles: newString and findClass add to them, deleteLocalRef
    // takes out and frees.
    std::map<jclass, std::string> classes_;
    std::map<jstring, std::u16string> strings_;
    std::vector<std::string> calls_;
    std::set<std::thread::id> attached_;
    bool exceptionPending_ = false;
    // Zero means that no failure is planned.
    int stringsUntilFailure_ = 0;
    int misuses_ = 0;
    int attaches_ = 0;
    int detaches_ = 0;
};

constexpr const char* kHost = "com/example/Host";

// Gives each test its own VM with the same set of host methods. The checks in TearDown apply to
// every test of the fixture, so the tests needn't repeat them for leaked references.
class JniSupportTest : public ::testing::Test {
protected:
    void SetUp() override {
        java_.addMethod(kHost, "ping", "()V");
        java_.addMethod(kHost, "logEvent", "(Ljava/lang/String;)V");
        java_.addMethod(kHost, "sendScoreUpdate", "(II)V");
        java_.addMethod(kHost, "post", "(Ljava/lang/String;ILjava/lang/String;)V");
        java_.addMethod(kHost, "play", "(ILjava/lang/String;ZF)V");
        // The one method registered here that leaves an exception behind when called.
        java_.addMethod(kHost, "fail", "()V", /*throws=*/true);
        // Uses the keyboard's own signature constants, so the lookup keeps matching if those
        // change; the recorded calls then show the difference in arguments.
        java_.addMethod(kHost, "showTextInput", engine::JniKeyboard::kShowSignature);
        java_.addMethod(kHost, "hideTextInput", engine::JniKeyboard::kHideSignature);
        JniSupport::setJavaVM(java_.vm());
    }
    void TearDown() override {
        // JniSupport holds the VM in static state that outlives the fixture, so the pointer is
        // withdrawn before `java_` is destroyed.
        JniSupport::setJavaVM(nullptr);
        EXPECT_EQ(java_.liveLocalReferences(), 0u);
        EXPECT_FALSE(java_.exceptionPending());
        EXPECT_EQ(java_.misuses(), 0);
    }

    using Calls = std::vector<std::string>;
    FakeJavaVm java_;
};

TEST_F(JniSupportTest, CallsAStaticMethodWithIntsBooleansFloatsAndTexts) {
    EXPECT_TRUE(JniSupport::callStaticVoidMethod(kHost, "ping", "()V"));
    EXPECT_TRUE(JniSupport::callStaticVoidMethod(kHost, "sendScoreUpdate", "(II)V", 3, -98765));
    EXPECT_TRUE(
        JniSupport::callStaticVoidMethod(kHost, "logEvent", "(Ljava/lang/String;)V", std::string("Brag: Twitter")));
    // Mixes a character array and a std::string in one call, both with text past ASCII, so both
    // must go through the same UTF-8 conversion.
    EXPECT_TRUE(JniSupport::callStaticVoidMethod(kHost, "post", "(Ljava/lang/String;ILjava/lang/String;)V",
                                                 "caf\xC3\xA9", 7, std::string("\xE6\x97\xA5")));
    EXPECT_TRUE(JniSupport::callStaticVoidMethod(kHost, "play", "(ILjava/lang/String;ZF)V", -2, "a.mp3", true, 0.25f));
    EXPECT_TRUE(JniSupport::callStaticVoidMethod(kHost, "play", "(ILjava/lang/String;ZF)V", 9, "", false, 1.f));
    EXPECT_EQ(java_.calls(), (Calls{"ping()", "sendScoreUpdate(3, -98765)", "logEvent(\"Brag: Twitter\")",
                                    "post(\"caf\\u00E9\", 7, \"\\u65E5\")", "play(-2, \"a.mp3\", true, 0.25)",
                                    "play(9, \"\", false, 1)"}));
}

// Each lookup that fails leaves an exception in the VM; it must be cleared, or the
// next JNI call would be made with it pending.
TEST_F(JniSupportTest, AMissingClassOrMethodIsSkippedAndTheNextCallWorks) {
    struct Case {
        const char* classPath;
        const char* name;
        const char* signature;
    };
    // The first case fails in the class lookup, the others in the method lookup, when a class
    // reference is already held and must still be released.
    const Case misses[] = {
        {"com/example/Elsewhere", "ping", "()V"},       // no such class
        {kHost, "showAchievments", "()V"},              // an older host without the method
        {kHost, "logEvent", "(Ljava/lang/String;I)V"},  // the name with another signature
    };
    for (const Case& miss : misses) {
        SCOPED_TRACE(std::string(miss.classPath) + "." + miss.name + miss.signature);
        EXPECT_FALSE(JniSupport::callStaticVoidMethod(miss.classPath, miss.name, miss.signature));
        EXPECT_FALSE(java_.exceptionPending());
        // Reusing the bridge after each miss shows that nothing lingers; a leftover exception
        // would be counted as a misuse by the fake.
        EXPECT_TRUE(JniSupport::callStaticVoidMethod(kHost, "ping", "()V"));
    }
    EXPECT_EQ(java_.calls(), (Calls{"ping()", "ping()", "ping()"}));
}

TEST_F(JniSupportTest, AHostMethodThatThrowsIsClearedAndTheNextCallWorks) {
    // False here doesn't mean that nothing ran: the host method was entered, as the recorded
    // fail() shows, and then threw.
    EXPECT_FALSE(JniSupport::callStaticVoidMethod(kHost, "fail", "()V"));
    EXPECT_FALSE(java_.exceptionPending());
    EXPECT_TRUE(JniSupport::callStaticVoidMethod(kHost, "logEvent", "(Ljava/lang/String;)V", "next"));
    EXPECT_EQ(java_.calls(), (Calls{"fail()", "logEvent(\"next\")"}));
}

TEST_F(JniSupportTest, ATextThatCannotBeMadeCallsNothing) {
    // Lets "one" be made and "two" fail, so the bridge has to drop a half-built argument list.
    // TearDown would find the first string if it were not released.
    java_.failString(2);
    EXPECT_FALSE(
        JniSupport::callStaticVoidMethod(kHost, "post", "(Ljava/lang/String;ILjava/lang/String;)V", "one", 1, "two"));
    EXPECT_TRUE(java_.calls().empty());
    EXPECT_TRUE(JniSupport::callStaticVoidMethod(kHost, "logEvent", "(Ljava/lang/String;)V", "next"));
    EXPECT_EQ(java_.calls(), Calls{"logEvent(\"next\")"});
}

TEST_F(JniSupportTest, WithoutAVmNothingIsCalled) {
    // TearDown sets null once more, so clearing the VM twice in a row has to work.
    JniSupport::setJavaVM(nullptr);
    EXPECT_EQ(JniSupport::getEnv(), nullptr);
    EXPECT_FALSE(JniSupport::callStaticVoidMethod(kHost, "ping", "()V"));
    EXPECT_TRUE(java_.calls().empty());
}

TEST_F(JniSupportTest, AThreadTheVmDoesNotKnowIsAttachedOnceAndDetachedWhenItEnds) {
    // Two calls from one new thread: the first has to attach it, the second has to find it
    // attached, which is why one attach is expected.
    std::thread worker([] {
        JniSupport::callStaticVoidMethod(kHost, "ping", "()V");
        JniSupport::callStaticVoidMethod(kHost, "sendScoreUpdate", "(II)V", 1, 2);
    });
    // The detach happens as the thread ends, so the counts can be read only after the join.
    worker.join();
    EXPECT_EQ(java_.calls(), (Calls{"ping()", "sendScoreUpdate(1, 2)"}));
    EXPECT_EQ(java_.attaches(), 1);
    EXPECT_EQ(java_.detaches(), 1);

    // The host's own thread is the VM's already: it is neither attached nor detached.
    EXPECT_NE(JniSupport::getEnv(), nullptr);
    // A thread that makes no JNI call must leave both counts alone.
    std::thread([] {}).join();
    EXPECT_EQ(java_.attaches(), 1);
    EXPECT_EQ(java_.detaches(), 1);
}

TEST_F(JniSupportTest, TheKeyboardOpensAndClosesTheHostsInputField) {
    engine::JniKeyboard keyboard(kHost);
    engine::KeyboardRequest request;
    request.text = "caf\xC3\xA9";
    request.kind = engine::KeyboardKind::EmailAddress;
    request.flag = engine::InputFlag::Sensitive;
    request.returnKey = engine::ReturnKeyStyle::Done;
    request.maxLength = 40;
    keyboard.show(request);
    // Changes all three enum fields and the length, so the second call differs from the first in
    // each number: 1, 1, 1, 40 becomes 5, 4, 4, 0. The text stays the same.
    request.flag = engine::InputFlag::InitialCapsAllCharacters;
    request.returnKey = engine::ReturnKeyStyle::Go;
    request.kind = engine::KeyboardKind::Decimal;
    request.maxLength = 0;
    keyboard.show(request);
    keyboard.hide();
    EXPECT_EQ(java_.calls(), (Calls{"showTextInput(\"caf\\u00E9\", 1, 1, 1, 40)",
                                    "showTextInput(\"caf\\u00E9\", 5, 4, 4, 0)", "hideTextInput()"}));

    // A host without the methods: nothing is called, nothing is left pending.
    engine::JniKeyboard elsewhere("com/example/Elsewhere");
    elsewhere.show(request);
    elsewhere.hide();
    EXPECT_EQ(java_.calls().size(), 3u);
}

TEST_F(JniSupportTest, TheSoundOutputPlaysThroughTheHostsSoundClass) {
    constexpr const char* kSound = "com/example/Sound";
    // Each pair must equal the name and signature the output asks for. A mismatch would be a
    // missed lookup, and its call would be absent from the list below.
    const char* const methods[][2] = {
        {"preloadMusic", "(Ljava/lang/String;)V"},
        {"releaseMusic", "(Ljava/lang/String;)V"},
        {"playMusic", "(Ljava/lang/String;ZF)V"},
        {"stopMusic", "()V"},
        {"pauseMusic", "()V"},
        {"resumeMusic", "()V"},
        {"setMusicVolume", "(F)V"},
        {"preloadEffect", "(Ljava/lang/String;)V"},
        {"playEffect", "(ILjava/lang/String;ZF)V"},
        {"stopEffect", "(I)V"},
        {"stopAllEffects", "()V"},
        {"pauseAllEffects", "()V"},
        {"resumeAllEffects", "()V"},
        {"setEffectsVolume", "(F)V"},
        {"reset", "()V"},
    };
    for (const auto& method : methods) java_.addMethod(kSound, method[0], method[1]);

    engine::JniAudioOutput output(kSound);
    output.preloadMusic("/a/theme.mp3");
    output.playMusic("/a/theme.mp3", true, 1.f);
    output.setMusicVolume(0.5f);
    output.pauseMusic();
    output.resumeMusic();
    output.stopMusic();
    output.releaseMusic("/a/theme.mp3");
    output.preloadEffect("/a/click.wav");
    output.playEffect(7, "/a/click.wav", false, 0.75f);
    output.playEffect(0xFFFFFFFFu, "/a/saw.mp3", true, 0.f);  // the id wraps to a Java int
    output.setEffectsVolume(0.25f);
    output.pauseAllEffects();
    output.resumeAllEffects();
    output.stopEffect(7);
    output.stopAllEffects();
    output.reset();
    // Sixteen calls from fifteen methods, since playEffect runs twice. The later size check relies
    // on this number to show that nothing was added.
    EXPECT_EQ(java_.calls(),
              (Calls{"preloadMusic(\"/a/theme.mp3\")", "playMusic(\"/a/theme.mp3\", true, 1)", "setMusicVolume(0.5)",
                     "pauseMusic()", "resumeMusic()", "stopMusic()", "releaseMusic(\"/a/theme.mp3\")",
                     "preloadEffect(\"/a/click.wav\")", "playEffect(7, \"/a/click.wav\", false, 0.75)",
                     "playEffect(-1, \"/a/saw.mp3\", true, 0)", "setEffectsVolume(0.25)", "pauseAllEffects()",
                     "resumeAllEffects()", "stopEffect(7)", "stopAllEffects()", "reset()"}));

    // An older host without the sound class, or without one of its methods: silence, nothing pending.
    engine::JniAudioOutput elsewhere("com/example/Elsewhere");
    elsewhere.playEffect(1, "/a/click.wav", false, 1.f);
    elsewhere.playMusic("/a/theme.mp3", true, 1.f);
    // This class exists but has no stopMusic, so the failure comes from the method lookup and not,
    // as above, from the class lookup.
    engine::JniAudioOutput host(kHost);
    host.stopMusic();
    EXPECT_EQ(java_.calls().size(), 16u);
}

// ---- UTF-8 to UTF-16 --------------------------------------------------------------

TEST(JniSupportTextTest, DecodesUtf8AndReplacesEachIllFormedSequence) {
    struct Case {
        const char* what;
        // Strings with a length, since one case holds a zero byte that would end a C string early.
        std::string utf8;
        std::u16string utf16;
    };
    // A sequence cut short gives one replacement for the part that was valid so far: E2 82 becomes
    // a single U+FFFD. Bytes that can't belong to a sequence give one each, so C0 80 becomes two,
    // and E0 80 80 three because 80 may not follow E0. Some literals are split because a hex
    // escape would swallow a following letter such as A.
    const Case cases[] = {
        {"ASCII", "Brag: Twitter", u"Brag: Twitter"},
        {"empty", "", u""},
        {"a zero byte stays", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"two bytes", "caf\xC3\xA9", u"caf\u00E9"},
        {"Arabic", "\xD8\xB9", u"\u0639"},
        {"three bytes", "\xE6\x97\xA5\xE2\x82\xAC", u"\u65E5\u20AC"},
        {"the smallest three-byte", "\xE0\xA0\x80", u"\u0800"},
        {"U+FFFF", "\xEF\xBF\xBF", u"\uFFFF"},
        {"four bytes make a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"the last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"a lone continuation byte", "a\x80z", u"a\uFFFDz"},
        {"bytes that never start a sequence", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"an overlong two-byte NUL", "\xC0\x80", u"\uFFFD\uFFFD"},
        {"an overlong three-byte form", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut off at the end", "ok\xE2\x82", u"ok\uFFFD"},
        {"cut off by a plain byte",
         "\xE2\x82"
         "A",
         u"\uFFFD"
         "A"},
        {"a four-byte form cut off after three",
         "\xF0\x9F\x98"
         "!",
         u"\uFFFD!"},
        {"a lead byte followed by a lead byte", "\xC3\xC3\xA9", u"\uFFFD\u00E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(JniSupport::utf8ToUtf16(c.utf8), c.utf16);
    }
}

TEST(JniSupportTextTest, EncodesUtf16AsUtf8AndReplacesEachLoneSurrogate) {
    struct Case {
        const char* what;
        std::u16string utf16;
        std::string utf8;
    };
    const Case cases[] = {
        {"ASCII and a zero", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"two and three bytes", u"caf\u00E9 \u65E5", "caf\xC3\xA9 \xE6\x97\xA5"},
        {"a surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"the last code point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {"a lone high surrogate", std::u16string(u"a") + char16_t(0xD83D) + u"b",
         "a\xEF\xBF\xBD"
         "b"},
        {"a lone low surrogate at the end", std::u16string(u"a") + char16_t(0xDE00), "a\xEF\xBF\xBD"},
        {"two high surrogates, then a low", std::u16string({char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}),
         "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::utf8::fromUtf16(c.utf16), c.utf8);
    }
    // Code points to UTF-8 and back.
    const std::u32string points = U"a\u00E9\u65E5\U0001F600";
    // One code point for each encoded length, from one byte to four.
    EXPECT_EQ(engine::utf8::decode(engine::utf8::encode(points)), points);
    // A surrogate and a value past U+10FFFF have no UTF-8 form, so each becomes EF BF BD, the
    // encoding of U+FFFD.
    EXPECT_EQ(engine::utf8::encode(std::u32string{char32_t(0xD800), char32_t(0x110000)}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
