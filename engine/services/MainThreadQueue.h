#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Work handed to the main thread: any thread may post a task, and the main thread
// runs the waiting tasks, oldest first, when it calls runPending (the director does,
// at the start of every frame once the view exists). The queue is guarded by a lock that is
// never held while a task runs, so a task may post again.
class MainThreadQueue {
public:
    using Task = std::function<void()>;

    static MainThreadQueue& shared();

    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Any thread. An empty task is ignored.
    void post(Task task);
    // Main thread: runs the tasks posted before the call. Tasks posted meanwhile, by
    // other threads or by the tasks themselves, wait for the next call. Returns how
    // many ran.
    std::size_t runPending();
    std::size_t pendingCount() const;
    // Drops the waiting tasks unrun (tests, shutdown).
    void clear();

private:
    mutable std::mutex mutex_;
    std::deque<Task> tasks_;
};

}  // namespace engine
