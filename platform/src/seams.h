// Where the platform keeps the test seams (internal to the platform).
#pragma once

#include <functional>
#include <optional>

#include "platform/testing.h"

namespace platform::seams {
const std::function<int(const testing::MessageBoxCall&)>& MessageBoxResponder();
const std::function<std::optional<unsigned int>()>& RandomSource();
const std::function<void(CWnd*)>& PaintObserver();
}  // namespace platform::seams
