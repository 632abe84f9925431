/*
 * Keeps each thread's gate in a thread-local pointer; scopes save and restore the previous gate,
 * so they nest.
 */
#include "web/request_gate.h"

namespace caskwell {

namespace {
thread_local RequestGate* threadGate = nullptr;
} // namespace

RequestGate* currentRequestGate() {
    return threadGate;
}

ScopedRequestGate::ScopedRequestGate(RequestGate* gate) : previous_(threadGate) {
    threadGate = gate;
}

ScopedRequestGate::~ScopedRequestGate() {
    threadGate = previous_;
}

} // namespace caskwell
