/*
 * Maps each supported C++ field type to its rules for reading from back-end tables, writing tables
 * and storing in the cache file. A record's mapping holds MemberField objects, which find the
 * member and hand it to FieldTraits<T>; the traits of optionals, arrays and dictionaries call
 * those of the type they contain, so nested types work by recursion. Table parsing converts
 * between kinds and may throw FieldConversionError, whereas cache reading demands the exact tag
 * and skips anything else. In the cache form a tag precedes each value, and reader and writer must
 * agree on it.
 */
#pragma once

// The field kinds of the record model (included by ServerObjectBase.h; not for direct use). Each
// FieldTraits<T> holds the rules of one C++ field type:
//   ParseField(field, entry, initEmptyArrays)  a non-null table entry into a field; true when stored
//   ParseElement(element, item, initEmptyArrays)  a list item into a new array element; false leaves
//                                                 the element at its default
//   ParseDictValue(value, item)  a source table's value into a dictionary slot (the slot holds the
//                                current value or a default); true when it is to be stored
//   ToDynamicField / ToDynamicElement  the table form of a field, and of a container's element
//   Write / ReadAfterTag  the cache file's form; a value of another kind is skipped (false)

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/Dynamic.h"
#include "backend/ServerObjects/ObjectBinary.h"
#include "backend/ServerObjects/ServerDictionary.h"
#include "backend/ServerObjects/ServerObjectMappings.h"

namespace QVServer::Server {

// Only declared here: the templates below use its members when they are instantiated, by which
// time the including header must have defined it.
class ServerObjectBase;

// A value that should convert to a field's kind but does not (a text that is no number, a number
// beyond the field's range, a non-table where records are held).
class FieldConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The conversions between value kinds (invariant locale). Each gives none when no conversion
// applies to the value's kind and throws FieldConversionError when one applies but fails.
namespace FieldConvert {
std::optional<std::int32_t> ToInt(const Dynamic& value);
std::optional<std::int64_t> ToLong(const Dynamic& value);
std::optional<float> ToFloat(const Dynamic& value);
std::optional<std::string> ToText(const Dynamic& value);
}

// The fallback for types without rules. The condition depends on T, so it fails only when such a
// field is really mapped and not when this header is compiled.
template<class T>
struct FieldTraits {
    static_assert(sizeof(T) == 0, "unsupported type of a mapped record field");
};

namespace detail {

// Reads the tag and lets the type decide. When the tag does not fit, the value is skipped, so the
// stream stands at the next value either way; the result is false and the target keeps what it
// held.
template<class T>
bool ReadField(ObjectReader& in, T& value)
{
    const ObjectTag tag = in.ReadTag();
    return FieldTraits<T>::ReadAfterTag(in, tag, value);
}

// Numbers, booleans and texts: an exact kind is stored, else a conversion applies, else the field
// keeps its value.
template<class T, FieldKind K>
struct ScalarTraits {
    static constexpr FieldKind KIND = K;
    static void EnsureNested() {}
    // Calls Assign of the specialisation that derives from this base. That works because member
    // bodies are instantiated on use, when FieldTraits<T> is complete.
    static bool ParseField(T& field, const Dynamic& entry, bool) { return FieldTraits<T>::Assign(field, entry); }
    static bool ParseElement(T& element, const Dynamic& item, bool) { return FieldTraits<T>::Assign(element, item); }
    static bool ParseDictValue(T& value, const Dynamic& item)
    {
        // A null in a source dictionary is not stored, so a key that already has a value keeps it.
        return !item.IsNull() && FieldTraits<T>::Assign(value, item);
    }
    static Dynamic ToDynamicField(const T& value, bool) { return Dynamic(value); }
    static Dynamic ToDynamicElement(const T& value, bool) { return Dynamic(value); }
};

}

template<>
struct FieldTraits<std::int32_t> : detail::ScalarTraits<std::int32_t, FieldKind::Int> {
    // The exact kind is the short path. A failing conversion throws before the assignment, so the
    // field keeps its old value.
    static bool Assign(std::int32_t& field, const Dynamic& value)
    {
        if (value.IsInt32()) {
            field = value.AsInt32();
            return true;
        }
        if (const auto converted = FieldConvert::ToInt(value)) {
            field = *converted;
            return true;
        }
        return false;
    }
    static void Write(ObjectWriter& out, std::int32_t value) { out.WriteInt32(value); }
    static bool ReadAfterTag(ObjectReader& in, ObjectTag tag, std::int32_t& value)
    {
        // No conversion happens here: if a field changed from 64 to 32 bits since the file was
        // written, its stored value is skipped and the default stays.
        if (tag != ObjectTag::Int32) {
            in.SkipAfterTag(tag);
            return false;
        }
        value = in.ReadRawInt32();
        return true;
    }
};

template<>
struct FieldTraits<std::int64_t> : detail::ScalarTraits<std::int64_t, FieldKind::Long> {
    static bool Assign(std::int64_t& field, const Dynamic& value)
    {
        // A 32-bit value is not taken here but reaches the field through ToLong, which widens it.
        if (value.IsInt64()) {
            field = value.AsInt64();
            return true;
        }
        if (const auto converted = FieldConvert::ToLong(value)) {
            field = *converted;
            return true;
        }
        return false;
    }
    static void Write(ObjectWriter& out, std::int64_t value) { out.WriteInt64(value); }
    static bool ReadAfterTag(ObjectReader& in, ObjectTag tag, std::int64_t& value)
    {
        if (tag != ObjectTag::Int64) {
            in.SkipAfterTag(tag);
            return false;
        }
        value = in.ReadRawInt64();
        return true;
    }
};

template<>
struct FieldTraits<float> : detail::ScalarTraits<float, FieldKind::Float> {
    static bool Assign(float& field, const Dynamic& value)
    {
        // Whole numbers, doubles and numeric texts go through ToFloat, which refuses finite values
        // beyond the float range.
        if (value.IsFloat()) {
            field = value.AsFloat();
            return true;
        }
        if (const auto converted = FieldConvert::ToFloat(value)) {
            field = *converted;
            return true;
        }
        return false;
    }
    static void Write(ObjectWriter& out, float value) { out.WriteFloat(value); }
    static bool ReadAfterTag(ObjectReader& in, ObjectTag tag, float& value)
    {
        if (tag != ObjectTag::Float) {
            in.SkipAfterTag(tag);
            return false;
        }
        value = in.ReadRawFloat();
        return true;
    }
};

template<>
struct FieldTraits<bool> : detail::ScalarTraits<bool, FieldKind::Bool> {
    // A boolean never converts and no other kind fills a boolean.
    static bool Assign(bool& field, const Dynamic& value)
    {
        if (!value.IsBool()) {
            return false;
        }
        field = value.AsBool();
        return true;
    }
    static void Write(ObjectWriter& out, bool value) { out.WriteBool(value); }
    static bool ReadAfterTag(ObjectReader& in, ObjectTag tag, bool& value)
    {
        // A boolean has no payload: the tag itself is the value, so two tags are accepted and
        // nothing more is read.
        if (tag != ObjectTag::True && tag != ObjectTag::False) {
            in.SkipAfterTag(tag);
            return false;
        }
        value = tag == ObjectTag::True;
        return true;
    }
};

template<>
struct FieldTraits<std::string> : detail::ScalarTraits<std::string, FieldKind::Text> {
    static bool Assign(std::string& field, const Dynamic& value)
    {
        if (value.IsString()) {
            field = std::string(value.AsString());
            return true;
        }
        // Numbers become text, so an id sent as 42 fills a text field with "42". A boolean gives
        // no text and leaves the field alone.
        if (auto converted = FieldConvert::ToText(value)) {
            field = std::move(*converted);
            return true;
        }
        return false;
    }
    static void Write(ObjectWriter& out, const std::string& value) { out.WriteString(value); }
    static bool ReadAfterTag(ObjectReader& in, ObjectTag tag, std::string& value)
    {
        if (tag != ObjectTag::String) {
            in.SkipAfterTag(tag);
            return false;
        }
        value = in.ReadRawText();
        return true;
    }
};

// Any value, stored as it comes (null included in arrays).
template<>
struct FieldTraits<Dynamic> {
    static constexpr FieldKind KIND = FieldKind::Any;
    static void EnsureNested() {}
    static bool ParseField(Dynamic& field, const Dynamic& entry, bool)
    {
        field = entry;
        return true;
    }
    static bool ParseElement(Dynamic& element, const Dynamic& item, bool)
    {
        element = item;
        return true;
    }
    static bool ParseDictValue(Dynamic& value, const Dynamic& item)
    {
        // Unlike the field and element forms, a dictionary slot refuses null, in line with the
        // other scalar kinds.
        if (item.IsNull()) {
            return false;
        }
        value = item;
        return true;
    }
    static Dynamic ToDynamicField(const Dynamic& value, bool) { return value; }
    static Dynamic ToDynamicElement(const Dynamic& value, bool) { return value; }
    static void Write(ObjectWriter& out, const Dynamic& value) { out.WriteDynamic(value); }
    static bool ReadAfterTag(ObjectReader& in, ObjectTag tag, Dynamic& value)
    {
        // Accepts whatever tag comes, so this read has no mismatch to skip.
        value = in.ReadDynamicAfterTag(tag);
        return true;
    }
};

namespace detail {

// A raw table or list: filled only by a value of exactly that kind.
template<class T, FieldKind K, ObjectTag TAG>
struct RawTraits {
    static constexpr FieldKind KIND = K;
    static void EnsureNested() {}
    // Returns null when the value is of the other kind, which is how ParseDictValue notices a
    // mismatch.
    static const T* Of(const Dynamic& value)
    {
        if constexpr (std::is_same_v<T, DynamicTable>) {
            return value.AsTable();
        } else {
            return value.AsList();
        }
    }
    static bool ParseField(T& field, const Dynamic& entry, bool) { return ParseDictValue(field, entry); }
    static bool ParseElement(T& element, const Dynamic& item, bool) { return ParseDictValue(element, item); }
    static bool ParseDictValue(T& value, const Dynamic& item)
    {
        const T* raw = Of(item);
        if (raw == nullptr) {
            return false;
        }
        // Replaces the whole container with a copy; keys already in the field are not merged.
        value = *raw;
        return true;
    }
    // Dynamic takes over a container, so a copy is made first and the record keeps its own.
    static Dynamic ToDynamicField(const T& value, bool) { return Dynamic(T(value)); }
    static Dynamic ToDynamicElement(const T& value, bool) { return Dynamic(T(value)); }
    static void Write(ObjectWriter& out, const T& value) { out.WriteDynamic(Dynamic(T(value))); }
    static bool ReadAfterTag(ObjectReader& in, ObjectTag tag, T& value)
    {
        if (tag != TAG) {
            in.SkipAfterTag(tag);
            return false;
        }
        Dynamic read = in.ReadDynamicAfterTag(tag);
        // The cast drops a const that Of added: the local value is not const, so moving out of it
        // is allowed and avoids copying a large container.
        value = std::move(*const_cast<T*>(Of(read)));
        return true;
    }
};

}

template<>
struct FieldTraits<DynamicTable> : detail::RawTraits<DynamicTable, FieldKind::RawTable, ObjectTag::Table> {};
template<>
struct FieldTraits<DynamicList> : detail::RawTraits<DynamicList, FieldKind::RawList, ObjectTag::List> {};

// A value that may be null: a text, an array, a dictionary or a raw container.
template<class X>
struct FieldTraits<std::optional<X>> {
    using Inner = FieldTraits<X>;
    // The wrapper reports the kind of its content, so an optional array still counts as an array
    // to the mapping.
    static constexpr FieldKind KIND = Inner::KIND;
    static void EnsureNested() { Inner::EnsureNested(); }
    static bool ParseField(std::optional<X>& field, const Dynamic& entry, bool initEmptyArrays)
    {
        // A value that is present is parsed in place, which lets a dictionary merge new keys into
        // the old ones.
        if (field) {
            return Inner::ParseField(*field, entry, initEmptyArrays);
        }
        X made{};
        // A null field becomes a value only when the content accepts the entry. An empty list with
        // initEmptyArrays off therefore leaves an optional array null and does not turn it into an
        // empty one.
        if (!Inner::ParseField(made, entry, initEmptyArrays)) {
            return false;
        }
        field = std::move(made);
        return true;
    }
    static bool ParseElement(std::optional<X>& element, const Dynamic& item, bool initEmptyArrays)
    {
        // An element has no earlier value worth keeping, so it starts as null and stays null for a
        // null or unusable item.
        element.reset();
        if (item.IsNull()) {
            return false;
        }
        X made{};
        if (!Inner::ParseElement(made, item, initEmptyArrays)) {
            return false;
        }
        element = std::move(made);
        return true;
    }
    static bool ParseDictValue(std::optional<X>& value, const Dynamic& item)
    {
        // The current content is moved into the slot so that the inner rules can update it. The
        // result is engaged even when the return is false; the caller is expected to drop it in
        // that case, as ServerDictionary's Fill does.
        X slot = value ? std::move(*value) : X{};
        const bool store = Inner::ParseDictValue(slot, item);
        value = std::move(slot);
        return store;
    }
    // A null dictionary gives an empty table, a null array or text null.
    static Dynamic ToDynamicField(const std::optional<X>& value, bool onlyUploadableFields)
    {
        if (value) {
            return Inner::ToDynamicField(*value, onlyUploadableFields);
        }
        return KIND == FieldKind::Dictionary ? Dynamic::MakeTable() : Dynamic();
    }
    static Dynamic ToDynamicElement(const std::optional<X>& value, bool onlyUploadableFields)
    {
        return value ? Inner::ToDynamicElement(*value, onlyUploadableFields) : Dynamic();
    }
    static void Write(ObjectWriter& out, const std::optional<X>& value)
    {
        if (value) {
            Inner::Write(out, *value);
        } else {
            out.WriteNull();
        }
    }
    static bool ReadAfterTag(ObjectReader& in, ObjectTag tag, std::optional<X>& value)
    {
        // A stored null is a real value and clears the field, whereas a tag of the wrong kind
        // leaves the field as it was.
        if (tag == ObjectTag::Null) {
            value.reset();
            return true;
        }
        X read{};
        if (!Inner::ReadAfterTag(in, tag, read)) {
            return false;
        }
        value = std::move(read);
        return true;
    }
};

// A nested record of class R (or null).
template<class R>
requires std::is_base_of_v<ServerObjectBase, R>
struct FieldTraits<std::shared_ptr<R>> {
    static constexpr FieldKind KIND = FieldKind::Record;
    // Creates a throwaway record so that Mappings is called for the nested class. The array,
    // dictionary and optional traits pass their call on, so a record class is reached through its
    // containers too.
    static void EnsureNested()
    {
        const auto probe = std::make_shared<R>();
        probe->Mappings();
    }
    // A value that is not a table counts as an empty table. The nested record is populated at once,
    // so it does not keep a copy of its part of the table.
    static void Fill(R& record, const Dynamic& value)
    {
        if (const DynamicTable* table = value.AsTable()) {
            record.ParseResponseInternal(*table, false);
        }
        // Set even when the value was no table, so such a record counts as populated with its
        // defaults.
        record.SetPopulated(true);
    }
    // A nested block filled only in part keeps its other values.
    static bool ParseField(std::shared_ptr<R>& field, const Dynamic& entry, bool)
    {
        // An existing record is filled in place, so other holders of the same pointer see the new
        // values.
        if (!field) {
            field = std::make_shared<R>();
        }
        Fill(*field, entry);
        return true;
    }
    // A null item becomes a default record.
    static bool ParseElement(std::shared_ptr<R>& element, const Dynamic& item, bool)
    {
        element = std::make_shared<R>();
        Fill(*element, item);
        return true;
    }
    static bool ParseDictValue(std::shared_ptr<R>& value, const Dynamic& item)
    {
        if (item.IsNull()) {
            return false;
        }
        if (!item.IsTable()) {
            // Stricter than the field and element forms, which treat a value that is no table as
            // an empty one.
            throw FieldConversionError("a dictionary of records holds a value that is not a table");
        }
        // The pointer passed in may be one the dictionary already holds; filling through it
        // updates that record without replacing it.
        if (!value) {
            value = std::make_shared<R>();
        }
        Fill(*value, item);
        return true;
    }
    static Dynamic ToDynamicField(const std::shared_ptr<R>& value, bool onlyUploadableFields)
    {
        // A missing record gives an empty table as a field but null as an element, where it must
        // still hold its place in the list.
        return value ? Dynamic(value->GenerateHashTable(onlyUploadableFields)) : Dynamic::MakeTable();
    }
    static Dynamic ToDynamicElement(const std::shared_ptr<R>& value, bool onlyUploadableFields)
    {
        return value ? Dynamic(value->GenerateHashTable(onlyUploadableFields)) : Dynamic();
    }
    static void Write(ObjectWriter& out, const std::shared_ptr<R>& value)
    {
        if (!value) {
            out.WriteNull();
            return;
        }
        // The tag is written here and the body by the record, matching ReadAfterTag, where the tag
        // is already consumed before ReadBinaryBody starts.
        out.WriteTag(ObjectTag::Record);
        value->WriteBinaryBody(out);
    }
    static bool ReadAfterTag(ObjectReader& in, ObjectTag tag, std::shared_ptr<R>& value)
    {
        if (tag == ObjectTag::Null) {
            value.reset();
            return true;
        }
        if (tag != ObjectTag::Record) {
            in.SkipAfterTag(tag);
            return false;
        }
        // Reads into a fresh record and swaps the pointer afterwards. Unlike table parsing it does
        // not merge, and if the read throws, the old record remains.
        auto read = std::make_shared<R>();
        read->ReadBinaryBody(in);
        value = std::move(read);
        return true;
    }
};

template<class E>
struct FieldTraits<std::vector<E>> {
    using Element = FieldTraits<E>;
    static constexpr FieldKind KIND = FieldKind::Array;
    static void EnsureNested() { Element::EnsureNested(); }
    // Builds a new array with one element per item. An item that is not accepted still adds a
    // default element, so positions match the source: [1, null, 3] as integers gives 1, 0, 3.
    static std::vector<E> Make(const DynamicList* list, bool initEmptyArrays)
    {
        std::vector<E> made;
        if (list == nullptr) {
            return made;
        }
        made.reserve(list->size());
        for (const Dynamic& item : *list) {
            E element{};
            Element::ParseElement(element, item, initEmptyArrays);
            made.push_back(std::move(element));
        }
        return made;
    }
    // A value that is not a list counts as an empty list, and an empty list leaves the field alone
    // unless empty arrays are wanted.
    static bool ParseField(std::vector<E>& field, const Dynamic& entry, bool initEmptyArrays)
    {
        const DynamicList* list = entry.AsList();
        if ((list == nullptr || list->empty()) && !initEmptyArrays) {
            return false;
        }
        // The array is replaced as a whole and not merged by position. It is built before the
        // assignment, so an item that throws leaves the old array in place.
        field = Make(list, initEmptyArrays);
        return true;
    }
    static bool ParseElement(std::vector<E>& element, const Dynamic& item, bool initEmptyArrays)
    {
        // A null inner list leaves the element at its default, while another kind of value is an
        // error here, unlike in ParseField.
        if (item.IsNull()) {
            return false;
        }
        const DynamicList* list = item.AsList();
        if (list == nullptr) {
            throw FieldConversionError("an array of arrays holds an item that is not a list");
        }
        if (list->empty() && !initEmptyArrays) {
            return false;
        }
        element = Make(list, initEmptyArrays);
        return true;
    }
    static bool ParseDictValue(std::vector<E>& value, const Dynamic& item)
    {
        // Empty arrays are wanted in dictionaries, so a key whose value is null, no list or an
        // empty list is still stored, with an empty array.
        value = Make(item.AsList(), true);
        return true;
    }
    // Builds the list in order, and null elements stay in it. The same form serves for a field, so
    // ToDynamicField passes straight through.
    static Dynamic ToDynamicElement(const std::vector<E>& value, bool onlyUploadableFields)
    {
        DynamicList list;
        list.reserve(value.size());
        for (const E& element : value) {
            list.push_back(Element::ToDynamicElement(element, onlyUploadableFields));
        }
        return Dynamic(std::move(list));
    }
    static Dynamic ToDynamicField(const std::vector<E>& value, bool onlyUploadableFields)
    {
        return ToDynamicElement(value, onlyUploadableFields);
    }
    static void Write(ObjectWriter& out, const std::vector<E>& value)
    {
        out.WriteTag(ObjectTag::List);
        // The count comes before the elements because the reader has no end mark to look for.
        out.WriteCount(value.size());
        for (const E& element : value) {
            Element::Write(out, element);
        }
    }
    static bool ReadAfterTag(ObjectReader& in, ObjectTag tag, std::vector<E>& value)
    {
        if (tag != ObjectTag::List) {
            in.SkipAfterTag(tag);
            return false;
        }
        // Lives until the function returns, so the elements, which may be lists themselves, are
        // read while this level is held.
        const ObjectReader::Depth depth(in);
        const std::uint64_t count = in.ReadCount();
        std::vector<E> read;
        // The count comes from the file and may be wrong, so the reservation is capped; a longer
        // list that is really there still fits, as the vector grows while reading.
        read.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, ObjectReader::RESERVE_LIMIT)));
        for (std::uint64_t i = 0; i < count; ++i) {
            E element{};
            // The result is ignored on purpose: an element of the wrong kind is skipped and its
            // default is added, so later elements keep their index.
            detail::ReadField(in, element);
            read.push_back(std::move(element));
        }
        value = std::move(read);
        return true;
    }
};

template<class V>
struct FieldTraits<ServerDictionary<V>> {
    using Value = FieldTraits<V>;
    static constexpr FieldKind KIND = FieldKind::Dictionary;
    static void EnsureNested() { Value::EnsureNested(); }
    // Adds or updates one entry per key of the source table (not a table: nothing is added);
    // records already held are updated in place.
    static void Fill(ServerDictionary<V>& dictionary, const Dynamic& source)
    {
        const DynamicTable* table = source.AsTable();
        if (table == nullptr) {
            return;
        }
        for (const auto& [key, item] : *table) {
            V* held = dictionary.Find(key);
            // Works on a copy of the held value and stores it only when the parse accepts the
            // item. For records the copy is a pointer to the same object, so the held record
            // itself is updated.
            V slot = held != nullptr ? *held : V{};
            if (Value::ParseDictValue(slot, item)) {
                dictionary.Set(key, std::move(slot));
            }
        }
    }
    // Existing keys that the source lacks are kept: filling {a: 1, b: 2} from {b: 5, c: 7} gives
    // {a: 1, b: 5, c: 7}.
    static bool ParseField(ServerDictionary<V>& field, const Dynamic& entry, bool)
    {
        Fill(field, entry);
        return true;
    }
    static bool ParseElement(ServerDictionary<V>& element, const Dynamic& item, bool)
    {
        if (item.IsNull()) {
            return false;
        }
        Fill(element, item);
        return true;
    }
    static bool ParseDictValue(ServerDictionary<V>& value, const Dynamic& item)
    {
        Fill(value, item);
        return true;
    }
    static Dynamic ToDynamicElement(const ServerDictionary<V>& value, bool onlyUploadableFields)
    {
        DynamicTable table;
        table.Reserve(value.size());
        for (const auto& [key, item] : value) {
            // Keys with a null value are written as null and not left out, so the table has as
            // many entries as the dictionary.
            table.Set(key, Value::ToDynamicElement(item, onlyUploadableFields));
        }
        return Dynamic(std::move(table));
    }
    static Dynamic ToDynamicField(const ServerDictionary<V>& value, bool onlyUploadableFields)
    {
        return ToDynamicElement(value, onlyUploadableFields);
    }
    static void Write(ObjectWriter& out, const ServerDictionary<V>& value)
    {
        out.WriteTag(ObjectTag::Table);
        out.WriteCount(value.size());
        for (const auto& [key, item] : value) {
            // Keys are always text and so carry no tag; the reader takes them with ReadRawText,
            // and only the value goes through ReadField.
            out.WriteRawText(key);
            Value::Write(out, item);
        }
    }
    static bool ReadAfterTag(ObjectReader& in, ObjectTag tag, ServerDictionary<V>& value)
    {
        if (tag != ObjectTag::Table) {
            in.SkipAfterTag(tag);
            return false;
        }
        const ObjectReader::Depth depth(in);
        const std::uint64_t count = in.ReadCount();
        // Filled apart and moved into the field at the end, so a read that throws halfway leaves
        // the old dictionary as it was.
        ServerDictionary<V> read;
        // Duplicate keys in hostile input are found by hash, so a read stays linear.
        std::unordered_map<std::string, std::size_t> seen;
        for (std::uint64_t i = 0; i < count; ++i) {
            std::string key = in.ReadRawText();
            V item{};
            detail::ReadField(in, item);
            // The last value of a repeated key wins but stays at the key's first position: a=1,
            // b=2, a=3 gives a=3, b=2.
            if (const auto found = seen.find(key); found != seen.end()) {
                (read.begin() + static_cast<std::ptrdiff_t>(found->second))->second = std::move(item);
            } else {
                // Stores the position and not an iterator, which could become invalid as entries
                // are added. The size before AppendNew is the index of the new entry, and the key
                // is copied here before it is moved away.
                seen.emplace(key, read.size());
                read.AppendNew(std::move(key), std::move(item));
            }
        }
        value = std::move(read);
        return true;
    }
};

// The access of one mapped member of class C (the record class or one of its bases).
template<class C, class T>
class MemberField final : public FieldAccess {
public:
    explicit MemberField(T C::*member) : m_member(member) {}

    FieldKind Kind() const override { return FieldTraits<T>::KIND; }
    void Parse(ServerObjectBase& object, const Dynamic& entry, bool initEmptyArrays) const override
    {
        // The result is dropped because a refused entry simply leaves the member alone. A
        // FieldConversionError is not caught here and reaches the caller.
        FieldTraits<T>::ParseField(Get(object), entry, initEmptyArrays);
    }
    Dynamic ToDynamic(ServerObjectBase& object, bool onlyUploadableFields) const override
    {
        return FieldTraits<T>::ToDynamicField(Get(object), onlyUploadableFields);
    }
    void Write(const ServerObjectBase& object, ObjectWriter& out) const override
    {
        // Get needs a mutable object, so the const path makes its own cast.
        FieldTraits<T>::Write(out, static_cast<const C&>(object).*m_member);
    }
    // A value of another kind is skipped, so one changed field does not disturb the reading of the
    // fields after it.
    void Read(ServerObjectBase& object, ObjectReader& in) const override { detail::ReadField(in, Get(object)); }

private:
    // The cast is unchecked: the object must really be a C or derive from it, which holds as long
    // as a mapping is used with its own record class.
    T& Get(ServerObjectBase& object) const { return static_cast<C&>(object).*m_member; }

    T C::*m_member;
};

}
