#include "Classes/services/StoredNumber.h"

#include "engine/base/String.h"
#include "engine/services/UserDefault.h"

int storedInt(const std::string& key) {
    return engine::parseInt(engine::UserDefault::sharedUserDefault()->getStringForKey(key));
}

void storeInt(const std::string& key, int value) {
    engine::UserDefault::sharedUserDefault()->setStringForKey(key, std::to_string(value));
}
