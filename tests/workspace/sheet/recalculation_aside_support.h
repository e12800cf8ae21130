#pragma once
// A thread of its own for the comparison of the model-based test (recalculation_model_support.cpp). The sheet
// keeps what it knows of parts and items by their addresses, and the allocator gives the place of an object just
// freed to the next object of its size: a comparison that made and freed its copies on the sheet's thread would
// change which places the sheet's next objects take, and so hide faults that depend on them (or make new ones).
// Its objects are made and freed on this thread, from memory of its own, while the sheet's thread waits.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace sheet_test::recalc {

class Aside {
public:
    Aside() : thread_([this] { Serve(); }) {}
    ~Aside()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Aside(const Aside&) = delete;
    Aside& operator=(const Aside&) = delete;

    // Runs work() on the thread and waits for it.
    template <typename Work>
    void Do(Work& work)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        call_ = [](void* w) { (*static_cast<Work*>(w))(); };
        work_ = &work;
        wake_.notify_all();
        wake_.wait(lock, [this] { return work_ == nullptr; });
    }

private:
    void Serve()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || work_ != nullptr; });
            if (work_) {
                call_(work_);
                work_ = nullptr;
                wake_.notify_all();
            } else if (stop_) {
                return;
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    void (*call_)(void*) = nullptr;
    void* work_ = nullptr;
    bool stop_ = false;
    std::thread thread_; // last: it starts serving at once
};

} // namespace sheet_test::recalc
