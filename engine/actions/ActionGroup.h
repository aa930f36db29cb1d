#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Array.h"

namespace engine {

// Base of the actions made of a list of timed actions (Sequence, Spawn): the ways
// to create one. Each fails (null) when `Group::initWithActions` refuses the list,
// and on an array that is null or holds anything but timed actions. `Group` makes
// this base a friend, so that it can reach the protected constructor.
template <typename Group>
class ActionGroup : public ActionInterval {
public:
    static Group* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }

    static Group* create(const std::vector<FiniteTimeAction*>& actions) {
        Group* group = new Group();
        if (!group->initWithActions(actions)) {
            group->release();
            return nullptr;
        }
        return static_cast<Group*>(group->autorelease());
    }

    static Group* create(Array* actions) {
        if (!actions) return nullptr;
        std::vector<FiniteTimeAction*> list;
        for (Ref* object : *actions) {
            auto* action = dynamic_cast<FiniteTimeAction*>(object);
            if (!action) return nullptr;
            list.push_back(action);
        }
        return create(list);
    }

    static Group* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create({first, second});
    }

protected:
    ActionGroup() = default;
};

}  // namespace engine
