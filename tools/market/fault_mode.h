#pragma once
// The marketplace's fault mode: a share of all requests, chosen by a seed, is answered the way a
// misbehaving network or server answers. The choice depends only on the seed, the request's
// target and how often that target was asked for before, so a run sees the same faults whatever
// order its requests arrive in, and a repeated request is judged afresh.

#include <cstdint>
#include <string_view>

namespace caskwell::market {

enum class InjectedFault {
    None,
    Reset,       // the connection is reset without an answer
    CutBody,     // the head announces the whole body, half of it comes, the connection closes
    CutUnframed, // a picture: the head announces no length, half the body comes, the connection
                 // closes (any other answer is cut as CutBody)
    Unavailable, // status 503
    NotHttp,     // bytes that are no HTTP answer, then the connection closes
};

// The fault for the `occurrence`-th request (1, 2, ...) of `target`: one of the five kinds, evenly,
// for about a `rate` share (0 to 1) of the requests, else None.
InjectedFault injectedFault(double rate, std::uint64_t seed, std::string_view target,
                            std::uint64_t occurrence);

} // namespace caskwell::market
