/*
 * Instantiates the codecs that SerializableDictionary.h declares extern, for other sources to link
 * against.
 */
#include "framework/core/SerializableDictionaryCodec.h"

namespace Engine {

template struct FieldCodec<Orlith::IntIntSerializeDic>;
template struct FieldCodec<Orlith::StringStringSerializeDic>;

}  // namespace Engine
