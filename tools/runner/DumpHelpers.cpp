/*
 * Builds an engine array from strings, keeping order and duplicates; no texts give an empty array.
 */
#include "tools/runner/DumpHelpers.h"

namespace runner {

engine::Array* textList(const std::vector<std::string>& texts) {
    engine::Array* list = engine::Array::create();
    for (const std::string& text : texts) list->addObject(engine::String::create(text));
    return list;
}

}  // namespace runner
