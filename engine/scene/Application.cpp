#include "engine/scene/Application.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace engine {

namespace {

// Every application object alive, oldest first.
std::vector<Application*>& liveApplications() {
    static std::vector<Application*> applications;
    return applications;
}

LanguageType gDeviceLanguage = LanguageType::English;

std::atomic<unsigned> gLaunches{0};

}  // namespace

Application::Application() { liveApplications().push_back(this); }

Application::~Application() {
    auto& live = liveApplications();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Application* Application::sharedApplication() {
    const auto& live = liveApplications();
    return live.empty() ? nullptr : live.back();
}

// Counted first, so that work queued while the launch runs belongs to it.
int Application::run() {
    gLaunches.fetch_add(1);
    return applicationDidFinishLaunching() ? 0 : 1;
}

unsigned Application::launchCount() { return gLaunches.load(); }

LanguageType Application::getCurrentLanguage() const { return gDeviceLanguage; }

void Application::setCurrentLanguage(LanguageType language) { gDeviceLanguage = language; }

}  // namespace engine
