#include "bvh.h"

#include "work_threads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace qv {

namespace {

// A primitive while the tree is built: its box, centroid and number, kept
// together so that the passes over a node's range read memory in order.
// Plain floats, so that a large array of them can be left uninitialised and
// first written by several threads.
struct Ref {
    float lo[3];
    std::uint32_t index;
    float hi[3];
    float c[3];

    static Ref make(const Vec3 &min, std::uint32_t index, const Vec3 &max, const Vec3 &centroid)
    {
        return {{min.x, min.y, min.z}, index, {max.x, max.y, max.z}, {centroid.x, centroid.y, centroid.z}};
    }
    Vec3 min() const { return {lo[0], lo[1], lo[2]}; }
    Vec3 max() const { return {hi[0], hi[1], hi[2]}; }
    Vec3 centroid() const { return {c[0], c[1], c[2]}; }
};
static_assert(std::is_trivially_default_constructible_v<Ref>);

// Refs for n primitives, not initialised.
std::unique_ptr<Ref[]> makeRefs(std::size_t n)
{
    return std::unique_ptr<Ref[]>(new Ref[n]);
}

constexpr int kBins = 16;
// Past this depth nodes are split at the object median, so that the depth,
// and with it the traversal stack, stays bounded whatever the input.
constexpr std::uint32_t kMedianDepth = 48;
constexpr int kStackSize = 128;
// Cost of visiting a node relative to testing one primitive.
constexpr float kTraversalCost = 3.0;
// Trees over fewer primitives are built on the calling thread alone.
constexpr std::uint32_t kParallelMinimum = 65536;
// Widening of a box's exit distance that keeps the slab test conservative
// under rounding (three rounded operations per slab).
constexpr float kExitWidening = 1.0000004f;
// How far past the search limit a box is still entered. A triangle's t and
// its box's entry are rounded differently; without this slack a hit lying
// exactly at the limit (or on a box face) could be skipped.
constexpr float kLimitSlack = 1.0001f;

float halfArea(const Aabb &b)
{
    const Vec3 e = b.extent();
    return e.x * e.y + e.y * e.z + e.z * e.x;
}

void grow(Aabb &box, Aabb &centroids, const Ref &r)
{
    box.min = cwiseMin(box.min, r.min());
    box.max = cwiseMax(box.max, r.max());
    centroids.min = cwiseMin(centroids.min, r.centroid());
    centroids.max = cwiseMax(centroids.max, r.centroid());
}

// A node still to be made, over refs[begin, end), with the box of its
// primitives and the box of their centroids.
struct Task {
    std::uint32_t node, begin, end, depth;
    Aabb box, centroids;
    std::uint32_t count() const { return end - begin; }
};

struct Split {
    int axis = -1;
    int bin = 0; // the left side takes bins 0..bin
    float cost = std::numeric_limits<float>::max();
};

// Runs f(begin, end) over [0, count) in chunks on every usable processor when
// the count is large enough to pay for them, else on the calling thread.
template <class F>
void parallelFor(std::size_t count, F f)
{
    const std::size_t threads = std::clamp<std::size_t>(usableProcessors(), 1, 16);
    if (count < kParallelMinimum || threads < 2) {
        f(std::size_t(0), count);
        return;
    }
    const std::size_t chunk = (count + threads - 1) / threads;
    std::vector<std::thread> pool;
    pool.reserve(threads);
    std::vector<std::exception_ptr> errors(threads);
    auto run = [&](std::size_t t) {
        try {
            f(std::min(count, t * chunk), std::min(count, (t + 1) * chunk));
        } catch (...) {
            errors[t] = std::current_exception();
        }
    };
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(run, t);
        } catch (const std::system_error &) {
            run(t); // no thread to spare: this chunk here
        }
    }
    run(0);
    for (std::thread &t : pool)
        t.join();
    for (const std::exception_ptr &e : errors)
        if (e)
            std::rethrow_exception(e);
}

class Builder {
public:
    Builder(Ref *refs, int maxLeafSize)
        : m_refs(refs)
        , m_maxLeaf(std::uint32_t(std::max(1, maxLeafSize)))
    {
    }

    // Chooses whether a task becomes a leaf or is split; for a split, orders
    // its refs into the two halves and describes them as child tasks (their
    // node numbers still to be given). Answers true for a split.
    bool split(const Task &task, Task children[2]) const
    {
        Ref *range = m_refs + task.begin;
        const std::uint32_t count = task.count();
        if (count == 1)
            return false;

        Task &left = children[0], &right = children[1];
        left = {0, task.begin, 0, task.depth + 1, {}, {}};
        right = {0, 0, task.end, task.depth + 1, {}, {}};
        const Vec3 spread = task.centroids.extent();
        std::uint32_t mid = 0;
        if (task.depth >= kMedianDepth) {
            int axis = 0;
            for (int k = 1; k < 3; ++k)
                if (spread[k] > spread[axis])
                    axis = k;
            mid = count / 2;
            std::nth_element(range, range + mid, range + count,
                             [axis](const Ref &a, const Ref &b) { return a.c[axis] < b.c[axis]; });
            for (std::uint32_t i = 0; i < count; ++i)
                grow(i < mid ? left.box : right.box, i < mid ? left.centroids : right.centroids, range[i]);
        } else {
            // Fewer bins for small nodes: a bin per primitive is as good as it gets.
            const int bins = int(std::min<std::uint32_t>(count, kBins));
            Vec3 scale;
            for (int k = 0; k < 3; ++k) {
                scale[k] = spread[k] > 0 ? float(bins) / spread[k] : 0.0f;
                if (!std::isfinite(scale[k])) // a spread too small to divide
                    scale[k] = 0;
            }
            const Vec3 origin = task.centroids.min;
            auto binOf = [&](const Ref &r, int axis) {
                const float f = (r.c[axis] - origin[axis]) * scale[axis];
                return f > 0 ? (f < float(bins - 1) ? int(f) : bins - 1) : 0; // NaN to the first bin
            };
            const Split best = bestSplit(range, count, bins, scale, binOf);
            const float area = halfArea(task.box);
            const bool worthSplitting =
                best.axis >= 0 && (!(area > 0) || kTraversalCost + best.cost / area < float(count));
            if (count <= m_maxLeaf && !worthSplitting)
                return false;
            if (best.axis >= 0) {
                // Partition, gathering both sides' boxes on the way.
                std::uint32_t i = 0, j = count;
                while (i < j) {
                    if (binOf(range[i], best.axis) <= best.bin) {
                        grow(left.box, left.centroids, range[i]);
                        ++i;
                    } else {
                        std::swap(range[i], range[--j]);
                        grow(right.box, right.centroids, range[j]);
                    }
                }
                mid = i;
            } else {
                mid = count / 2; // coinciding centroids: any halving will do
                for (std::uint32_t i = 0; i < count; ++i)
                    grow(i < mid ? left.box : right.box, i < mid ? left.centroids : right.centroids, range[i]);
            }
        }
        left.end = task.begin + mid;
        right.begin = task.begin + mid;
        return true;
    }

    // Writes a task's node: a leaf over its refs, or an inner node whose
    // children are nodes first and first + 1.
    static void write(BvhNode &node, const Task &task, bool leaf, std::uint32_t first)
    {
        node.min = task.box.min;
        node.max = task.box.max;
        node.leftOrFirst = leaf ? task.begin : first;
        node.count = leaf ? task.count() : 0;
    }

    // Builds the whole subtree of a task into nodes, its root at task.node.
    void subtree(const Task &root, std::vector<BvhNode> &nodes) const
    {
        std::vector<Task> tasks{root};
        Task children[2];
        while (!tasks.empty()) {
            const Task task = tasks.back();
            tasks.pop_back();
            const bool inner = split(task, children);
            const auto first = std::uint32_t(nodes.size());
            write(nodes[task.node], task, !inner, first);
            if (inner) {
                nodes.emplace_back();
                nodes.emplace_back();
                children[0].node = first;
                children[1].node = first + 1;
                tasks.push_back(children[1]);
                tasks.push_back(children[0]);
            }
        }
    }

private:
    template <class BinOf>
    static Split bestSplit(const Ref *range, std::uint32_t count, int bins, const Vec3 &scale, BinOf binOf)
    {
        struct Bin {
            Aabb box;
            std::uint32_t count = 0;
        };
        std::array<std::array<Bin, kBins>, 3> table;
        for (std::uint32_t i = 0; i < count; ++i) {
            const Ref &r = range[i];
            for (int axis = 0; axis < 3; ++axis) {
                if (scale[axis] == 0)
                    continue;
                Bin &b = table[std::size_t(axis)][std::size_t(binOf(r, axis))];
                b.box.min = cwiseMin(b.box.min, r.min());
                b.box.max = cwiseMax(b.box.max, r.max());
                ++b.count;
            }
        }
        Split best;
        std::array<float, kBins> leftCost;
        for (int axis = 0; axis < 3; ++axis) {
            if (scale[axis] == 0)
                continue;
            const auto &row = table[std::size_t(axis)];
            Aabb box;
            std::uint32_t n = 0;
            for (int i = 0; i < bins - 1; ++i) {
                box.add(row[std::size_t(i)].box);
                n += row[std::size_t(i)].count;
                leftCost[std::size_t(i)] = n ? float(n) * halfArea(box) : -1.0f;
            }
            box = Aabb{};
            n = 0;
            for (int i = bins - 1; i > 0; --i) {
                box.add(row[std::size_t(i)].box);
                n += row[std::size_t(i)].count;
                const float left = leftCost[std::size_t(i - 1)];
                if (n == 0 || left < 0)
                    continue;
                const float cost = left + float(n) * halfArea(box);
                if (cost < best.cost)
                    best = {axis, i - 1, cost};
            }
        }
        return best;
    }

    Ref *m_refs;
    std::uint32_t m_maxLeaf;
};

// Builds a large tree on several threads. The top levels are split
// fork-join style into a small array of top nodes; below them each thread
// builds whole subtrees into arrays of its own. The branches are then laid out
// in one array, each copied once.
class ParallelBuild {
public:
    explicit ParallelBuild(const Builder &builder)
        : m_builder(builder)
    {
        const unsigned threads = unsigned(std::clamp<std::size_t>(usableProcessors(), 1, 16));
        // A few more subtrees than threads, to even out uneven splits.
        while ((1u << m_forkDepth) < 4 * threads)
            ++m_forkDepth;
    }

    std::vector<BvhNode> run(const Task &root)
    {
        // Reserved for every node the top levels can make, so that appending
        // never moves the nodes other threads are writing.
        m_top.reserve((std::size_t(2) << m_forkDepth) + 1);
        m_top.emplace_back();
        top(root, 0);
        if (m_error)
            std::rethrow_exception(m_error);

        std::sort(m_branches.begin(), m_branches.end(),
                  [](const Branch &a, const Branch &b) { return a.begin < b.begin; });
        std::size_t total = m_top.size();
        for (const Branch &branch : m_branches)
            total += branch.nodes.size() - 1;
        std::vector<BvhNode> nodes;
        nodes.reserve(total);
        nodes.insert(nodes.end(), m_top.begin(), m_top.end());
        for (Branch &branch : m_branches) {
            // Local node 0 takes the top node's place; local node k > 0 goes to base + k - 1.
            const auto base = std::uint32_t(nodes.size());
            auto moved = [base](BvhNode n) {
                if (!n.leaf())
                    n.leftOrFirst = base + n.leftOrFirst - 1;
                return n;
            };
            nodes[branch.node] = moved(branch.nodes[0]);
            for (std::size_t k = 1; k < branch.nodes.size(); ++k)
                nodes.push_back(moved(branch.nodes[k]));
            branch.nodes = {};
        }
        return nodes;
    }

private:
    struct Branch {
        std::uint32_t node;  ///< its root's number among the top nodes
        std::uint32_t begin; ///< its first ref, for a layout in space order
        std::vector<BvhNode> nodes;
    };

    void top(const Task &task, unsigned depth)
    {
        try {
            if (depth == m_forkDepth || task.count() < kParallelMinimum / 16) {
                Branch branch{task.node, task.begin, {}};
                branch.nodes.reserve(2 * std::size_t(task.count()) - 1);
                branch.nodes.emplace_back();
                Task local = task;
                local.node = 0;
                m_builder.subtree(local, branch.nodes);
                const std::lock_guard lock(m_mutex);
                m_branches.push_back(std::move(branch));
                return;
            }
            Task children[2];
            const bool inner = m_builder.split(task, children);
            {
                const std::lock_guard lock(m_mutex);
                const auto first = std::uint32_t(m_top.size());
                Builder::write(m_top[task.node], task, !inner, first);
                if (!inner)
                    return;
                m_top.emplace_back();
                m_top.emplace_back();
                children[0].node = first;
                children[1].node = first + 1;
            }
            std::thread other;
            try {
                other = std::thread([this, &children, depth] { top(children[1], depth + 1); });
            } catch (const std::system_error &) {
                top(children[1], depth + 1); // no thread to spare: both halves here
            }
            top(children[0], depth + 1);
            if (other.joinable())
                other.join();
        } catch (...) {
            const std::lock_guard lock(m_mutex);
            m_error = std::current_exception();
        }
    }

    const Builder &m_builder;
    unsigned m_forkDepth = 0;
    std::mutex m_mutex;
    std::vector<BvhNode> m_top;
    std::vector<Branch> m_branches;
    std::exception_ptr m_error;
};

// Builds a tree over refs[0, total), reordering them.
Bvh buildFromRefs(Ref *refs, std::uint32_t total, int maxLeafSize)
{
    Bvh bvh;
    if (total == 0)
        return bvh;
    Task root{0, 0, total, 0, {}, {}};
    for (std::uint32_t i = 0; i < total; ++i)
        grow(root.box, root.centroids, refs[i]);
    const Builder builder(refs, maxLeafSize);
    if (total < kParallelMinimum || usableProcessors() < 2) {
        bvh.nodes.reserve(2 * std::size_t(total) - 1);
        bvh.nodes.emplace_back();
        builder.subtree(root, bvh.nodes);
        bvh.nodes.shrink_to_fit();
    } else {
        bvh.nodes = ParallelBuild(builder).run(root);
    }
    bvh.primitives.resize(total);
    parallelFor(total, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            bvh.primitives[i] = refs[i].index;
    });
    return bvh;
}

// A ray prepared for box tests. Components of the direction too small to
// divide by are treated as zero: along such an axis the ray stays in its
// origin's plane, so a box is met only when that plane crosses it.
struct BoxRay {
    Vec3 origin;
    Vec3 inverse;
    bool parallel[3];
    bool anyParallel;

    explicit BoxRay(const Ray &ray)
        : origin(ray.origin)
    {
        anyParallel = false;
        for (int k = 0; k < 3; ++k) {
            parallel[k] = !(std::fabs(ray.direction[k]) > 1e-30f);
            inverse[k] = parallel[k] ? 0.0f : 1.0f / ray.direction[k];
            anyParallel |= parallel[k];
        }
    }
};

// Slab test of a node's box for t in [0, tMax]; enter is where the ray enters
// it. Conservative: the exit is widened by the rounding of the slabs, and a
// box is kept when it is entered up to kLimitSlack past tMax.
template <bool Parallel>
inline bool hitNode(const BvhNode &n, const BoxRay &r, float tMax, float &enter)
{
    float tNear = 0, tFar = std::numeric_limits<float>::infinity();
    for (int k = 0; k < 3; ++k) {
        if (Parallel && r.parallel[k]) {
            if (r.origin[k] < n.min[k] || r.origin[k] > n.max[k])
                return false;
            continue;
        }
        const float t0 = (n.min[k] - r.origin[k]) * r.inverse[k];
        const float t1 = (n.max[k] - r.origin[k]) * r.inverse[k];
        tNear = std::max(tNear, std::min(t0, t1));
        tFar = std::min(tFar, std::max(t0, t1));
    }
    enter = tNear;
    return tNear <= std::min(tFar * kExitWidening, tMax * kLimitSlack);
}

struct StackEntry {
    std::uint32_t node;
    float enter;
};

// Depth-first traversal, nearer child first. onLeaf(node) handles a leaf and
// returns the limit on t from then on (negative to stop); subtrees entered
// beyond the limit are skipped.
template <bool Parallel, class OnLeaf>
void traverse(const Bvh &tree, const BoxRay &r, float maxT, OnLeaf &onLeaf)
{
    const BvhNode *nodes = tree.nodes.data();
    float limit = maxT;
    float enter = 0;
    if (!hitNode<Parallel>(nodes[0], r, limit, enter))
        return;
    std::array<StackEntry, kStackSize> stack;
    int size = 0;
    std::uint32_t current = 0;
    for (;;) {
        const BvhNode &n = nodes[current];
        if (n.leaf()) {
            limit = onLeaf(n);
            if (limit < 0)
                return;
        } else {
            const std::uint32_t a = n.leftOrFirst, b = a + 1;
            float ta = 0, tb = 0;
            const bool ha = hitNode<Parallel>(nodes[a], r, limit, ta);
            const bool hb = hitNode<Parallel>(nodes[b], r, limit, tb);
            if (ha && hb) {
                if (tb < ta) {
                    stack[std::size_t(size++)] = {a, ta};
                    current = b;
                } else {
                    stack[std::size_t(size++)] = {b, tb};
                    current = a;
                }
                continue;
            }
            if (ha || hb) {
                current = ha ? a : b;
                continue;
            }
        }
        for (;;) {
            if (size == 0)
                return;
            const StackEntry e = stack[std::size_t(--size)];
            if (e.enter <= limit * kLimitSlack) {
                current = e.node;
                break;
            }
        }
    }
}

template <class OnLeaf>
void traverse(const Bvh &tree, const Ray &ray, float maxT, OnLeaf onLeaf)
{
    if (tree.nodes.empty() || !(maxT >= 0))
        return;
    const BoxRay r(ray);
    if (r.anyParallel)
        traverse<true>(tree, r, maxT, onLeaf);
    else
        traverse<false>(tree, r, maxT, onLeaf);
}

bool boxesOverlap(const Vec3 &min, const Vec3 &max, const Aabb &box)
{
    return min.x <= box.max.x && max.x >= box.min.x && min.y <= box.max.y && max.y >= box.min.y
           && min.z <= box.max.z && max.z >= box.min.z;
}

// Depth-first over the nodes that overlap `box`; onLeaf(node) returns false to stop.
template <class OnLeaf>
void traverseOverlapping(const Bvh &tree, const Aabb &box, OnLeaf onLeaf)
{
    if (tree.nodes.empty() || box.empty())
        return;
    std::array<std::uint32_t, kStackSize> stack;
    int size = 0;
    stack[std::size_t(size++)] = 0;
    while (size > 0) {
        const BvhNode &n = tree.nodes[stack[std::size_t(--size)]];
        if (!boxesOverlap(n.min, n.max, box))
            continue;
        if (n.leaf()) {
            if (!onLeaf(n))
                return;
            continue;
        }
        stack[std::size_t(size++)] = n.leftOrFirst + 1;
        stack[std::size_t(size++)] = n.leftOrFirst;
    }
}

} // namespace

Bvh buildBvh(std::span<const Aabb> boxes, std::span<const Vec3> centroids, int maxLeafSize)
{
    const std::size_t n = std::min(boxes.size(), centroids.size());
    const auto refs = makeRefs(n);
    for (std::size_t i = 0; i < n; ++i)
        refs[i] = Ref::make(boxes[i].min, std::uint32_t(i), boxes[i].max, centroids[i]);
    return buildFromRefs(refs.get(), std::uint32_t(n), maxLeafSize);
}

// --- TriangleBvh -------------------------------------------------------------

void TriangleBvh::build(const Mesh &mesh)
{
    clear();
    const std::size_t count = mesh.triangleCount();
    const std::size_t vertices = mesh.positions.size();
    // Every triangle gets a ref; those that cannot be hit are then dropped.
    constexpr std::uint32_t unusable = ~0u;
    const auto refs = makeRefs(count);
    parallelFor(count, [&](std::size_t begin, std::size_t end) {
        for (std::size_t t = begin; t < end; ++t) {
            const std::uint32_t *idx = &mesh.indices[3 * t];
            Ref &r = refs[t];
            r.index = unusable;
            if (idx[0] >= vertices || idx[1] >= vertices || idx[2] >= vertices)
                continue;
            const Vec3 &a = mesh.positions[idx[0]], &b = mesh.positions[idx[1]], &c = mesh.positions[idx[2]];
            if (!isFinite(a) || !isFinite(b) || !isFinite(c))
                continue;
            r = Ref::make(cwiseMin(a, cwiseMin(b, c)), std::uint32_t(t), cwiseMax(a, cwiseMax(b, c)),
                          (a + b + c) * (1.0f / 3.0f));
        }
    });
    std::size_t kept = 0;
    for (std::size_t t = 0; t < count; ++t)
        if (refs[t].index != unusable)
            refs[kept++] = refs[t];
    m_tree = buildFromRefs(refs.get(), std::uint32_t(kept), 8);
    m_triangles.resize(kept);
    m_faces.resize(kept);
    parallelFor(kept, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::uint32_t t = m_tree.primitives[i];
            const std::uint32_t *idx = &mesh.indices[3 * std::size_t(t)];
            const Vec3 &a = mesh.positions[idx[0]];
            m_triangles[i] = {a, mesh.positions[idx[1]] - a, mesh.positions[idx[2]] - a};
            m_faces[i] = t < mesh.triangleFace.size() ? mesh.triangleFace[t] : 0;
        }
    });
}

Aabb TriangleBvh::bounds() const
{
    Aabb b;
    if (!empty()) {
        b.min = m_tree.nodes[0].min;
        b.max = m_tree.nodes[0].max;
    }
    return b;
}

TriangleHit TriangleBvh::hitAt(std::uint32_t slot, const Ray &ray, const TriangleIntersection &x) const
{
    const Triangle &tri = m_triangles[slot];
    const bool back = dot(cross(tri.e1, tri.e2), ray.direction) > 0;
    return {m_tree.primitives[slot], m_faces[slot], x.t, x.u, x.v, pointAt(ray, x.t), back};
}

void TriangleBvh::raycastAll(const Ray &ray, float maxT,
                             const std::function<bool(const TriangleHit &)> &visit) const
{
    traverse(m_tree, ray, maxT, [&](const BvhNode &leaf) {
        for (std::uint32_t i = leaf.leftOrFirst, end = i + leaf.count; i < end; ++i) {
            const Triangle &tri = m_triangles[i];
            const auto x = intersectTriangleEdges(ray, tri.a, tri.e1, tri.e2);
            if (x && x->t <= maxT && !visit(hitAt(i, ray, *x)))
                return -1.0f;
        }
        return maxT;
    });
}

std::vector<TriangleHit> TriangleBvh::raycastAll(const Ray &ray, float maxT) const
{
    std::vector<TriangleHit> hits;
    raycastAll(ray, maxT, [&](const TriangleHit &h) {
        hits.push_back(h);
        return true;
    });
    std::sort(hits.begin(), hits.end(), [](const TriangleHit &a, const TriangleHit &b) {
        return a.t < b.t || (a.t == b.t && a.triangle < b.triangle);
    });
    return hits;
}

std::optional<TriangleHit> TriangleBvh::raycastNearest(const Ray &ray, float maxT) const
{
    constexpr std::uint32_t none = ~0u;
    std::uint32_t bestSlot = none;
    TriangleIntersection best{maxT, 0, 0};
    traverse(m_tree, ray, maxT, [&](const BvhNode &leaf) {
        for (std::uint32_t i = leaf.leftOrFirst, end = i + leaf.count; i < end; ++i) {
            const Triangle &tri = m_triangles[i];
            const auto x = intersectTriangleEdges(ray, tri.a, tri.e1, tri.e2);
            if (x && (x->t < best.t || (bestSlot == none && x->t <= best.t))) {
                best = *x;
                bestSlot = i;
            }
        }
        return best.t;
    });
    if (bestSlot == none)
        return std::nullopt;
    return hitAt(bestSlot, ray, best);
}

void TriangleBvh::overlapping(
    const Aabb &box,
    const std::function<bool(std::uint32_t triangle, const Vec3 &a, const Vec3 &b, const Vec3 &c)> &visit) const
{
    traverseOverlapping(m_tree, box, [&](const BvhNode &leaf) {
        for (std::uint32_t i = leaf.leftOrFirst, end = i + leaf.count; i < end; ++i) {
            const Triangle &tri = m_triangles[i];
            const Vec3 b = tri.a + tri.e1, c = tri.a + tri.e2;
            if (!boxesOverlap(cwiseMin(tri.a, cwiseMin(b, c)), cwiseMax(tri.a, cwiseMax(b, c)), box))
                continue;
            if (!visit(m_tree.primitives[i], tri.a, b, c))
                return false;
        }
        return true;
    });
}

// --- InstanceBvh -------------------------------------------------------------

void InstanceBvh::build(std::span<const InstanceBox> instances)
{
    const auto refs = makeRefs(instances.size());
    std::uint32_t kept = 0;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        const Aabb &b = instances[i].box;
        if (!b.empty())
            refs[kept++] = Ref::make(b.min, std::uint32_t(i), b.max, b.center());
    }
    m_tree = buildFromRefs(refs.get(), kept, 4);
    m_boxes.resize(m_tree.primitives.size());
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i] = instances[m_tree.primitives[i]];
    m_tree.primitives = {};
}

void InstanceBvh::raycast(const Ray &ray, float maxT,
                          const std::function<float(const InstanceCandidate &)> &visit) const
{
    if (empty() || !(maxT >= 0))
        return;
    // Best-first: a min-heap of nodes and instance boxes keyed by where the
    // ray enters them. A node is never entered later than the boxes inside
    // it, so instances come off the heap in increasing entry.
    constexpr std::uint32_t instanceBit = 0x80000000u;
    struct Entry {
        float enter;
        float exit;
        std::uint32_t item;
    };
    auto later = [](const Entry &a, const Entry &b) { return a.enter > b.enter; };
    std::vector<Entry> heap;
    heap.reserve(64);
    const BoxRay r(ray);
    float limit = maxT;
    float enter = 0;
    if (hitNode<true>(m_tree.nodes[0], r, limit, enter))
        heap.push_back({enter, 0, 0});
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const Entry e = heap.back();
        heap.pop_back();
        if (e.enter > limit)
            break;
        if (e.item & instanceBit) {
            const InstanceBox &box = m_boxes[e.item & ~instanceBit];
            limit = std::min(limit, visit({box.id, e.enter, e.exit}));
            if (limit < 0)
                return;
            continue;
        }
        const BvhNode &n = m_tree.nodes[e.item];
        if (n.leaf()) {
            for (std::uint32_t i = n.leftOrFirst, end = i + n.count; i < end; ++i)
                if (const auto span = intersectAabb(ray, m_boxes[i].box, 0, limit)) {
                    heap.push_back({span->enter, span->exit, i | instanceBit});
                    std::push_heap(heap.begin(), heap.end(), later);
                }
            continue;
        }
        for (std::uint32_t child : {n.leftOrFirst, n.leftOrFirst + 1})
            if (hitNode<true>(m_tree.nodes[child], r, limit, enter)) {
                heap.push_back({enter, 0, child});
                std::push_heap(heap.begin(), heap.end(), later);
            }
    }
}

std::vector<InstanceCandidate> InstanceBvh::candidates(const Ray &ray, float maxT) const
{
    std::vector<InstanceCandidate> out;
    raycast(ray, maxT, [&](const InstanceCandidate &c) {
        out.push_back(c);
        return maxT;
    });
    return out;
}

void InstanceBvh::overlapping(const Aabb &box, const std::function<bool(std::uint32_t id)> &visit) const
{
    traverseOverlapping(m_tree, box, [&](const BvhNode &leaf) {
        for (std::uint32_t i = leaf.leftOrFirst, end = i + leaf.count; i < end; ++i)
            if (boxesOverlap(m_boxes[i].box.min, m_boxes[i].box.max, box) && !visit(m_boxes[i].id))
                return false;
        return true;
    });
}

} // namespace qv
