#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Values.h"
#include "tools/runner/Runner.h"

namespace runner {

// The texts as a JSON list of strings.
engine::Array* textList(const std::vector<std::string>& texts);

// The items as a JSON list, in order; `describe(item)` gives an item's JSON value,
// or null to leave the item out.
template <typename Items, typename Describe>
engine::Array* describedList(const Items& items, const Describe& describe) {
    engine::Array* list = engine::Array::create();
    for (const auto& item : items) {
        if (engine::Ref* value = describe(item)) list->addObject(value);
    }
    return list;
}

// Adds a dump section listing what was collected since the last dump, oldest
// first. `takeNew()` hands over the items gathered since it was last called, in
// a container; `describe` is as for describedList.
template <typename TakeNew, typename Describe>
void addCollectedSection(Runner& runner, const std::string& name, TakeNew takeNew, Describe describe) {
    runner.addDumpSection(name, [takeNew = std::move(takeNew), describe = std::move(describe)]() -> engine::Ref* {
        return describedList(takeNew(), describe);
    });
}

}  // namespace runner
