// What the desktop journeys read back from the running program's world, without its windows:
//   desktop_probe dump FILE.qx     the project's parts and items, one line each, in UTF-8
//   desktop_probe derived FILE.qx  what the project stores derived from its items: each item's state and
//                                  each part's stored totals list
//   desktop_probe library FILE.Dek a quota library's chapters and quotas, one line each, in UTF-8
//   desktop_probe shot FILE.png [X Y W H]   a picture of the X screen, or of a rectangle of it
//   desktop_probe runs X0 Y0 X1 Y1 the colour runs along a horizontal or vertical line of the screen
//   desktop_probe clipboard        the clipboard's text
//   desktop_probe hold clipboard|selection TEXT   owns the X CLIPBOARD or the PRIMARY selection with TEXT, as
//                                  a program the user copied from does, until it is killed; says "holding" once
//                                  the X server has made it the owner
// The last four need a display (QT_QPA_PLATFORM=xcb, DISPLAY set).

#include "core/model/item_eval.h"
#include "core/model/model.h"
#include "core/model/register_model_classes.h"
#include "core/model/section_list.h"
#include "core/text/cp936.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

namespace {

std::string utf8(const std::string& gbk)
{
    return cp936::toUtf8(gbk).value_or("<not GBK>");
}

// One line per part ("part <name>") and per item ("item <n>|<location>|<name>|<unit>|<expression>|<note>|<result>");
// line breaks inside a text are shown as "\n" and "\r" so that every item stays on one line. The note is shown
// without the blanks that pad it to the expression's lines.
std::string oneLine(std::string text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string withoutTrailingBlanks(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

int dump(const char* file)
{
    RegisterModelClasses();
    TAppList project;
    try {
        if (!project.LoadFromFile(file, false)) {
            std::fprintf(stderr, "desktop_probe: %s does not load\n", file);
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "desktop_probe: %s does not load: %s\n", file, e.what());
        return 2;
    }
    for (int p = 0; p < project.Count(); ++p) {
        const TPartOb* part = project.GetObject(p);
        std::printf("part %s\n", oneLine(utf8(part->Mc)).c_str());
        const TGGList* items = part->GetGgList();
        for (int i = 0; items && i < items->Count(); ++i) {
            const TGGOb* item = items->GetObject(i);
            std::printf("item %d|%s|%s|%s|%s|%s|%.2f\n", i + 1, oneLine(utf8(item->Part)).c_str(),
                        oneLine(utf8(item->Mc)).c_str(), oneLine(utf8(item->DW)).c_str(),
                        oneLine(utf8(item->Jss)).c_str(), oneLine(withoutTrailingBlanks(utf8(item->Memo))).c_str(),
                        item->JG);
        }
    }
    return 0;
}

bool loadProject(TAppList& project, const char* file)
{
    try {
        if (project.LoadFromFile(file, false))
            return true;
        std::fprintf(stderr, "desktop_probe: %s does not load\n", file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "desktop_probe: %s does not load: %s\n", file, e.what());
    }
    return false;
}

const char* stateName(std::int32_t state)
{
    switch (state) {
    case gsEvaluated:
        return "evaluated";
    case gsFailed:
        return "failed";
    case gsNotEvaluated:
        return "not evaluated";
    default:
        return "unknown";
    }
}

// The rows of a stored totals list, or "none" when the part stores none.
std::string totalsLine(const THZList* totals)
{
    if (!totals)
        return "none";
    std::string line;
    for (int r = 0; r < totals->Count(); ++r) {
        const THZOb* row = totals->GetObject(r);
        if (!row)
            continue;
        char quantity[32];
        std::snprintf(quantity, sizeof quantity, "%.15g", row->SL);
        line.append(line.empty() ? "[" : " [").append(oneLine(utf8(row->GG)));
        if (!row->DW.empty())
            line.append(" ").append(oneLine(utf8(row->DW)));
        line.append(" ").append(quantity).append("]");
    }
    return line.empty() ? "empty" : line;
}

// One line per part ("part <name>"), per item ("state <n>|evaluated", "failed" or "not evaluated") and for the
// part's stored totals list ("totals [<name> <quantity>] ..." with the unit after the name when there is one,
// "totals none" when the part stores no list). Quantities in general form, up to 15 digits.
int derived(const char* file)
{
    RegisterModelClasses();
    TAppList project;
    if (!loadProject(project, file))
        return 2;
    for (int p = 0; p < project.Count(); ++p) {
        const TPartOb* part = project.GetObject(p);
        std::printf("part %s\n", oneLine(utf8(part->Mc)).c_str());
        const TGGList* items = part->GetGgList();
        for (int i = 0; items && i < items->Count(); ++i)
            if (const TGGOb* item = items->GetObject(i))
                std::printf("state %d|%s\n", i + 1, stateName(item->State));
        std::printf("totals %s\n", totalsLine(part->GetHZList()).c_str());
    }
    return 0;
}

// One line per chapter ("chapter <name>") and per quota ("quota <number>|<name>|<unit>").
int library(const char* file)
{
    RegisterModelClasses();
    TSectionList quotas;
    try {
        if (!quotas.LoadFromFile(file, false)) {
            std::fprintf(stderr, "desktop_probe: %s does not load\n", file);
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "desktop_probe: %s does not load: %s\n", file, e.what());
        return 2;
    }
    for (int c = 0; c < quotas.Count(); ++c) {
        const TSectionOb* chapter = quotas.GetObject(c);
        std::printf("chapter %s\n", oneLine(utf8(chapter->SectionMC)).c_str());
        const TDEList* list = chapter->GetDeList();
        for (int q = 0; list && q < list->Count(); ++q) {
            const TDEOb* quota = list->GetObject(q);
            std::printf("quota %s|%s|%s\n", oneLine(utf8(quota->DEBH)).c_str(), oneLine(utf8(quota->DEMC)).c_str(),
                        oneLine(utf8(quota->DW)).c_str());
        }
    }
    return 0;
}

// The whole screen, or the rectangle x y w h of it.
int shot(int argc, char** argv, const char* file, const QRect& part)
{
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
    if (!part.isNull())
        picture = picture.copy(part);
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(file), "PNG")) {
        std::fprintf(stderr, "desktop_probe: no picture of the screen\n");
        return 2;
    }
    return 0;
}

// The colours along a horizontal or vertical line of the screen, as runs "from-to #rrggbb".
int runs(int argc, char** argv, int x0, int y0, int x1, int y1)
{
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 2;
    const QImage image = screen->grabWindow(0).toImage();
    const bool across = y0 == y1;
    const int from = across ? x0 : y0, to = across ? x1 : y1;
    int start = from;
    QRgb last = 0;
    for (int i = from; i <= to + 1; ++i) {
        const QRgb colour = i <= to ? (across ? image.pixel(i, y0) : image.pixel(x0, i)) : ~last;
        if (i > from && colour != last) {
            std::printf("%d-%d #%06x\n", start, i - 1, last & 0xFFFFFFu);
            start = i;
        }
        last = colour;
    }
    return 0;
}

int clipboard(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    std::printf("%s\n", QGuiApplication::clipboard()->text().toUtf8().constData());
    return 0;
}

// Owns the clipboard or the selection and hands its text to whoever asks, until killed. setText returns once
// the X server has answered who owns it, so the text is there to paste when "holding" is printed.
int hold(int argc, char** argv, QClipboard::Mode mode, const char* text)
{
    QGuiApplication app(argc, argv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromUtf8(text), mode);
    const bool owner = mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    if (!owner) {
        std::fprintf(stderr, "desktop_probe: the X server did not make this program the owner\n");
        return 2;
    }
    std::printf("holding\n");
    std::fflush(stdout);
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "dump" && argc == 3)
        return dump(argv[2]);
    if (command == "derived" && argc == 3)
        return derived(argv[2]);
    if (command == "library" && argc == 3)
        return library(argv[2]);
    if (command == "shot" && argc == 3)
        return shot(argc, argv, argv[2], QRect());
    if (command == "shot" && argc == 7)
        return shot(argc, argv, argv[2],
                    QRect(std::stoi(argv[3]), std::stoi(argv[4]), std::stoi(argv[5]), std::stoi(argv[6])));
    if (command == "runs" && argc == 6)
        return runs(argc, argv, std::stoi(argv[2]), std::stoi(argv[3]), std::stoi(argv[4]),
                    std::stoi(argv[5]));
    if (command == "clipboard" && argc == 2)
        return clipboard(argc, argv);
    const std::string mode = argc > 2 ? argv[2] : "";
    if (command == "hold" && argc == 4 && (mode == "clipboard" || mode == "selection"))
        return hold(argc, argv, mode == "clipboard" ? QClipboard::Clipboard : QClipboard::Selection, argv[3]);
    std::fprintf(stderr, "usage: desktop_probe dump FILE.qx | derived FILE.qx | library FILE.Dek | shot FILE.png [X Y W H] |"
                         " runs X0 Y0 X1 Y1 | clipboard | hold clipboard|selection TEXT\n");
    return 2;
}
