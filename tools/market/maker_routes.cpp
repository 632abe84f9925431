// The maker's own pages:
//   /move/pinpaici.php                  brand and banned words: one byte to drop, then words
//                                       separated by ","
//   /cskw_ali/news.html                 the news page of the start tab
//   /space.php?uid=1&do=blog&id=241     the help page of the help tab
#include "market/route_groups.h"
#include "text/gbk_codec.h"

namespace caskwell::market {

namespace {

void answerGbkPage(Response& response, std::string_view page) {
    response.addHeader("Content-Type", "text/html;charset=GBK");
    response.body = toGbk(page);
}

} // namespace

void addMakerPageRoutes(Router& router) {
    router.add("/move/pinpaici.php", [](const Request&, Response& response) {
        response.addHeader("Content-Type", "text/plain;charset=GBK");
        response.body = toGbk(",新款,韩版,爆款,包邮,正品,特价,伯纳天纯,麦富迪,Nike");
    });
    router.add("/cskw_ali/news.html", [](const Request&, Response& response) {
        answerGbkPage(response, "<html><head><meta charset=\"gbk\" /><title>Caskwell 动态</title>"
                                "</head><body><h3>最新动态</h3><ul>"
                                "<li>2016-08-01 支持新版宝贝详情页</li>"
                                "<li>2016-06-15 数据包生成速度提升</li>"
                                "</ul></body></html>");
    });
    router.add("/space.php", [](const Request& request, Response& response) {
        if (request.queryValue("do") != "blog" || request.queryValue("id") != "241") {
            response.status = 404;
            return;
        }
        answerGbkPage(response, "<html><head><meta charset=\"gbk\" /><title>使用帮助</title>"
                                "</head><body><h3>使用帮助</h3><ol>"
                                "<li>粘贴宝贝地址，点“添加到列表”。</li>"
                                "<li>点“生成数据包”，按向导选择选项。</li>"
                                "</ol></body></html>");
    });
}

} // namespace caskwell::market
