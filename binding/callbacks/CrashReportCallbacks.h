#pragma once
// The crash-report agent's log callback type, nested in the agent.

#include "platform/faultra/FaultraAgent.h"
