#include "device/channel/ChannelData.h"

#include <type_traits>

#include <nlohmann/json.hpp>

namespace Velmora {
namespace {

const std::string& Text(const NullableString& s) {
  static const std::string empty;
  return s ? *s : empty;
}

std::string CountText(const NullableStringArray& a) { return a ? std::to_string(a->size()) : "null"; }

template <class V>
std::string TextValue(const V& v, bool secret) {
  if constexpr (std::is_same_v<V, NullableString>)
    return secret ? MaskSecret(Text(v)) : Text(v);
  else
    return std::to_string(v);
}

// A text form's lines for the named fields, in the order named: "<break><label><assign>
// <value>", the label being the field's name or its camel-case form. Secret fields show
// masked; a string array shows its count ("customKeyArray count=2").
template <class R, FieldName... Names>
std::string TextLines(const R& r, const char* lineBreak, const char* assign, bool camelCase) {
  std::string out;
  RecordFields<R>::template Pick<Names...>([&](auto f) {
    using F = decltype(f);
    const auto& v = F::Read(r);
    out += lineBreak;
    out += camelCase ? LowerFirst(F::name) : std::string(F::name);
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, NullableStringArray>)
      out += std::string(" count") + assign + CountText(v);
    else
      out += assign + TextValue(v, F::kSecret);
  });
  return out;
}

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

std::string MaskSecret(const std::string& secret) {
  if (secret.empty()) return secret;
  if (secret.size() < 8) return "****";
  return "****" + secret.substr(secret.size() - 4);
}

std::string MaiRequest::ToJson() const {
  nlohmann::ordered_json j;
  RecordFields<MaiRequest>::ForEach([&](auto f) {
    const auto& v = decltype(f)::Read(*this);
    using V = std::decay_t<decltype(v)>;
    auto& slot = j[LowerFirst(decltype(f)::name)];
    if constexpr (std::is_same_v<V, NullableString>)
      slot = Text(v);
    else
      slot = static_cast<int32_t>(v);
  });
  return j.dump();
}

std::string MaiRequest::ToString() const {
  return "Velmora.MaiRequest:" +
         TextLines<MaiRequest, "OrderId", "ProductId", "CurrencyAmount", "CurrencyName", "Count",
                   "ProductName", "ProductDescription">(*this, "\r\n", " = ", false);
}

std::string MaiData::ToString() const {
  return "Velmora.MaiData:" +
         TextLines<MaiData, "Error", "SessionId", "TimeStamp", "UserData">(*this, "\n", "=", false) +
         "\nRequest=[\n" + (request_ ? request_->ToJson() : std::string("null")) + "\n]";
}

std::string LoginData::ToString() const {
  return "Velmora.LoginData:" + TextLines<LoginData, "AccountId", "Token", "UserName", "Error", "TimeStamp",
                                          "customKeyArray", "customValueArray">(*this, "\n", "=", true);
}

std::string PlatInfo::ToString() const { return "Velmora.PlatInfo"; }

}  // namespace Velmora
