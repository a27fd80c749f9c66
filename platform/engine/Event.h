#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform
{

// A multicast event. Subscribers are identified by a key (usually the subscriber's `this`);
// the key is only compared, never dereferenced.
//
// Threads: Add, Remove and Clear may be called from any thread at any time, including from a
// handler during Send. Send runs every handler on the caller's thread.
//
// Ordering: Send takes a snapshot of the handler list when it starts and calls the handlers of
// that snapshot in subscription order. Additions and removals made while a send is running take
// effect from the next Send.
template <typename... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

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
                if (it->key == key)
                {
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
            entry.handler(args...);
        }
    }

    bool HasHandlers() const { return Count() != 0; }

    std::size_t Count() const
    {
        const std::shared_ptr<const List> snapshot = m_entries.load(std::memory_order_acquire);
        return snapshot ? snapshot->size() : 0;
    }

    // Removes every handler. A send already running still finishes its snapshot.
    void Clear() { m_entries.store(nullptr, std::memory_order_release); }

private:
    struct Entry
    {
        const void* key = nullptr;
        Handler handler;
    };
    using List = std::vector<Entry>;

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
};

}
