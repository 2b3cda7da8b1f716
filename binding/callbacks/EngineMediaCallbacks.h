#pragma once
// The callback types of the engine's media and navigation classes and of the virtual-camera
// package: procedural audio clips, the video player's events, the navigation mesh's
// pre-update hook, and the pipeline and rig overrides of the virtual cameras. Each is a
// named delegate nested in its class.

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/video/VideoPlayer.h"
#include "platform/lua/Lua.h"
