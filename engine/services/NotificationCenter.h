#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Delivers named posts to observers, synchronously and in registration order.
//
// An observer registered with an object hears only the posts of that same object;
// one registered without hears every post of its name. Observers are not retained:
// a target removes itself before it goes away. Within a post, an observer removed
// meanwhile is not called, and one added meanwhile waits for the next post; posts
// may be nested. Main thread only.
class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;
    using PostListener = std::function<void(const std::string& name, Ref* object)>;

    static NotificationCenter* sharedNotificationCenter();

    // A second registration of the same target and name is ignored; the first stays.
    void addObserver(Ref* target, Handler handler, const std::string& name, Ref* object = nullptr);

    // Registers target->method; the method may belong to a base class of T.
    template <class T, class C>
    void addObserver(T* target, void (C::*method)(Ref*), const std::string& name, Ref* object = nullptr) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the target's class");
        addObserver(static_cast<Ref*>(target), [target, method](Ref* posted) { (target->*method)(posted); }, name,
                    object);
    }

    void removeObserver(Ref* target, const std::string& name);
    // Returns how many registrations were removed.
    int removeAllObservers(Ref* target);
    bool hasObserver(Ref* target, const std::string& name) const;

    void postNotification(const std::string& name, Ref* object = nullptr);

    // Called with every post before it is delivered (the runner records posts);
    // an empty function removes it.
    void setPostListener(PostListener listener);

private:
    struct Observer {
        Ref* target;
        Ref* object;
        std::shared_ptr<const Handler> handler;  // shared, so a post can hold it while the list changes
        uint64_t serial;                         // registration order, across all names
        bool removed;
    };

    NotificationCenter() = default;

    Observer* find(Ref* target, const std::string& name);
    // Drops removed registrations once no post is walking the lists.
    void compact();

    std::unordered_map<std::string, std::vector<Observer>> observers_;
    PostListener postListener_;
    uint64_t nextSerial_ = 0;
    int postDepth_ = 0;
    bool hasRemoved_ = false;
};

}  // namespace engine
