#include "mesh_packing.h"

#include "geometry/work_threads.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <type_traits>

namespace qv::format {

namespace {

// Arrays pass through a small piece of memory on their way to and from the
// stream: the words are put in file order (and index arrays turned into
// differences) there, and nothing as large as a mesh is made on the way.
constexpr std::size_t kPieceWords = 4096;

// Deflate's fastest level: meshes are most of a document, and saving stays
// quick; what it leaves is within a few tens of percent of the best level.
constexpr int kLevel = Z_BEST_SPEED;
constexpr int kRawDeflate = -15; // no zlib wrapper: the chunk's CRC guards the bytes
constexpr int kMemLevel = 8;

// Meshes packed together on several threads before their bytes are written.
constexpr std::size_t kWindowBytes = std::size_t(2) << 20;

std::uint32_t littleEndian(std::uint32_t v)
{
    if constexpr (std::endian::native == std::endian::little)
        return v;
    else
        return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

template <class T>
std::size_t wordsOf(const std::vector<T> &v)
{
    static_assert(sizeof(T) % 4 == 0 && std::is_trivially_copyable_v<T>);
    return v.size() * sizeof(T) / 4;
}

} // namespace

// ---------------------------------------------------------------- packing

struct MeshPacker::State {
    z_stream z{};
    bool ready = false;
    std::uint32_t piece[kPieceWords];
};

MeshPacker::MeshPacker() : m_state(std::make_unique<State>())
{
    m_state->ready = deflateInit2(&m_state->z, kLevel, Z_DEFLATED, kRawDeflate, kMemLevel, Z_DEFAULT_STRATEGY) == Z_OK;
}

MeshPacker::~MeshPacker()
{
    if (m_state->ready)
        deflateEnd(&m_state->z);
}

bool MeshPacker::pack(const Mesh &m, PackedBytes &out)
{
    State &s = *m_state;
    if (!s.ready || deflateReset(&s.z) != Z_OK)
        return false;
    const std::uint64_t raw = unpackedSize(m.positions.size(), m.normals.size(), m.uvs.size(), m.indices.size(),
                                           m.triangleFace.size());
    const std::uint64_t bound = deflateBound(&s.z, uLong(raw));
    if (bound > std::numeric_limits<uInt>::max())
        return false; // (a chunk holds less than 4 GB anyway)
    if (out.capacity < bound) {
        out.data.reset(new (std::nothrow) unsigned char[std::size_t(bound)]);
        out.capacity = out.data ? std::size_t(bound) : 0;
        if (!out.data)
            return false;
    }
    s.z.next_out = out.data.get();
    s.z.avail_out = uInt(out.capacity);

    auto feed = [&](const void *data, std::size_t words, bool differences) {
        const auto *bytes = static_cast<const unsigned char *>(data);
        std::uint32_t previous = 0;
        for (std::size_t done = 0; done < words;) {
            const std::size_t n = std::min(kPieceWords, words - done);
            std::memcpy(s.piece, bytes + 4 * done, 4 * n);
            if (differences) {
                for (std::size_t i = 0; i < n; ++i) {
                    const std::uint32_t v = s.piece[i];
                    s.piece[i] = littleEndian(v - previous);
                    previous = v;
                }
            } else if constexpr (std::endian::native != std::endian::little) {
                for (std::size_t i = 0; i < n; ++i)
                    s.piece[i] = littleEndian(s.piece[i]);
            }
            s.z.next_in = reinterpret_cast<Bytef *>(s.piece);
            s.z.avail_in = uInt(4 * n);
            // The output has deflateBound's room, so all input is taken.
            if (deflate(&s.z, Z_NO_FLUSH) != Z_OK || s.z.avail_in != 0)
                return false;
            done += n;
        }
        return true;
    };
    if (!feed(m.positions.data(), wordsOf(m.positions), false) || !feed(m.normals.data(), wordsOf(m.normals), false)
        || !feed(m.uvs.data(), wordsOf(m.uvs), false) || !feed(m.indices.data(), wordsOf(m.indices), true)
        || !feed(m.triangleFace.data(), wordsOf(m.triangleFace), true))
        return false;
    s.z.next_in = nullptr;
    s.z.avail_in = 0;
    if (deflate(&s.z, Z_FINISH) != Z_STREAM_END)
        return false;
    out.size = out.capacity - s.z.avail_out;
    return true;
}

/// The threads that pack beside the caller's: started with the first window
/// that has work for them, they wait between windows and end with the queue.
struct MeshPackQueue::Workers {
    std::mutex mutex;
    std::condition_variable wake, done;
    std::uint64_t window = 0; ///< moves on for every window handed out
    std::size_t busy = 0;     ///< threads still packing the window
    bool failed = false;
    bool stop = false;
    std::vector<std::thread> threads;
};

MeshPackQueue::MeshPackQueue(std::vector<const Mesh *> meshes) : m_meshes(std::move(meshes))
{
    m_packers.push_back(std::make_unique<MeshPacker>());
}

MeshPackQueue::~MeshPackQueue()
{
    if (!m_workers)
        return;
    {
        std::lock_guard lock(m_workers->mutex);
        m_workers->stop = true;
    }
    m_workers->wake.notify_all();
    for (std::thread &t : m_workers->threads)
        t.join();
}

const PackedBytes *MeshPackQueue::packed(std::size_t i)
{
    if (!m_ok || i >= m_meshes.size())
        return nullptr;
    if (i < m_first || i >= m_end)
        m_ok = packWindow(i);
    return m_ok ? &m_slots[i - m_first] : nullptr;
}

bool MeshPackQueue::packSome(MeshPacker &packer)
{
    bool ok = true;
    const std::size_t count = m_end - m_first;
    for (std::size_t k = m_next++; k < count; k = m_next++)
        ok = packer.pack(*m_meshes[m_first + k], m_slots[k]) && ok;
    return ok;
}

bool MeshPackQueue::packWindow(std::size_t first)
{
    // A window of meshes about kWindowBytes large unpacked (at least one).
    std::size_t end = first, bytes = 0;
    while (end < m_meshes.size() && (end == first || bytes < kWindowBytes)) {
        const Mesh &m = *m_meshes[end++];
        bytes += std::size_t(unpackedSize(m.positions.size(), m.normals.size(), m.uvs.size(), m.indices.size(),
                                          m.triangleFace.size()));
    }
    m_first = first;
    m_end = end;
    m_next = 0;
    const std::size_t count = end - first;
    if (m_slots.size() < count)
        m_slots.resize(count);
    if (count == 1)
        return packSome(*m_packers[0]);

    if (!m_workers) {
        m_workers = std::make_unique<Workers>();
        const std::size_t threads = std::min<std::size_t>(usableProcessors(), 8);
        try {
            for (std::size_t t = 1; t < threads; ++t) {
                m_packers.push_back(std::make_unique<MeshPacker>());
                m_workers->threads.emplace_back([this, &packer = *m_packers.back(), w = m_workers.get()] {
                    std::uint64_t seen = 0;
                    for (;;) {
                        {
                            std::unique_lock lock(w->mutex);
                            w->wake.wait(lock, [&] { return w->stop || w->window != seen; });
                            if (w->stop)
                                return;
                            seen = w->window;
                        }
                        const bool ok = packSome(packer);
                        std::lock_guard lock(w->mutex);
                        w->failed = w->failed || !ok;
                        if (--w->busy == 0)
                            w->done.notify_one();
                    }
                });
            }
        } catch (const std::system_error &) {
            // No more threads to be had: the ones started and this one pack.
        }
    }
    Workers &w = *m_workers;
    {
        std::lock_guard lock(w.mutex);
        ++w.window;
        w.busy = w.threads.size();
        w.failed = false;
    }
    w.wake.notify_all();
    bool ok = packSome(*m_packers[0]);
    std::unique_lock lock(w.mutex);
    w.done.wait(lock, [&] { return w.busy == 0; });
    return ok && !w.failed;
}

void writePackedMesh(ByteWriter &w, const Mesh &m, std::size_t packedSize)
{
    w.u32(std::uint32_t(m.positions.size()));
    w.u32(std::uint32_t(m.normals.size()));
    w.u32(std::uint32_t(m.uvs.size()));
    w.u32(std::uint32_t(m.indices.size()));
    w.u32(std::uint32_t(m.triangleFace.size()));
    w.i32(m.faceCount);
    w.u32(std::uint32_t(packedSize));
}

// ---------------------------------------------------------------- unpacking

struct MeshUnpacker::State {
    z_stream z{};
    bool ready = false;
    bool ended = false; ///< the stream of the mesh being read has ended
    std::uint32_t piece[kPieceWords];
    libdeflate_decompressor *whole = nullptr;
    std::vector<std::uint32_t> inflated; ///< a mesh inflated whole, in words
    std::size_t taken = 0;               ///< words of `inflated` taken so far
};

MeshUnpacker::MeshUnpacker() : m_state(std::make_unique<State>())
{
    m_state->ready = inflateInit2(&m_state->z, kRawDeflate) == Z_OK;
    m_state->whole = libdeflate_alloc_decompressor();
    if (!m_state->ready || !m_state->whole) {
        if (m_state->ready)
            inflateEnd(&m_state->z);
        if (m_state->whole)
            libdeflate_free_decompressor(m_state->whole);
        throw std::bad_alloc();
    }
}

MeshUnpacker::~MeshUnpacker()
{
    inflateEnd(&m_state->z);
    libdeflate_free_decompressor(m_state->whole);
}

bool MeshUnpacker::fill(unsigned char *dst, std::size_t size)
{
    State &s = *m_state;
    if (!s.inflated.empty()) {
        const std::size_t words = size / 4;
        if (words > s.inflated.size() - s.taken)
            return false;
        std::memcpy(dst, s.inflated.data() + s.taken, size);
        s.taken += words;
        return true;
    }
    s.z.next_out = dst;
    s.z.avail_out = uInt(size);
    while (s.z.avail_out > 0) {
        if (s.ended)
            return false; // the stream ends before the arrays do
        const int result = inflate(&s.z, Z_NO_FLUSH);
        if (result == Z_STREAM_END)
            s.ended = true;
        else if (result != Z_OK)
            return false; // bad data, or its bytes ran out (Z_BUF_ERROR)
    }
    return true;
}

template <class T>
bool MeshUnpacker::take(std::vector<T> &out, std::size_t count, bool differences)
{
    static_assert(sizeof(T) % 4 == 0 && std::is_trivially_copyable_v<T>);
    constexpr std::size_t kItems = kPieceWords * 4 / sizeof(T);
    State &s = *m_state;
    out.clear();
    out.reserve(count);
    std::uint32_t previous = 0;
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(kItems, count - done);
        const std::size_t words = n * sizeof(T) / 4;
        if (!fill(reinterpret_cast<unsigned char *>(s.piece), 4 * words))
            return false;
        if (differences) {
            for (std::size_t i = 0; i < words; ++i) {
                previous += littleEndian(s.piece[i]);
                s.piece[i] = previous;
            }
        } else if constexpr (std::endian::native != std::endian::little) {
            for (std::size_t i = 0; i < words; ++i)
                s.piece[i] = littleEndian(s.piece[i]);
        }
        const T *first = std::launder(reinterpret_cast<const T *>(s.piece));
        out.insert(out.end(), first, first + n);
        done += n;
    }
    return true;
}

UnpackResult readPackedMesh(ByteReader &r, PackedMesh &out, PackedMeshBudget &budget)
{
    out.vertices = r.u32();
    out.normals = r.u32();
    out.uvs = r.u32();
    out.indices = r.u32();
    out.faces = r.u32();
    out.faceCount = r.i32();
    out.size = r.u32();
    if (!r.ok() || out.faceCount < 0 || (out.normals != 0 && out.normals != out.vertices)
        || (out.uvs != 0 && out.uvs != out.vertices) || out.indices % 3 != 0
        || (out.faces != 0 && out.faces != out.indices / 3) || out.size > r.remaining())
        return UnpackResult::Bad;
    if (out.unpackedSize() > kMaxInflateRatio * out.size)
        return UnpackResult::Bad;
    if (out.indices / 3 > budget.triangles || out.vertices > budget.vertices)
        return UnpackResult::TooLarge;
    budget.triangles -= out.indices / 3;
    budget.vertices -= out.vertices;
    out.bytes = r.skip(out.size);
    return UnpackResult::Ok;
}

bool MeshUnpacker::unpack(const PackedMesh &p, Mesh &m)
{
    State &s = *m_state;
    m.faceCount = p.faceCount;
    const auto takeAll = [&] {
        return take(m.positions, p.vertices, false) && take(m.normals, p.normals, false) && take(m.uvs, p.uvs, false)
               && take(m.indices, p.indices, true) && take(m.triangleFace, p.faces, true);
    };
    const std::uint64_t bytes = p.unpackedSize();
    if (bytes > 0 && bytes <= kWholeInflateBytes) {
        // Whole, through libdeflate. The stream must hold the arrays exactly:
        // no byte short, none beyond, and end on its last byte.
        s.inflated.resize(std::size_t(bytes) / 4);
        s.taken = 0;
        std::size_t in = 0, out = 0;
        const libdeflate_result result = libdeflate_deflate_decompress_ex(
            s.whole, p.bytes, p.size, s.inflated.data(), std::size_t(bytes), &in, &out);
        const bool whole = result == LIBDEFLATE_SUCCESS && in == p.size && out == bytes && takeAll();
        s.inflated.clear();
        if (s.inflated.capacity() > kWholeInflateBytes / 8)
            s.inflated.shrink_to_fit(); // a large mesh's room is not kept for the small ones after it
        return whole;
    }
    if (inflateReset(&s.z) != Z_OK)
        return false;
    s.ended = false;
    s.z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(p.bytes));
    s.z.avail_in = uInt(p.size);
    if (!takeAll())
        return false;
    // The stream must end with the arrays, on its last byte.
    if (!s.ended) {
        unsigned char beyond = 0;
        s.z.next_out = &beyond;
        s.z.avail_out = 1;
        if (inflate(&s.z, Z_NO_FLUSH) != Z_STREAM_END || s.z.avail_out != 1)
            return false;
    }
    return s.z.avail_in == 0;
}

} // namespace qv::format
