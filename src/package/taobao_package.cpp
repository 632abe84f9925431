/*
 * Produces the GBK package file: the fixed header text in front of the rows, encoded together.
 */
#include "package/taobao_package.h"

#include "package/row_builder.h"
#include "text/gbk_codec.h"

namespace caskwell {

std::string_view taobaoHeaderText() {
    // The version line is padded out with commas. The English and Chinese name lines list the
    // columns in the order each row must give them.
    return "version 1.00,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\r\n"
           "title,cid,seller_cids,stuff_status,location_state,location_city,item_type,price,"
           "auction_increment,num,valid_thru,freight_payer,post_fee,ems_fee,express_fee,"
           "has_invoice,has_warranty,approve_status,has_showcase,list_time,description,cateProps,"
           "postage_id,has_discount,modified,upload_fail_msg,picture_status,auction_point,"
           "picture,video,skuProps,inputPids,inputValues,outer_id,propAlias,auto_fill,num_id,"
           "local_cid,navigation_type,user_name,syncStatus,is_lighting_consigment,is_xinpin,"
           "foodparame,features,item_size,item_weight,wireless_desc,input_custom_cpv,"
           "qualification\r\n"
           "宝贝名称,宝贝类目,店铺类目,新旧程度,省,城市,出售方式,宝贝价格,加价幅度,宝贝数量,"
           "有效期,运费承担,平邮,EMS,快递,发票,保修,放入仓库,橱窗推荐,开始时间,宝贝描述,"
           "宝贝属性,邮费模版ID,会员打折,修改时间,上传状态,图片状态,返点比例,新图片,视频,"
           "销售属性组合,用户输入ID串,用户输入名-值对,商家编码,销售属性别名,代充类型,数字ID,"
           "本地ID,宝贝分类,账户名称,宝贝状态,闪电发货,新品,食品专项,尺码库,物流体积,物流重量,"
           "无线详情,自定义属性值,商品资质\r\n";
}

std::string taobaoPackageBytes(std::string_view packageText) {
    std::string text(taobaoHeaderText());
    // Placeholders are resolved before the GBK conversion, so each one becomes a plain quote in
    // the encoded file.
    text += resolveQuotePlaceholders(packageText);
    return toGbk(text);
}

} // namespace caskwell
