#pragma once
// The start-up's fetch of the brand words, on a thread of its own so the window stays
// responsive while it runs (for up to 90 seconds when the maker's service does not answer).
// The words arrive on the GUI thread. Ending the program aborts a fetch still running.

#include "app/abort_gate.h"
#include "config/service_hosts.h"
#include "engine/brand_words.h"

#include <QObject>

#include <functional>
#include <thread>

namespace caskwell {

class BrandWordFetch : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(BrandWordList)>;

    // Starts the fetch through `web`, which must outlive the object; `done` runs on this
    // object's thread with the words (empty when the fetch failed), unless the object went first.
    BrandWordFetch(ServiceHosts hosts, Web& web, Done done, QObject* parent = nullptr);
    ~BrandWordFetch() override;

private:
    Done done_;
    AbortGate gate_;
    std::thread thread_;
};

} // namespace caskwell
