#include <QApplication>
#include <gtest/gtest.h>

// GoogleTest programs over widgets need one QApplication for their whole run.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
