#include "engine/catalogue/catalogue_store.h"

#include "bytes/gzip.h"
#include "bytes/zip_member.h"
#include "engine/catalogue/catalogue_key.h"
#include "engine/item_work.h"
#include "engine/run_context.h"
#include "files/file_read.h"
#include "files/file_replace.h"
#include "text/gbk_codec.h"
#include "text/text_search.h"
#include "web/request_gate.h"

#include <array>

namespace caskwell {

bool catalogueFailed(std::string_view content) {
    if (content.size() < catalogueMinimumBytes)
        return true;
    static constexpr std::array<std::string_view, 3> refusals = {
        "Insufficient isv permissions", "502 Bad Gateway", "登录的错误信息结束"};
    const std::string text = fromGbk(content);
    for (std::string_view refusal : refusals)
        if (contains(text, refusal))
            return true;
    return false;
}

CatalogueStore::CatalogueStore(AppHome home, ServiceHosts hosts, Clock now, std::size_t unpackLimit)
    : home_(std::move(home)), hosts_(std::move(hosts)), now_(std::move(now)),
      unpackLimit_(unpackLimit) {}

CatalogueAnswer CatalogueStore::catalogueText(Web& web, std::string_view cid,
                                              std::string_view offerId) {
    bool missing = false;
    CatalogueAnswer answer;
    answer.text = textOf(web, cid, missing, answer.outcome);
    // The notice is the maker's business, not the item's: how it ends does not matter.
    if (missing && !hosts_.makerServiceHost.empty())
        (void)web.timed("http://" + hosts_.makerServiceHost + "/cskw_api/mem.php?id=" +
                            std::string(offerId) + "&cid=" + std::string(cid),
                        Tries::WithRetries);
    return answer;
}

std::shared_ptr<std::mutex> CatalogueStore::categoryLock(std::string_view cid) {
    std::lock_guard lock(locksMutex_);
    auto found = categoryLocks_.find(cid);
    if (found == categoryLocks_.end())
        found = categoryLocks_.emplace(std::string(cid), std::make_shared<std::mutex>()).first;
    return found->second;
}

std::string CatalogueStore::textOf(Web& web, std::string_view cid, bool& missing,
                                   Outcome& outcome) {
    // Workers of other categories never wait here; one that waits for another worker's download
    // of the same category lends its share of the job meanwhile.
    const std::shared_ptr<std::mutex> category = categoryLock(cid);
    std::unique_lock lock(*category, std::try_to_lock);
    if (!lock.owns_lock()) {
        if (RequestGate* gate = currentRequestGate())
            gate->beforeWait();
        lock.lock();
    }
    const std::optional<std::filesystem::path> file = home_.catalogueFile(cid);
    if (file)
        if (std::optional<std::string> kept = keptText(cid, *file))
            return std::move(*kept);
    const std::string content = contentOf(web, cid, file, missing, outcome);
    std::string text = utf8ToGbk(content);
    // Only a file the next item would take as it stands is kept.
    if (file && !missing && !catalogueFailed(content))
        keepText(cid, *file, text);
    return text;
}

std::optional<CatalogueStore::FileStamp>
CatalogueStore::stampOf(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(file, error);
    if (error)
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return std::nullopt;
    return FileStamp{written, size};
}

std::optional<std::string> CatalogueStore::keptText(std::string_view cid,
                                                    const std::filesystem::path& file) {
    const std::optional<FileStamp> stamp = stampOf(file);
    if (!stamp || !isRecent(stamp->written))
        return std::nullopt;
    const std::lock_guard lock(keptMutex_);
    const auto found = kept_.find(cid);
    if (found == kept_.end() || !(found->second.stamp == *stamp))
        return std::nullopt;
    return found->second.text;
}

void CatalogueStore::keepText(std::string_view cid, const std::filesystem::path& file,
                              const std::string& text) {
    constexpr std::size_t keptCategories = 8;
    const std::optional<FileStamp> stamp = stampOf(file);
    if (!stamp)
        return;
    const std::lock_guard lock(keptMutex_);
    if (kept_.size() >= keptCategories && !kept_.contains(cid))
        kept_.erase(kept_.begin());
    kept_.insert_or_assign(std::string(cid), KeptText{*stamp, text});
}

std::string CatalogueStore::contentOf(Web& web, std::string_view cid,
                                      const std::optional<std::filesystem::path>& file,
                                      bool& missing, Outcome& outcome) {
    std::error_code error;
    if (file)
        std::filesystem::create_directories(file->parent_path(), error);

    std::string content = file ? recentFileContent(*file) : std::string();
    // The property tool's answer, and the failure it met on the way, if any.
    const auto askTool = [&](Tries tries, std::optional<Outcome>& failure) {
        failure.reset();
        if (hosts_.taobaoOpenHost.empty())
            return std::string();
        Download answer = web.timed("http://" + hosts_.taobaoOpenHost +
                                        "/apitools/ajax_props.do?act=props&cid=" + std::string(cid),
                                    tries);
        if (!answer.ok())
            failure = std::move(answer.outcome);
        return std::move(answer.body);
    };
    // A property tool that failed on the way fails the item only when no fallback has the
    // catalogue either. It is tried once before the fallbacks, and gets its retries only when
    // they have nothing: every worker of the category waits for this lock.
    std::optional<Outcome> toolFailure;
    if (content.size() < catalogueMinimumBytes) {
        content = askTool(Tries::Once, toolFailure);
        // A refusal is not kept: the fallbacks below replace the file.
        if (file && !catalogueFailed(content))
            replaceFileContent(*file, content);
    }
    if (!catalogueFailed(content))
        return content;
    std::optional<Outcome> refused;
    content = fallbackContent(web, cid, file, missing, refused);
    if (toolFailure && catalogueFailed(content)) {
        std::string retried = askTool(Tries::WithRetries, toolFailure);
        if (!toolFailure && !catalogueFailed(retried)) {
            if (file)
                replaceFileContent(*file, retried);
            missing = false;
            return retried;
        }
    }
    // A catalogue lost to a failed tool or to a hostile answer fails the item.
    if (!toolFailure)
        toolFailure = std::move(refused);
    if (toolFailure && catalogueFailed(content))
        outcome = std::move(*toolFailure);
    return content;
}

// How the fallbacks' downloads end is not the item's business, only an answer they refused.
std::string CatalogueStore::fallbackContent(Web& web, std::string_view cid,
                                            const std::optional<std::filesystem::path>& file,
                                            bool& missing, std::optional<Outcome>& refused) {
    std::error_code error;
    std::string content;

    if (file) {
        std::filesystem::remove(*file, error);
        content = archiveContent(web, cid, *file);
    }
    if (!content.empty())
        return content;
    content = auxiliaryContent(web, cid, refused);
    if (file)
        replaceFileContent(*file, content);
    missing = true;
    return content;
}

std::string CatalogueStore::recentFileContent(const std::filesystem::path& file) const {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    if (error || !isRecent(written))
        return {};
    return readFileBytes(file).value_or(std::string());
}

bool CatalogueStore::isRecent(std::filesystem::file_time_type written) const {
    return std::chrono::file_clock::to_sys(written) + catalogueLifetime >= now_();
}

// The maker's archive holds the catalogue as the member <cid>.txt. Only that member is taken
// out of it, so an archive can never write anywhere else; a member that unpacks past the limit
// fails the archive.
std::string CatalogueStore::archiveContent(Web& web, std::string_view cid,
                                           const std::filesystem::path& file) {
    if (hosts_.makerServiceHost.empty())
        return {};
    const std::string body =
        web.timed("http://" + hosts_.makerServiceHost +
                      "/cskw_api/down.php?un=" + catalogueRequestParameter(cid, now_()),
                  Tries::WithRetries)
            .body;
    std::filesystem::path archive = file;
    archive.replace_extension(".zip");
    std::optional<std::string> member;
    if (replaceFileContent(archive, body))
        member = zipMemberBytes(archive, std::string(cid) + ".txt", unpackLimit_);
    std::error_code error;
    std::filesystem::remove(archive, error);
    if (!member || !replaceFileContent(file, *member))
        return {};
    return *member;
}

// The auxiliary service answers with gzip-compressed GBK text; one that unpacks past the limit
// is a failed answer.
std::string CatalogueStore::auxiliaryContent(Web& web, std::string_view cid,
                                             std::optional<Outcome>& refused) {
    if (hosts_.auxCategoryHost.empty())
        return {};
    const std::string address =
        "http://" + hosts_.auxCategoryHost + "/cat2.aspx?cid=" + std::string(cid);
    // The last resort answers a category it does not know with an error page: asked once, it
    // does not hold the category's workers at its lock through the waits of its retries.
    const std::string body = web.timed(address, Tries::Once).body;
    const std::optional<std::string> inflated = gzipInflate(body, unpackLimit_);
    if (!inflated) {
        refused = outcomeOf(OutcomeKind::UnpacksTooLarge, address);
        refused->size = unpackLimit_;
        return {};
    }
    return gbkToUtf8(fromGbk(*inflated));
}

Outcome loadCatalogue(JobServices& job, const RunContext& env, ItemWork& work) {
    if (!job.proceed())
        return outcomeOf(OutcomeKind::Stopped);
    work.catalogueText.clear();
    if (env.catalogues == nullptr)
        return {};
    CatalogueAnswer answer =
        env.catalogues->catalogueText(*env.web, work.record.cid, work.task.offerId);
    work.catalogueText = std::move(answer.text);
    return std::move(answer.outcome);
}

} // namespace caskwell
