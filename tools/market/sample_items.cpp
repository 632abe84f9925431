/*
 * Builds the fixed set of sample offers and finds one of them by offer id. makeSampleItems
 * assembles the list, sampleItems keeps it in a function-local static on the first call, and
 * findSampleItem searches that static and hands out pointers into it, so every caller sees the
 * same objects. Prices, stock and amounts are kept as strings. attributes separates pairs with
 * full-width commas and values with half-width commas, and skuMap holds comma-joined JSON members
 * without enclosing braces. An item's description names an entry in sample_descriptions.cpp.
 */
#include "market/sample_items.h"

#include <algorithm>

namespace caskwell::market {

namespace {

// Most dresses share one category of the marketplace, so that several workers need the same
// target catalogue at once.
constexpr std::string_view dressCategory = "127380009";

// Five offers use this exact list (600000000001, 600000000005, 600000000010, the
// securityCheckOfferId offer and 600000000022), so several items ask for the same picture files.
// Other items list pictures of their own, from none up to eight.
const std::vector<std::string> fiveDressImages = {"dress-a-1.jpg", "dress-a-2.jpg", "dress-a-3.png",
                                                  "dress-a-4.jpg", "dress-a-5.gif"};

// skuMap keys name a colour, a size, or a colour and size joined by &gt;, the HTML escape of >;
// for example 红色&gt;S is red in S. Members differ in which of discountPrice, canBookCount, price
// and saleCount they carry and in their order, and 600000000001's 蓝色&gt;M has canBookCount 0. Only
// some items have colourPictures, which pairs a colour from those keys with a sale picture. Some
// attribute values are not among dressCatalogue's values: 红 in 600000000002, 玫红 in 600000000003,
// XXL in 600000000007.
std::vector<SampleItem> makeSampleItems() {
    // A std::string cannot be initialized implicitly from a string_view, so the dress id is made a
    // string once and used for every dress's categoryId. Fields left out keep their defaults, and
    // some items omit them: 600000000009 has no skuMap, pictures, place or description,
    // 600000000011 has no title, and 600000000003 has no price ladder. Other items give the ladder
    // as priceRange text or as priceSteps rows, whose last row leaves its upper bound empty.
    // 600000000018 names the description withdrawn, which findSampleDescription does not find.
    const std::string dress(dressCategory);
    return {
        {
            .offerId = "600000000001",
            .title = "2016夏季新款韩版修身显瘦雪纺连衣裙",
            .categoryId = dress,
            .attributes = "品牌:韩都衣舍，货号:LYQ-2016-01，颜色:红色,蓝色，尺码:S,M，风格:通勤，"
                          "材质:棉，含量:95%以上，袖长:短袖，上市年份/季节:2017夏季",
            .stock = "320",
            .refPrice = "28.00",
            .skuMap =
                R"("红色&gt;S":{"discountPrice":"25.00","canBookCount":120,"price":"28.00","saleCount":3},)"
                R"("红色&gt;M":{"discountPrice":"25.00","canBookCount":80,"price":"28.00","saleCount":1},)"
                R"("蓝色&gt;S":{"discountPrice":"26.50","canBookCount":60,"price":"29.00","saleCount":0},)"
                R"("蓝色&gt;M":{"discountPrice":"26.50","canBookCount":0,"price":"29.00","saleCount":0})",
            .colourPictures = {{"红色", "sale-red.jpg"}, {"蓝色", "sale-blue.png"}},
            .mainImages = fiveDressImages,
            .province = "浙江",
            .city = "杭州",
            .description = "dress-details",
            .priceRange = "[[2, 28.00], [50, 25.00], [200, 23.50]]",
            .beginAmount = "2",
            .unitPrice = "28.00",
        },
        {
            .offerId = "600000000002",
            .title = "纯棉碎花连衣裙 中长款",
            .categoryId = dress,
            .attributes = "品牌:其它/other，颜色:红，尺码:S,M，材质:涤纶，含量:95%以上，袖长:无袖",
            .stock = "8",
            .skuMap =
                R"("红&gt;S":{"canBookCount":5,"discountPrice":"10","price":"12","saleCount":0},)"
                R"("红&gt;M":{"canBookCount":3,"discountPrice":"11","price":"12","saleCount":0})",
            .colourPictures = {{"红", "sale-floral-red.jpg"}},
            .mainImages = {"floral-1.jpg", "floral-2.jpg", "floral-3.jpg"},
            .province = "广东",
            .city = "广州",
            .description = "cotton-legacy",
            .priceSteps = {{"1", "9", "12.00"}, {"10", "99", "11.00"}, {"100", "", "10.00"}},
            .beginAmount = "1",
            .unitPrice = "12.00",
        },
        {
            .offerId = "600000000003",
            .title = "法式复古方领泡泡袖连衣裙",
            .categoryId = dress,
            .attributes =
                "品牌:abc/中文，颜色:黑色,白色,玫红，尺码:L,XL，风格:甜美，材质:雪纺，袖长:短袖",
            .stock = "146",
            .refPrice = "68.00",
            .skuMap = R"("黑色&gt;L":{"canBookCount":30,"price":"68.00","saleCount":2},)"
                      R"("黑色&gt;XL":{"canBookCount":25,"price":"68.00","saleCount":0},)"
                      R"("白色&gt;L":{"canBookCount":18,"price":"68.00","saleCount":1},)"
                      R"("白色&gt;XL":{"canBookCount":22,"price":"68.00","saleCount":0},)"
                      R"("玫红&gt;L":{"canBookCount":31,"price":"68.00","saleCount":0},)"
                      R"("玫红&gt;XL":{"canBookCount":20,"price":"68.00","saleCount":0})",
            .colourPictures = {{"黑色", "sale-black.jpg"},
                               {"白色", "sale-white.gif"},
                               {"玫红", "sale-rose.bmp"}},
            .mainImages = {"square-1.jpg", "square-2.jpg", "square-3.jpg", "square-4.png",
                           "square-5.jpg", "square-6.jpg", "square-7.gif", "square-8.jpg"},
            .province = "江苏",
            .city = "苏州",
            .description = "plain-details",
            .beginAmount = "3",
            .unitPrice = "68.00",
        },
        {
            .offerId = "600000000004",
            .title = "大码宽松棉麻连衣裙 均码",
            .categoryId = dress,
            .attributes = "品牌:甲，颜色:红色,蓝色,黑色，尺码:均码，风格:街头，材质:棉",
            .stock = "90",
            .skuMap = R"("红色":{"canBookCount":40,"discountPrice":"45.00","price":"48.00"},)"
                      R"("蓝色":{"canBookCount":30,"discountPrice":"45.00","price":"48.00"},)"
                      R"("黑色":{"canBookCount":20,"discountPrice":"46.00","price":"49.00"})",
            .mainImages = {"linen-1.jpg", "linen-2.jpg"},
            .province = "浙江",
            .city = "湖州",
            .description = "plain-details",
            .priceRange = "[[1, 48.00], [30, 45.00]]",
            .beginAmount = "1",
            .unitPrice = "48.00",
        },
        {
            .offerId = "600000000005",
            .title = "白色蕾丝吊带连衣裙",
            .categoryId = dress,
            .attributes =
                "品牌:韩都衣舍，尺码:S,M,L，颜色:白色，材质:涤纶，含量:80%-89%，袖长:无袖",
            .stock = "36",
            .skuMap = R"("S":{"discountPrice":"55.00","canBookCount":12,"price":"59.00"},)"
                      R"("M":{"discountPrice":"55.00","canBookCount":15,"price":"59.00"},)"
                      R"("L":{"discountPrice":"56.00","canBookCount":9,"price":"60.00"})",
            .mainImages = fiveDressImages,
            .province = "浙江",
            .city = "杭州",
            .description = "dress-details",
            .priceRange = "[[2, 59.00], [20, 55.00]]",
            .beginAmount = "2",
            .unitPrice = "59.00",
        },
        {
            .offerId = "600000000006",
            .title = "条纹衬衫式连衣裙",
            .categoryId = dress,
            .attributes = "品牌:甲，颜色:红色,白色，尺码:M，风格:通勤，货号:TW-606",
            .stock = "54",
            .refPrice = "39.90",
            .skuMap = R"("红色":{"canBookCount":33,"price":"39.90","saleCount":5},)"
                      R"("白色":{"canBookCount":21,"price":"39.90","saleCount":2})",
            .mainImages = {"stripe-1.jpg", "stripe-2.jpg", "stripe-3.jpg", "stripe-4.jpg",
                           "stripe-5.jpg"},
            .province = "广东",
            .city = "深圳",
            .description = "plain-details",
            .priceRange = "[[2, 39.90]]",
            .beginAmount = "2",
            .unitPrice = "39.90",
        },
        {
            .offerId = "600000000007",
            .title = "针织背心连衣裙 两件套",
            .categoryId = dress,
            .attributes = "品牌:其它/other，尺码:XL,XXL，颜色:黑色，风格:街头，袖长:无袖",
            .stock = "95",
            .refPrice = "35.00",
            .skuMap = R"("XL":{"price":"35.00","canBookCount":50,"saleCount":0},)"
                      R"("XXL":{"price":"35.00","canBookCount":45,"saleCount":0})",
            .mainImages = {"knit-1.jpg", "knit-2.jpg", "knit-3.jpg", "knit-4.jpg", "knit-5.jpg"},
            .province = "浙江",
            .city = "嘉兴",
            .description = "cotton-legacy",
            .priceRange = "[[2, 35.00], [100, 32.00]]",
            .beginAmount = "2",
            .unitPrice = "35.00",
        },
        {
            .offerId = "600000000008",
            .title = "创意陶瓷马克杯 带盖勺",
            .categoryId = "122700011",
            .attributes = "品牌:其他，材质:陶瓷，容量:301-400ml，型号:MK-01，风格:简约",
            .stock = "1200",
            .refPrice = "12.5",
            .mainImages = {"mug-1.jpg", "mug-2.jpg", "mug-3.jpg", "mug-4.jpg", "mug-5.jpg"},
            .province = "江西",
            .city = "景德镇",
            .description = "gear-details",
            .priceRange = "[[10, 12.50], [100, 11.80]]",
            .beginAmount = "10",
            .unitPrice = "12.50",
        },
        {
            .offerId = "600000000009",
            .title = "手工编织草帽 遮阳",
            .categoryId = "122700012",
            .attributes = "品牌:其它，材质:草编，适用季节:夏季",
            .stock = "300",
            .beginAmount = "5",
            .unitPrice = "9.80",
        },
        {
            .offerId = "600000000010",
            .title = "Tom&amp;Jerry &quot;猫和老鼠&quot;&lt;亲子装&gt;印花连衣裙&middot;"
                     "夏&rsquo;&lsquo;新&mdash;款 30&deg; &apos;€•𠮷",
            .categoryId = dress,
            .attributes = "品牌:甲，颜色:红色,白色，尺码:均码，风格:甜美，适用年龄:3-12岁",
            .stock = "66",
            .skuMap = R"("红色":{"canBookCount":36,"discountPrice":"32.00","price":"35.00"},)"
                      R"("白色":{"canBookCount":30,"discountPrice":"32.00","price":"35.00"})",
            .mainImages = fiveDressImages,
            .province = "上海",
            .city = "上海",
            .description = "symbol-details",
            .priceRange = "[[2, 35.00], [20, 32.00]]",
            .beginAmount = "2",
            .unitPrice = "35.00",
        },
        {
            .offerId = "600000000011",
            .categoryId = dress,
            .attributes = "颜色:红色，尺码:M",
            .stock = "10",
            .refPrice = "20.00",
            .province = "浙江",
            .city = "杭州",
            .description = "plain-details",
            .beginAmount = "1",
            .unitPrice = "20.00",
        },
        {
            .offerId = "600000000012",
            .title = "宠物狗粮 成犬通用型 鸡肉味 10kg",
            .categoryId = "121780002",
            .attributes = "品牌:伯纳天纯，重量(g):10000，配料表:鸡肉,玉米,鱼油，保质期:18个月，"
                          "生产日期:2016-03-01 至 2016-08-31，生产许可证编号:SC10633011000123，"
                          "厂名:杭州宠物食品有限公司，厂址:浙江省杭州市余杭区，"
                          "厂家联系方式:0571-88888888，储藏方法:开封后1包，需冷藏，"
                          "适用犬种大小:全犬种，适用阶段:成犬，产地:中国大陆，口味:鸡肉味",
            .stock = "500",
            .refPrice = "158.00",
            .mainImages = {"dogfood-1.jpg", "dogfood-2.jpg", "dogfood-3.jpg", "dogfood-4.jpg",
                           "dogfood-5.jpg"},
            .province = "浙江",
            .city = "杭州",
            .description = "food-legacy",
            .priceRange = "[[1, 158.00], [10, 150.00]]",
            .beginAmount = "1",
            .unitPrice = "158.00",
        },
        {
            .offerId = "600000000013",
            .title = "宠物零食 鸡肉干 训练奖励 500g",
            .categoryId = "121812002",
            .attributes = "品牌:麦富迪，净含量:500g，配料表:鸡胸肉，食品添加剂:无，保质期:12个月，"
                          "生产日期:2016/05/01 至 2016/05/20，产品标准号:GB/T 31216，口味:鸡肉味，"
                          "适用犬种大小:小型犬",
            .stock = "800",
            .refPrice = "19.90",
            .mainImages = {"jerky-1.jpg", "jerky-2.jpg", "jerky-3.jpg", "jerky-4.jpg",
                           "jerky-5.jpg"},
            .province = "山东",
            .city = "烟台",
            .description = "food-legacy",
            .priceRange = "[[5, 19.90], [50, 17.50]]",
            .beginAmount = "5",
            .unitPrice = "19.90",
        },
        {
            .offerId = "600000000014",
            .title = "防静电手腕带 无线静电环",
            .categoryId = "1032245",
            .attributes = "品牌:宝工，型号:ESD-01，3C证书编号:2016011606123456，颜色:蓝色,黑色，"
                          "材质:硅胶，类型:无线",
            .stock = "2000",
            .refPrice = "6.50",
            .skuMap = R"("蓝色":{"canBookCount":200,"price":"6.50"},)"
                      R"("黑色":{"canBookCount":150,"price":"6.50"})",
            .mainImages = {"strap-1.jpg", "strap-2.jpg", "strap-3.jpg", "strap-4.jpg",
                           "strap-5.jpg"},
            .province = "广东",
            .city = "东莞",
            .description = "gear-details",
            .priceRange = "[[10, 6.50], [500, 5.80]]",
            .beginAmount = "10",
            .unitPrice = "6.50",
        },
        {
            .offerId = "600000000015",
            .title = "宠物狗牵引绳 大型犬 反光",
            .categoryId = "121830001",
            .attributes = "品牌:其它，颜色:红色,黑色，适用犬种大小:大型犬，材质:尼龙",
            .stock = "700",
            .refPrice = "22.00",
            .mainImages = {"leash-1.jpg", "leash-2.jpg", "leash-3.jpg", "leash-4.jpg",
                           "leash-5.jpg"},
            .province = "浙江",
            .city = "金华",
            .description = "gear-details",
            .priceRange = "[[2, 22.00]]",
            .beginAmount = "2",
            .unitPrice = "22.00",
        },
        {
            .offerId = std::string(securityCheckOfferId),
            .title = "波点雪纺连衣裙 收腰",
            .categoryId = dress,
            .attributes = "品牌:甲，颜色:黑色,白色，尺码:M,L，风格:通勤",
            .stock = "70",
            .skuMap = R"("黑色&gt;M":{"discountPrice":"42.00","canBookCount":20,"price":"45.00"},)"
                      R"("黑色&gt;L":{"discountPrice":"42.00","canBookCount":18,"price":"45.00"},)"
                      R"("白色&gt;M":{"discountPrice":"42.00","canBookCount":17,"price":"45.00"},)"
                      R"("白色&gt;L":{"discountPrice":"42.00","canBookCount":15,"price":"45.00"})",
            .mainImages = fiveDressImages,
            .province = "浙江",
            .city = "杭州",
            .description = "dress-details",
            .priceRange = "[[2, 45.00], [30, 42.00]]",
            .beginAmount = "2",
            .unitPrice = "45.00",
        },
        {
            .offerId = "600000000017",
            .title = "蕾丝拼接连衣裙 长袖",
            .categoryId = dress,
            .attributes = "品牌:韩都衣舍，颜色:黑色,白色，尺码:M,L，材质:棉，袖长:长袖",
            .stock = "48",
            .skuMap = R"("黑色&gt;M":{"canBookCount":12,"discountPrice":"58.00","price":"62.00"},)"
                      R"("黑色&gt;L":{"canBookCount":12,"discountPrice":"58.00","price":"62.00"},)"
                      R"("白色&gt;M":{"canBookCount":12,"discountPrice":"59.00","price":"63.00"},)"
                      R"("白色&gt;L":{"canBookCount":12,"discountPrice":"59.00","price":"63.00"})",
            .colourPictures = {{"黑色", "sale-lace-black.jpg"}, {"白色", "sale-lace-white.jpg"}},
            .mainImages = {"lace-a.jpg", "lace-b.jpg", "lace-c.jpg", "lace-d.jpg", "lace-e.jpg"},
            .province = "浙江",
            .city = "杭州",
            .description = "tricky-pictures",
            .priceSteps = {{"2", "19", "62.00"}, {"20", "", "58.00"}},
            .beginAmount = "2",
            .unitPrice = "62.00",
        },
        {
            .offerId = "600000000018",
            .title = "复古格子连衣裙 秋冬",
            .categoryId = dress,
            .attributes = "品牌:甲，颜色:红色,蓝色，尺码:均码，风格:通勤",
            .stock = "120",
            .skuMap = R"("红色":{"canBookCount":60,"discountPrice":"49.00","price":"52.00"},)"
                      R"("蓝色":{"canBookCount":60,"discountPrice":"49.00","price":"52.00"})",
            .mainImages = {"plaid-1.jpg", "plaid-2.jpg", "plaid-3.jpg", "plaid-4.jpg",
                           "plaid-5.jpg"},
            .province = "江苏",
            .city = "常熟",
            .description = "withdrawn",
            .priceRange = "[[2, 52.00], [50, 49.00]]",
            .beginAmount = "2",
            .unitPrice = "52.00",
            .spacedTitleTag = true,
        },
        {
            .offerId = "600000000019",
            .title = "真皮单鞋 女 平底 休闲鞋",
            .categoryId = "1038378",
            .attributes = "品牌:abc/中文，货号:X-2016，型号:A1，系列:S2，颜色:黑色,白色，"
                          "尺码:35,36,37，鞋面材质:头层牛皮，闭合方式:套脚",
            .stock = "210",
            .skuMap =
                R"("黑色&gt;35":{"canBookCount":20,"discountPrice":"128.00","price":"138.00"},)"
                R"("黑色&gt;36":{"canBookCount":25,"discountPrice":"128.00","price":"138.00"},)"
                R"("黑色&gt;37":{"canBookCount":30,"discountPrice":"128.00","price":"138.00"},)"
                R"("白色&gt;35":{"canBookCount":15,"discountPrice":"129.00","price":"139.00"},)"
                R"("白色&gt;36":{"canBookCount":20,"discountPrice":"129.00","price":"139.00"},)"
                R"("白色&gt;37":{"canBookCount":25,"discountPrice":"129.00","price":"139.00"})",
            .colourPictures = {{"黑色", "sale-shoe-black.jpg"}, {"白色", "sale-shoe-white.jpg"}},
            .mainImages = {"shoe-1.jpg", "shoe-2.jpg", "shoe-3.jpg", "shoe-4.jpg", "shoe-5.jpg"},
            .province = "福建",
            .city = "泉州",
            .description = "shoe-details",
            .priceRange = "[[1, 138.00], [10, 128.00]]",
            .beginAmount = "1",
            .unitPrice = "138.00",
        },
        {
            .offerId = "600000000020",
            .title = "新鲜水果 红富士苹果 5斤装",
            .categoryId = "122700013",
            .attributes = "水果种类:苹果，产地:山东烟台，重量:2500g，包装方式:箱装",
            .stock = "5000",
            .refPrice = "29.80",
            .mainImages = {"apple-1.jpg", "apple-2.jpg", "apple-3.jpg"},
            .province = "山东",
            .city = "烟台",
            .description = "food-legacy",
            .priceRange = "[[1, 29.80], [20, 26.00]]",
            .beginAmount = "1",
            .unitPrice = "29.80",
        },
        {
            .offerId = "600000000021",
            .title = "潮玩手办盲盒 整盒12只",
            .categoryId = "122700014",
            .attributes = "品牌:泡泡玛特，系列:MOLLY，材质:PVC",
            .stock = "60",
            .refPrice = "708.00",
            .mainImages = {"toy-1.jpg", "toy-2.jpg", "toy-3.jpg", "toy-4.jpg", "toy-5.jpg"},
            .province = "北京",
            .city = "北京",
            .description = "gear-details",
            .priceRange = "[[1, 708.00]]",
            .beginAmount = "1",
            .unitPrice = "708.00",
        },
        {
            .offerId = "600000000022",
            .title = "小香风粗花呢连衣裙 2016年新款",
            .categoryId = dress,
            .attributes = "品牌:甲，风格:欧美&amp;日韩，颜色:粉红色，尺码:S，上市年份/季节:2016",
            .stock = "40",
            .refPrice = "88.00",
            .skuMap = R"("S":{"canBookCount":40,"price":"88.00","saleCount":0})",
            .mainImages = fiveDressImages,
            .province = "上海",
            .city = "上海",
            .description = "dress-details",
            .priceRange = "[[1, 88.00]]",
            .beginAmount = "1",
            .unitPrice = "88.00",
        },
    };
}

} // namespace

// makeSampleItems runs only on the first call, and C++ runs that initialization once even when
// threads call concurrently. The vector is never changed afterwards, so the returned reference and
// any pointer taken from it stay valid until the program ends.
const std::vector<SampleItem>& sampleItems() {
    static const std::vector<SampleItem> items = makeSampleItems();
    return items;
}

// Walks the list in order and compares each offerId with the argument through a member projection,
// so no string is built for the search. If two items shared an id the first would win, and an id
// that no item has gives nullptr.
const SampleItem* findSampleItem(std::string_view offerId) {
    // Calling sampleItems here also builds the list if no caller has asked for it yet.
    const auto& items = sampleItems();
    // The projection compares each std::string offerId with the string_view directly, so no
    // conversion is needed.
    const auto found = std::ranges::find(items, offerId, &SampleItem::offerId);
    // &*found turns the iterator into a pointer to the element inside the static vector; the
    // caller does not own it.
    return found == items.end() ? nullptr : &*found;
}

} // namespace caskwell::market
