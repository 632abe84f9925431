#pragma once
// What the fuzz targets share: the input as text, and as a file for the readers that take a path.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace caskwell::fuzz {

inline std::string_view inputText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own under the temporary folder, for what a target writes.
inline std::filesystem::path scratchFolder(std::string_view name) {
    return std::filesystem::temp_directory_path() /
           ("caskwell-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
}

// The input written to a file of this process's own, replaced on every run.
inline std::filesystem::path inputFile(std::string_view bytes, std::string_view extension) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("caskwell-fuzz-" + std::to_string(::getpid()) + std::string(extension));
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace caskwell::fuzz
