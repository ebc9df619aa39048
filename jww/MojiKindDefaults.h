#pragma once

#include <array>

#include "jww/JwwTypes.h"

// The ten text kinds of a new drawing or symbol (width, height, spacing in
// paper millimetres, pen): both documents start from the same table.
inline constexpr std::array<TEntJwwMojiType, 10> kJwDefaultMojiKinds = {{
    {2, 2, 0, 1},     {2.5, 2.5, 0, 1}, {3, 3, 0.5, 2}, {4, 4, 0.5, 2}, {5, 5, 0.5, 3},
    {6, 6, 1, 3},     {7, 7, 1, 4},     {8, 8, 1, 4},   {9, 9, 1, 5},   {10, 10, 1, 5},
}};
