#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace tottle {

// An observer's place in a list of observers: it is told until the
// subscription ends (destroyed or reset), whichever of the two goes first.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
    Subscription(Subscription&& o) noexcept : end_(std::exchange(o.end_, {})) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            reset();
            end_ = std::exchange(o.end_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }
    void reset() {
        if (auto end = std::exchange(end_, {})) end();
    }

private:
    std::function<void()> end_;
};

// Everyone who wants to hear of one kind of news (a game over, the window
// closing, a maze loaded), told in the order they subscribed. An observer may
// end its own subscription or another's while it is told; one that subscribes
// then is told from the next news on.
template <class... Args> class Observers {
public:
    Observers() = default;
    Observers(const Observers&) = delete;
    Observers& operator=(const Observers&) = delete;

    [[nodiscard]] Subscription add(std::function<void(Args...)> f) {
        const std::uint64_t id = ++list_->lastId;
        list_->entries.push_back({id, std::move(f), false});
        return Subscription([list = std::weak_ptr<List>(list_), id] {
            if (auto l = list.lock()) l->remove(id);
        });
    }
    void notify(Args... args) const {
        const std::shared_ptr<List> keep = list_; // an observer may end the list's owner
        List& l = *keep;
        const std::size_t n = l.entries.size(); // not those who subscribe meanwhile
        struct Telling {
            List& l;
            explicit Telling(List& list) : l(list) { ++l.telling; }
            ~Telling() {
                if (--l.telling == 0) l.sweep(); // after an observer threw too
            }
        } telling(l);
        for (std::size_t i = 0; i < n; ++i)
            if (!l.entries[i].gone) l.entries[i].f(args...);
    }
    bool empty() const {
        for (const Entry& e : list_->entries)
            if (!e.gone) return false;
        return true;
    }

private:
    struct Entry {
        std::uint64_t id;
        std::function<void(Args...)> f;
        bool gone = false; // unsubscribed; kept while it may be running
    };
    struct List {
        std::deque<Entry> entries; // grows without moving the one being told
        std::uint64_t lastId = 0;
        int telling = 0; // notify() is at work: entries are only marked
        void remove(std::uint64_t id) {
            for (Entry& e : entries)
                if (e.id == id) e.gone = true;
            if (telling == 0) sweep();
        }
        void sweep() {
            std::erase_if(entries, [](const Entry& e) { return e.gone; });
        }
    };
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

} // namespace tottle
