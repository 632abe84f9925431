/*
 * Builds the session both programs share. It opens the home, then loads options, rules, hosts,
 * pacing and web limits, cookies and certificates in turn. Each problem that leaves the program
 * usable is appended to warning rather than ending the setup.
 */
#include "session/program_session.h"

#include "config/options_file.h"
#include "engine/item_copy_engine.h"
#include "session/pacing_settings.h"
#include "session/web_limit_settings.h"
#include "web/cookie_store.h"
#include "web/tls_trust.h"

namespace caskwell {

std::unique_ptr<ProgramSession> openProgramSession(std::string_view homeArgument) {
    auto session = std::make_unique<ProgramSession>(AppHome::open(homeArgument));
    std::string& warning = session->warning;
    const AppHome& home = session->home;
    if (!home.create())
        warning += "无法创建程序目录：" + home.root().string() + "\n";
    // The DayLog made in the constructor has an empty folder when its folder could not be created.
    if (session->log.folder().empty())
        warning += "无法创建日志目录：" + home.logFolder().string() + "\n";
    if (!ensureOptionsFile(home))
        warning += "无法创建配置文件：" + home.optionsFile().string() + "\n";
    loadOptions(home, session->settings);
    LoadedRules rules = loadRules(home.rulesFile());
    session->rules = std::move(rules.rules);
    session->ruleFaults = std::move(rules.faults);
    session->runOptions.mend = loadMendOption(home);
    session->hosts = loadServiceHosts(home);
    session->pacing = loadPacingSettings(home, warning);
    // Hosts and pacing are loaded before the web client because its limits take both.
    session->web =
        WebClient(pacedLimits(loadWebLimits(home, warning), session->pacing, session->hosts));
    if (const std::optional<std::string> protectedFile = protectAccountValues(home))
        warning += *protectedFile + "\n";
    if (const Result<void> cookies = sharedCookieStore().attachFile(home.cookieFile()); !cookies)
        warning += cookies.reason() + "\n";
    if (!session->hosts.caFile.empty() && !setExtraCaFile(session->hosts.caFile))
        warning += "无法读取证书文件：" + session->hosts.caFile + "\n";
    loadTlsTrust();
    session->categories = loadInstalledCategoryNameTable();
    if (session->categories.size() == 0)
        warning += "找不到类目名称表 category_names.txt\n";
    session->catalogues = std::make_unique<CatalogueStore>(home, session->hosts);
    return session;
}

RunContext ProgramSession::runContext() {
    // The context is built fresh on each call from the session's current fields. Categories,
    // catalogues and web are passed by address, so the session must outlive every context.
    RunContext context{hosts, home, brandWords, &categories, catalogues.get(), &web};
    context.rules = rules;
    return context;
}

ItemEngineFactory ProgramSession::itemEngines() {
    // The lambda captures this, so each engine's context is read from the session when the factory
    // calls it.
    return makeItemEngineFactory([this] { return runContext(); });
}

} // namespace caskwell
