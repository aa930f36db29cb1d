#include "engine/scene/Application.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Every application object alive, oldest first.
std::vector<Application*>& liveApplications() {
    static std::vector<Application*> applications;
    return applications;
}

LanguageType gDeviceLanguage = LanguageType::English;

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

int Application::run() { return applicationDidFinishLaunching() ? 0 : 1; }

LanguageType Application::getCurrentLanguage() const { return gDeviceLanguage; }

void Application::setCurrentLanguage(LanguageType language) { gDeviceLanguage = language; }

}  // namespace engine
