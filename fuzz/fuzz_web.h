#pragma once
// A web that answers every request with the fuzz input: the targets that run a phase or the
// catalogue store feed it the input as whatever the services send.

#include "web/web.h"

#include <string>
#include <string_view>

namespace caskwell::fuzz {

class EchoWeb : public Web {
public:
    explicit EchoWeb(std::string_view answer) : answer_(answer) {}

    Download page(std::string_view) override { return {answer_, {}}; }
    Download page(const PageRequest&) override { return {answer_, {}}; }
    Download pageAgain(std::string_view) override { return {answer_, {}}; }
    Download picture(std::string_view) override { return {answer_, {}}; }
    Download pictureAgain(std::string_view) override { return {answer_, {}}; }
    Download timed(std::string_view, Tries) override { return {answer_, {}}; }
    Download timedPicture(std::string_view) override { return {answer_, {}}; }

private:
    std::string answer_;
};

} // namespace caskwell::fuzz
