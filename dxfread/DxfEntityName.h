#pragma once

// Whether a group-0 value can name an entity at all. A file whose pairs run
// out of step reads group codes and other values where entity names belong;
// only a value of the form that entity type names take, AutoCAD's and
// applications' alike (LINE, 3DFACE, ACAD_PROXY_ENTITY, AECC_COGO_POINT), is
// counted as a kind that was not converted.

#include <string_view>

namespace LoadUnit {

// raw as read: with its blanks dropped and its letters upper-cased (as
// keywords are compared), it is made of the letters A to Z, digits and
// underscores, begins with a letter or with digits followed by a letter
// (3DFACE), and is no number (10, 1E5).
bool CanBeEntityName(std::u16string_view raw);

}  // namespace LoadUnit
