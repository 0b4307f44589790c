#pragma once
// A value behind a mutual-exclusion lock that is marked poisoned when a thread ends by a fatal
// error (fw::ThreadAbort unwinding) while holding it. A thread that then finds the lock poisoned
// has met a broken invariant and stops itself through fw::fatal.

#include <exception>
#include <mutex>
#include <string>
#include <utility>

#include "framework/fatal.hpp"

namespace fw {

template <class T>
class Poisonable {
  public:
    class Guard {
      public:
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        ~Guard() {
            if (std::uncaught_exceptions() > exceptions_at_lock_)
                owner_->poisoned_ = true;
            owner_->mutex_.unlock();
        }
        T& operator*() const { return owner_->value_; }
        T* operator->() const { return &owner_->value_; }

      private:
        friend class Poisonable;
        explicit Guard(Poisonable* owner)
            : owner_(owner), exceptions_at_lock_(std::uncaught_exceptions()) {}
        Poisonable* owner_;
        int exceptions_at_lock_;
    };

    explicit Poisonable(std::string name, T value = T{})
        : name_(std::move(name)), value_(std::move(value)) {}
    Poisonable(const Poisonable&) = delete;
    Poisonable& operator=(const Poisonable&) = delete;

    // Takes the lock; a fatal error for the calling thread when the lock is poisoned.
    Guard lock() {
        mutex_.lock();
        if (poisoned_) {
            mutex_.unlock();
            fatal("lock " + name_ + " is poisoned");
        }
        return Guard(this);
    }

    bool is_poisoned() const {
        std::lock_guard lock(mutex_);
        return poisoned_;
    }

  private:
    std::string name_;
    mutable std::mutex mutex_;
    bool poisoned_ = false;
    T value_;
};

}  // namespace fw
