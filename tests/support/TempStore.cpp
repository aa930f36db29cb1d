/*
 * Points the settings store at a temporary folder and back, purging before each switch; `dir_` is
 * deleted only after the destructor's body has let the store go.
 */
#include "tests/support/TempStore.h"

#include "engine/services/UserDefault.h"

namespace testsupport {

TempStore::TempStore(const std::string& prefix) : dir_(prefix) {
    engine::UserDefault::purge();
    engine::UserDefault::setDatabaseFolder(dir_.path() + "/");
}

TempStore::~TempStore() {
    engine::UserDefault::purge();
    engine::UserDefault::setDatabaseFolder("");
}

}  // namespace testsupport
