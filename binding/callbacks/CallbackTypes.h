#pragma once
// Every callback type scripts can hand to the system, for what registers them all
// (CallbackList.inc: the delegate factory, the binder). A callback type is a
// std::function; its Lua constructor lives in the module CallbackList.inc names. A
// wrapper includes only the header of its area, so it is not rebuilt when another
// area's classes change.

#include "binding/callbacks/BuffCallbacks.h"
#include "binding/callbacks/ChannelLua.h"
#include "binding/callbacks/CommonCallbacks.h"
#include "binding/callbacks/CrashReportCallbacks.h"
#include "binding/callbacks/EffectCallbacks.h"
#include "binding/callbacks/EngineEventCallbacks.h"
#include "binding/callbacks/EngineMediaCallbacks.h"
#include "binding/callbacks/EngineUiCallbacks.h"
#include "binding/callbacks/ModelCameraLua.h"
#include "binding/callbacks/RichTextLua.h"
#include "binding/callbacks/SkillCallbacks.h"
#include "binding/callbacks/TimelineCallbacks.h"
#include "binding/callbacks/VoiceCallbacks.h"
