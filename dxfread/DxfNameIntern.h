#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace LoadUnit {

// Keeps each distinct name once, so that lists with many entries per name
// (the nodes of a block reference tree) refer to one copy instead of holding
// their own. The views stay valid until Clear: the set's elements never move.
class TDXFNameIntern {
public:
    std::u16string_view Intern(const std::u16string& s) { return *names_.insert(s).first; }
    std::u16string_view Intern(std::u16string_view s) { return Intern(std::u16string(s)); }
    std::size_t size() const { return names_.size(); }
    void Clear() { names_.clear(); }

private:
    std::unordered_set<std::u16string> names_;
};

}  // namespace LoadUnit
