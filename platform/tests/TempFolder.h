#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

// A fresh folder under the system's temporary folder, removed with everything
// in it when the test ends; unique per process and test so that tests can run
// in parallel.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag)
    {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("brevanton-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};
