#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace LoadUnit {

// The layer or line-type name of an entity record. A drawing's entities
// name a few layers and line types between them: the reader gives all
// records of one name one shared copy (TDXFNamePool), so that a record holds
// a pointer instead of a string of its own, and a name longer than a short
// string costs no block per entity. Otherwise it reads as the string.
class TDXFName {
public:
    TDXFName() = default;
    TDXFName(const std::u16string& s) : TDXFName(std::u16string(s)) {}
    TDXFName(std::u16string&& s) {
        if (!s.empty()) p_ = std::make_shared<const std::u16string>(std::move(s));
    }
    TDXFName(const char16_t* s) : TDXFName(std::u16string(s)) {}
    TDXFName(std::u16string_view s) : TDXFName(std::u16string(s)) {}

    // "BYLAYER", one copy for every record that is given no line type.
    static const TDXFName& ByLayer();

    const std::u16string& str() const { return p_ ? *p_ : Empty(); }
    operator const std::u16string&() const { return str(); }
    bool empty() const { return !p_; }
    std::size_t size() const { return str().size(); }

    friend bool operator==(const TDXFName& a, const TDXFName& b) { return a.p_ == b.p_ || a.str() == b.str(); }
    friend bool operator==(const TDXFName& a, const std::u16string& b) { return a.str() == b; }
    friend bool operator==(const TDXFName& a, std::u16string_view b) { return a.str() == b; }
    friend bool operator==(const TDXFName& a, const char16_t* b) { return a.str() == b; }

private:
    static const std::u16string& Empty();
    std::shared_ptr<const std::u16string> p_;
};

// Hands out one shared TDXFName per distinct name.
class TDXFNamePool {
public:
    TDXFName Get(std::u16string&& s);

private:
    std::unordered_map<std::u16string, TDXFName> names_;
};

}  // namespace LoadUnit
