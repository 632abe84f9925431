#pragma once
// Services for the catalogue tests: replies by address, every request recorded in order.

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell::testing {

class FakeServices {
public:
    void reply(std::string url, std::string body) {
        std::lock_guard lock(mutex_);
        replies_[std::move(url)] = std::move(body);
    }

    std::string download(std::string_view url) {
        std::lock_guard lock(mutex_);
        requests_.emplace_back(url);
        const auto found = replies_.find(std::string(url));
        return found == replies_.end() ? std::string() : found->second;
    }

    // Forgets every reply and request.
    void clear() {
        std::lock_guard lock(mutex_);
        replies_.clear();
        requests_.clear();
    }

    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> replies_;
    std::vector<std::string> requests_;
};

} // namespace caskwell::testing
