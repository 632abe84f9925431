#pragma once
// A web for the engine's phases and the catalogue store: it answers from a table by address
// (one table for every download, or one per download), else from a list of bodies in turn
// (empty once they run out), and records every request in order. Safe to ask from several
// threads.

#include "web/web.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace caskwell::testing {

class FakeWeb : public Web {
public:
    // Which of the web's downloads a request used; "post" is a page request with a method.
    static constexpr std::string_view pageCall = "page", postCall = "post",
                                      pageAgainCall = "page-again", pictureCall = "picture",
                                      againCall = "again", timedCall = "timed",
                                      timedPictureCall = "timed-picture";

    explicit FakeWeb(std::vector<std::string> bodies = {}) : bodies_(std::move(bodies)) {}

    // The answer to `url`, whichever download asks for it.
    void reply(std::string url, std::string body) { reply(std::move(url), Download{body, {}}); }
    void reply(std::string url, Download answer) {
        std::lock_guard lock(mutex_);
        answers_[{"", std::move(url)}] = std::move(answer);
    }
    // The answer to `url` when `call` (pageCall, ...) asks for it.
    void replyTo(std::string_view call, std::string url, Download answer) {
        std::lock_guard lock(mutex_);
        answers_[{std::string(call), std::move(url)}] = std::move(answer);
    }
    // A download of `url` that fails with `kind`.
    void fail(std::string url, OutcomeKind kind) { reply(url, Download{{}, outcomeOf(kind, url)}); }

    // Forgets every answer and request.
    void clear() {
        std::lock_guard lock(mutex_);
        answers_.clear();
        calls_.clear();
        tries_.clear();
        next_ = bodies_.size();
    }

    // The addresses asked for, in order.
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> urls;
        for (const auto& [call, url] : calls_)
            urls.push_back(url);
        return urls;
    }
    // Each request as its call and address: "page http://...".
    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> lines;
        for (const auto& [call, url] : calls_)
            lines.push_back(call + " " + url);
        return lines;
    }
    // The tries each timed request was made with.
    std::vector<Tries> timedTries() const {
        std::lock_guard lock(mutex_);
        return tries_;
    }

    // Called with the address before each answer, outside the lock (a test that needs a slow web
    // sleeps there).
    std::function<void(std::string_view url)> beforeAnswer;

    Download page(std::string_view url) override { return answer(pageCall, url); }
    Download page(const PageRequest& request) override {
        return answer(request.method == HttpMethod::Get ? pageCall : postCall, request.url);
    }
    Download pageAgain(std::string_view url) override { return answer(pageAgainCall, url); }
    Download picture(std::string_view url) override { return answer(pictureCall, url); }
    Download pictureAgain(std::string_view url) override { return answer(againCall, url); }
    Download timed(std::string_view url, Tries tries) override {
        {
            std::lock_guard lock(mutex_);
            tries_.push_back(tries);
        }
        return answer(timedCall, url);
    }
    Download timedPicture(std::string_view url) override { return answer(timedPictureCall, url); }

private:
    Download answer(std::string_view call, std::string_view url) {
        if (beforeAnswer)
            beforeAnswer(url);
        std::lock_guard lock(mutex_);
        calls_.emplace_back(std::string(call), std::string(url));
        for (const std::string& key : {std::string(call), std::string()}) {
            const auto found = answers_.find({key, std::string(url)});
            if (found != answers_.end())
                return found->second;
        }
        if (next_ < bodies_.size())
            return {bodies_[next_++], {}};
        return {};
    }

    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, Download> answers_;
    std::vector<std::string> bodies_;
    std::size_t next_ = 0;
    std::vector<std::pair<std::string, std::string>> calls_;
    std::vector<Tries> tries_;
};

} // namespace caskwell::testing
