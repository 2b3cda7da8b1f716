// A purchase request as a script builds it for ChannelAgent.Mai.
#include "binding/callbacks/ChannelLua.h"
#include "binding/glue/Glue.h"

using Velmora::MaiRequest;

VELMORA_LUA_WRAPPER(Velmora_MaiRequestWrap,
  Lua::Class<MaiRequest, void, "Velmora.MaiRequest",
    Lua::Fn<"ToString", &MaiRequest::ToString>,
    Lua::Fn<"__tostring", &MaiRequest::ToString>,
    Lua::New<&Lua::Construct<MaiRequest>>,
    Lua::Var<"Type", &MaiRequest::Type, &MaiRequest::SetType>,
    Lua::Var<"OrderId", &MaiRequest::OrderId, &MaiRequest::SetOrderId>,
    Lua::Var<"ProductId", &MaiRequest::ProductId, &MaiRequest::SetProductId>,
    Lua::Var<"Count", &MaiRequest::Count, &MaiRequest::SetCount>,
    Lua::Var<"MoneyAmount", &MaiRequest::MoneyAmount, &MaiRequest::SetMoneyAmount>,
    Lua::Var<"CurrencyAmount", &MaiRequest::CurrencyAmount, &MaiRequest::SetCurrencyAmount>,
    Lua::Var<"ProductName", &MaiRequest::ProductName, &MaiRequest::SetProductName>,
    Lua::Var<"ProductDescription", &MaiRequest::ProductDescription, &MaiRequest::SetProductDescription>,
    Lua::Var<"CurrencyName", &MaiRequest::CurrencyName, &MaiRequest::SetCurrencyName>>)
