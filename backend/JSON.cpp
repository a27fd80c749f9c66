#include "backend/JSON.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace QVServer {

namespace {

// Character classes of the number run "0123456789+-.eE".
constexpr unsigned char NUM_DIGIT = 1;
constexpr unsigned char NUM_SIGN = 2;
constexpr unsigned char NUM_POINT = 4;
constexpr unsigned char NUM_LOWER_E = 8;
constexpr unsigned char NUM_UPPER_E = 16;

struct NumberClasses {
    unsigned char of[256] = {};
    constexpr NumberClasses()
    {
        for (int c = '0'; c <= '9'; ++c) {
            of[c] = NUM_DIGIT;
        }
        of[static_cast<unsigned char>('+')] = NUM_SIGN;
        of[static_cast<unsigned char>('-')] = NUM_SIGN;
        of[static_cast<unsigned char>('.')] = NUM_POINT;
        of[static_cast<unsigned char>('e')] = NUM_LOWER_E;
        of[static_cast<unsigned char>('E')] = NUM_UPPER_E;
    }
};
constexpr NumberClasses NUMBER_CLASSES;

constexpr char REPLACEMENT_UTF8[] = "\xEF\xBF\xBD";

// A stack of values that holds its first N elements inside itself, so that small documents are
// read without allocating for it.
template <class T, std::size_t N>
class ScratchStack {
public:
    ScratchStack() noexcept : m_data(Inline()) {}
    ScratchStack(const ScratchStack&) = delete;
    ScratchStack& operator=(const ScratchStack&) = delete;
    ~ScratchStack()
    {
        Truncate(0);
        if (m_data != Inline()) {
            ::operator delete(m_data);
        }
    }

    std::size_t size() const noexcept { return m_size; }
    T* data() noexcept { return m_data; }
    T& operator[](std::size_t index) noexcept { return m_data[index]; }
    T& emplace_back()
    {
        if (m_size == m_capacity) {
            Grow();
        }
        return *new (m_data + m_size++) T();
    }
    void pop_back() noexcept { m_data[--m_size].~T(); }
    void Truncate(std::size_t size) noexcept
    {
        while (m_size > size) {
            pop_back();
        }
    }

private:
    T* Inline() noexcept { return std::launder(reinterpret_cast<T*>(m_inline)); }
    void Grow()
    {
        const std::size_t capacity = m_capacity * 2;
        T* grown = static_cast<T*>(::operator new(capacity * sizeof(T)));
        for (std::size_t i = 0; i < m_size; ++i) {
            new (grown + i) T(std::move(m_data[i]));
            m_data[i].~T();
        }
        if (m_data != Inline()) {
            ::operator delete(m_data);
        }
        m_data = grown;
        m_capacity = capacity;
    }

    alignas(T) unsigned char m_inline[N * sizeof(T)];
    T* m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = N;
};

void AppendUtf8(std::string& out, std::uint32_t codePoint)
{
    char bytes[4];
    std::size_t n;
    if (codePoint < 0x80) {
        bytes[0] = static_cast<char>(codePoint);
        n = 1;
    } else if (codePoint < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        bytes[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        n = 2;
    } else if (codePoint < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        bytes[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        n = 3;
    } else {
        bytes[0] = static_cast<char>(0xF0 | (codePoint >> 18));
        bytes[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
        n = 4;
    }
    out.append(bytes, n);
}

int HexValue(char c) noexcept
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Four hexadecimal digits at p, or -1.
int ParseHex4(const char* p) noexcept
{
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = HexValue(p[i]);
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

// An optionally signed run of decimal digits that fills the whole text and lies in the Int64 range.
bool ParseInteger(const char* p, const char* end, std::int64_t& value) noexcept
{
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    if (p == end) {
        return false;
    }
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    std::uint64_t magnitude = 0;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit > 9 || magnitude > (limit - digit) / 10) {
            return false;
        }
        magnitude = magnitude * 10 + digit;
    }
    value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// True when a number text that is out of the float range is below it (it then reads as zero)
// rather than above it (it then fails): the decimal exponent of its first non-zero digit is negative.
bool IsBelowFloatRange(const char* p, const char* end) noexcept
{
    const char* mantissaEnd = p;
    while (mantissaEnd != end && *mantissaEnd != 'e' && *mantissaEnd != 'E') {
        ++mantissaEnd;
    }
    const char* point = std::find(p, mantissaEnd, '.');
    const char* first = std::find_if(p, mantissaEnd, [](char c) { return c >= '1' && c <= '9'; });
    if (first == mantissaEnd) {
        return true;
    }
    std::int64_t exponent = first < point ? point - first - 1 : -(first - point);
    p = mantissaEnd;
    if (p != end) {
        ++p;
        bool negative = false;
        if (p != end && (*p == '-' || *p == '+')) {
            negative = *p == '-';
            ++p;
        }
        std::int64_t written = 0;
        for (; p != end && *p >= '0' && *p <= '9'; ++p) {
            written = std::min<std::int64_t>(written * 10 + (*p - '0'), std::int64_t{1} << 40);
        }
        exponent += negative ? -written : written;
    }
    return exponent < 0;
}

// The number of decimal digits at the start of the eight bytes of chunk (loaded little-endian).
// A byte is a digit when its high nibble is 3 and its low nibble at most 9; the carry of the
// addition can only spill out of a byte that is not a digit, so the leading run is exact.
unsigned LeadingDigits(std::uint64_t chunk) noexcept
{
    const std::uint64_t highNibbles = (chunk & 0xF0F0F0F0F0F0F0F0ull) ^ 0x3030303030303030ull;
    const std::uint64_t lowNibbles = ((chunk + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) ^ 0x3030303030303030ull;
    const std::uint64_t notDigits = highNibbles | lowNibbles;
    return notDigits == 0 ? 8 : static_cast<unsigned>(__builtin_ctzll(notDigits)) / 8;
}

// The value of eight decimal digits loaded little-endian (bytes of 0 count as leading zeros):
// pairs, then quadruples, then the whole are combined by multiplication.
std::uint64_t EightDigitsValue(std::uint64_t chunk) noexcept
{
    chunk = ((chunk & 0x0F0F0F0F0F0F0F0Full) * 2561) >> 8;
    chunk = ((chunk & 0x00FF00FF00FF00FFull) * 6553601) >> 16;
    return ((chunk & 0x0000FFFF0000FFFFull) * 42949672960001ull) >> 32;
}

// A float text of the form [-]digits.digits (what the writer produces), given as its digits
// without the point and the count of digits after it. When the mantissa is below 2^53 and there
// are at most 22 fraction digits, the mantissa and the power of ten are exact doubles, so their
// quotient is the correctly rounded double; narrowing it to a float rounds correctly too unless it
// lies exactly halfway between two floats. False otherwise, for the general parser.
bool NarrowShortDecimal(std::uint64_t mantissa, int fractionDigits, bool negative, float& value) noexcept
{
    static constexpr double POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (mantissa > (std::uint64_t{1} << 53) || fractionDigits > 22) {
        return false;
    }
    const double exact = static_cast<double>(mantissa) / POWERS_OF_TEN[fractionDigits];
    std::uint64_t bits;
    std::memcpy(&bits, &exact, sizeof bits);
    // A double halfway between two floats has the 29 low mantissa bits 1 followed by zeros.
    if ((bits & 0x1FFFFFFFu) == 0x10000000u) {
        return false;
    }
    const float narrowed = static_cast<float>(exact);
    value = negative ? -narrowed : narrowed;
    return true;
}

// A locale-independent 32-bit float filling the whole text: optional sign, digits with an optional
// point, optional exponent.
bool ParseFloat(const char* p, const char* end, float& value) noexcept
{
    const char* start = p;
    if (p != end && *p == '+') {
        ++p;
        if (p != end && (*p == '-' || *p == '+')) {
            return false;
        }
    }
    const std::from_chars_result result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ptr != end) {
        return false;
    }
    if (result.ec == std::errc::result_out_of_range) {
        if (!IsBelowFloatRange(start, end)) {
            return false;
        }
        value = *p == '-' ? -0.0f : 0.0f;
        return true;
    }
    return result.ec == std::errc();
}

}

// Length (2 to 4) of the well-formed UTF-8 sequence that starts with a byte of 0x80 or more at p,
// or 0 when the bytes there are not one (overlong forms, surrogates and values above U+10FFFF
// included).
std::size_t JSON::Utf8SequenceLength(const unsigned char* p, const unsigned char* end) noexcept
{
    const unsigned char lead = p[0];
    const std::size_t left = static_cast<std::size_t>(end - p);
    auto cont = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    if (lead >= 0xC2 && lead <= 0xDF) {
        return left >= 2 && cont(p[1]) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !cont(p[1]) || !cont(p[2])) {
            return 0;
        }
        if ((lead == 0xE0 && p[1] < 0xA0) || (lead == 0xED && p[1] > 0x9F)) {
            return 0;
        }
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !cont(p[1]) || !cont(p[2]) || !cont(p[3])) {
            return 0;
        }
        if ((lead == 0xF0 && p[1] < 0x90) || (lead == 0xF4 && p[1] > 0x8F)) {
            return 0;
        }
        return 4;
    }
    return 0;
}

class JSON::Reader {
    struct Member {
        Dynamic key;
        Dynamic value;
    };

public:
    // The tree of a document takes about twice the bytes of its text.
    Reader(std::string_view text, FloatRule floatRule) noexcept
        : m_index(text.data()), m_end(text.data() + text.size()), m_floatRule(floatRule), m_arena(text.size() * 2)
    {
    }

    // Dispatches on the look-ahead token; the common tokens are told apart by their first
    // character before the general scanner runs. out is null on entry.
    bool ParseValue(Dynamic& out)
    {
        EatWhitespace();
        if (m_index == m_end) {
            return false;
        }
        const char c = *m_index;
        if (c == '"') {
            std::string_view text;
            return ParseString(text) && StoreText(out, text);
        }
        if ((c >= '0' && c <= '9') || c == '-') {
            return ParseNumber(out);
        }
        if (c == '{') {
            return ParseObject(out);
        }
        if (c == '[') {
            return ParseArray(out);
        }
        switch (LookAhead()) {
        case TOKEN_TRUE:
            NextToken();
            StoreBool(out, true);
            return true;
        case TOKEN_FALSE:
            NextToken();
            StoreBool(out, false);
            return true;
        case TOKEN_NULL:
            NextToken();
            return true;
        default:
            return false;
        }
    }

private:
    // Values are stored into null slots, without the kind dispatch of an assignment.
    static void StoreBool(Dynamic& out, bool value) noexcept
    {
        out.Store(value);
        out.m_tag = Dynamic::Tag::Bool;
    }
    static void StoreFloat(Dynamic& out, float value) noexcept
    {
        out.Store(value);
        out.m_tag = Dynamic::Tag::Float;
    }
    // Long texts are cut from the document's arena.
    bool StoreText(Dynamic& out, std::string_view text)
    {
        if (text.size() <= Dynamic::SHORT_TEXT) {
            // A text that is not in the escape buffer views the input. A copy of fixed size is
            // one load and one store; the bytes past the text are never read.
            if (text.data() != m_buffer.data() && m_end - text.data() >= static_cast<std::ptrdiff_t>(sizeof(Dynamic))) {
                std::memcpy(static_cast<void*>(&out), text.data(), sizeof(Dynamic));
                out.m_shortLength = static_cast<std::uint8_t>(text.size());
                out.m_tag = Dynamic::Tag::ShortText;
            } else {
                out.InitShortText(text);
            }
        } else if (text.size() <= std::numeric_limits<std::uint32_t>::max()) {
            out.InitLongText(text, m_arena.Allocate(Dynamic::TextBlockBytes(text.size())));
        } else {
            return false;
        }
        return true;
    }

    void EatWhitespace() noexcept
    {
        while (m_index != m_end) {
            // Every character above the space is a token, so most calls stop at the first test.
            const unsigned char c = static_cast<unsigned char>(*m_index);
            if (c > ' ' || (c != ' ' && c != '\t' && c != '\n' && c != '\r')) {
                return;
            }
            ++m_index;
        }
    }

    // The token at the index, after white space, without consuming it. Skipping the white space
    // early changes nothing: every operation that follows a look-ahead skips it first.
    int LookAhead() noexcept
    {
        EatWhitespace();
        if (m_index == m_end) {
            return TOKEN_NONE;
        }
        switch (*m_index) {
        case '{':
            return TOKEN_CURLY_OPEN;
        case '}':
            return TOKEN_CURLY_CLOSE;
        case '[':
            return TOKEN_SQUARED_OPEN;
        case ']':
            return TOKEN_SQUARED_CLOSE;
        case ':':
            return TOKEN_COLON;
        case ',':
            return TOKEN_COMMA;
        case '"':
            return TOKEN_STRING;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            return TOKEN_NUMBER;
        default:
            break;
        }
        const std::size_t left = static_cast<std::size_t>(m_end - m_index);
        if (left >= 5 && std::memcmp(m_index, "false", 5) == 0) {
            return TOKEN_FALSE;
        }
        if (left >= 4 && std::memcmp(m_index, "true", 4) == 0) {
            return TOKEN_TRUE;
        }
        if (left >= 4 && std::memcmp(m_index, "null", 4) == 0) {
            return TOKEN_NULL;
        }
        return TOKEN_NONE;
    }

    int NextToken() noexcept
    {
        const int token = LookAhead();
        switch (token) {
        case TOKEN_NONE:
            break;
        case TOKEN_FALSE:
            m_index += 5;
            break;
        case TOKEN_TRUE:
        case TOKEN_NULL:
            m_index += 4;
            break;
        default:
            ++m_index;
            break;
        }
        return token;
    }

    // Members and items are gathered on the reader's stacks and each container is built in one
    // block of the exact size when it closes.
    bool ParseObject(Dynamic& out)
    {
        if (++m_depth > MAX_DEPTH) {
            return false;
        }
        NextToken();
        const std::size_t base = m_members.size();
        // One bit per key hash: a clear bit proves the key new, so most members skip the search
        // for an earlier one. Tables large enough for an index merge repeated keys when they close.
        std::uint64_t keyBits = 0;
        for (;;) {
            EatWhitespace();
            if (m_index == m_end) {
                return false;
            }
            const char c = *m_index;
            if (c == ',') {
                // The writer puts one space after each comma.
                m_index += m_end - m_index > 1 && m_index[1] == ' ' ? 2 : 1;
                continue;
            }
            if (c == '}') {
                ++m_index;
                --m_depth;
                CloseObject(out, base);
                return true;
            }
            if (c != '"' && LookAhead() == TOKEN_NONE) {
                return false;
            }
            const std::size_t position = m_members.size();
            std::string_view key;
            if (!ParseString(key) || !StoreText(m_members.emplace_back().key, key)) {
                return false;
            }
            EatWhitespace();
            if (m_index == m_end || *m_index != ':') {
                return false;
            }
            ++m_index;
            if (!ParseMemberValue(m_members, position)) {
                return false;
            }
            Member& added = m_members[position];
            key = added.key.AsString();
            const std::uint64_t keyBit = std::uint64_t{1} << ((key.size() * 7 + (key.empty() ? 0 : key.back())) & 63);
            if (position - base < DynamicTable::LARGE_TABLE_SIZE && (keyBits & keyBit) != 0) {
                Member* earlier = FindMember(base, position, key);
                if (earlier != nullptr) {
                    earlier->value = std::move(added.value);
                    m_members.pop_back();
                    continue;
                }
            }
            keyBits |= keyBit;
        }
    }

    // Parses the value of the element at position of a stack. Scalars are parsed in place;
    // containers push onto the stacks, which may move them, so they are parsed aside.
    template <class Stack>
    bool ParseMemberValue(Stack& stack, std::size_t position)
    {
        EatWhitespace();
        if (m_index != m_end && (*m_index == '{' || *m_index == '[')) {
            Dynamic value;
            if (!ParseValue(value)) {
                return false;
            }
            ValueOf(stack[position]) = std::move(value);
            return true;
        }
        return ParseValue(ValueOf(stack[position]));
    }
    static Dynamic& ValueOf(Member& member) noexcept { return member.value; }
    static Dynamic& ValueOf(Dynamic& item) noexcept { return item; }

    Member* FindMember(std::size_t base, std::size_t end, std::string_view key) noexcept
    {
        for (std::size_t i = base; i < end; ++i) {
            if (m_members[i].key.AsString() == key) {
                return &m_members[i];
            }
        }
        return nullptr;
    }

    void CloseObject(Dynamic& out, std::size_t base)
    {
        using Entry = DynamicTable::Entry;
        DynamicTable& table = *new (out.m_raw) DynamicTable();
        out.m_tag = Dynamic::Tag::Table;
        const std::size_t count = m_members.size() - base;
        if (count == 0) {
            return;
        }
        auto* block = static_cast<DynamicTable::Block*>(m_arena.Allocate(DynamicTable::BlockBytes(count)));
        const std::size_t slotCount = DynamicTable::SlotCount(count);
        block->size = 0;
        block->capacity = static_cast<std::uint32_t>(count);
        block->slotMask = slotCount == 0 ? 0 : static_cast<std::uint32_t>(slotCount - 1);
        block->unused = 0;
        Entry* entries = DynamicTable::EntriesOf(block);
        Member* members = m_members.data() + base;
        if (slotCount == 0) {
            for (std::size_t i = 0; i < count; ++i) {
                new (&entries[i]) Entry(std::move(members[i].key), std::move(members[i].value));
            }
            block->size = static_cast<std::uint32_t>(count);
        } else {
            DynamicTable::Slot* slots = DynamicTable::SlotsOf(block);
            std::fill_n(slots, slotCount, DynamicTable::Slot{0, 0});
            for (std::size_t i = 0; i < count; ++i) {
                const std::string_view key = members[i].key.AsString();
                const std::uint32_t hash = DynamicTable::HashKey(key);
                DynamicTable::Slot& slot = DynamicTable::ProbeSlot(block, key, hash);
                if (slot.entryPlusOne != 0) {
                    entries[slot.entryPlusOne - 1].m_value = std::move(members[i].value);
                    continue;
                }
                const std::size_t position = block->size++;
                new (&entries[position]) Entry(std::move(members[i].key), std::move(members[i].value));
                slot = DynamicTable::Slot{hash, static_cast<std::uint32_t>(position + 1)};
            }
        }
        table.m_block = block;
        m_members.Truncate(base);
    }

    bool ParseArray(Dynamic& out)
    {
        if (++m_depth > MAX_DEPTH) {
            return false;
        }
        NextToken();
        const std::size_t base = m_items.size();
        for (;;) {
            EatWhitespace();
            if (m_index == m_end) {
                return false;
            }
            const char c = *m_index;
            if (c == ',') {
                // The writer puts one space after each comma.
                m_index += m_end - m_index > 1 && m_index[1] == ' ' ? 2 : 1;
                continue;
            }
            if (c == ']') {
                ++m_index;
                --m_depth;
                CloseArray(out, base);
                return true;
            }
            const std::size_t position = m_items.size();
            m_items.emplace_back();
            if (!ParseMemberValue(m_items, position)) {
                return false;
            }
        }
    }

    void CloseArray(Dynamic& out, std::size_t base)
    {
        DynamicList& list = *new (out.m_raw) DynamicList();
        out.m_tag = Dynamic::Tag::List;
        const std::size_t count = m_items.size() - base;
        if (count == 0) {
            return;
        }
        auto* block = static_cast<DynamicList::Block*>(m_arena.Allocate(sizeof(DynamicList::Block) + count * sizeof(Dynamic)));
        block->size = static_cast<std::uint32_t>(count);
        block->capacity = static_cast<std::uint32_t>(count);
        Dynamic* items = DynamicList::ItemsOf(block);
        Dynamic* from = m_items.data() + base;
        for (std::size_t i = 0; i < count; ++i) {
            new (&items[i]) Dynamic(std::move(from[i]));
        }
        list.m_block = block;
        m_items.Truncate(base);
    }

    // The first byte at or after p that is a quote, a backslash or 0x80 or more; m_end if none.
    const char* FindStringSpecial(const char* p) const noexcept
    {
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        while (m_end - p >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            // The sign bit of each byte marks a quote, a backslash or a byte of 0x80 or more.
            const __m128i hit =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)), chunk);
            const int mask = _mm_movemask_epi8(hit);
            if (mask != 0) {
                return p + __builtin_ctz(static_cast<unsigned>(mask));
            }
            p += 16;
        }
#endif
        for (; p != m_end; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"' || c == '\\' || c >= 0x80) {
                return p;
            }
        }
        return p;
    }

    // Reads a string starting one character before its body (the opening quote, not checked;
    // callers have skipped the white space before it). The result views either the text itself or
    // the reader's buffer, so it holds until the next ParseString. The common string, plain ASCII
    // up to its quote, is read here; the rest in ParseStringRest.
    bool ParseString(std::string_view& out)
    {
        ++m_index;
        const char* start = m_index;
        const char* p = FindStringSpecial(start);
        if (p != m_end && *p == '"') {
            out = std::string_view(start, static_cast<std::size_t>(p - start));
            m_index = p + 1;
            return true;
        }
        return ParseStringRest(start, p, out);
    }

    // p is on the first quote, backslash or byte of 0x80 or more after start, or at the end.
    bool ParseStringRest(const char* start, const char* p, std::string_view& out)
    {
        for (;;) {
            if (p == m_end) {
                return false;
            }
            if (*p == '"') {
                out = std::string_view(start, static_cast<std::size_t>(p - start));
                m_index = p + 1;
                return true;
            }
            if (*p == '\\') {
                break;
            }
            const std::size_t length = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p),
                                                          reinterpret_cast<const unsigned char*>(m_end));
            if (length == 0) {
                break;
            }
            p = FindStringSpecial(p + length);
        }
        m_buffer.clear();
        if (m_buffer.capacity() < BUILDER_CAPACITY) {
            m_buffer.reserve(BUILDER_CAPACITY);
        }
        m_buffer.append(start, p);
        return ParseEscapedString(p, out);
    }

    bool ParseEscapedString(const char* p, std::string_view& out)
    {
        for (;;) {
            const char* special = FindStringSpecial(p);
            m_buffer.append(p, special);
            p = special;
            if (p == m_end) {
                return false;
            }
            const char c = *p;
            if (c == '"') {
                m_index = p + 1;
                out = m_buffer;
                return true;
            }
            if (c != '\\') {
                const std::size_t length = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p),
                                                              reinterpret_cast<const unsigned char*>(m_end));
                if (length == 0) {
                    m_buffer.append(REPLACEMENT_UTF8, 3);
                    ++p;
                } else {
                    m_buffer.append(p, length);
                    p += length;
                }
                continue;
            }
            if (++p == m_end) {
                return false;
            }
            switch (*p) {
            case '"':
            case '\\':
            case '/':
                m_buffer.push_back(*p);
                break;
            case 'b':
                m_buffer.push_back('\b');
                break;
            case 'f':
                m_buffer.push_back('\f');
                break;
            case 'n':
                m_buffer.push_back('\n');
                break;
            case 'r':
                m_buffer.push_back('\r');
                break;
            case 't':
                m_buffer.push_back('\t');
                break;
            case 'u':
                if (!ParseUnicodeEscape(p)) {
                    return false;
                }
                continue;
            default: {
                // An unknown escape drops the backslash and the whole character after it.
                const unsigned char next = static_cast<unsigned char>(*p);
                if (next >= 0x80) {
                    const std::size_t length = Utf8SequenceLength(reinterpret_cast<const unsigned char*>(p),
                                                                  reinterpret_cast<const unsigned char*>(m_end));
                    p += length == 0 ? 1 : length;
                    continue;
                }
                break;
            }
            }
            ++p;
        }
    }

    // p is on the "u"; moves it past the last hex digit read.
    bool ParseUnicodeEscape(const char*& p)
    {
        ++p;
        if (m_end - p < 4) {
            return false;
        }
        const int unit = ParseHex4(p);
        if (unit < 0) {
            return false;
        }
        if ((unit & 0xFC00) == 0xD800) {
            // The high half is followed by six characters: its own four digits and the "\u" of the
            // low half, which are stepped over unread.
            if (m_end - p < 10) {
                return false;
            }
            const int low = ParseHex4(p + 6);
            if (low < 0 || (low & 0xFC00) != 0xDC00) {
                return false;
            }
            AppendUtf8(m_buffer, 0x10000u + ((static_cast<std::uint32_t>(unit) - 0xD800u) << 10) +
                                     (static_cast<std::uint32_t>(low) - 0xDC00u));
            p += 10;
            return true;
        }
        if ((unit & 0xFC00) == 0xDC00) {
            return false;
        }
        AppendUtf8(m_buffer, static_cast<std::uint32_t>(unit));
        p += 4;
        return true;
    }

    // What one pass over a number text finds besides its end.
    struct NumberScan {
        const char* last = nullptr;
        unsigned classes = 0;
        std::uint64_t mantissa = 0;
        int digits = 0;
        int fractionDigits = 0;
        int points = 0;
        int signs = 0;
    };

    // The last character of the run of number characters that starts at the index, with the
    // digits read on the way (the mantissa holds only while there are at most 19 digits).
    NumberScan GetLastIndexOfNumber() const noexcept
    {
        // Locals rather than the result's fields: the text is read through char pointers, which
        // may alias anything, so fields would be stored back on every character.
        const char* p = m_index;
        unsigned classes = 0;
        std::uint64_t mantissa = 0;
        int digits = 0;
        int fractionDigits = 0;
        int points = 0;
        int signs = 0;
        if (p != m_end && *p == '-') {
            classes = NUM_SIGN;
            signs = 1;
            ++p;
        }
        static constexpr std::uint64_t POWERS_OF_TEN[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        constexpr bool chunked = std::endian::native == std::endian::little;
        while (p != m_end) {
            // Runs of digits are read up to eight at a time; other characters one at a time.
            if (chunked && m_end - p >= 8) {
                std::uint64_t chunk;
                std::memcpy(&chunk, p, 8);
                const unsigned run = LeadingDigits(chunk);
                if (run > 0) {
                    mantissa = mantissa * POWERS_OF_TEN[run] + EightDigitsValue(chunk << (8 * (8 - run)));
                    digits += static_cast<int>(run);
                    fractionDigits += points * static_cast<int>(run);
                    classes |= NUM_DIGIT;
                    p += run;
                    continue;
                }
            }
            const unsigned c = NUMBER_CLASSES.of[static_cast<unsigned char>(*p)];
            if (c == 0) {
                break;
            }
            classes |= c;
            if (c == NUM_DIGIT) {
                mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
                ++digits;
                fractionDigits += points;
            } else if (c == NUM_POINT) {
                ++points;
            } else if (c == NUM_SIGN) {
                ++signs;
            }
            ++p;
        }
        NumberScan scan;
        scan.last = p - 1;
        scan.classes = classes;
        scan.mantissa = mantissa;
        scan.digits = digits;
        scan.fractionDigits = fractionDigits;
        scan.points = points;
        scan.signs = signs;
        return scan;
    }

    // Callers have skipped the white space before it.
    bool ParseNumber(Dynamic& out)
    {
        const char* start = m_index;
        const NumberScan scan = GetLastIndexOfNumber();
        const char* end = scan.last + 1;
        m_index = end;
        // The common shapes, told from the scan: -?digits and -?digits.digits.
        const bool plain = scan.signs == 0 || (scan.signs == 1 && *start == '-');
        const unsigned floatMarks =
            m_floatRule == FloatRule::PointOrExponent ? NUM_POINT | NUM_LOWER_E | NUM_UPPER_E : NUM_POINT | NUM_UPPER_E;
        if ((scan.classes & floatMarks) != 0) {
            float value;
            const bool shortDecimal = plain && scan.points == 1 && (scan.classes & (NUM_LOWER_E | NUM_UPPER_E)) == 0 &&
                                      scan.digits >= 1 && scan.digits <= 19;
            if (!(shortDecimal && NarrowShortDecimal(scan.mantissa, scan.fractionDigits, *start == '-', value)) &&
                !ParseFloat(start, end, value)) {
                return false;
            }
            StoreFloat(out, value);
            return true;
        }
        std::int64_t value;
        if (plain && scan.digits >= 1 && scan.digits <= 18 && scan.points == 0 && (scan.classes & ~(NUM_DIGIT | NUM_SIGN)) == 0) {
            value = *start == '-' ? -static_cast<std::int64_t>(scan.mantissa) : static_cast<std::int64_t>(scan.mantissa);
        } else if (!ParseInteger(start, end, value)) {
            return false;
        }
        StoreInteger(out, value, static_cast<std::size_t>(end - start));
        return true;
    }

    // The width rules by the length of the number text, sign included.
    static void StoreInteger(Dynamic& out, std::int64_t value, std::size_t length) noexcept
    {
        if (length < 10 || (length < 12 && value >= -std::numeric_limits<std::int32_t>::max() &&
                            value <= std::numeric_limits<std::int32_t>::max())) {
            out.Store(static_cast<std::int32_t>(value));
            out.m_tag = Dynamic::Tag::Int32;
        } else {
            out.Store(value);
            out.m_tag = Dynamic::Tag::Int64;
        }
    }

    const char* m_index;
    const char* m_end;
    FloatRule m_floatRule;
    int m_depth = 0;
    std::string m_buffer;
    DynamicStorage::Arena m_arena;
    // The members and items of the open containers, innermost last.
    ScratchStack<Member, 64> m_members;
    ScratchStack<Dynamic, 64> m_items;
};

Dynamic JSON::JsonDecode(std::string_view text)
{
    bool success;
    return JsonDecode(text, success, FloatRule::PointOrExponent);
}

Dynamic JSON::JsonDecode(std::string_view text, bool& success)
{
    return JsonDecode(text, success, FloatRule::PointOrExponent);
}

Dynamic JSON::JsonDecode(std::string_view text, bool& success, FloatRule floatRule)
{
    Reader reader(text, floatRule);
    Dynamic value;
    success = reader.ParseValue(value);
    if (!success) {
        return Dynamic();
    }
    return value;
}

}

