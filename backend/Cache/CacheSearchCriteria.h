#pragma once

#include <optional>
#include <string>

#include "backend/ServerObjects/ServerDictionary.h"

namespace QVServer::Server {

class ServerObjectBase;

// A search of the object cache by record class (derived classes match) and by text field values.
// Built by the request builders and stored in a request.
class CacheSearchCriteria {
public:
    // Whether a record's class is the searched class or derives from it.
    using TypeMatch = bool (*)(const ServerObjectBase& record);

    CacheSearchCriteria() = default;

    // A criteria over records of class T and its derived classes.
    template<class T>
    static CacheSearchCriteria Of()
    {
        CacheSearchCriteria criteria;
        criteria.type = [](const ServerObjectBase& record) { return dynamic_cast<const T*>(&record) != nullptr; };
        return criteria;
    }

    bool MatchesType(const ServerObjectBase& record) const { return type != nullptr && type(record); }

    // The searched class; null matches nothing.
    TypeMatch type = nullptr;
    // Server key to wanted value; a record's value counts only when it is a text (else null), and
    // null equals only null.
    ServerDictionary<std::optional<std::string>> fieldData;
    // Every answer for a request with this hit search also receives the search's results.
    bool includeInServerResponse = false;
};

}
