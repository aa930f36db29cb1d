/*
 * Turns the requests recorded in the shared request log into the "http" dump section, one
 * dictionary for each.
 */
#include "tools/runner/RequestSections.h"

#include "Classes/services/RequestLog.h"
#include "engine/base/Values.h"
#include "tools/runner/DumpHelpers.h"
#include "tools/runner/Runner.h"

namespace runner {

namespace {

engine::Dictionary* describeRequest(const RequestLog::Entry& entry) {
    engine::Dictionary* request = engine::Dictionary::create();
    request->setObject(engine::String::create(entry.method), "method");
    request->setObject(engine::String::create(entry.url), "url");
    request->setObject(engine::String::create(entry.tag), "tag");
    request->setObject(textList(entry.headerNames), "headers");
    request->setObject(engine::String::create(entry.body), "body");
    return request;
}

}  // namespace

void addRequestSections(Runner& runner) {
    // The log is shared by the whole process, so an earlier runner's requests would otherwise turn
    // up in this runner's first dump.
    RequestLog::shared().clear();
    // Takes the entries out of the log, so a request is reported by one dump.
    addCollectedSection(
        runner, "http", [] { return RequestLog::shared().takeEntries(); }, describeRequest);
}

}  // namespace runner
