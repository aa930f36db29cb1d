/*
 * Turns each bridge method into one callHost call, which picks the route at run time: a static
 * Java method when a Java VM is set, else an entry in HostCallRecorder. The methods keep no state;
 * each hands over a method name, a JNI signature and the arguments in the signature's order.
 */
#include "Classes/services/ChartboostFlurryBridge.h"

#include "Classes/services/HostCallRecorder.h"
#include "engine/services/JniSupport.h"
#include "host/HostNames.h"

namespace {

// The signature is plain text that the compiler does not compare with args, so the two must be
// changed together: an int goes with I, a std::string with Ljava/lang/String;.
template <typename... Args>
void callHost(const char* name, const char* signature, const Args&... args) {
    if (engine::JniSupport::getJavaVM()) {
        // False when the host lacks the method or it threw: nothing to do either way.
        engine::JniSupport::callStaticVoidMethod(harrowdale::kHostActivityClass, name, signature, args...);
        return;
    }
    // Each argument must convert to HostCall::Argument as well as suit JniSupport, because both
    // routes are compiled for every call.
    HostCallRecorder::shared().record({name, signature, {HostCall::Argument(args)...}});
}

}  // namespace

void ChartboostFlurryBridge::cacheAdAtLocation() { callHost("cacheAdAtLocation", "()V"); }

void ChartboostFlurryBridge::loadAdAtLocation() { callHost("loadAdAtLocation", "()V"); }

void ChartboostFlurryBridge::logEvent(const std::string& event) {
    callHost("logEvent", "(Ljava/lang/String;)V", event);
}

void ChartboostFlurryBridge::sendFacebook(const std::string& text) {
    callHost("sendFacebook", "(Ljava/lang/String;)V", text);
}

void ChartboostFlurryBridge::openUrl(const std::string& url) { callHost("openUrl", "(Ljava/lang/String;)V", url); }

void ChartboostFlurryBridge::sendTweet(const std::string& text) {
    callHost("sendTweet", "(Ljava/lang/String;)V", text);
}

void ChartboostFlurryBridge::connectGoogleApiClient() { callHost("connectGoogleApiClient", "()V"); }

void ChartboostFlurryBridge::sendAchievementUpdateGoogle(int achievement) {
    callHost("sendAchievementUpdateGoogle", "(I)V", achievement);
}

void ChartboostFlurryBridge::sendScoreUpdate(int leaderboard, int value) {
    // Both arguments are ints, so swapping them would still match (II)V; the leaderboard goes
    // first.
    callHost("sendScoreUpdate", "(II)V", leaderboard, value);
}

void ChartboostFlurryBridge::showLeaderBoard(int leaderboard) { callHost("showLeaderBoard", "(I)V", leaderboard); }

void ChartboostFlurryBridge::showAchievments() { callHost("showAchievments", "()V"); }
