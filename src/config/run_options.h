#pragma once
// The choices of the generation wizard, kept from their first confirm until the program exits.
// Written only while no job runs; the workers only read them.

#include "text/numbers.h"

#include <optional>

namespace caskwell {

struct RunOptions {
    bool adjustPrice = false;                          // "调整价格"
    std::optional<ArithmeticOperator> priceOperator{}; // none when none was chosen
    double priceOperand = 0;                           // the number the price is combined with
    bool roundToWholeYuan = false; // "元以下四舍五入"; otherwise to two places
    bool brandOther = false;       // "品牌改为“other/其他”"
    bool titleCleaning = false;    // "去除标题中的品牌及违规词"
    bool swapImages = false;       // "第1张主图与第3张主图交换"
    bool addSourceLink = false;    // "在描述末尾加上原宝贝链接（透明方式隐藏）"
    bool mend = false; // "修正可能被拒绝的数据": remembered in the options file

    bool operator==(const RunOptions&) const = default;
};

} // namespace caskwell
