#pragma once
// One field list per record: a record names each of its fields once, with how to read and
// write it, and its JSON form, its text form, its Lua form and the bridge's conversions
// walk that list instead of writing the fields out again.
//
//   template <>
//   struct RecordFields<MaiRequest> : FieldList<
//       Field<"OrderId", &MaiRequest::OrderId, &MaiRequest::SetOrderId>,
//       ...> {};
//
// Name: the property name the scripts see ("OrderId"); forms that write camel case
// ("orderId") derive it with LowerFirst. Get: a const getter or a public data member.
// Set: the setter the game writes through, or none: a getter without a setter is
// read-only to the game (the bridge fills it), a data member is read and written as it
// is. A SecretField is masked in text forms.
//
// A form that lists the fields in an order of its own (a log line, the SDK's setter
// order) names them with Pick; a name the record lacks does not compile.

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace Velmora {

// A string literal usable as a template argument.
template <std::size_t N>
struct FieldName {
  char value[N]{};
  constexpr FieldName(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) value[i] = s[i];
  }
  constexpr std::string_view View() const { return {value, N - 1}; }
};

template <FieldName Name, auto Get, auto Set = nullptr, bool Secret = false>
struct Field {
  static constexpr auto kName = Name;
  static constexpr auto kGet = Get;
  static constexpr auto kSet = Set;
  static constexpr bool kSecret = Secret;
  static constexpr std::string_view name = kName.View();

  template <class R>
  static decltype(auto) Read(const R& record) {
    if constexpr (std::is_member_object_pointer_v<decltype(Get)>)
      return (record.*Get);
    else
      return (record.*Get)();
  }
};

template <FieldName Name, auto Get>
using SecretField = Field<Name, Get, nullptr, true>;

// "OrderId" -> "orderId".
inline std::string LowerFirst(std::string_view name) {
  std::string s(name);
  if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
  return s;
}

namespace detail {
template <FieldName Name>
inline constexpr bool kNoSuchField = false;
template <FieldName Name, class... F>
struct FindField {
  static_assert(kNoSuchField<Name>, "the record has no field of this name");
};
template <FieldName Name, class F, class... Rest>
struct FindField<Name, F, Rest...>
    : std::conditional_t<F::name == Name.View(), std::type_identity<F>, FindField<Name, Rest...>> {};
}  // namespace detail

template <class... F>
struct FieldList {
  using Fields = FieldList;

  template <FieldName Name>
  using Named = typename detail::FindField<Name, F...>::type;

  // Calls fn(field) for each field, in the list's order.
  template <class Fn>
  static void ForEach(Fn&& fn) {
    (fn(F{}), ...);
  }
  // Calls fn(field) for the named fields, in the order named.
  template <FieldName... Names, class Fn>
  static void Pick(Fn&& fn) {
    (fn(Named<Names>{}), ...);
  }
};

// Specialised after each record, deriving from its FieldList.
template <class R>
struct RecordFields;

}  // namespace Velmora
