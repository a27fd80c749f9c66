#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform
{

namespace detail {

// Shared by an event and the connections made on it, so that a connection may outlive its event.
// `event` is null once the event has been destroyed; the mutex orders that against a disconnect.
// It is recursive because a disconnect releases the replaced handler list while holding it, and a
// handler's captured state may hold another connection to the same event.
struct EventAnchor {
    std::recursive_mutex mutex;
    void* event = nullptr;
    void (*disconnect)(void* event, const void* link) = nullptr;
};

// One connection's flag, read by every send before it calls the connection's handler.
struct EventLink {
    std::atomic<bool> connected{true};
};

}

// A subscription that ends with its holder: destroying, reassigning or `Disconnect`ing it removes
// its handler from the event. Once `Disconnect` has returned on the thread that sends, the handler
// is not called again, not even by a send already running, so a handler may capture the `this` of
// the object that holds the connection. Safe when the event is destroyed first (the connection
// then does nothing). Move-only; an empty one (default-made, moved from, or made from an empty
// handler) is not connected. A connection object itself is used by one thread at a time.
class [[nodiscard]] EventConnection {
public:
    EventConnection() = default;
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    EventConnection(EventConnection&& other) noexcept = default;
    // Disconnects the handler held so far, then takes over `other`'s.
    EventConnection& operator=(EventConnection&& other) noexcept
    {
        if (this != &other) {
            Disconnect();
            m_anchor = std::move(other.m_anchor);
            m_link = std::move(other.m_link);
        }
        return *this;
    }
    ~EventConnection() { Disconnect(); }

    // Removes the handler; a second call, or one on an empty connection, does nothing.
    void Disconnect()
    {
        const std::shared_ptr<detail::EventLink> link = std::move(m_link);
        const std::shared_ptr<detail::EventAnchor> anchor = std::move(m_anchor);
        if (!link) {
            return;
        }
        link->connected.store(false, std::memory_order_release);
        const std::lock_guard<std::recursive_mutex> lock(anchor->mutex);
        if (anchor->event != nullptr) {
            anchor->disconnect(anchor->event, link.get());
        }
    }

    // False once disconnected, and once the event was cleared or destroyed.
    bool IsConnected() const { return m_link && m_link->connected.load(std::memory_order_acquire); }

private:
    template<typename... Args>
    friend class Event;

    EventConnection(std::shared_ptr<detail::EventAnchor> anchor, std::shared_ptr<detail::EventLink> link)
        : m_anchor(std::move(anchor)), m_link(std::move(link))
    {}

    std::shared_ptr<detail::EventAnchor> m_anchor;
    std::shared_ptr<detail::EventLink> m_link;
};

// A multicast event. Subscribers are identified by a key (usually the subscriber's `this`);
// the key is only compared, never dereferenced.
//
// Threads: Add, Remove and Clear may be called from any thread at any time, including from a
// handler during Send. Send runs every handler on the caller's thread.
//
// Ordering: Send takes a snapshot of the handler list when it starts and calls the handlers of
// that snapshot in subscription order. Additions and removals made while a send is running take
// effect from the next Send; the one exception is a connection (`Connect`) that is disconnected
// meanwhile, whose handler the running send skips.
//
// Prefer `Connect` for a subscriber that can be destroyed: the connection removes the handler when
// it goes, where a keyed `Add` needs a matching `Remove` before the subscriber dies.
template <typename... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event()
    {
        if (const std::shared_ptr<detail::EventAnchor> anchor = m_anchor.load(std::memory_order_acquire)) {
            const std::lock_guard<std::recursive_mutex> lock(anchor->mutex);
            anchor->event = nullptr;
        }
        MarkDisconnected(m_entries.load(std::memory_order_acquire));
    }

    // Appends a handler that stays subscribed while the returned connection lives. It is called in
    // subscription order with the keyed handlers; `Remove` never removes it. An empty handler
    // gives an empty connection and subscribes nothing.
    [[nodiscard]] EventConnection Connect(Handler handler)
    {
        if (!handler) {
            return {};
        }
        auto link = std::make_shared<detail::EventLink>();
        std::shared_ptr<detail::EventAnchor> anchor = Anchor();
        Entry entry{nullptr, std::move(handler), link};
        Update([&entry](const List& current) {
            auto next = std::make_shared<List>(current);
            next->push_back(entry);
            return next;
        });
        return EventConnection(std::move(anchor), std::move(link));
    }

    // Appends a handler. The same key may be added more than once; it is then called once per
    // addition. An empty handler is ignored.
    void Add(const void* key, Handler handler)
    {
        if (!handler)
        {
            return;
        }
        Entry entry{key, std::move(handler)};
        Update([&entry](const List& current) {
            auto next = std::make_shared<List>(current);
            next->push_back(entry);
            return next;
        });
    }

    // Appends a handler under the null key; it can later be removed with Remove(nullptr).
    void Add(Handler handler) { Add(nullptr, std::move(handler)); }

    // Removes the most recently added handler with this key. An unknown key changes nothing.
    void Remove(const void* key)
    {
        Update([key](const List& current) -> std::shared_ptr<List> {
            for (auto it = current.rbegin(); it != current.rend(); ++it)
            {
                if (it->key == key && !it->link) {
                    auto next = std::make_shared<List>();
                    next->reserve(current.size() - 1);
                    const auto removed = std::prev(it.base());
                    for (auto jt = current.begin(); jt != current.end(); ++jt)
                    {
                        if (jt != removed)
                        {
                            next->push_back(*jt);
                        }
                    }
                    return next;
                }
            }
            return nullptr;
        });
    }

    // Calls every handler of the current snapshot in subscription order. With no handler it does
    // nothing. Arguments are passed to each handler as given (by copy for value parameters).
    void Send(Args... args) const
    {
        const std::shared_ptr<const List> snapshot = m_entries.load(std::memory_order_acquire);
        if (!snapshot)
        {
            return;
        }
        for (const Entry& entry : *snapshot)
        {
            if (entry.link && !entry.link->connected.load(std::memory_order_acquire)) {
                continue;
            }
            entry.handler(args...);
        }
    }

    bool HasHandlers() const { return Count() != 0; }

    std::size_t Count() const
    {
        const std::shared_ptr<const List> snapshot = m_entries.load(std::memory_order_acquire);
        return snapshot ? snapshot->size() : 0;
    }

    // Removes every handler and ends every connection. A send already running still finishes its
    // snapshot, except for the connections' handlers.
    void Clear() { MarkDisconnected(m_entries.exchange(nullptr, std::memory_order_acq_rel)); }

private:
    struct Entry
    {
        const void* key = nullptr;
        Handler handler;
        // Set for a connection's handler only.
        std::shared_ptr<detail::EventLink> link;
    };
    using List = std::vector<Entry>;

    static void MarkDisconnected(const std::shared_ptr<const List>& entries)
    {
        if (!entries) {
            return;
        }
        for (const Entry& entry : *entries) {
            if (entry.link) {
                entry.link->connected.store(false, std::memory_order_release);
            }
        }
    }

    // The anchor is made on the first connection only, so that events nobody connects to stay as
    // cheap as before.
    std::shared_ptr<detail::EventAnchor> Anchor()
    {
        std::shared_ptr<detail::EventAnchor> current = m_anchor.load(std::memory_order_acquire);
        if (current) {
            return current;
        }
        auto made = std::make_shared<detail::EventAnchor>();
        made->event = this;
        made->disconnect = &Event::DisconnectLink;
        if (m_anchor.compare_exchange_strong(current, made, std::memory_order_acq_rel, std::memory_order_acquire)) {
            return made;
        }
        return current;
    }

    static void DisconnectLink(void* event, const void* link)
    {
        static_cast<Event*>(event)->Update([link](const List& current) -> std::shared_ptr<List> {
            for (auto it = current.begin(); it != current.end(); ++it) {
                if (it->link.get() == link) {
                    auto next = std::make_shared<List>();
                    next->reserve(current.size() - 1);
                    for (auto jt = current.begin(); jt != current.end(); ++jt) {
                        if (jt != it) {
                            next->push_back(*jt);
                        }
                    }
                    return next;
                }
            }
            return nullptr;
        });
    }

    // Builds a new list from the current one and swaps it in; retries if another thread replaced
    // the list in between. A builder returning null means "no change".
    template <typename Builder>
    void Update(Builder&& build)
    {
        std::shared_ptr<const List> current = m_entries.load(std::memory_order_acquire);
        for (;;)
        {
            static const List s_empty;
            std::shared_ptr<const List> next = build(current ? *current : s_empty);
            if (!next)
            {
                return;
            }
            if (m_entries.compare_exchange_weak(current, std::move(next), std::memory_order_acq_rel,
                                                std::memory_order_acquire))
            {
                return;
            }
        }
    }

    std::atomic<std::shared_ptr<const List>> m_entries;
    std::atomic<std::shared_ptr<detail::EventAnchor>> m_anchor;
};

}
