// grab <window> <file.png> [width height]: shows a registered window offscreen and saves it as PNG.
// grab --all <folder>: every registered window, one PNG each (the test run uses it, so that every window is
// built, shown, painted and destroyed once).
#include "grab_windows.h"

#include "platform/translations.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

namespace {

// 0 when the window painted and was saved.
int grabOne(const WindowFactory& make, const QString& file, int width, int height)
{
    std::unique_ptr<QWidget> window = make();
    if (width > 0 && height > 0)
        window->resize(width, height);
    else
        window->resize(window->sizeHint().expandedTo(QSize(800, 240)));
    window->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QImage image = window->grab().toImage();
    // A blank picture means the window never painted; say so instead of saving it.
    bool painted = false;
    for (int y = 0; !image.isNull() && y < image.height() && !painted; y += 7)
        for (int x = 0; x < image.width() && !painted; x += 7)
            painted = image.pixel(x, y) != image.pixel(0, 0);
    if (!painted) {
        std::fprintf(stderr, "grab: the window painted nothing\n");
        return 1;
    }
    if (!image.save(file, "PNG")) {
        std::fprintf(stderr, "grab: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::UseChineseLocale();
    QApplication app(argc, argv);
    platform::InstallQtTranslations(app); // the windows as the program shows them
    const auto& windows = GrabWindows();
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& [name, make] : windows)
            std::printf("%s\n", name.c_str());
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--all") {
        int failed = 0;
        for (const auto& [name, make] : windows) {
            std::printf("grab: %s\n", name.c_str());
            failed += grabOne(make, QString::fromLocal8Bit(argv[2]) + "/" + QString::fromStdString(name) + ".png", 0, 0);
        }
        return failed == 0 ? 0 : 1;
    }
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: grab <window> <file.png> [width height] | grab --all <folder> | grab --list\n");
        return 2;
    }
    const auto found = windows.find(argv[1]);
    if (found == windows.end()) {
        std::fprintf(stderr, "grab: no window named %s (see --list)\n", argv[1]);
        return 2;
    }
    return grabOne(found->second, QString::fromLocal8Bit(argv[2]), argc == 5 ? std::atoi(argv[3]) : 0,
                   argc == 5 ? std::atoi(argv[4]) : 0);
}
