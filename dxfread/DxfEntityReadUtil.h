#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

#include "common/SharedRecords.h"
#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfEntityReadPair.h"

namespace LoadUnit::entread {

// Groups base, base + 10 and base + 20 set x, y and z of a point.
inline bool SetCoord(T3DPoint& pt, const TDXFPair& p, int base) {
    if (p.code == base) {
        pt.x = p.Real();
    } else if (p.code == base + 10) {
        pt.y = p.Real();
    } else if (p.code == base + 20) {
        pt.z = p.Real();
    } else {
        return false;
    }
    return true;
}

inline bool SetCoord(T2DPoint& pt, const TDXFPair& p, int base) {
    if (p.code == base) {
        pt.x = p.Real();
    } else if (p.code == base + 10) {
        pt.y = p.Real();
    } else {
        return false;
    }
    return true;
}

// The pairs of p's section after p.
inline long long PairsAfter(const TDXFPair& p) {
    const long long n = static_cast<long long>(p.end) / 2 - p.line / 2 - 1;
    return n < 0 ? 0 : n;
}

// The sizes asked for below are claimed against the pairs the section
// still holds (Presize), so they grow only with the file. Memory running out
// for one of them is not the count's fault: std::bad_alloc goes on to end
// the reading, since a record that lost its points would otherwise be
// written as if whole. Only a size no list can hold fails here.

// Resizing a list to an announced size: a failure leaves it empty, so that
// its count (its size) is 0.
template <typename T>
bool TryResize(std::vector<T>& v, std::size_t n, const T& fill = T{}) {
    try {
        v.resize(n, fill);
        return true;
    } catch (const std::length_error&) {
        std::vector<T>().swap(v);
        return false;
    }
}

template <typename T>
bool TryAssign(std::vector<T>& v, std::size_t n, const T& fill = T{}) {
    try {
        v.assign(n, fill);
        return true;
    } catch (const std::length_error&) {
        std::vector<T>().swap(v);
        return false;
    }
}

// Making room for an announced count of entries that are appended as they
// arrive: a failure leaves the list as it was, and loses nothing, since the
// entries still arrive one by one (and their arrival ends the reading when
// memory has run out).
template <typename T>
void TryReserve(std::vector<T>& v, std::size_t n) {
    try {
        v.reserve(n);
    } catch (const std::bad_alloc&) {
        // Entries still arrive one by one.
    } catch (const std::length_error&) {
        // As above.
    }
}

// Growing a list to hold entries that have arrived: a failure keeps the
// entries it has.
template <typename T>
bool TryGrow(std::vector<T>& v, std::size_t n, const T& fill = T{}) {
    if (n <= v.size()) return true;
    try {
        v.resize(n, fill);
        return true;
    } catch (const std::length_error&) {
        return false;
    }
}

// Index i (from 0) lies within a list of n entries.
template <typename T>
bool InList(const std::vector<T>& v, long long i) {
    return i >= 0 && i < static_cast<long long>(v.size());
}

}  // namespace LoadUnit::entread

namespace LoadUnit {

template <typename T>
bool TDXFEntityReader::Announce(TAnnounced a, const TDXFPair& p, std::vector<T>& v, const T& fill) {
    const std::int64_t want = std::max(0, p.Int());
    announced_[a] = want;
    if (entread::TryAssign(v, static_cast<std::size_t>(Presize(p, want)), fill)) return true;
    announced_[a] = 0;
    return false;
}

template <typename T>
bool TDXFEntityReader::Arrive(TAnnounced a, std::vector<T>& v, long long i, const T& fill) {
    if (i < 0) return false;
    if (i < static_cast<long long>(v.size())) return true;
    return i < announced_[a] && entread::TryGrow(v, static_cast<std::size_t>(i) + 1, fill);
}

}  // namespace LoadUnit
