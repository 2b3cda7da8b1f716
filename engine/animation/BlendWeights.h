#pragma once
// How many bones may move one vertex of a skinned mesh.

namespace Engine {

enum class BlendWeights { OneBone = 1, TwoBones = 2, FourBones = 4 };

}  // namespace Engine
