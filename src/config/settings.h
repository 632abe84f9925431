#pragma once
// The settings of the configuration tab. While the program runs these values are the settings:
// the engine and the end of run read them when they need a value, so a change acts on the items
// processed after it. The desktop program binds them to its controls; caskwell-cli loads them
// from the options file.

#include <mutex>
#include <string>

namespace caskwell {

// What happens to the links in descriptions when the package is written ("qcl" 1, 2, 3).
enum class LinkHandling { Keep = 1, Remove = 2, Replace = 3 };

// The output type: 4 = Business Assistant package, 5 = Taobao Assistant 5.x package.
enum class OutputMode { Biz = 4, Taobao = 5 };

struct Settings {
    bool downloadDescriptionImages = false; // "下载描述图片"
    bool buildMobileDescription = false;    // "自动生成手机详..."
    bool saleValueConversion = false;       // "自定义销售属性自动转标准属性..."
    LinkHandling linkHandling = LinkHandling::Remove;
    std::string replacementLink;  // the box beside "将描述中超链接替换为："
    std::string attributeMapText; // the attribute-map box, lines ended by "\r\n"
    bool bizOutputTicked = false; // the radio button "生成阿里巴巴商机助理数据包" as it stands now
    bool loginPromptShown = false; // "登陆窗口只弹出一次，未关闭软件前不再弹出"
};

// The settings shared between the host that edits them and the workers that read them.
class SettingsModel {
public:
    Settings snapshot() const {
        std::lock_guard lock(mutex_);
        return settings_;
    }
    template <class Change> void update(Change&& change) {
        std::lock_guard lock(mutex_);
        change(settings_);
    }
    // The saved output type: changes only when the options file is loaded or saved.
    OutputMode outputMode() const {
        std::lock_guard lock(mutex_);
        return outputMode_;
    }
    void setOutputMode(OutputMode mode) {
        std::lock_guard lock(mutex_);
        outputMode_ = mode;
    }

private:
    mutable std::mutex mutex_;
    Settings settings_;
    OutputMode outputMode_ = OutputMode::Taobao;
};

} // namespace caskwell
