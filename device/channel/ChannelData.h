#pragma once
// The records and enumerations that pass between the game scripts and the channel SDK
// bridge (ChannelAgent.h). Plain data with one property per field; the conversions to and
// from the SDK's Java objects belong to the bridge. Main thread only, except that the
// bridge builds a new LoginData or MaiData on the SDK's thread before publishing it.
//
// Strings that may be absent are NullableString (nullopt reads as nil in Lua).
//
// Each record's fields are listed once, in RecordFields<Record> at the end of this file
// (see RecordFields.h); the JSON and text forms, the Lua forms and the bridge's requests
// to the SDK read them from there.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/channel/RecordFields.h"

namespace Velmora {

using NullableString = std::optional<std::string>;
using NullableStringArray = std::optional<std::vector<std::string>>;

// Milestones reported through ChannelAgent::BehaviourTrigger; the SDK receives the name.
enum class BehaviourType : int32_t {
  SelectServer = 0,
  CreateRole = 1,
  RoleLogin = 2,
  LevelUp = 3,
  RoleLogout = 4,
  ResetRoleName = 5,
  VipLevelUp = 6,
  GiftCodeUse = 7,
  Count = 8,  // the number of milestones
};
// "SelectServer", ...; a value outside the list reads as its number.
std::string BehaviourTypeName(BehaviourType type);

enum class MaiType : int32_t { Standard = 0, AppStore = 1 };

// Keys of the custom login map; their names are the keys of the SDK's map.
enum class LoginKey : int32_t {
  Token2 = 0,
  AccountType = 1,
  FcmFlag = 2,
  NotNeedPhp = 3,
  CurrencyType = 4,
  LoginSpId = 5,
  count = 6,  // the number of keys, never a key itself
};
const char* LoginKeyName(LoginKey key);

// Shows only the last four characters of a secret, and nothing of a short one, so that
// text forms and logs never carry a usable value.
std::string MaskSecret(const std::string& secret);

// The player as the SDK sees it. The bridge's one shared instance is
// ChannelAgent::UserData(); the game's refresh action fills it before each SDK call.
class UserInfo {
 public:
  int32_t RoleId() const { return roleId_; }
  void SetRoleId(int32_t v) { roleId_ = v; }
  const NullableString& RoleName() const { return roleName_; }
  void SetRoleName(NullableString v) { roleName_ = std::move(v); }
  int32_t RoleLevel() const { return roleLevel_; }
  void SetRoleLevel(int32_t v) { roleLevel_ = v; }
  const NullableString& Profession() const { return profession_; }
  void SetProfession(NullableString v) { profession_ = std::move(v); }
  int32_t ZoneId() const { return zoneId_; }
  void SetZoneId(int32_t v) { zoneId_ = v; }
  const NullableString& ZoneName() const { return zoneName_; }
  void SetZoneName(NullableString v) { zoneName_ = std::move(v); }
  int32_t Currency() const { return currency_; }
  void SetCurrency(int32_t v) { currency_ = v; }
  int32_t Diamond() const { return diamond_; }
  void SetDiamond(int32_t v) { diamond_ = v; }
  int32_t Vip() const { return vip_; }
  void SetVip(int32_t v) { vip_ = v; }
  const NullableString& PartyName() const { return partyName_; }
  void SetPartyName(NullableString v) { partyName_ = std::move(v); }
  const NullableString& Sign() const { return sign_; }
  void SetSign(NullableString v) { sign_ = std::move(v); }
  const NullableString& AccountId() const { return accountId_; }
  void SetAccountId(NullableString v) { accountId_ = std::move(v); }
  const NullableString& LoginUrl() const { return loginUrl_; }
  void SetLoginUrl(NullableString v) { loginUrl_ = std::move(v); }
  const NullableString& ChargeUrl() const { return chargeUrl_; }
  void SetChargeUrl(NullableString v) { chargeUrl_ = std::move(v); }
  const NullableString& IP() const { return ip_; }
  void SetIP(NullableString v) { ip_ = std::move(v); }
  const NullableString& RoleCreateTime() const { return roleCreateTime_; }
  void SetRoleCreateTime(NullableString v) { roleCreateTime_ = std::move(v); }

  std::string ToString() const { return "Velmora.UserInfo"; }

 private:
  int32_t roleId_ = 0;
  NullableString roleName_;
  int32_t roleLevel_ = 0;
  NullableString profession_;
  int32_t zoneId_ = 0;
  NullableString zoneName_;
  int32_t currency_ = 0;
  int32_t diamond_ = 0;
  int32_t vip_ = 0;
  NullableString partyName_;
  NullableString sign_;
  NullableString accountId_;
  NullableString loginUrl_;
  NullableString chargeUrl_;
  NullableString ip_;
  NullableString roleCreateTime_;
};

// One purchase of in-game currency, built by the game and passed to ChannelAgent::Mai.
class MaiRequest {
 public:
  const NullableString& OrderId() const { return orderId_; }
  void SetOrderId(NullableString v) { orderId_ = std::move(v); }
  const NullableString& ProductId() const { return productId_; }
  void SetProductId(NullableString v) { productId_ = std::move(v); }
  int32_t Count() const { return count_; }
  void SetCount(int32_t v) { count_ = v; }
  int32_t MoneyAmount() const { return moneyAmount_; }
  void SetMoneyAmount(int32_t v) { moneyAmount_ = v; }
  int32_t CurrencyAmount() const { return currencyAmount_; }
  void SetCurrencyAmount(int32_t v) { currencyAmount_ = v; }
  const NullableString& ProductName() const { return productName_; }
  void SetProductName(NullableString v) { productName_ = std::move(v); }
  const NullableString& ProductDescription() const { return productDescription_; }
  void SetProductDescription(NullableString v) { productDescription_ = std::move(v); }
  const NullableString& CurrencyName() const { return currencyName_; }
  void SetCurrencyName(NullableString v) { currencyName_ = std::move(v); }
  // Not sent to the Android SDK.
  MaiType Type() const { return type_; }
  void SetType(MaiType v) { type_ = v; }

  // One JSON object of the nine fields in the field list's order, keyed by field name
  // ("orderId"); an absent string is written as "".
  std::string ToJson() const;
  std::string ToString() const;

 private:
  NullableString orderId_;
  NullableString productId_;
  int32_t count_ = 0;
  int32_t moneyAmount_ = 0;
  int32_t currencyAmount_ = 0;
  NullableString productName_;
  NullableString productDescription_;
  NullableString currencyName_;
  MaiType type_ = MaiType::Standard;
};

// A purchase report handed to the purchase callback.
class MaiData {
 public:
  const NullableString& SessionId() const { return sessionId_; }
  void SetSessionId(NullableString v) { sessionId_ = std::move(v); }
  const NullableString& TimeStamp() const { return timeStamp_; }
  void SetTimeStamp(NullableString v) { timeStamp_ = std::move(v); }
  const NullableString& Error() const { return error_; }
  void SetError(NullableString v) { error_ = std::move(v); }
  const NullableString& UserData() const { return userData_; }
  void SetUserData(NullableString v) { userData_ = std::move(v); }
  // The Android bridge never fills it.
  const std::shared_ptr<MaiRequest>& Request() const { return request_; }

  // The session id is masked like a login token: the text form ends up in logs.
  std::string ToString() const;

 private:
  NullableString sessionId_;
  NullableString timeStamp_;
  NullableString error_;
  std::shared_ptr<MaiRequest> request_;
  NullableString userData_;
};

// A login report handed to the login callback. The record keeps the full token; only
// its text form masks it.
class LoginData {
 public:
  const NullableString& AccountId() const { return accountId_; }
  void SetAccountId(NullableString v) { accountId_ = std::move(v); }
  const NullableString& Token() const { return token_; }
  void SetToken(NullableString v) { token_ = std::move(v); }
  const NullableString& UserName() const { return userName_; }
  void SetUserName(NullableString v) { userName_ = std::move(v); }
  const NullableString& Error() const { return error_; }
  void SetError(NullableString v) { error_ = std::move(v); }
  const NullableString& TimeStamp() const { return timeStamp_; }
  void SetTimeStamp(NullableString v) { timeStamp_ = std::move(v); }
  const std::map<LoginKey, std::string>& CustomArray() const { return custom_; }
  void SetCustomArray(std::map<LoginKey, std::string> v) { custom_ = std::move(v); }
  const NullableStringArray& DynamicParams() const { return dynamicParams_; }
  void SetDynamicParams(NullableStringArray v) { dynamicParams_ = std::move(v); }

  // Not filled by the bridge; the game scripts may set them.
  NullableStringArray customKeyArray;
  NullableStringArray customValueArray;

  std::string ToString() const;

 private:
  NullableString accountId_ = std::string();
  NullableString token_ = std::string();
  NullableString userName_ = std::string();
  NullableString error_ = std::string();
  NullableString timeStamp_ = std::string();
  std::map<LoginKey, std::string> custom_;
  NullableStringArray dynamicParams_;
};

class AndroidChannelAgent;

// Platform display flags, filled by ChannelAgent::GetPlatInfo. Read-only to the game.
class PlatInfo {
 public:
  int32_t FacebookShow() const { return facebookShow_; }
  int32_t MoreBuyShow() const { return moreBuyShow_; }
  int32_t FacebookEffectShow() const { return facebookEffectShow_; }
  int32_t EvalShow() const { return evalShow_; }
  const NullableString& ZoneId() const { return platInfoZoneId_; }
  // True from creation until the SDK's answer overwrites it.
  bool IsReady() const { return isPlatInfoReady_; }

  std::string ToString() const;

 private:
  friend class AndroidChannelAgent;
  int32_t facebookShow_ = 0;
  int32_t moreBuyShow_ = 0;
  int32_t facebookEffectShow_ = 0;
  int32_t evalShow_ = 0;
  NullableString platInfoZoneId_;
  bool isPlatInfoReady_ = true;
};

// The field lists: declaration order. A field without a setter is read-only to the game.
// clang-format off

template <>
struct RecordFields<UserInfo> : FieldList<
    Field<"RoleId", &UserInfo::RoleId, &UserInfo::SetRoleId>,
    Field<"RoleName", &UserInfo::RoleName, &UserInfo::SetRoleName>,
    Field<"RoleLevel", &UserInfo::RoleLevel, &UserInfo::SetRoleLevel>,
    Field<"Profession", &UserInfo::Profession, &UserInfo::SetProfession>,
    Field<"ZoneId", &UserInfo::ZoneId, &UserInfo::SetZoneId>,
    Field<"ZoneName", &UserInfo::ZoneName, &UserInfo::SetZoneName>,
    Field<"Currency", &UserInfo::Currency, &UserInfo::SetCurrency>,
    Field<"Diamond", &UserInfo::Diamond, &UserInfo::SetDiamond>,
    Field<"Vip", &UserInfo::Vip, &UserInfo::SetVip>,
    Field<"PartyName", &UserInfo::PartyName, &UserInfo::SetPartyName>,
    Field<"Sign", &UserInfo::Sign, &UserInfo::SetSign>,
    Field<"AccountId", &UserInfo::AccountId, &UserInfo::SetAccountId>,
    Field<"LoginUrl", &UserInfo::LoginUrl, &UserInfo::SetLoginUrl>,
    Field<"ChargeUrl", &UserInfo::ChargeUrl, &UserInfo::SetChargeUrl>,
    Field<"IP", &UserInfo::IP, &UserInfo::SetIP>,
    Field<"RoleCreateTime", &UserInfo::RoleCreateTime, &UserInfo::SetRoleCreateTime>> {};

template <>
struct RecordFields<MaiRequest> : FieldList<
    Field<"OrderId", &MaiRequest::OrderId, &MaiRequest::SetOrderId>,
    Field<"ProductId", &MaiRequest::ProductId, &MaiRequest::SetProductId>,
    Field<"Count", &MaiRequest::Count, &MaiRequest::SetCount>,
    Field<"MoneyAmount", &MaiRequest::MoneyAmount, &MaiRequest::SetMoneyAmount>,
    Field<"CurrencyAmount", &MaiRequest::CurrencyAmount, &MaiRequest::SetCurrencyAmount>,
    Field<"ProductName", &MaiRequest::ProductName, &MaiRequest::SetProductName>,
    Field<"ProductDescription", &MaiRequest::ProductDescription, &MaiRequest::SetProductDescription>,
    Field<"CurrencyName", &MaiRequest::CurrencyName, &MaiRequest::SetCurrencyName>,
    Field<"Type", &MaiRequest::Type, &MaiRequest::SetType>> {};

template <>
struct RecordFields<MaiData> : FieldList<
    SecretField<"SessionId", &MaiData::SessionId>,
    Field<"TimeStamp", &MaiData::TimeStamp>,
    Field<"Error", &MaiData::Error>,
    Field<"UserData", &MaiData::UserData>,
    Field<"Request", &MaiData::Request>> {};

template <>
struct RecordFields<LoginData> : FieldList<
    Field<"AccountId", &LoginData::AccountId>,
    SecretField<"Token", &LoginData::Token>,
    Field<"UserName", &LoginData::UserName>,
    Field<"Error", &LoginData::Error>,
    Field<"TimeStamp", &LoginData::TimeStamp>,
    Field<"CustomArray", &LoginData::CustomArray>,
    Field<"DynamicParams", &LoginData::DynamicParams>,
    Field<"customKeyArray", &LoginData::customKeyArray>,
    Field<"customValueArray", &LoginData::customValueArray>> {};

template <>
struct RecordFields<PlatInfo> : FieldList<
    Field<"FacebookShow", &PlatInfo::FacebookShow>,
    Field<"MoreBuyShow", &PlatInfo::MoreBuyShow>,
    Field<"FacebookEffectShow", &PlatInfo::FacebookEffectShow>,
    Field<"EvalShow", &PlatInfo::EvalShow>,
    Field<"ZoneId", &PlatInfo::ZoneId>,
    Field<"IsReady", &PlatInfo::IsReady>> {};
// clang-format on

}  // namespace Velmora
