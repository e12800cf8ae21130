// The palette "常用字符" on screen: tabs and buttons from the character file, hover preview, "插入" and the
// buttons handing their raw text on without taking the focus, and the sheet typing it into its expression editor.
#include "tools/const_char_frm.h"

#include "core/globals/global_var.h"
#include "core/model/calc_columns.h"
#include "core/model/model.h"
#include "core/model/register_model_classes.h"
#include "core/text/cp936.h"
#include "core/ui/wisp_edit.h"
#include "platform/qt_text.h"
#include "support/fake_prompts.h"
#include "support/typed_keys.h"
#include "workspace/sheet/sheet_controller.h"
#include "workspace/sheet/window/app_li_frm.h"

#include <QCursor>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

using cp936::gbk;

namespace {

// The grid row the sheet test edits; it is used both as the current cell and as the clicked cell
// in the expression column.
constexpr int FirstItemRow = 2;

// Writes the palette's character file into the temporary program folder, converted from UTF-8 to
// code page 936; a failed QVERIFY returns only from this helper.
void WriteCharFile(const QTemporaryDir& dir, const char* utf8)
{
    QFile f(dir.filePath("ConstChar.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(gbk(utf8)));
}

// Captions of the current tab's buttons, in order.
QStringList Captions(const TConstCharFrm& palette)
{
    QStringList captions;
    for (const QToolButton* b : palette.CharButtons())
        captions << b->text();
    return captions;
}

// Sends an enter event straight to the button, so the hover preview updates without moving the
// real cursor.
void Hover(QWidget* button)
{
    QEnterEvent enter(QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)), button->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(button, &enter);
}

// An editor that counts the Esc presses reaching it.
class EscCountingEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Escapes seen by this editor; the Esc test checks it to tell whether the palette swallowed a
    // key.
    int escapes = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            ++escapes;
        // Every key is passed on, so the editor still works as a line editor.
        QLineEdit::keyPressEvent(event);
    }
};

} // namespace

class ConstCharFrmTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

private slots:
    // Each test gets a new temporary folder as the application path and reset globals, so
    // character files and state do not carry from one test to the next.
    void init()
    {
        ResetGlobals();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        SetAppPath(dir->path().toStdString());
    }
    // Removes the folder with everything the test wrote, then clears the globals.
    void cleanup()
    {
        dir.reset();
        ResetGlobals();
    }

    void buttonsHandOnTheirTextAndTheEditorKeepsTheFocus()
    {
        // In the first section, empty and blank items are dropped, the quoted item keeps its comma
        // and its quotes, and & shows as && because a button caption would otherwise take it as a
        // mnemonic marker.
        WriteCharFile(*dir, "[符号]\r\nChar=×,,&, ,\"a,b\"\r\n[单位]\r\nChar=m2,m3\r\n");
        QWidget host;
        auto* edit = new QLineEdit(&host);
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        edit->setFocus();
        std::vector<std::string> sent;

        // The callback records the texts the palette hands on, instead of inserting them anywhere.
        ToggleConstChar(&host, [&sent](const std::string& text) { sent.push_back(text); });
        TConstCharFrm* palette = ConstCharFrm();
        QVERIFY(palette);
        QCOMPARE(palette->tbcTitles->count(), 2);
        QCOMPARE(palette->tbcTitles->tabText(0), QString::fromUtf8("符号"));
        QCOMPARE(Captions(*palette), (QStringList{QString::fromUtf8("×"), "&&", "\"a,b\""}));
        // Before any hover the preview shows its starting text, and clicking Insert hands that
        // text on as the first entry of sent.
        QCOMPARE(palette->lbShowChar->text(), QString::fromUtf8("禾岚"));

        QTest::mouseClick(palette->btnInsert, Qt::LeftButton);
        QTest::mouseClick(palette->CharButtons()[0], Qt::LeftButton);
        QTest::mouseClick(palette->CharButtons()[1], Qt::LeftButton);
        Hover(palette->CharButtons()[2]);
        QCOMPARE(palette->lbShowChar->text(), "\"a,b\"");
        QTest::mouseClick(palette->btnInsert, Qt::LeftButton);
        // Texts arrive raw and in code page 936: & is handed on single although its caption shows
        // &&, and the quotes stay.
        QCOMPARE(sent, (std::vector<std::string>{gbk("禾岚"), gbk("×"), "&", "\"a,b\""}));
        // Clicks on the palette's buttons leave the keyboard focus in the editor.
        QVERIFY(edit->hasFocus());

        palette->tbcTitles->setCurrentIndex(1);
        QCOMPARE(Captions(*palette), (QStringList{"m2", "m3"}));
        // Buttons sit side by side with no gap: geometry().right() is the last pixel of the first
        // button, so the second starts one pixel after it.
        QCOMPARE(palette->CharButtons()[1]->x(), palette->CharButtons()[0]->geometry().right() + 1);

        std::string opened;
        // openFile is replaced so that clicking lbl1 reports the path of the character file
        // instead of opening it.
        palette->openFile = [&opened](const std::string& path) { opened = path; };
        QTest::mouseClick(palette->lbl1, Qt::LeftButton);
        QCOMPARE(QString::fromStdString(opened), dir->filePath("ConstChar.ini"));

        // Toggling again closes the palette: the accessor returns null and the widget is hidden.
        ToggleConstChar(&host, {});
        QCOMPARE(ConstCharFrm(), nullptr);
        QVERIFY(palette->isHidden());
    }

    void escClosesThePaletteRightAfterItWasUsedAndOtherwiseReachesTheEditor()
    {
        WriteCharFile(*dir, "[符号]\r\nChar=×,÷\r\n");
        QWidget host;
        auto* edit = new EscCountingEdit(&host);
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        edit->setFocus();
        // Hands each text to the editor converted from code page 936, inserted at the cursor.
        ToggleConstChar(&host, [edit](const std::string& text) { edit->insert(platform::fromGbk(text)); });
        TConstCharFrm* palette = ConstCharFrm();
        QVERIFY(palette);
        // The palette is moved clear of the host and the mouse is kept on the host, so only the
        // last case has the mouse over the palette.
        palette->move(host.geometry().bottomRight() + QPoint(40, 40));
        QCursor::setPos(host.mapToGlobal(QPoint(1, 1))); // the mouse away from the palette

        // With the palette not yet used, Esc belongs to the editor and the palette stays open.
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(edit->escapes, 1);
        QVERIFY2(ConstCharFrm() == palette, "an Esc in the editor is the editor's");

        QTest::mouseClick(palette->CharButtons()[0], Qt::LeftButton);
        // A key typed after a palette click hands Esc back to the editor.
        QTest::keyClick(edit, Qt::Key_A);
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(edit->escapes, 2);
        QVERIFY2(ConstCharFrm() == palette, "typing after the palette gives Esc back to the editor");

        // Right after a palette click, the next Esc closes the palette and does not reach the
        // editor, as the unchanged count shows.
        QTest::mouseClick(palette->CharButtons()[1], Qt::LeftButton);
        QCOMPARE(edit->text(), QString::fromUtf8("×a÷"));
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY2(edit->escapes == 2, "the Esc closing the palette does not reach the editor");
        QCOMPARE(ConstCharFrm(), nullptr);
        QVERIFY(edit->hasFocus());

        // With no palette open, the toggle opens a new one.
        ToggleConstChar(&host, {});
        QVERIFY(ConstCharFrm());
        // With the mouse over the palette, Esc closes it even though no button was just used.
        QCursor::setPos(ConstCharFrm()->mapToGlobal(QPoint(5, 5)));
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY2(ConstCharFrm() == nullptr, "an Esc with the mouse over the palette closes it");
        QCOMPARE(edit->escapes, 2);
    }

    // With no character file, opening the palette creates an empty one and shows no tabs; Cancel
    // closes the palette.
    void aMissingFileIsCreatedAndGivesAnEmptyPalette()
    {
        QWidget host;
        ToggleConstChar(&host, {});
        QVERIFY(ConstCharFrm());
        QVERIFY(QFile::exists(dir->filePath("ConstChar.ini")));
        QCOMPARE(ConstCharFrm()->tbcTitles->count(), 0);
        QVERIFY(ConstCharFrm()->CharButtons().empty());
        QTest::mouseClick(ConstCharFrm()->btnCancel, Qt::LeftButton);
        QCOMPARE(ConstCharFrm(), nullptr);
    }

    // A first start: the program folder as the build seeds it holds a character file, and the palette shows its
    // units, numbers, symbols and member names.
    void aFirstStartShowsTheShippedCharacters()
    {
        // Runs the build's seeding script through cmake -P to fill the temporary folder as a first
        // start would find it.
        QProcess seed;
        seed.start(QStringLiteral(CALCORA_CMAKE_COMMAND),
                   {"-DSOURCE=" CALCORA_SOURCE_DIR "/cmake/program_folder", "-DTARGET=" + dir->path(), "-P",
                    CALCORA_SOURCE_DIR "/cmake/seed_program_folder.cmake"});
        QVERIFY(seed.waitForFinished(60000));
        QCOMPARE(seed.exitCode(), 0);
        QWidget host;
        host.show();
        ToggleConstChar(&host, {});
        TConstCharFrm* palette = ConstCharFrm();
        QVERIFY(palette);
        // The expected tabs in file order, each with its captions joined by commas.
        const std::pair<const char*, const char*> tabs[] = {
            {"单位", "m,m2,m3,kg,t,个,套,樘,延长米"},
            {"序号", "①,②,③,④,⑤,⑥,⑦,⑧,⑨,⑩"},
            {"符号", "×,÷,＋,－,（,）,［,］,φ,°,±"},
            {"构件", "墙体,基础,圈梁,构造柱,楼板,屋面,门窗,楼地面"},
        };
        QCOMPARE(palette->tbcTitles->count(), 4);
        for (int i = 0; i < 4; ++i) {
            palette->tbcTitles->setCurrentIndex(i);
            QCOMPARE(palette->tbcTitles->tabText(i), QString::fromUtf8(tabs[i].first));
            QCOMPARE(Captions(*palette).join(','), QString::fromUtf8(tabs[i].second));
        }
        // When PALETTE_SHOTS names a folder, one picture per tab is saved there; otherwise the
        // test only checks.
        const QString shots = qEnvironmentVariable("PALETTE_SHOTS"); // a folder: one picture per tab
        if (!shots.isEmpty()) {
            QVERIFY(QTest::qWaitForWindowExposed(palette));
            for (int i = 0; i < 4; ++i) {
                palette->tbcTitles->setCurrentIndex(i);
                palette->grab().save(shots + QStringLiteral("/palette%1.png").arg(i));
            }
        }
        QTest::mouseClick(palette->btnCancel, Qt::LeftButton);
    }

    void aFileOfHundredsOfThousandsOfSectionsShowsTheFirstTabsAndSaysSo()
    {
        // 300000 sections, each holding its own number and b.
        QByteArray text;
        for (int i = 0; i < 300000; ++i)
            text += "[" + QByteArray::number(i) + "]\r\nChar=" + QByteArray::number(i) + ",b\r\n";
        QFile f(dir->filePath("ConstChar.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        QWidget host;
        ToggleConstChar(&host, {});
        QVERIFY(ConstCharFrm());
        // Only kMaxPaletteTabs tabs are made, and the title gives the full count and the number
        // shown.
        QCOMPARE(ConstCharFrm()->tbcTitles->count(), static_cast<int>(kMaxPaletteTabs));
        QCOMPARE(ConstCharFrm()->windowTitle(), QString::fromUtf8("常用字符（共300000组，只显示前256组）"));
        // The first tab is section 0, so its captions are 0 and b.
        QCOMPARE(Captions(*ConstCharFrm()), (QStringList{"0", "b"}));
        QTest::mouseClick(ConstCharFrm()->btnCancel, Qt::LeftButton);
    }

    void theSheetTypesAPaletteButtonIntoItsExpressionEditor()
    {
        // The sheet needs registered model classes, both subfolders and the shared QdData.Dat; a
        // missing fixture makes the test fail rather than skip.
        RegisterModelClasses();
        QVERIFY(QDir(dir->path()).mkpath(QString::fromUtf8("工程文件")));
        QVERIFY(QDir(dir->path()).mkpath(QString::fromUtf8("清单库")));
        QVERIFY2(QFile::copy(QString::fromUtf8(CALCORA_SHARED_FIXTURES "/QdData.Dat"),
                             dir->filePath(QString::fromUtf8("清单库/QdData.Dat"))),
                 "the shared fixture QdData.Dat is missing");
        WriteCharFile(*dir, "[符号]\r\nChar=×,÷\r\n");
        ResFormat = "%0.2f";
        // A one-part project with one item, made current through CurGcOb and CurAppList; both are
        // cleared at the end because gc and project live on this stack frame.
        TGcOb gc;
        gc.Mc = gbk("测试工程");
        TAppList project;
        project.AttOb = std::make_unique<TAppAttob>();
        auto* part = new TPartOb;
        part->Mc = gbk("土石方工程");
        part->GGList = std::make_unique<TGGList>();
        auto* item = new TGGOb;
        item->Mc = gbk("回填土");
        part->GGList->AddOb(item);
        project.AddOb(part);
        CurGcOb = &gc;
        CurAppList = &project;
        testing_support::FakePrompts prompts;

        auto* w = new TAppLiFrm(nullptr, &prompts);
        // The window is stored in AppLiFrm; after the delete below, the test checks that AppLiFrm
        // is null again.
        AppLiFrm = w;
        w->resize(1000, 600);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Shows the tree, selects node 1 and simulates a click on the expression cell, the path by
        // which the sheet opens its expression editor; QTRY_VERIFY waits until that editor has the
        // focus.
        w->DispTv();
        w->SelectTreeNode(1);
        sheet::TSheetController& c = w->Controller();
        c.Grid().setCurrentCell(calccol::Expression, FirstItemRow);
        c.Input().MousePressedAt(0);
        c.Grid().events().OnClickCell(calccol::Expression, FirstItemRow);
        QTRY_VERIFY(w->JssEdt->hasFocus());

        // The digits go in as key presses, the way a keyboard gives them.
        testing_support::TypeCharacter(w->JssEdt, '3');
        QTest::mouseClick(w->findChild<QToolButton*>("btnSymbols"), Qt::LeftButton);
        TConstCharFrm* palette = ConstCharFrm();
        QVERIFY(palette);
        // The first button, ×, lands between the two digits without taking the focus from the
        // expression editor.
        QTest::mouseClick(palette->CharButtons()[0], Qt::LeftButton);
        testing_support::TypeCharacter(w->JssEdt, '4');

        QCOMPARE(w->JssEdt->text(), QString::fromUtf8("3×4"));
        QVERIFY(w->JssEdt->hasFocus());
        // The item keeps the expression in code page 936 together with its evaluated result: 3 × 4
        // gives 12.
        QCOMPARE(item->Jss, gbk("3×4"));
        QCOMPARE(item->JG, 12.0);

        // The symbols button toggles, so a second click closes the palette.
        QTest::mouseClick(w->findChild<QToolButton*>("btnSymbols"), Qt::LeftButton);
        QCOMPARE(ConstCharFrm(), nullptr);
        delete w;
        QCOMPARE(AppLiFrm, nullptr);
        CurGcOb = nullptr;
        CurAppList = nullptr;
    }
};

QTEST_MAIN(ConstCharFrmTest)
#include "const_char_frm_qtest.moc"
