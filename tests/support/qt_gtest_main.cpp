#include <QApplication>
#include <gtest/gtest.h>

// GoogleTest programs over widgets need one QApplication for their whole run.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Tests never need a screen; the build lists them without one.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
