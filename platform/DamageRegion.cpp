/*
 * Collects changed rectangles as a disjoint list clipped to the bounds. Adding one cuts it against
 * those held, appends the leftovers, merges pairs while that is cheap or the list is too long, and
 * may end by marking the whole target. Reset has to come first: the bounds start empty, and until
 * then every rectangle is clipped away.
 */
#include "platform/DamageRegion.h"

#include <algorithm>
#include <limits>

#include "platform/PixelRect.h"

namespace platform {

namespace {

using Box = glm::ivec4;  // x, y, width, height

glm::ivec2 lo(const Box& r) {
    return {r.x, r.y};
}
glm::ivec2 hi(const Box& r) {
    return {r.x + r.z, r.y + r.w};
}
Box fromCorners(glm::ivec2 a, glm::ivec2 b) {
    return {a, b - a};
}
long long areaOf(const Box& r) {
    return static_cast<long long>(r.z) * r.w;
}

// Pushes what is left of r as up to four disjoint strips: full-width ones at low and high y, then
// the sides between them. The two must overlap. Cutting 4,4,2,2 from 0,0,10,10 gives 0,0,10,4 and
// 0,6,10,4, then 0,4,4,2 and 6,4,4,2: area 96, which is 100 less 4.
void subtract(const Box& r, const Box& cut, std::vector<Box>& out) {
    const glm::ivec2 a = lo(r), b = hi(r), c = glm::max(lo(cut), a), d = glm::min(hi(cut), b);
    if (c.y > a.y) out.push_back(fromCorners(a, {b.x, c.y}));
    if (d.y < b.y) out.push_back(fromCorners({a.x, d.y}, b));
    if (c.x > a.x) out.push_back(fromCorners({a.x, c.y}, {c.x, d.y}));
    if (d.x < b.x) out.push_back(fromCorners({d.x, c.y}, {b.x, d.y}));
}

Box unite(const Box& a, const Box& b) {
    return fromCorners(glm::min(lo(a), lo(b)), glm::max(hi(a), hi(b)));
}

}  // namespace

void DamageRegion::Reset(const glm::ivec4& bounds) {
    bounds_ = bounds;
    // Kept as a member so that rects() can return a reference to it.
    all_ = {bounds};
    rects_.clear();
    whole_ = false;
}

void DamageRegion::AddAll() {
    whole_ = true;
    rects_.clear();
}

void DamageRegion::Add(const glm::ivec4& rect) {
    if (whole_) return;
    const glm::ivec2 a = glm::max(lo(rect), lo(bounds_)), b = glm::min(hi(rect), hi(bounds_));
    if (!glm::all(glm::lessThan(a, b))) return;
    // Only what no rectangle holds yet is added, so the area stays what was asked for.
    std::vector<Box> pieces{fromCorners(a, b)}, rest;
    for (const Box& held : rects_) {
        rest.clear();
        for (const Box& p : pieces)
            if (PixelRect::Overlap(p, held))
                subtract(p, held, rest);
            else
                rest.push_back(p);
        pieces.swap(rest);
        if (pieces.empty()) return;
    }
    rects_.insert(rects_.end(), pieces.begin(), pieces.end());
    // Each rectangle costs a pass over what reaches it: close ones are drawn as one.
    const long long freeGrowth =
        static_cast<long long>(kFreeGrowthShare * static_cast<float>(areaOf(bounds_)));
    // In a target of 1000 by 800, pairs go on merging while the cheapest adds at most about 8000
    // pixels.
    while (rects_.size() > 1 && mergeCheapestPair(freeGrowth)) {
    }
    while (rects_.size() > kMaxRects) mergeCheapestPair(std::numeric_limits<long long>::max());
    if (static_cast<float>(area()) >= kWholeShare * static_cast<float>(areaOf(bounds_))) AddAll();
}

void DamageRegion::Add(const DamageRegion& other) {
    // A whole region holds no rectangles, so the loop below then adds nothing.
    if (other.whole_) AddAll();
    for (const Box& r : other.rects_) Add(r);
}

void DamageRegion::mergeOverlaps() {
    // A union can reach rectangles neither part touched: repeat until none overlap.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects_.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects_.size() && !merged; ++j)
                if (PixelRect::Overlap(rects_[i], rects_[j])) {
                    // Erasing j shifts the later indexes, so the scan starts over. Each merge
                    // shortens the list, which bounds the repeats.
                    rects_[i] = unite(rects_[i], rects_[j]);
                    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
}

// Needs at least two rectangles, since the best pair starts as 0 and 1.
bool DamageRegion::mergeCheapestPair(long long upTo) {
    std::size_t bestI = 0, bestJ = 1;
    long long bestGrowth = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < rects_.size(); ++i)
        for (std::size_t j = i + 1; j < rects_.size(); ++j) {
            // Never negative for disjoint rectangles: two of 10 by 10 with a gap of 5 between them
            // have a box of 250, a growth of 50.
            const long long growth =
                areaOf(unite(rects_[i], rects_[j])) - areaOf(rects_[i]) - areaOf(rects_[j]);
            if (growth < bestGrowth) {
                bestGrowth = growth;
                bestI = i;
                bestJ = j;
            }
        }
    if (bestGrowth > upTo) return false;
    rects_[bestI] = unite(rects_[bestI], rects_[bestJ]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestJ));
    // The new box may reach other rectangles; area() is a plain sum and would count shared pixels
    // twice.
    mergeOverlaps();
    return true;
}

float DamageRegion::share() const {
    if (whole_) return 1.0f;
    const long long all = areaOf(bounds_);
    return all > 0 ? static_cast<float>(area()) / static_cast<float>(all) : 0.0f;
}

long long DamageRegion::area() const {
    long long sum = 0;
    for (const Box& r : rects_) sum += areaOf(r);
    return sum;
}

}  // namespace platform
