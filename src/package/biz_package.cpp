/*
 * Builds the bytes of the UTF-16LE package file: a byte-order mark, the encoded header, the rows
 * and a closing zero unit.
 */
#include "package/biz_package.h"

#include "package/row_builder.h"
#include "text/gbk_codec.h"

namespace caskwell {

namespace {

constexpr std::string_view headerText =
    "appname:alizhuli;version:6.2.9.11627;loginid:qmx\n"
    "offerId\tsubject\tpostCategryId\timageList\tsendGoodsAddressId\tfreightTemplateId\t"
    "termOfferProcess\tdetails\tdetails(sub)\tproductFeatureList\tcustomizedFeatureList\t"
    "skuArray\tskuPics\tproductUnitWeight\tamount\tamountOnSale\tpriceRanges\tunitPrice\t"
    "isSupportOnlineTrade\tisSupportMix\tisSkuOffer\tisSkuTradeSupported\tisProcessingOffer\t"
    "isPicAuthOffer\tisPriceAuthOffer\n"
    "产品ID\t标题\t类目\t产品图片\t发货地址\t运费设置\t有效期\t产品详情\t产品详情（sub）\t"
    "产品属性\t自定义类目属性\tSKU属性\tSKU图片\t单位重量\t供货总量\t可售数量\t价格区间\t单价\t"
    "是否支持网上交易\t是否支持混批\t是否SKU信息\t是否规格报价\t是否加工定制\t是否图片授权\t"
    "是否价格授权\n";

} // namespace

std::string bizHeaderBytes() {
    // The header text is UTF-8 in the source and is encoded here; its lines end in "\n", unlike
    // the "\r\n" rows.
    return std::string("\xFF\xFE", 2) + toUtf16Le(headerText);
}

std::string bizPackageBytes(std::string_view packageText) {
    // Placeholders become quotes before encoding, and the two zero bytes form one zero UTF-16
    // unit.
    return bizHeaderBytes() + toUtf16Le(resolveQuotePlaceholders(packageText)) +
           std::string(2, '\0');
}

} // namespace caskwell
