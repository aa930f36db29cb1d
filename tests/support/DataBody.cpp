/*
 * Wraps texts, in their given order, as engine objects; an empty list still yields the "data" key,
 * with an empty array under it.
 */
#include "tests/support/DataBody.h"

#include "engine/base/Values.h"

namespace testsupport {

engine::Dictionary* dataBody(const std::vector<std::string>& texts) {
    engine::Array* data = engine::Array::create();
    for (const std::string& text : texts) data->addObject(engine::String::create(text));
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(data, "data");
    return body;
}

}  // namespace testsupport
