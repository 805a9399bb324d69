// Runs GoogleTest with the C library's locale taken from the environment, as the window and the
// batch program start (Qt sets it so): under LC_ALL=pl_PL.UTF-8 printf writes a decimal comma,
// and the design model must not notice.
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
