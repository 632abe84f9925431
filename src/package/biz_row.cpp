/*
 * Turns an item record into one tab-separated row for the UTF-16 package.
 */
#include "package/biz_row.h"

#include "package/row_builder.h"

namespace caskwell {

std::string bizRowText(const ItemRecord& r) {
    const BizRecord& b = r.biz;
    RowBuilder row('\t');
    // The order must match the header's 25 columns. Fixed values come from BizRecord's constants,
    // and num fills both amount and amountOnSale.
    row.bare(b.offerId)
        .quoted(r.title)
        .bare(b.postCategryId)
        .quoted(r.picture)
        .bare(b.sendGoodsAddressId)
        .bare(b.freightTemplateId)
        .bare(b.termOfferProcess)
        .quoted(r.description)
        .quoted(b.detailsSub)
        .quoted(b.productFeatureList)
        .bare(b.customizedFeatureList)
        .quoted(b.skuArray)
        .quoted(b.skuPics)
        .bare(r.item_weight)
        .bare(r.num)
        .bare(r.num)
        .bare(b.priceRanges)
        .bare(b.unitPrice)
        .bare(b.isSupportOnlineTrade)
        .bare(b.isSupportMix)
        .bare(b.isSkuOffer)
        .bare(b.isSkuTradeSupported)
        .bare(b.isProcessingOffer)
        .bare(b.isPicAuthOffer)
        .bare(b.isPriceAuthOffer);
    return row.finish();
}

} // namespace caskwell
