#pragma once
#include "platform/outcome.h"

namespace plover {

// How a step of an encoding went.
using StepResult = platform::Outcome;

}  // namespace plover
