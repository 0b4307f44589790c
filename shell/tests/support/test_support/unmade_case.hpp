#pragma once
// A case of a table whose file-system fixture this system cannot make.

#include <gtest/gtest.h>

#include <cstdio>

namespace test_support {

// Under wine a symbolic link cannot be made, so such a case is passed over with a line saying
// so; everywhere else a fixture that cannot be made is a failure of the test.
inline void case_cannot_be_made(const char* name) {
#ifdef _WIN32
    std::printf("%s: cannot be made here (wine makes no symbolic links)\n", name);
#else
    ADD_FAILURE() << name << ": cannot be made here";
#endif
}

}  // namespace test_support
