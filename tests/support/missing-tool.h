// A test that needs an outside tool (tmux, chromium, cupsd): a developer's machine may lack it,
// and the test then skips with a line saying why; CI installs every one, so there a missing
// tool fails the test instead of hiding it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#define SKIP_OR_FAIL_MISSING_TOOL(why)                    \
  do {                                                    \
    if (std::getenv("CI") != nullptr) FAIL() << (why);    \
    GTEST_SKIP() << (why);                                \
  } while (0)
