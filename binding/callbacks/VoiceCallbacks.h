#pragma once
// The voice-chat SDK's handler types: nested in its engine interface, raised from its
// poll. Their arguments cross as the SDK's enumerations, strings, ints and int lists.

#include "platform/parlo/NimbrelVoice.h"
