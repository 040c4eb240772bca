#pragma once
// Event<Args...>: a multicast notification, raised synchronously in subscription order.
//
//   zone.OnDeactivate.Subscribe(this, &FightZoneManager::Zone_OnDeactivate);
//   zone.OnDeactivate.Unsubscribe(this, &FightZoneManager::Zone_OnDeactivate);
//   auto token = Game::Instance()->OnStartGame.Subscribe([] { ... });
//   Game::Instance()->OnStartGame.Unsubscribe(token);
//
// Raise walks a snapshot of the subscribers taken when it starts: subscribing or unsubscribing
// inside a handler takes effect from the next raise. A subscriber whose owner (an engine object)
// has been destroyed is skipped and dropped, never called. Raising without subscribers is a no-op.
// Unsubscribe removes the latest matching subscription, so add/remove pairs nest.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct Subscription {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    template <class Owner>
    void Subscribe(Owner* owner, void (Owner::*handler)(Args...)) {
        Add(Entry{NextId(), [owner, handler](Args... args) { (owner->*handler)(args...); },
                  OwnerId(owner), owner, KeyOf(handler)});
    }

    template <class Owner>
    void Unsubscribe(Owner* owner, void (Owner::*handler)(Args...)) {
        Key key = KeyOf(handler);
        RemoveLast([&](const Entry& e) { return e.owner == owner && e.key == key; });
    }

    Subscription Subscribe(std::function<void(Args...)> handler) {
        uint64_t id = NextId();
        Add(Entry{id, std::move(handler), {}, nullptr, {}});
        return Subscription{id};
    }

    void Unsubscribe(Subscription token) {
        RemoveLast([&](const Entry& e) { return e.id == token.id; });
    }

    void Raise(Args... args) {
        if (!_entries || _entries->empty())
            return;
        std::shared_ptr<const List> snapshot = _entries;
        bool sawDead = false;
        for (const Entry& e : *snapshot) {
            if (e.ownerId && !ObjectRegistry::Find(e.ownerId)) {
                sawDead = true;
                continue;
            }
            e.call(args...);
        }
        if (sawDead)
            DropDead();
    }

    size_t SubscriberCount() const { return _entries ? _entries->size() : 0; }
    void Clear() { _entries.reset(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        uint64_t id;
        std::function<void(Args...)> call;
        ObjectId ownerId;   // set when the owner is an engine object
        const void* owner;  // identity for Unsubscribe(owner, handler)
        Key key;
    };
    using List = std::vector<Entry>;

    // Copy on write: a raise in progress keeps its snapshot alive.
    std::shared_ptr<const List> _entries;

    static uint64_t NextId() {
        static uint64_t next = 0;
        return ++next;
    }

    template <class Owner>
    static ObjectId OwnerId(Owner* owner) {
        if constexpr (std::is_base_of_v<Object, Owner>) {
            return static_cast<const Object*>(owner)->Id();
        } else if constexpr (std::is_polymorphic_v<Owner>) {
            auto* object = dynamic_cast<const Object*>(owner);
            return object ? object->Id() : ObjectId{};
        } else {
            return {};
        }
    }

    template <class Fn>
    static Key KeyOf(Fn fn) {
        static_assert(sizeof(Fn) <= sizeof(Key), "member pointer larger than expected");
        Key key{};
        std::memcpy(key.data(), &fn, sizeof(Fn));
        return key;
    }

    void Add(Entry entry) {
        auto next = _entries ? std::make_shared<List>(*_entries) : std::make_shared<List>();
        next->push_back(std::move(entry));
        _entries = std::move(next);
    }

    template <class Pred>
    void RemoveLast(Pred pred) {
        if (!_entries)
            return;
        for (size_t i = _entries->size(); i-- > 0;) {
            if (pred((*_entries)[i])) {
                auto next = std::make_shared<List>(*_entries);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _entries = std::move(next);
                return;
            }
        }
    }

    void DropDead() {
        auto next = std::make_shared<List>();
        for (const Entry& e : *_entries) {
            if (!e.ownerId || ObjectRegistry::Find(e.ownerId))
                next->push_back(e);
        }
        _entries = std::move(next);
    }
};

}  // namespace engine
