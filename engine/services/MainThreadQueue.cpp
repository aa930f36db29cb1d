#include "engine/services/MainThreadQueue.h"

#include <utility>

namespace engine {

MainThreadQueue& MainThreadQueue::shared() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(Task task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

// Tasks are taken one at a time, so a task that throws leaves the ones after it
// waiting rather than lost.
std::size_t MainThreadQueue::runPending() {
    std::size_t due = pendingCount();
    std::size_t ran = 0;
    for (; due > 0; --due) {
        Task task;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (tasks_.empty()) break;  // cleared meanwhile
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
        ++ran;
    }
    return ran;
}

std::size_t MainThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

void MainThreadQueue::clear() {
    std::deque<Task> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(tasks_);
    }
    // The dropped tasks are destroyed here, outside the lock.
}

}  // namespace engine
