#pragma once

#include <cstddef>
#include <new>
#include <stdexcept>
#include <vector>

#include "common/SharedRecords.h"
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

// Resizing a list to an announced size: a failure leaves it empty, so that
// its count (its size) is 0.
template <typename T>
bool TryResize(std::vector<T>& v, std::size_t n, const T& fill = T{}) {
    try {
        v.resize(n, fill);
        return true;
    } catch (const std::bad_alloc&) {
        std::vector<T>().swap(v);
        return false;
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
    } catch (const std::bad_alloc&) {
        std::vector<T>().swap(v);
        return false;
    } catch (const std::length_error&) {
        std::vector<T>().swap(v);
        return false;
    }
}

// Index i (from 0) lies within a list of n entries.
template <typename T>
bool InList(const std::vector<T>& v, long long i) {
    return i >= 0 && i < static_cast<long long>(v.size());
}

}  // namespace LoadUnit::entread
