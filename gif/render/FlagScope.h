#pragma once

namespace pixmoor {

// Sets a renderer's guard flag (busy painting, inside a palette query) for one call and
// clears it however the call ends.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : m_flag(flag) { flag = true; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;
    ~TFlagScope() { m_flag = false; }

private:
    bool& m_flag;
};

}  // namespace pixmoor
