#include "core/Utils/GZip.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

namespace QVCore::Utils
{
namespace
{

// 16 added to the window bits selects the gzip wrapper in zlib.
constexpr int GZIP_WINDOW_BITS = 16 + MAX_WBITS;
constexpr int MEMORY_LEVEL = 8;
constexpr std::size_t CHUNK_BYTES = 16 * 1024;
// zlib counts in 32-bit units; larger inputs are fed in slices of this size.
constexpr std::size_t MAX_SLICE = std::numeric_limits<uInt>::max();

// zlib's compressor state is about 256 KB; setting it up and freeing it for every bucket write made
// the allocator hand the pages back to the system each time and zero fresh ones on the next call.
// One stream per thread and level, reset between calls, keeps that cost to the first use.
// `Reset` readies a stream for the next member, `End` frees it; the caller's init sets a fresh one up.
template<int (*Reset)(z_streamp), int (*End)(z_streamp)>
class ReusableStream
{
public:
    ReusableStream() = default;
    ReusableStream(const ReusableStream&) = delete;
    ReusableStream& operator=(const ReusableStream&) = delete;
    ~ReusableStream()
    {
        if (m_ready)
        {
            End(&m_stream);
        }
    }

    // The stream ready for a new member, or null when zlib cannot allocate its state.
    template<class Init>
    z_stream* Acquire(const Init& init)
    {
        if (m_ready)
        {
            if (Reset(&m_stream) == Z_OK)
            {
                // A reset keeps the buffer pointers of the call before, which may have stopped early.
                m_stream.next_in = nullptr;
                m_stream.avail_in = 0;
                m_stream.next_out = nullptr;
                m_stream.avail_out = 0;
                return &m_stream;
            }
            End(&m_stream);
            m_ready = false;
        }
        m_stream = z_stream{};
        if (init(&m_stream) != Z_OK)
        {
            return nullptr;
        }
        m_ready = true;
        return &m_stream;
    }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

using DeflateStream = ReusableStream<deflateReset, deflateEnd>;
using InflateStream = ReusableStream<inflateReset, inflateEnd>;

constexpr int LEVEL_COUNT = Z_BEST_COMPRESSION - GZip::DEFAULT_LEVEL + 1;

}

std::string GZip::Compress(std::string_view bytes, int level)
{
    level = std::clamp(level, DEFAULT_LEVEL, Z_BEST_COMPRESSION);
    thread_local std::array<DeflateStream, LEVEL_COUNT> streams;
    const auto init = [level](z_streamp fresh) {
        return deflateInit2(fresh, level, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL, Z_DEFAULT_STRATEGY);
    };
    z_stream* acquired = streams[static_cast<std::size_t>(level - DEFAULT_LEVEL)].Acquire(init);
    if (acquired == nullptr)
    {
        return {};
    }
    z_stream& stream = *acquired;
    std::string out;
    out.reserve(bytes.size() / 2 + 32);
    std::array<unsigned char, CHUNK_BYTES> buffer{};
    std::size_t consumed = 0;
    int status = Z_OK;
    do
    {
        if (stream.avail_in == 0 && consumed < bytes.size())
        {
            const std::size_t slice = std::min(bytes.size() - consumed, MAX_SLICE);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + consumed));
            stream.avail_in = static_cast<uInt>(slice);
            consumed += slice;
        }
        const int flush = consumed == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        status = deflate(&stream, flush);
        out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream.avail_out);
    } while (status == Z_OK || status == Z_BUF_ERROR);
    return status == Z_STREAM_END ? out : std::string{};
}

std::optional<std::string> GZip::Decompress(std::string_view gzip, std::size_t maxOutputBytes)
{
    if (gzip.empty())
    {
        return std::nullopt;
    }
    thread_local InflateStream inflater;
    z_stream* acquired = inflater.Acquire([](z_streamp fresh) { return inflateInit2(fresh, GZIP_WINDOW_BITS); });
    if (acquired == nullptr)
    {
        return std::nullopt;
    }
    z_stream& stream = *acquired;
    std::string out;
    std::array<unsigned char, CHUNK_BYTES> buffer{};
    std::size_t consumed = 0;
    bool ok = false;
    for (;;)
    {
        if (stream.avail_in == 0 && consumed < gzip.size())
        {
            const std::size_t slice = std::min(gzip.size() - consumed, MAX_SLICE);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data() + consumed));
            stream.avail_in = static_cast<uInt>(slice);
            consumed += slice;
        }
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = buffer.size() - stream.avail_out;
        if (out.size() + produced > maxOutputBytes)
        {
            break;
        }
        out.append(reinterpret_cast<const char*>(buffer.data()), produced);
        if (status == Z_STREAM_END)
        {
            if (stream.avail_in == 0 && consumed == gzip.size())
            {
                ok = true;
                break;
            }
            if (inflateReset(&stream) != Z_OK)
            {
                break;
            }
            continue;
        }
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && consumed == gzip.size())
        {
            break;
        }
        if (status != Z_OK && status != Z_BUF_ERROR)
        {
            break;
        }
    }
    if (!ok)
    {
        return std::nullopt;
    }
    return out;
}

}
