#pragma once
// What every window test uses: the registry of its test classes, the answers to modal windows,
// and u() for the Chinese captions and texts it compares.

#include "modal_answer.h"
#include "test_registry.h"

#include <QString>

namespace caskwell::testing {

// The text of a UTF-8 literal, as the windows show it.
inline QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace caskwell::testing
