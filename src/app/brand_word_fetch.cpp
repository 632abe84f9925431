/*
 * Runs fetchBrandWords on its own thread behind the object's gate, then queues done_ back to this
 * object's thread with the result.
 */
#include "app/brand_word_fetch.h"

namespace caskwell {

BrandWordFetch::BrandWordFetch(ServiceHosts hosts, Web& web, Done done, QObject* parent)
    : QObject(parent), done_(std::move(done)) {
    thread_ = std::thread([this, &web, hosts = std::move(hosts)] {
        BrandWordList words;
        {
            ScopedRequestGate scoped(&gate_);
            words = fetchBrandWords(web, hosts);
        }
        QMetaObject::invokeMethod(
            this, [this, words = std::move(words)]() mutable { done_(std::move(words)); },
            Qt::QueuedConnection);
    });
}

BrandWordFetch::~BrandWordFetch() {
    // Aborting first cuts a transfer in flight short, so the join does not wait out the service's
    // delay.
    gate_.abort();
    thread_.join();
}

} // namespace caskwell
