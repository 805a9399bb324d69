#pragma once
// The resource folder as the widgets use it.

#include "core/resources.h"

namespace tv::ui {
using tv::appDir;
using tv::findResourceDir;
using tv::Resources;
} // namespace tv::ui
