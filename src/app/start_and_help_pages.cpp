/*
 * Builds the start and help tabs around makerPage, which picks the page kind from ServiceHosts.
 * With no maker service host it returns a QTextBrowser showing the given local HTML. Otherwise it
 * returns a view made by the shared BrowserProfile that loads the page from that host. The start
 * page puts the program's own intro text and the news page side by side.
 */
#include "app/start_and_help_pages.h"
#include "app/qt_text.h"

#include "app/browser_profile.h"

#include <QHBoxLayout>
#include <QTextBrowser>
#include <QUrl>
#include <QWebEngineView>

namespace caskwell {

namespace {

// The maker's page at `path`, or `localHtml` when the maker's service is off.
QWidget* makerPage(BrowserProfile& browser, const ServiceHosts& hosts, const char* path,
                   const QString& localHtml, QWidget* parent) {
    if (hosts.makerServiceHost.empty()) {
        auto* page = new QTextBrowser(parent);
        page->setHtml(localHtml);
        return page;
    }
    QWebEngineView* view = browser.createView(parent);
    view->load(QUrl(QString::fromStdString("http://" + hosts.makerServiceHost + path)));
    return view;
}

} // namespace

QWidget* makeStartPage(BrowserProfile& browser, const ServiceHosts& hosts, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QHBoxLayout(page);
    auto* intro = new QTextBrowser(page);
    intro->setObjectName("introText");
    // Set as plain text, so the numbered paragraphs keep their line breaks and no character is
    // read as markup; the local fallback pages use HTML instead.
    intro->setPlainText(
        qText("1. 本软件把1688批发网的宝贝复制成导入数据包：淘宝助理5.X数据包（CSV文件和图片），"
              "或阿里巴巴商机助理数据包。标题、价格、库存、SKU、属性、描述和图片都会一起复制。\n\n"
              "2. 使用方法：在“采集”页粘贴宝贝、分类列表或店铺的地址，点“添加到列表”，"
              "列表完成后点“生成数据包”。\n\n"
              "3. 使用条款：请只复制您有权使用的宝贝资料，并遵守各网站的规则。"
              "因使用本软件产生的后果由使用者自行承担。"));
    // Both halves get stretch 1, so the intro and the news page share the width equally.
    layout->addWidget(intro, 1);
    QWidget* news =
        makerPage(browser, hosts, "/cskw_ali/news.html",
                  qText("<h3>最新消息</h3><p>未设置软件服务地址，暂无消息。</p>"), page);
    news->setObjectName("newsPage");
    layout->addWidget(news, 1);
    return page;
}

QWidget* makeHelpPage(BrowserProfile& browser, const ServiceHosts& hosts, QWidget* parent) {
    QWidget* help =
        makerPage(browser, hosts, "/space.php?uid=1&do=blog&id=241",
                  qText("<h3>使用帮助</h3>"
                        "<p>1. 在工具栏选“单个采集”、“列表采集”或“店铺采集”。</p>"
                        "<p>2. 粘贴地址后点“添加到列表”；双击地址栏可一次粘贴多个宝贝地址。</p>"
                        "<p>3. 点“生成数据包”，在生成向导中选择选项后确认。</p>"
                        "<p>4. 每次最多1000个宝贝，超过时请分几次生成。</p>"),
                  parent);
    help->setObjectName("helpPage");
    return help;
}

} // namespace caskwell
