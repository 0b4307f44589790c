#pragma once
// One value per type, kept for the life of the application and reached by its type.

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "framework/fatal.hpp"

namespace fw {

class StateRegistry {
  public:
    // Puts `value` under management; false (and nothing changes) when a T is already managed.
    template <class T, class... Args>
    bool manage(Args&&... args) {
        std::lock_guard lock(mutex_);
        auto [it, inserted] = values_.try_emplace(typeid(T), nullptr);
        if (inserted)
            it->second = std::make_shared<T>(std::forward<Args>(args)...);
        return inserted;
    }

    template <class T>
    T* try_get() const {
        std::lock_guard lock(mutex_);
        auto it = values_.find(typeid(T));
        return it == values_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    template <class T>
    T& get() const {
        if (T* value = try_get<T>())
            return *value;
        fatal("state requested before it was managed");
    }

  private:
    mutable std::mutex mutex_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> values_;
};

}  // namespace fw
