#pragma once
// Damage to a preference store file, as a bad sector or a stray write leaves it: one byte turned
// over (every bit flipped) in place, the rest of the file as it was.
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>

// Flips the byte at `at`; false when the file is shorter.
inline bool FlipByte(const std::string& file, std::size_t at) {
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (at >= bytes.size()) return false;
    bytes[at] = static_cast<char>(~bytes[at]);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return true;
}

// Flips the byte just after the first place the file holds `text`: for a key, that is a byte of its
// row in the table (which comes before the key index in a small store): its type, value or check.
inline bool FlipByteAfter(const std::string& file, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const auto at = bytes.find(text);
    return at != std::string::npos && FlipByte(file, at + text.size());
}
