#pragma once
// Files side by side: a pool of workers runs the work of every index while
// the calling thread takes the results one by one in order of the index, so
// that what it does with them is what a sequential run would do.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tessel {

// The workers of jobs (0: one per hardware thread) for count items.
inline int32_t WorkerCount(int32_t jobs, size_t count) {
    const auto hardware = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    const int32_t wanted = jobs > 0 ? jobs : hardware;
    return static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(wanted), count));
}

// Runs work(i) for every i below count and hands each result to
// collect(i, result) on the calling thread, in order of i; idle() is called
// there every few milliseconds while it waits. An error of work(i) is raised
// when i's turn comes; after an error no more work starts, and results not
// yet collected are dropped. With one worker everything runs on the calling
// thread, one item after the other.
template <typename Result, typename Work, typename Collect, typename Idle>
void RunInOrder(size_t count, int32_t jobs, Work work, Collect collect, Idle idle) {
    const int32_t workers = WorkerCount(jobs, count);
    if (workers <= 1) {
        for (size_t i = 0; i < count; ++i) {
            Result result = work(i);
            collect(i, result);
        }
        return;
    }
    struct Slot {
        std::optional<Result> result;
        std::exception_ptr error;
        bool done = false;
    };
    std::vector<Slot> slots(count);
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    auto runWorker = [&] {
        for (size_t i; !stop && (i = next++) < count;) {
            Slot slot;
            try {
                slot.result.emplace(work(i));
            } catch (...) {
                slot.error = std::current_exception();
            }
            slot.done = true;
            {
                std::lock_guard lock(mutex);
                slots[i] = std::move(slot);
            }
            ready.notify_all();
        }
    };
    std::vector<std::jthread> threads;
    // Declared after the threads, so it is done first on the way out: the
    // workers stop taking items and are joined before the slots go.
    struct StopOnExit {
        std::atomic<bool>& stop;
        ~StopOnExit() { stop = true; }
    } stopOnExit{stop};
    for (int32_t k = 0; k < workers; ++k) threads.emplace_back(runWorker);

    for (size_t i = 0; i < count; ++i) {
        std::unique_lock lock(mutex);
        while (!slots[i].done) {
            if (ready.wait_for(lock, std::chrono::milliseconds(20)) == std::cv_status::timeout) {
                lock.unlock();
                idle();
                lock.lock();
            }
        }
        Slot slot = std::move(slots[i]);
        lock.unlock();
        if (slot.error) std::rethrow_exception(slot.error);
        collect(i, *slot.result);
    }
}

}  // namespace tessel
