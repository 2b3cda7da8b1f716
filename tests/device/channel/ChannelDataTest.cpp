#include <gtest/gtest.h>

#include "device/channel/ChannelData.h"

namespace Velmora {
namespace {

TEST(ChannelData, NewRecordsHoldTheirDefaults) {
  PlatInfo plat;
  EXPECT_TRUE(plat.IsReady());
  EXPECT_EQ(plat.FacebookShow() + plat.MoreBuyShow() + plat.FacebookEffectShow() + plat.EvalShow(), 0);
  EXPECT_EQ(plat.ZoneId(), std::nullopt);

  LoginData login;
  for (const NullableString* s :
       {&login.AccountId(), &login.Token(), &login.UserName(), &login.Error(), &login.TimeStamp()})
    EXPECT_EQ(*s, std::string());  // empty, not absent
  EXPECT_TRUE(login.CustomArray().empty());
  EXPECT_EQ(login.DynamicParams(), std::nullopt);
  EXPECT_EQ(login.customKeyArray, std::nullopt);

  UserInfo user;
  EXPECT_EQ(user.RoleId(), 0);
  EXPECT_EQ(user.RoleName(), std::nullopt);
  EXPECT_EQ(user.IP(), std::nullopt);

  MaiRequest req;
  EXPECT_EQ(req.Type(), MaiType::Standard);
  EXPECT_EQ(req.OrderId(), std::nullopt);
  EXPECT_EQ(MaiData().Request(), nullptr);
}

TEST(ChannelData, RequestJsonWritesAllNineFieldsInDeclarationOrder) {
  MaiRequest req;
  req.SetProductId(std::string("gem.pack"));
  EXPECT_EQ(req.ToJson(),
            R"({"orderId":"","productId":"gem.pack","count":0,"moneyAmount":0,"currencyAmount":0,)"
            R"("productName":"","productDescription":"","currencyName":"","type":0})");
  req.SetType(MaiType::AppStore);
  req.SetProductName(std::string("Say \"hi\""));
  EXPECT_NE(req.ToJson().find(R"("productName":"Say \"hi\"")"), std::string::npos);
  EXPECT_NE(req.ToJson().find(R"("type":1)"), std::string::npos);
}

TEST(ChannelData, TextFormsShowTheFieldsAndMaskSecrets) {
  MaiRequest req;
  req.SetOrderId(std::string("o-1"));
  req.SetProductId(std::string("p-2"));
  req.SetCurrencyAmount(60);
  req.SetCurrencyName(std::string("gems"));
  req.SetCount(1);
  req.SetMoneyAmount(99);
  req.SetProductName(std::string("Pack"));
  EXPECT_EQ(
      req.ToString(),
      "Velmora.MaiRequest:\r\nOrderId = o-1\r\nProductId = p-2\r\nCurrencyAmount = 60\r\nCurrencyName = gems"
      "\r\nCount = 1\r\nProductName = Pack\r\nProductDescription = ");

  MaiData mai;
  mai.SetError(std::string());
  mai.SetSessionId(std::string("sess-0123456789"));
  mai.SetTimeStamp(std::string("17"));
  mai.SetUserData(std::string("o-1"));
  EXPECT_EQ(mai.ToString(),
            "Velmora.MaiData:\nError=\nSessionId=****6789\nTimeStamp=17\nUserData=o-1\nRequest=[\nnull\n]");
  EXPECT_EQ(mai.SessionId(), "sess-0123456789");

  LoginData login;
  login.SetAccountId(std::string("acc-9"));
  login.SetToken(std::string("secret-token-ABCD"));
  login.customKeyArray = std::vector<std::string>{"k1", "k2"};
  EXPECT_EQ(login.ToString(),
            "Velmora.LoginData:\naccountId=acc-9\ntoken=****ABCD\nuserName=\nerror=\ntimeStamp="
            "\ncustomKeyArray count=2\ncustomValueArray count=null");
  EXPECT_EQ(login.Token(), "secret-token-ABCD");  // the record keeps the full value

  struct Case {
    const char* secret;
    const char* shown;
  };
  for (const Case& c :
       {Case{"", ""}, Case{"abc", "****"}, Case{"1234567", "****"}, Case{"12345678", "****5678"}})
    EXPECT_EQ(MaskSecret(c.secret), c.shown) << c.secret;
}

TEST(ChannelData, EnumerationNamesAreWhatTheSdkReceives) {
  EXPECT_EQ(BehaviourTypeName(BehaviourType::SelectServer), "SelectServer");
  EXPECT_EQ(BehaviourTypeName(BehaviourType::GiftCodeUse), "GiftCodeUse");
  EXPECT_EQ(BehaviourTypeName(static_cast<BehaviourType>(42)), "42");
  EXPECT_STREQ(LoginKeyName(LoginKey::Token2), "Token2");
  EXPECT_STREQ(LoginKeyName(LoginKey::LoginSpId), "LoginSpId");
}

}  // namespace
}  // namespace Velmora
