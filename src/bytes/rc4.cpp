/*
 * Implements RC4 directly: a key schedule shuffles a 256-byte state, then each byte is XORed with
 * the next key-stream byte.
 */
#include "bytes/rc4.h"

#include <array>
#include <cstdint>
#include <utility>

namespace caskwell {

std::string rc4(std::string_view key, std::string_view bytes) {
    std::string out(bytes);
    if (key.empty())
        return out;
    std::array<std::uint8_t, 256> state{};
    for (std::size_t i = 0; i < state.size(); ++i)
        state[i] = static_cast<std::uint8_t>(i);
    std::uint8_t j = 0;
    // In key scheduling the key repeats cyclically over the 256 steps, and uint8_t arithmetic
    // supplies the wraparound modulo 256.
    for (std::size_t i = 0; i < state.size(); ++i) {
        j = static_cast<std::uint8_t>(j + state[i] +
                                      static_cast<std::uint8_t>(key[i % key.size()]));
        std::swap(state[i], state[j]);
    }
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    // Each output byte first swaps two state entries, so the key stream depends on every earlier
    // position.
    for (char& c : out) {
        a = static_cast<std::uint8_t>(a + 1);
        b = static_cast<std::uint8_t>(b + state[a]);
        std::swap(state[a], state[b]);
        const std::uint8_t k = state[static_cast<std::uint8_t>(state[a] + state[b])];
        c = static_cast<char>(static_cast<std::uint8_t>(c) ^ k);
    }
    return out;
}

} // namespace caskwell
