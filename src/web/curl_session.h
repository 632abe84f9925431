#pragma once
// The curl handles of the web client. Handles are never shared between threads: each thread
// keeps one of its own and reuses it, so its connections stay alive between its requests. Name
// lookups and TLS sessions are shared between the threads' handles.

#include <curl/curl.h>

#include <memory>

namespace caskwell {

struct CurlHandleCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using CurlHandle = std::unique_ptr<CURL, CurlHandleCleanup>;

// The calling thread's handle with every option reset; nullptr when curl cannot make one.
// Replaced by a new one when the trust changed since it was made.
CURL* threadCurlHandle();

// A handle of its own, sharing nothing, whose connections close when it is destroyed.
CurlHandle separateCurlHandle();

} // namespace caskwell
