#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace jelly::engine {

// The values a game treats as process-wide, kept per client: one default-built instance per type.
class StateBag {
  public:
    // The client's instance of T, built on first use.
    template <class T>
    T& get() {
        // Asked for many times a frame, by dozens of types (every event type has its own): the instance is
        // found by hashing the address of its type's description first, which spares the ordered look-up by
        // type name and does not grow with the number of types.
        const std::type_info* key = &typeid(T);
        if (const auto hit = recent_.find(key); hit != recent_.end())
            return static_cast<Holder<T>*>(hit->second)->value;
        auto it = items_.find(std::type_index(typeid(T)));
        if (it == items_.end())
            it = items_.emplace(std::type_index(typeid(T)), std::make_shared<Holder<T>>()).first;
        recent_.emplace(key, it->second.get());
        return static_cast<Holder<T>*>(it->second.get())->value;
    }
    // The client's instance of T when one was built, else nullptr; for code that only reads and must not
    // build one.
    template <class T>
    const T* find() const {
        const std::type_info* key = &typeid(T);
        if (const auto hit = recent_.find(key); hit != recent_.end())
            return &static_cast<const Holder<T>*>(hit->second)->value;
        auto it = items_.find(std::type_index(typeid(T)));
        if (it == items_.end()) return nullptr;
        recent_.emplace(key, it->second.get());
        return &static_cast<const Holder<T>*>(it->second.get())->value;
    }
    // Drops the instance of T so the next get() builds a fresh one.
    template <class T>
    void reset() {
        items_.erase(std::type_index(typeid(T)));
        recent_.clear();
    }

  private:
    struct Base {
        virtual ~Base() = default;
    };
    template <class T>
    struct Holder : Base {
        T value{};
    };
    std::map<std::type_index, std::shared_ptr<Base>> items_;
    // A cache of look-ups only (never walked, so its order cannot reach the game), and the const find() may
    // fill it too.
    mutable std::unordered_map<const std::type_info*, Base*> recent_;
};

}  // namespace jelly::engine
