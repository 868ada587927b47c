#pragma once

namespace jelly::engine {

class Client;

// Registers a component as the one of its kind on its client (a slot in the client's state bag) for as long
// as the registration lives, so the component is reached as "the current one" from anywhere and nothing
// clears the slot by hand. Going, it clears the slot only if the slot still names it: a newer one of the
// kind, registered meanwhile, keeps its place.
template <class T>
class SceneSingleton {
  public:
    // Where the client keeps the one of the kind; a function of the client, so the slot is looked up afresh
    // each time and a state that was reset meanwhile is never written through an old address.
    using SlotOf = T*& (*)(Client&);

    SceneSingleton() = default;
    SceneSingleton(const SceneSingleton&) = delete;
    SceneSingleton& operator=(const SceneSingleton&) = delete;
    ~SceneSingleton() { release(); }

    // Puts `self` in the client's slot, in place of whatever was there.
    void claim(Client& client, SlotOf slotOf, T& self) {
        release();
        client_ = &client;
        slotOf_ = slotOf;
        self_ = &self;
        slotOf(client) = &self;
    }
    // Clears the slot if it still names the registered object.
    void release() {
        if (!client_) return;
        T*& held = slotOf_(*client_);
        if (held == self_) held = nullptr;
        client_ = nullptr;
    }

  private:
    Client* client_ = nullptr;
    SlotOf slotOf_ = nullptr;
    T* self_ = nullptr;
};

}  // namespace jelly::engine
