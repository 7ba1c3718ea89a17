#pragma once
// Polyhedron meshes as documents of format version 2 store them: the counts,
// then the mesh's arrays in one raw deflate stream, the index arrays as
// differences from the value before. docs/formats/document.md gives the
// layout; version 1 stored the arrays as they are.

#include "byte_io.h"
#include "geometry/mesh.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qv::format {

/// Deflate never makes more than this many bytes of one (a run of 258 bytes
/// in two bits): a packed mesh claiming more is damage, and refused before
/// room is made for it.
inline constexpr std::uint64_t kMaxInflateRatio = 1032;

/// The bytes the arrays of a mesh with these counts take unpacked.
constexpr std::uint64_t unpackedSize(std::uint64_t vertices, std::uint64_t normals, std::uint64_t uvs,
                                     std::uint64_t indices, std::uint64_t faces)
{
    return 12 * vertices + 12 * normals + 8 * uvs + 4 * indices + 4 * faces;
}

/// Room for packed bytes that is made without clearing it first.
struct PackedBytes {
    std::unique_ptr<unsigned char[]> data;
    std::size_t capacity = 0;
    std::size_t size = 0;
};

/// Packs meshes; one for each thread, its deflate state kept from mesh to mesh.
class MeshPacker {
public:
    MeshPacker();
    ~MeshPacker();
    MeshPacker(const MeshPacker &) = delete;
    MeshPacker &operator=(const MeshPacker &) = delete;

    /// The packed stream of `m`'s arrays into `out`; false only when zlib
    /// fails (out of memory).
    bool pack(const Mesh &m, PackedBytes &out);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

/// Packs the meshes of a document ahead of their writing, a window of them at
/// a time on several threads, so that only a window's packed bytes are held.
class MeshPackQueue {
public:
    /// The meshes in the order they are written; they must outlive the queue.
    explicit MeshPackQueue(std::vector<const Mesh *> meshes);
    ~MeshPackQueue();

    /// The packed bytes of mesh `i`, asked for in order: valid until the
    /// next call. nullptr when packing failed.
    const PackedBytes *packed(std::size_t i);

private:
    struct Workers;
    bool packWindow(std::size_t first);
    /// Packs meshes of the window until none is left; false when one failed.
    bool packSome(MeshPacker &packer);

    std::vector<const Mesh *> m_meshes;
    std::vector<std::unique_ptr<MeshPacker>> m_packers; ///< one a thread
    std::vector<PackedBytes> m_slots;                   ///< the window's, by place in it
    std::size_t m_first = 0, m_end = 0;                 ///< the window packed
    std::atomic<std::size_t> m_next{0};                 ///< next place in the window to pack
    bool m_ok = true;
    std::unique_ptr<Workers> m_workers;                 ///< the threads beside the caller's
};

/// Writes the packed form of `m` whose stream is `packed`.
void writePackedMesh(ByteWriter &w, const Mesh &m, std::size_t packedSize);

/// What the packed meshes of one file may still hold together.
struct PackedMeshBudget {
    std::size_t triangles;
    std::size_t vertices;
};

enum class UnpackResult { Ok, Bad, TooLarge };

/// A packed mesh as a file holds it: its counts and its stream's bytes.
struct PackedMesh {
    std::uint32_t vertices = 0, normals = 0, uvs = 0, indices = 0, faces = 0;
    std::int32_t faceCount = 0;
    const char *bytes = nullptr; ///< in the file's data, which must outlive this
    std::uint32_t size = 0;
    std::uint64_t unpackedSize() const { return format::unpackedSize(vertices, normals, uvs, indices, faces); }
};

/// Reads the counts of a packed mesh and passes over its bytes. Counts that
/// do not agree, or a stream that claims more than deflate can make of its
/// bytes, are Bad; counts beyond `budget` are TooLarge, both before any room
/// is made. The budget is charged.
UnpackResult readPackedMesh(ByteReader &r, PackedMesh &out, PackedMeshBudget &budget);

/// A mesh of up to this many unpacked bytes is inflated whole into memory
/// its unpacker keeps (about twice as fast); a larger one streams through a
/// small piece, so that no second copy as large as the mesh is made.
inline constexpr std::uint64_t kWholeInflateBytes = std::uint64_t(8) << 20;

/// Unpacks meshes; one for each thread, its inflate state kept from mesh to mesh.
class MeshUnpacker {
public:
    MeshUnpacker();
    ~MeshUnpacker();
    MeshUnpacker(const MeshUnpacker &) = delete;
    MeshUnpacker &operator=(const MeshUnpacker &) = delete;

    /// The arrays of `packed` into `m`; false when its stream is bad or does
    /// not end exactly with the arrays. Unpackers on several threads may
    /// unpack meshes of one file side by side.
    bool unpack(const PackedMesh &packed, Mesh &m);

private:
    struct State;
    template <class T>
    bool take(std::vector<T> &out, std::size_t count, bool differences);
    bool fill(unsigned char *dst, std::size_t size);

    std::unique_ptr<State> m_state;
};

} // namespace qv::format
