/*
 * Switches the engine-wide log settings for one scope; the destructor sets fixed values instead of
 * restoring earlier ones, so an inner capture's end also ends an outer one.
 */
#include "tests/support/CapturedLog.h"

#include "engine/services/Log.h"

namespace testsupport {

CapturedLog::CapturedLog() {
    engine::Log::setEchoToStderr(false);
    engine::Log::setCaptureEnabled(true);
}

CapturedLog::~CapturedLog() {
    engine::Log::setCaptureEnabled(false);
    engine::Log::setEchoToStderr(true);
}

std::vector<std::string> CapturedLog::take() const { return engine::Log::takeCapturedLines(); }

}  // namespace testsupport
