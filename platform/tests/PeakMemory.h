#pragma once

// The peak resident memory of the test process, for memory bounds in tests.
// ctest runs every test in a process of its own, but a test binary run whole
// carries the peak of the tests before: ResetPeakMemory starts the count
// anew from what the process holds now.

#include <cstdint>
#include <fstream>
#include <string>

// Sets the peak to the present resident size (Linux's clear_refs "5").
inline void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The peak resident size in bytes (VmHWM); 0 when the system does not say.
inline std::uint64_t PeakMemoryBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;  // kB
    }
    return 0;
}
