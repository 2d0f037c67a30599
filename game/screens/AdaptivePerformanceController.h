#pragma once
// AdaptivePerformanceController, in its first form: only the static quality-change event, which
// the blob shadows follow. The presets, the frame-rate sampling and the stored quality level that
// raise it come with the adaptive-performance work.

#include "engine/core/Event.h"

class AdaptivePerformanceController {
public:
    // (quality level) raised when a preset has been applied; 0 is the lowest level.
    static inline engine::Event<int> OnQualityChangeEvent;
};
