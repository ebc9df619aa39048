#pragma once

// Texts cut short before they come to the JWW writer (a dimension's text cut
// to what a JWW text holds), known by a key: the writer may cut them again to
// what its own form holds, and that is no second loss to count.

#include <cstddef>
#include <string>
#include <unordered_set>

inline std::size_t CutTextKey(const std::u16string& s) { return std::hash<std::u16string>{}(s); }
using TCutTextKeys = std::unordered_set<std::size_t>;
