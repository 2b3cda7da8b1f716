/*
 * Turns the channel's data objects into text: names for enum values, JSON for a purchase request
 * and multi-line dumps of requests and login data. Null strings are written as empty text, while
 * null arrays and a null request are written as "null". The dumps pass the session id and the
 * token through MaskSecret before they are joined in.
 */
#include "device/platform/ChannelData.h"

#include <nlohmann/json.hpp>

namespace Velmora {
namespace {

// Returns a reference to the argument's own text, or to a shared empty string for null, so the
// result must not outlive the argument.
const std::string& Text(const NullableString& s) {
  static const std::string empty;
  return s ? *s : empty;
}

// Tells a null array ("null") from an empty one ("0").
std::string CountText(const NullableStringArray& a) { return a ? std::to_string(a->size()) : "null"; }

}  // namespace

std::string BehaviourTypeName(BehaviourType type) {
  switch (type) {
    case BehaviourType::SelectServer:
      return "SelectServer";
    case BehaviourType::CreateRole:
      return "CreateRole";
    case BehaviourType::RoleLogin:
      return "RoleLogin";
    case BehaviourType::LevelUp:
      return "LevelUp";
    case BehaviourType::RoleLogout:
      return "RoleLogout";
    case BehaviourType::ResetRoleName:
      return "ResetRoleName";
    case BehaviourType::VipLevelUp:
      return "VipLevelUp";
    case BehaviourType::GiftCodeUse:
      return "GiftCodeUse";
    case BehaviourType::Count:
      return "Count";
  }
  // Reached by a value that matches no enumerator, such as a number cast from outside; it is shown
  // as that number.
  return std::to_string(static_cast<int32_t>(type));
}

const char* LoginKeyName(LoginKey key) {
  switch (key) {
    case LoginKey::Token2:
      return "Token2";
    case LoginKey::AccountType:
      return "AccountType";
    case LoginKey::FcmFlag:
      return "FcmFlag";
    case LoginKey::NotNeedPhp:
      return "NotNeedPhp";
    case LoginKey::CurrencyType:
      return "CurrencyType";
    case LoginKey::LoginSpId:
      return "LoginSpId";
    case LoginKey::count:
      return "count";
  }
  return "?";
}

// Shows at most the last four characters: "abcdefgh" becomes "****efgh". Below eight characters
// nothing is shown, because four would be more than half of the secret. Empty stays empty, so a
// dump still reveals that the value was absent.
std::string MaskSecret(const std::string& secret) {
  if (secret.empty()) return secret;
  if (secret.size() < 8) return "****";
  return "****" + secret.substr(secret.size() - 4);
}

// The ordered JSON type writes the keys in the order they are assigned here; the plain type would
// sort them. dump throws if a text is not valid UTF-8.
std::string MaiRequest::ToJson() const {
  nlohmann::ordered_json j;
  j["orderId"] = Text(orderId_);
  j["productId"] = Text(productId_);
  j["count"] = count_;
  j["moneyAmount"] = moneyAmount_;
  j["currencyAmount"] = currencyAmount_;
  j["productName"] = Text(productName_);
  j["productDescription"] = Text(productDescription_);
  j["currencyName"] = Text(currencyName_);
  j["type"] = static_cast<int32_t>(type_);
  return j.dump();
}

std::string MaiRequest::ToString() const {
  return "Velmora.MaiRequest:\r\nOrderId = " + Text(orderId_) + "\r\nProductId = " + Text(productId_) +
         "\r\nCurrencyAmount = " + std::to_string(currencyAmount_) +
         "\r\nCurrencyName = " + Text(currencyName_) + "\r\nCount = " + std::to_string(count_) +
         "\r\nProductName = " + Text(productName_) + "\r\nProductDescription = " + Text(productDescription_);
}

std::string MaiData::ToString() const {
  // The request is embedded as its JSON, not as its own ToString text.
  return "Velmora.MaiData:\nError=" + Text(error_) + "\nSessionId=" + MaskSecret(Text(sessionId_)) +
         "\nTimeStamp=" + Text(timeStamp_) + "\nUserData=" + Text(userData_) + "\nRequest=[\n" +
         (request_ ? request_->ToJson() : std::string("null")) + "\n]";
}

std::string LoginData::ToString() const {
  return "Velmora.LoginData:\naccountId=" + Text(accountId_) + "\ntoken=" + MaskSecret(Text(token_)) +
         "\nuserName=" + Text(userName_) + "\nerror=" + Text(error_) + "\ntimeStamp=" + Text(timeStamp_) +
         "\ncustomKeyArray count=" + CountText(customKeyArray) +
         "\ncustomValueArray count=" + CountText(customValueArray);
}

std::string PlatInfo::ToString() const { return "Velmora.PlatInfo"; }

}  // namespace Velmora
