#pragma once

// One conversion direction of one of glibc's converters. Opening one costs
// far more than converting a line, so callers keep theirs open.

#include <iconv.h>

#include <cstddef>

class TIconvConverter {
public:
    TIconvConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~TIconvConverter() {
        if (ok()) iconv_close(cd_);
    }
    TIconvConverter(const TIconvConverter&) = delete;
    TIconvConverter& operator=(const TIconvConverter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible from the initial state; false with errno
    // set when iconv stops early.
    bool Run(char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return Go(in, inLeft, out, outLeft);
    }

    // Goes on from where the last call stopped.
    bool Go(char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
        return iconv(cd_, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    }

    // Writes out what a converter that composes characters still holds back.
    bool Flush(char*& out, std::size_t& outLeft) {
        return iconv(cd_, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
    }

private:
    iconv_t cd_;
};
