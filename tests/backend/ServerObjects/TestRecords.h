#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/JSON.h"
#include "backend/ServerObjects/ServerObjectFactory.h"

namespace TestRecords {

using QVServer::Server::ServerDictionary;

// A block without identity, with one field of each scalar kind.
struct Block : QVServer::Server::ServerObjectBase {
    std::int32_t a = 7;
    std::string b = "x";
    float c = 1.5f;
    std::int64_t d = 9;
    bool e = true;

    void AddMappings() override
    {
        AddMapping("a", &Block::a);
        AddMapping("b", &Block::b);
        AddMapping("c", &Block::c);
        AddMapping("d", &Block::d);
        AddMapping("e", &Block::e);
    }
};

// An element whose three keys are uploadable, and one that is not.
struct ConsentElement : QVServer::Server::ServerObjectBase {
    std::optional<std::string> consentId;
    std::optional<std::string> status;
    std::int64_t deviceTime = 0;
    std::optional<std::string> note;

    void AddMappings() override
    {
        AddMapping("consent_id", &ConsentElement::consentId, true);
        AddMapping("status", &ConsentElement::status, true);
        AddMapping("device_time", &ConsentElement::deviceTime, true);
        AddMapping("note", &ConsentElement::note);
    }
};

struct ConsentRecord : QVServer::Server::ServerObjectDocument {
    std::vector<std::shared_ptr<ConsentElement>> consents;

    void AddMappings() override
    {
        ServerObjectDocument::AddMappings();
        AddMapping("consents", &ConsentRecord::consents);
    }
};

// A document with one field of every supported kind.
struct Record : QVServer::Server::ServerObjectDocument {
    std::int32_t count = 3;
    std::int32_t countAgain = 0;
    std::int64_t big = 0;
    float ratio = 0.5f;
    bool flag = false;
    std::optional<std::string> name;
    std::string label = "default";
    std::shared_ptr<Block> block;
    std::vector<std::int32_t> numbers = {1};
    std::optional<std::vector<std::string>> tags;
    std::vector<std::vector<std::int32_t>> grid;
    std::vector<std::shared_ptr<Block>> items;
    ServerDictionary<std::shared_ptr<Block>> byKey;
    ServerDictionary<ServerDictionary<std::int32_t>> nestedDict;
    DynamicTable raw;
    Dynamic any;

    void AddMappings() override
    {
        ServerObjectDocument::AddMappings();
        AddMapping("count", &Record::count);
        // A second registration of a key keeps the first field.
        AddMapping("count", &Record::countAgain);
        AddMapping("big", &Record::big);
        AddMapping("ratio", &Record::ratio);
        AddMapping("flag", &Record::flag);
        AddMapping("name", &Record::name);
        AddMapping("label", &Record::label);
        AddMapping("block", &Record::block);
        AddMapping("numbers", &Record::numbers);
        AddMapping("tags", &Record::tags);
        AddMapping("grid", &Record::grid);
        AddMapping("items", &Record::items);
        AddMapping("by_key", &Record::byKey);
        AddMapping("nested_dict", &Record::nestedDict);
        AddMapping("raw", &Record::raw);
        AddMapping("any", &Record::any);
    }
};

struct DerivedRecord : Record {
    std::string extra;

    void AddMappings() override
    {
        Record::AddMappings();
        AddMapping("extra", &DerivedRecord::extra);
    }
};

// A small document for cache tests; stands under several object types.
struct Item : QVServer::Server::ServerObjectDocument {
    std::optional<std::string> kind;
    std::int32_t amount = 0;

    void AddMappings() override
    {
        ServerObjectDocument::AddMappings();
        AddMapping("kind", &Item::kind);
        AddMapping("amount", &Item::amount);
    }
};

// Registered under "game" only when nothing else holds that name, for the settings document.
struct Settings : QVServer::Server::ServerObjectDocument {
    std::int32_t version = 0;

    void AddMappings() override
    {
        ServerObjectDocument::AddMappings();
        AddMapping("version", &Settings::version);
    }
};

inline void Register()
{
    using QVServer::Server::ServerObjectFactory;
    ServerObjectFactory::RegisterType<Record>("test_record");
    ServerObjectFactory::RegisterType<DerivedRecord>("test_derived");
    ServerObjectFactory::RegisterType<ConsentRecord>("test_consent");
    ServerObjectFactory::RegisterType<Item>("test_item");
    ServerObjectFactory::RegisterType<Item>("test_bank");
    ServerObjectFactory::RegisterType<Item>("test_inventory");
    ServerObjectFactory::RegisterType<Settings>("game");
}

// The table of a JSON text; empty when the text is no JSON table.
inline DynamicTable Table(std::string_view json)
{
    Dynamic value = QVServer::JSON::JsonDecode(json);
    return value.IsTable() ? std::move(*value.AsTable()) : DynamicTable();
}

// {"object_type": type, "object_id": id, "updated_on": updatedOn, ...extra}
inline DynamicTable Doc(const std::string& type, const std::string& id, std::int64_t updatedOn = 0,
                        DynamicTable extra = {})
{
    DynamicTable table;
    table.Set("object_type", Dynamic(type));
    table.Set("object_id", Dynamic(id));
    table.Set("updated_on", Dynamic(updatedOn));
    for (auto& [key, value] : extra) {
        table.Set(key, std::move(value));
    }
    return table;
}

}
