// grab <window> <file.png> [width height]: shows a registered window offscreen and saves it as PNG.
#include "grab_windows.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

// Only when the caller has chosen no Qt platform plugin is the offscreen one set, and it must be
// set before QApplication is built because that is when the plugin is read.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto& windows = GrabWindows();
    // "--list" prints every registered name in the map's sorted order and exits with 0 before the
    // usage check, so it needs no file argument.
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& [name, make] : windows)
            std::printf("%s\n", name.c_str());
        return 0;
    }
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: grab <window> <file.png> [width height] | grab --list\n");
        return 2;
    }
    const auto found = windows.find(argv[1]);
    if (found == windows.end()) {
        std::fprintf(stderr, "grab: no window named %s (see --list)\n", argv[1]);
        return 2;
    }
    std::unique_ptr<QWidget> window = found->second();
    // Given width and height pass through atoi unchecked, so a non-number becomes 0; without them
    // the size hint is grown to at least 800 by 240.
    if (argc == 5)
        window->resize(std::atoi(argv[3]), std::atoi(argv[4]));
    else
        window->resize(window->sizeHint().expandedTo(QSize(800, 240)));
    window->show();
    // Five event-loop passes give the shown window time to lay out and paint before it is grabbed.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QImage image = window->grab().toImage();
    // A blank picture means the window never painted; say so instead of saving it.
    bool painted = false;
    // Every seventh pixel in each direction is compared with the top-left one, and one differing
    // pixel counts as painted; a null image leaves painted false.
    for (int y = 0; !image.isNull() && y < image.height() && !painted; y += 7)
        for (int x = 0; x < image.width() && !painted; x += 7)
            painted = image.pixel(x, y) != image.pixel(0, 0);
    if (!painted) {
        std::fprintf(stderr, "grab: the window painted nothing\n");
        return 1;
    }
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "grab: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
