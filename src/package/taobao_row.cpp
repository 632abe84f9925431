/*
 * Builds one item's row of the CSV package by feeding the record's fields, in fixed column order,
 * to a comma-separating RowBuilder and returning the text its finish() gives. Free-text fields
 * such as titles, places, pictures and properties go through quoted(), while codes, flags and
 * numbers go through bare(). The description is the only field rewritten first, through
 * toGbkSafeHtml.
 */
#include "package/taobao_row.h"

#include "package/row_builder.h"
#include "text/gbk_codec.h"

namespace caskwell {

std::string taobaoRowText(const ItemRecord& r) {
    RowBuilder row(',');
    // The order of the calls is the package's column order: moving, adding or dropping one shifts
    // every later column. The chain must stay in step with the field count the header promises.
    row.quoted(r.title)
        .bare(r.cid)
        .quoted(r.seller_cids)
        .bare(r.stuff_status)
        .quoted(r.location_state)
        .quoted(r.location_city)
        .bare(r.item_type)
        .bare(r.price)
        .bare(r.auction_increment)
        .bare(r.num)
        .bare(r.valid_thru)
        .bare(r.freight_payer)
        .bare(r.post_fee)
        .bare(r.ems_fee)
        .bare(r.express_fee)
        .bare(r.has_invoice)
        .bare(r.has_warranty)
        .bare(r.approve_status)
        .bare(r.has_showcase)
        .quoted(r.list_time)
        // The description is HTML: what code page 936 lacks survives as character references.
        .quoted(toGbkSafeHtml(r.description))
        .quoted(r.cateProps)
        .bare(r.postage_id)
        .bare(r.has_discount)
        .quoted(r.modified)
        .bare(r.upload_fail_msg)
        .bare(r.picture_status)
        .bare(r.auction_point)
        .quoted(r.picture)
        .quoted(r.video)
        .quoted(r.skuProps)
        .quoted(r.inputPids)
        .quoted(r.inputValues)
        .quoted(r.outer_id)
        .quoted(r.propAlias)
        .bare(r.auto_fill)
        .bare(r.num_id)
        .bare(r.local_cid)
        .bare(r.navigation_type)
        .bare(r.user_name)
        .bare(r.syncStatus)
        .bare(r.is_lighting_consigment)
        .bare(r.is_xinpin)
        .bare(r.foodparame)
        .quoted(r.features)
        .bare(r.item_size)
        .bare(r.item_weight)
        .quoted(r.wireless_desc)
        .quoted(r.input_custom_cpv)
        .quoted(r.qualification);
    // The row text exists only once finish() runs, after every field has been added.
    return row.finish();
}

} // namespace caskwell
