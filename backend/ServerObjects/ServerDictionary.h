#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QVServer::Server {

// A dictionary field of a record: text keys to values, enumerated in the order keys were first set,
// so that the tables built from it and the cache file are deterministic. Lookups are linear:
// record dictionaries are small.
template<class V>
class ServerDictionary {
public:
    using value_type = std::pair<std::string, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    ServerDictionary() = default;
    ServerDictionary(std::initializer_list<value_type> items)
    {
        for (const value_type& item : items) {
            Set(item.first, item.second);
        }
    }

    std::size_t size() const noexcept { return m_items.size(); }
    bool empty() const noexcept { return m_items.empty(); }
    void clear() noexcept { m_items.clear(); }
    void reserve(std::size_t count) { m_items.reserve(count); }

    // The value under key, or null. Valid until the dictionary is next changed.
    V* Find(std::string_view key)
    {
        for (value_type& item : m_items) {
            if (item.first == key) {
                return &item.second;
            }
        }
        return nullptr;
    }
    const V* Find(std::string_view key) const { return const_cast<ServerDictionary*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // Stores value under key, replacing an earlier value in place.
    V& Set(std::string_view key, V value)
    {
        if (V* found = Find(key)) {
            *found = std::move(value);
            return *found;
        }
        m_items.emplace_back(std::string(key), std::move(value));
        return m_items.back().second;
    }
    // Appends without looking for the key; the caller knows it is absent.
    V& AppendNew(std::string key, V value)
    {
        m_items.emplace_back(std::move(key), std::move(value));
        return m_items.back().second;
    }
    bool Remove(std::string_view key)
    {
        for (auto it = m_items.begin(); it != m_items.end(); ++it) {
            if (it->first == key) {
                m_items.erase(it);
                return true;
            }
        }
        return false;
    }

    iterator begin() noexcept { return m_items.begin(); }
    iterator end() noexcept { return m_items.end(); }
    const_iterator begin() const noexcept { return m_items.begin(); }
    const_iterator end() const noexcept { return m_items.end(); }

    friend bool operator==(const ServerDictionary&, const ServerDictionary&) = default;

private:
    std::vector<value_type> m_items;
};

}
