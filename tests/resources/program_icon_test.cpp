// The program's own icon: drawn in every size a title bar, task bar or dialog asks for, and the one every
// window shows once the application has it.

#include "resources/program_icon.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMainWindow>

#include <gtest/gtest.h>

TEST(ProgramIcon, DrawnInEverySizeAndOurs)
{
    const QIcon icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        EXPECT_EQ(image.size(), QSize(size, size)) << size;
        // The blue ground of the mark left of the paper.
        EXPECT_EQ(image.pixelColor(size * 20 / 256, size / 2).name(), QStringLiteral("#1f5fa8")) << size;
    }
}

TEST(ProgramIcon, EveryWindowShowsTheApplicationsIcon)
{
    const QIcon before = QApplication::windowIcon();
    SetProgramIcon(*qApp);
    const QImage expected = ProgramIcon().pixmap(32).toImage();
    QMainWindow main;
    QDialog dialog(&main);
    for (const QWidget* w : {static_cast<const QWidget*>(&main), static_cast<const QWidget*>(&dialog)})
        EXPECT_EQ(w->windowIcon().pixmap(32).toImage(), expected);
    QApplication::setWindowIcon(before);
}
