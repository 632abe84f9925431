#pragma once
// What both programs set up at start and share while they run: the application home with its
// options and service hosts, the settings, the run options, the work list, the day log of the
// operation log, the persistent cookie store and the extra certificate trust.

#include "config/app_home.h"
#include "config/run_options.h"
#include "config/service_hosts.h"
#include "config/settings.h"
#include "engine/brand_words.h"
#include "engine/catalogue/catalogue_store.h"
#include "engine/catalogue/category_name_table.h"
#include "engine/run_context.h"
#include "job/item_engine.h"
#include "job/item_list.h"
#include "rules/page_rules.h"
#include "session/day_log.h"
#include "session/pacing_settings.h"
#include "web/web.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace caskwell {

struct ProgramSession {
    explicit ProgramSession(AppHome h) : home(std::move(h)), log(home.logFolder()) {}

    AppHome home;
    // Every line of the operation log, CLI's and desktop's, is also written here.
    DayLog log;
    SettingsModel settings;
    RunOptions runOptions;
    ServiceHosts hosts;
    // How fast the marketplace's pages may be asked for ([PACING] of services.ini).
    PacingSettings pacing;
    // Every download of the program goes through it, within the [LIMITS] of services.ini and at
    // the pace of `pacing`.
    WebClient web;
    ItemList list;
    CategoryNameTable categories;
    std::unique_ptr<CatalogueStore> catalogues;
    // Fetched by the host at start-up, before any job can start; empty until then.
    BrandWordList brandWords;
    std::string warning; // what could not be set up, for the user; empty when all went well
    // The page rules in force: the shipped ones with the user's rules file in their place.
    std::shared_ptr<const PageRules> rules = shippedRules();
    // The rules of the user's file that were refused (each keeps its shipped text).
    std::vector<RulesFileFault> ruleFaults;

    RunContext runContext();
    // The engines of a copy job's workers, built from the session as it is when a run starts;
    // the session is read on the starting thread only.
    ItemEngineFactory itemEngines();
};

// Opens the home (`--home`, else $CASKWELL_HOME, else the XDG default), makes sure the options
// file exists and loads it, reads the user's page rules, reads the service hosts, attaches the
// cookie file to the shared cookie store and trusts the extra certificate file. Problems that leave
// the program usable are reported in `warning`.
std::unique_ptr<ProgramSession> openProgramSession(std::string_view homeArgument);

} // namespace caskwell
