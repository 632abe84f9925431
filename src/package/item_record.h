#pragma once
// The output fields of one item, named by the package columns they end in. Every item starts
// from a fresh record, so no value of one item reaches the row of the next. Columns whose value
// never changes are compile-time constants: the row writes them as they are, and nothing can set
// them by mistake.

#include <string>
#include <string_view>

namespace caskwell {

// The columns only the Business Assistant package has. Its other columns come from the common
// fields of ItemRecord: subject = title, imageList = picture, details = description,
// productUnitWeight = item_weight, amount and amountOnSale = num.
struct BizRecord {
    std::string postCategryId; // the wholesale marketplace's category id
    std::string termOfferProcess;
    std::string productFeatureList;
    std::string skuArray;
    std::string skuPics;
    std::string priceRanges;
    std::string isSkuTradeSupported;

    static constexpr std::string_view offerId = "0";
    static constexpr std::string_view sendGoodsAddressId = "";
    static constexpr std::string_view freightTemplateId = "";
    static constexpr std::string_view detailsSub = "";
    static constexpr std::string_view customizedFeatureList = "0";
    static constexpr std::string_view unitPrice = "0";
    static constexpr std::string_view isSupportOnlineTrade = "1";
    static constexpr std::string_view isSupportMix = "0";
    static constexpr std::string_view isSkuOffer = "1";
    static constexpr std::string_view isProcessingOffer = "0";
    static constexpr std::string_view isPicAuthOffer = "0";
    static constexpr std::string_view isPriceAuthOffer = "0";
};

struct ItemRecord {
    std::string title;
    std::string cid;
    std::string location_state;
    std::string location_city;
    std::string price;
    std::string num;
    std::string valid_thru;
    std::string description;
    std::string cateProps;
    std::string picture; // PictureEntry items: sale-attribute images first, then main images
    std::string skuProps;
    std::string inputPids;
    std::string inputValues;
    std::string propAlias;
    std::string num_id;
    std::string foodparame;
    std::string features;
    std::string item_weight;
    std::string wireless_desc;
    std::string input_custom_cpv;
    std::string qualification;

    BizRecord biz;

    // Fixed values, and the columns the importing tool fills in itself (always empty).
    static constexpr std::string_view seller_cids = "";
    static constexpr std::string_view stuff_status = "1";
    static constexpr std::string_view item_type = "1";
    static constexpr std::string_view auction_increment = "0";
    static constexpr std::string_view freight_payer = "";
    static constexpr std::string_view post_fee = "";
    static constexpr std::string_view ems_fee = "";
    static constexpr std::string_view express_fee = "";
    static constexpr std::string_view has_invoice = "0";
    static constexpr std::string_view has_warranty = "";
    static constexpr std::string_view approve_status = "1";
    static constexpr std::string_view has_showcase = "0";
    static constexpr std::string_view list_time = "";
    static constexpr std::string_view postage_id = "0";
    static constexpr std::string_view has_discount = "0";
    static constexpr std::string_view modified = "";
    static constexpr std::string_view upload_fail_msg = "";
    static constexpr std::string_view picture_status = "";
    static constexpr std::string_view auction_point = "0";
    static constexpr std::string_view video = "";
    static constexpr std::string_view outer_id = "";
    static constexpr std::string_view auto_fill = "0";
    static constexpr std::string_view local_cid = "0";
    static constexpr std::string_view navigation_type = "2";
    static constexpr std::string_view user_name = "";
    static constexpr std::string_view syncStatus = "1";
    static constexpr std::string_view is_lighting_consigment = "0";
    static constexpr std::string_view is_xinpin = "0";
    static constexpr std::string_view item_size = "";
};

// The picture entry of a main image; `position` counts the item's main images from 0.
std::string mainPictureEntry(std::string_view imageName, int position);

// The picture entry of a sale-attribute image showing `saleValue`.
std::string salePictureEntry(std::string_view imageName, std::string_view saleValue);

} // namespace caskwell
