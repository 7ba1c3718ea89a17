// The start tests drive the program through QProcess; they need an
// application object for it, nothing more. The program itself gets the
// display this process was given.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
