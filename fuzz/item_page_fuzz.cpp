// Item pages: every field the engine reads out of the page text, in both package modes.
#include "config/run_options.h"
#include "engine/biz/attribute_text.h"
#include "engine/biz/business_assistant_path.h"
#include "engine/biz/price_ladder.h"
#include "engine/biz/sku_array.h"
#include "engine/item/attribute_list.h"
#include "engine/item/food_parameters.h"
#include "engine/item/item_fields.h"
#include "engine/item/main_images.h"
#include "engine/item/sale_images.h"
#include "engine/item/sku_and_price.h"
#include "fuzz_input.h"
#include "rules/page_rules.h"
#include "text/gbk_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace caskwell;
    // The input is decoded once; every reader below gets the same text.
    const std::string page = pageText(fuzz::inputText(data, size));
    (void)itemTitle(*shippedRules(), page);
    (void)certificateClause(*shippedRules(), page);
    std::string attrText = attributeListText(*shippedRules(), page);
    (void)extractFoodParameters(attrText);
    // One subject serves the image readers, the SKU list and the SKU pictures.
    const RegexSubject subject(page);
    (void)mainImageAddresses(*shippedRules(), subject);
    (void)saleImages(*shippedRules(), subject);
    // Price adjustment is turned on, multiplying by 1.5, so the price arithmetic also runs on
    // whatever prices the page yields.
    RunOptions options;
    options.adjustPrice = true;
    options.priceOperator = ArithmeticOperator::Multiply;
    options.priceOperand = 1.5;
    (void)readSkuList(*shippedRules(), subject, options);

    (void)pageCategoryId(*shippedRules(), page);
    (void)attributeText(*shippedRules(), page);
    (void)priceLadder(*shippedRules(), page);
    (void)skuArray(*shippedRules(), page, page);
    (void)skuPictures(*shippedRules(), subject, page);
    // No result is checked: the target only asks that every reader returns on any input, in both
    // modes.
    return 0;
}
