/*
 * Decides from its inputs alone whether a request gets a fault. mix hashes the seed, target and
 * occurrence into 64 bits. The top 53 bits become a fraction in [0, 1), which is compared with the
 * rate, and the hash modulo 5 picks the kind.
 */
#include "market/fault_mode.h"

namespace caskwell::market {

namespace {

// FNV-1a, then the splitmix64 finaliser to spread the bits.
std::uint64_t mix(std::uint64_t seed, std::string_view target, std::uint64_t occurrence) {
    std::uint64_t hash = 14695981039346656037ull ^ seed;
    const auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (const char c : target)
        add(static_cast<unsigned char>(c));
    // The occurrence goes in as eight bytes, lowest first, so a target's 1st and 2nd requests hash
    // differently.
    for (int shift = 0; shift < 64; shift += 8)
        add(static_cast<unsigned char>(occurrence >> shift));
    hash += 0x9E3779B97F4A7C15ull;
    hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ull;
    hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBull;
    return hash ^ (hash >> 31);
}

} // namespace

InjectedFault injectedFault(double rate, std::uint64_t seed, std::string_view target,
                            std::uint64_t occurrence) {
    // A rate of zero or below turns fault mode off without hashing.
    if (rate <= 0)
        return InjectedFault::None;
    const std::uint64_t hash = mix(seed, target, occurrence);
    // Shifting out 11 bits leaves 53, which a double holds exactly. Multiplying by 2^-53 gives a
    // share from 0 up to just under 1.
    const double share = static_cast<double>(hash >> 11) * 0x1.0p-53;
    // A rate of 1 or more therefore faults every request.
    if (share >= rate)
        return InjectedFault::None;
    switch (hash % 5) {
    case 0:
        return InjectedFault::Reset;
    case 1:
        return InjectedFault::CutBody;
    case 2:
        return InjectedFault::Unavailable;
    case 3:
        return InjectedFault::CutUnframed;
    default:
        return InjectedFault::NotHttp;
    }
}

} // namespace caskwell::market
