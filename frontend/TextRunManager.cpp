/*
 * Writes a number into a label as a count that climbs from zero. showText rejects values that are
 * not finite, stores the sign mode and starts Count, which takes its step from StepFor and
 * rewrites the text after each wait.
 */
#include "frontend/TextRunManager.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/Log.h"

namespace kelvadi {

// With threshold 10, a value of 60 steps by 60 / 15 = 4, while a value of exactly 10 steps by 3.
float TextRunManager::StepFor(float value, float threshold, bool iscong) {
    if (iscong) return 1;
    return value > threshold ? value / kStepsAboveThreshold : kStep;
}

void TextRunManager::showText(float value, bool iscong) {
    if (!std::isfinite(value)) {
        // Counting to infinity would never end and NaN would show "nan".
        engine::Log::Error("TextRunManager: cannot count up to {}", value);
        return;
    }
    // Count reads isCong when it starts, so this is set before either StartCoroutine.
    isCong = iscong;
    if (txt_Text) {
        if (m_run.count) StopCoroutine(m_run.count);
        m_run.count = StartCoroutine(Count(txt_Text, value, kPlainThreshold));
    }
    if (txt_mesh) {
        if (m_run.count) StopCoroutine(m_run.count);
        m_run.count = StartCoroutine(Count(txt_mesh, value, kRichThreshold));
    }
}

engine::Routine TextRunManager::Count(engine::Ref<engine::Text> label, float value,
                                      float threshold) {
    if (!label) co_return;
    const float step = StepFor(value, threshold, isCong);
    const char* sign = isCong ? "+" : "";
    float count = 0;
    while (count < value) {
        // The cap makes the last step land on the value: 10 counts 3, 6, 9, 10.
        count = std::min(count + step, value);
        // The label may go with its screen while the count runs.
        if (!label) co_return;
        // Truncation stops the text running ahead of the count: 2.67 shows as 2, not 3.
        label->text = fmt::format("{}{:.0f}", sign, std::trunc(count));
        co_await engine::WaitForSeconds{kStepWait};
    }
}

}  // namespace kelvadi
