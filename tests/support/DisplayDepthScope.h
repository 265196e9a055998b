#pragma once

#include "platform/Display.h"

namespace pixmoor::test {

// Sets the display depth for one test and puts the old one back.
class DisplayDepthScope {
public:
    explicit DisplayDepthScope(int depth) : m_old(DisplayDepth()) { SetDisplayDepth(depth); }
    ~DisplayDepthScope() { SetDisplayDepth(m_old); }
    DisplayDepthScope(const DisplayDepthScope&) = delete;
    DisplayDepthScope& operator=(const DisplayDepthScope&) = delete;

private:
    int m_old;
};

}  // namespace pixmoor::test
