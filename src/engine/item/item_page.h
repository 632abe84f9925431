#pragma once
// The item's detail page: its address, the download with the wait for the marketplace's
// security check, and the start of the item's values.

#include "engine/item_work.h"
#include "engine/run_context.h"

#include <string>
#include <string_view>

namespace caskwell {

// "https://" + the item-detail host + "/offer/" + offerId + ".html"; empty when the host is off.
std::string itemPageAddress(const ServiceHosts& hosts, std::string_view offerId);

// Downloads the item page into work.pageText. While the page is the security check the job waits
// for it (JobServices::meetSecurityCheck): the worker that meets a check first asks the user, once
// in the log, to pass it in the browser, and the page is downloaded again after the job's wait; a
// stop during the wait ends the phase as Stopped, with the page text empty. Then
// logs the item's start line and clears item_weight, picture and wireless_desc. A download that
// failed ends the phase with its outcome; an empty page with ItemPageNotRead.
Outcome fetchItemPage(JobServices& job, const RunContext& env, ItemWork& work);

} // namespace caskwell
