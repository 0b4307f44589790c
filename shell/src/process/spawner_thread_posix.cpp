// The one thread that forks every child. The kernel sends the parent-death signal when the
// thread that forked a child ends, not the process: a backend forked by the setup thread would be
// killed as soon as that thread returns. This thread never returns.

#include <pthread.h>

#include <condition_variable>
#include <csignal>
#include <mutex>

#include "os/os_error.hpp"
#include "process/fork_exec_posix.hpp"

namespace proc {
namespace {

struct Spawner {
    std::mutex callers;  // one request at a time
    bool started = false;
    std::mutex mutex;
    std::condition_variable changed;
    const std::function<void()>* work = nullptr;  // the request being served
    bool finished = false;
};

// Never destroyed: the thread uses it until the process ends, after every static destructor.
Spawner& spawner() {
    static Spawner* const instance = new Spawner;
    return *instance;
}

void* serve(void*) {
    Spawner& s = spawner();
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.changed.wait(lock, [&] { return s.work != nullptr; });
        (*s.work)();
        s.work = nullptr;
        s.finished = true;
        s.changed.notify_all();
    }
}

std::expected<void, std::string> start_spawner() {
    // Started with every signal blocked, which it keeps: it never runs a signal handler of the
    // shell, and its children set their own mask before they exec.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const int rc = pthread_create(&thread, &attributes, serve, nullptr);
    pthread_attr_destroy(&attributes);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (rc != 0)
        return std::unexpected(os::error_text(rc));
    pthread_setname_np(thread, "spawner");
    return {};
}

}  // namespace

std::expected<void, std::string> on_spawner_thread(const std::function<void()>& work) {
    Spawner& s = spawner();
    std::lock_guard one_at_a_time(s.callers);
    if (!s.started) {
        if (auto started = start_spawner(); !started)
            return started;
        s.started = true;
    }
    std::unique_lock lock(s.mutex);
    s.finished = false;
    s.work = &work;
    s.changed.notify_all();
    s.changed.wait(lock, [&] { return s.finished; });
    return {};
}

}  // namespace proc
