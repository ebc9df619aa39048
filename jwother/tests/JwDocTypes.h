#pragma once

// The two documents that share one core, for tests that must hold for both:
// a test typed over them runs once as a drawing and once as a symbol.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "jwother/JwsData.h"
#include "jww/JwwData.h"

namespace jwdoctest {

using Docs = ::testing::Types<TJwwData, TJwsData>;

struct DocNames {
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, TJwwData> ? "Drawing" : "Symbol";
    }
};

// A document with its defaults set, as a building pass starts from.
template <class Doc>
Doc NewDoc() {
    Doc d;
    d.DataDefaultSet();
    return d;
}

}  // namespace jwdoctest
